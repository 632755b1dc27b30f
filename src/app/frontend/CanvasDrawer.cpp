/*
 * Walks the trees of the enabled canvases and paints each object's widgets, turning bottom-up
 * screen rectangles into top-down window pixels on the way. Draw sets the pointer, callback and
 * height that the other methods read, so they work only within a call to it. DrawTree carries the
 * inherited offset and alpha in slide_ and fade_, changing them for an object and its children and
 * putting them back afterwards. The open drop-down list comes after all the trees, so no canvas
 * can hide it.
 */
#include "app/frontend/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "app/frontend/Painter.h"
#include "app/frontend/Pictures.h"
#include "app/frontend/TextRenderer.h"
#include "app/frontend/UiInput.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app::frontend {
namespace {

const glm::vec4 kTrack{0.12f, 0.13f, 0.18f, 0.85f};
const glm::vec4 kFill{0.3f, 0.8f, 0.4f, 1.0f};
const glm::vec4 kKnob{0.97f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kField{0.96f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kInk{0.12f, 0.13f, 0.18f, 1.0f};

// A missing component and a disabled one both come back as null, so callers need only one test.
template <class T>
const T* Widget(const engine::GameObject& object) {
  const T* widget = object.GetComponent<T>();
  return (widget != nullptr && widget->enabled()) ? widget : nullptr;
}

glm::vec4 Dim(glm::vec4 c, bool interactable) {
  return interactable ? c : glm::vec4{c.x * 0.6f, c.y * 0.6f, c.z * 0.6f, c.w * 0.8f};
}

TextAnchor AnchorOf(engine::TextAlign align) {
  switch (align) {
    case engine::TextAlign::Left:
      return TextAnchor::Left;
    case engine::TextAlign::Right:
      return TextAnchor::Right;
    case engine::TextAlign::Center:
      return TextAnchor::Center;
  }
  // Reached only by a value outside the enumerators.
  return TextAnchor::Center;
}

}  // namespace

// Not being interactable wins over being pressed. Opaque white becomes 0.7 grey at 0.75 alpha when
// greyed, and 0.72 grey at full alpha when pressed.
glm::vec4 CanvasDrawer::ButtonTint(glm::vec4 color, bool interactable, bool pressed) {
  if (!interactable) {
    // Greyed: towards the colour's own grey, darker and a little transparent.
    const float grey = (color.x + color.y + color.z) / 3.0f * 0.7f;
    return {grey, grey, grey, color.w * 0.75f};
  }
  if (pressed) return {color.x * 0.72f, color.y * 0.72f, color.z * 0.72f, color.w};
  return color;
}

PixelRect CanvasDrawer::ToWindow(float x, float y, float w, float h) const {
  // The incoming y is the bottom edge measured upwards, the result is the top edge measured
  // downwards. On a 720 pixel target, y 100 with h 50 gives 570, plus the current slide.
  return {x, height_ - (y + h) + slide_, w, h};
}

bool CanvasDrawer::Pressed(const engine::GameObject& object) const {
  const auto* button = Widget<engine::Button>(object);
  // Compared by address, so only the very button the pointer holds looks pressed; without a
  // pointer none does.
  return button != nullptr && pointer_ != nullptr && pointer_->pressedButton() == button;
}

namespace {

// Buttons drawn as plain faces (no picture, or the generic button look) stand on a lip and press down
// into it; a button with a picture of its own (a gear, a coin) keeps it.
bool PlainFace(const std::string& sprite) {
  return sprite.empty() || sprite == "button";
}

}  // namespace

void CanvasDrawer::DrawImage(Painter& painter, const Element& e) {
  const auto* image = Widget<engine::Image>(*e.object);
  const auto* button = Widget<engine::Button>(*e.object);
  const bool pressed = Pressed(*e.object);
  // A pressed button's tree is already moved down by its lip; its face is drawn from the unmoved box.
  const PixelRect rest{e.box.x, e.box.y - (pressed ? PanelFinish::Lip(e.box) : 0.0f), e.box.w, e.box.h};
  if (image == nullptr) {
    // Without an image the button alone gives the object a face; an object with neither draws
    // nothing here.
    if (button != nullptr) {
      glm::vec4 face = ButtonTint(kButtonFace, button->interactable, pressed);
      face.w *= fade_;
      PanelFinish::DrawButton(painter, rest, face, pressed);
    }
    return;
  }
  glm::vec4 color = image->color;
  if (button != nullptr) color = ButtonTint(color, button->interactable, pressed);
  color.w *= fade_;
  const std::string& sprite = image->activeSprite();
  // Only a live, completely filled button gets the raised look. A greyed or partly filled one goes
  // on to the flat picture below, where the fill can be clipped.
  if (button != nullptr && button->interactable && image->fillAmount >= 1.0f && PlainFace(sprite)) {
    PanelFinish::DrawButton(painter, rest, color, pressed);
    return;
  }
  // Comes before the fill test, so the shadow follows the whole box however little of the picture
  // shows.
  if (PanelFinish::IsPanel(sprite))
    PanelFinish::DrawShadow(painter, e.box, std::min(e.box.w, e.box.h) * 0.22f, color.w);
  const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  if (fill < 1.0f) {
    // A partial fill cuts the picture off from the right instead of squeezing it: a box 200 wide
    // at 0.25 shows its left 50 pixels. The edges are whole pixels, with a spare row above and
    // below so that rounding does not trim the picture.
    const PixelRect clip{std::trunc(e.box.x), std::trunc(e.box.y) - 1, std::trunc(e.box.w * fill + 0.5f),
                         std::trunc(e.box.h) + 2};
    painter.SetClip(&clip);
  }
  Pictures::Draw(painter, sprite, e.box, color);
  // The clip belongs to the painter and would cut everything drawn later if it stayed set.
  if (fill < 1.0f) painter.SetClip(nullptr);
}

void CanvasDrawer::DrawSlider(Painter& painter, const Element& e) {
  const auto* slider = Widget<engine::Slider>(*e.object);
  if (slider == nullptr) return;
  const PixelRect& b = e.box;
  // The bar is thinner than the box and centred in it, but never under 2 pixels. A box 40 high
  // gets a 14 pixel bar starting 13 down, and a knob of radius 18.
  const float barH = std::max(2.0f, b.h * 0.35f);
  const PixelRect track{b.x, b.y + (b.h - barH) * 0.5f, b.w, barH};
  const float t = slider->normalizedValue();
  painter.FillRoundedRect(track, barH * 0.5f, kTrack);
  painter.FillRoundedRect({track.x, track.y, track.w * t, track.h}, barH * 0.5f,
                          Dim(kFill, slider->interactable));
  // The knob's centre runs from edge to edge of the box, so at either end of the range half of it
  // hangs outside.
  painter.FillCircle({b.x + b.w * t, b.y + b.h * 0.5f}, b.h * 0.45f, Dim(kKnob, slider->interactable));
}

void CanvasDrawer::DrawToggle(Painter& painter, const Element& e) {
  const auto* toggle = Widget<engine::Toggle>(*e.object);
  if (toggle == nullptr) return;
  // The box is a square of the shorter side at the left edge, centred vertically: 200 by 40 gives
  // 40 by 40.
  const float side = std::min(e.box.w, e.box.h);
  const PixelRect box{e.box.x, e.box.y + (e.box.h - side) * 0.5f, side, side};
  painter.FillRoundedRect(box, side * 0.2f, Dim(kField, toggle->interactable));
  if (toggle->isOn()) {
    const float inset = side * 0.12f;
    Pictures::Draw(painter, "check", {box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset},
                   Dim(kFill, toggle->interactable));
  }
}

void CanvasDrawer::DrawDropdown(Painter& painter, const Element& e) {
  const auto* list = Widget<engine::Dropdown>(*e.object);
  if (list == nullptr) return;
  const PixelRect& b = e.box;
  painter.FillRoundedRect(b, b.h * 0.2f, Dim(kField, list->interactable));
  const float pad = b.h * 0.3f;
  // Only an empty list is guarded against; otherwise value() has to be a valid index into options.
  if (!list->options.empty()) {
    text_.Draw(list->options[static_cast<std::size_t>(list->value())], b.h * 0.55f, kInk,
               {b.x + pad, b.y, b.w - 3 * pad, b.h}, TextAnchor::Left, false);
  }
  const float a = b.h * 0.18f;
  // Two corners above and one below make the arrow point down, since y grows downwards here.
  const glm::vec2 arrow[] = {{b.x + b.w - pad - 2 * a, b.y + b.h * 0.5f - a * 0.6f},
                             {b.x + b.w - pad, b.y + b.h * 0.5f - a * 0.6f},
                             {b.x + b.w - pad - a, b.y + b.h * 0.5f + a * 0.6f}};
  painter.FillPolygon(arrow, kInk);
}

void CanvasDrawer::DrawText(const Element& e) {
  const auto* text = Widget<engine::Text>(*e.object);
  if (text == nullptr || text->text.empty()) return;
  glm::vec4 color = text->color;
  color.w *= fade_;
  // Font sizes are in canvas units, so size 20 at 1.5 pixels per unit is drawn 30 pixels high.
  text_.Draw(text->text, text->fontSize * e.unitPixels, color, e.box, AnchorOf(text->alignment), true);
}

void CanvasDrawer::DrawElement(Painter& painter, const Element& e) {
  DrawImage(painter, e);
  DrawSlider(painter, e);
  DrawToggle(painter, e);
  DrawDropdown(painter, e);
  DrawText(e);
}

void CanvasDrawer::DrawTree(Painter& painter, const engine::GameObject& object,
                            const engine::Canvas& canvas) {
  if (!object.activeInHierarchy()) return;
  // Kept on the stack of each recursion level, so that siblings do not inherit this object's slide
  // and fade.
  const float slide = slide_;
  const float fade = fade_;
  if (const auto* rt = object.GetComponent<engine::RectTransform>()) {
    const engine::Rect r = rt->ScreenRect();
    const float localHeight = rt->rect().height;
    // Pixels per unit come from the drawn height over the local height: 50 units shown as 100
    // pixels gives 2. A zero local height cannot be divided by, so the canvas's own scale stands
    // in.
    const float unit = localHeight > 0.0f ? r.height / localHeight : canvas.scaleFactor();
    // An empty rectangle skips only this object's own drawing; its children are still visited.
    if (r.width > 0.0f && r.height > 0.0f) {
      if (const auto* image = Widget<engine::Image>(object)) {
        // The entrance is asked for with the box as the parents place it. Adding its slide before
        // the box is computed again moves the panel together with its children.
        const PanelFinish::Entrance in =
            finish_.EntranceOf(object, image->activeSprite(), ToWindow(r.x, r.y, r.width, r.height));
        slide_ += in.slide;
        fade_ *= in.fade;
      }
      PixelRect box = ToWindow(r.x, r.y, r.width, r.height);
      if (Pressed(object)) {
        // The box was computed before slide_ grew, so it is moved separately; the children pick
        // the offset up through ToWindow.
        slide_ += PanelFinish::Lip(box);
        box.y += PanelFinish::Lip(box);
      }
      DrawElement(painter, {&object, box, unit});
    }
  }
  for (const engine::Transform* child : object.transform()->children()) {
    const engine::GameObject& next = *child->gameObject();
    // A child with a Canvas is left out with its whole subtree, even when that canvas is disabled.
    if (next.GetComponent<engine::Canvas>() == nullptr) DrawTree(painter, next, canvas);
  }
  if (afterTree_ != nullptr && *afterTree_) (*afterTree_)(object);
  slide_ = slide;
  fade_ = fade;
}

void CanvasDrawer::DrawOpenList(Painter& painter) {
  const engine::Dropdown* list = pointer_ != nullptr ? pointer_->openDropdown() : nullptr;
  // A list can stay open while its object is hidden, so the object is checked as well.
  if (list == nullptr || !list->gameObject()->activeInHierarchy()) return;
  for (int i = 0; i < static_cast<int>(list->options.size()); ++i) {
    // Rows come from the same OptionRect that the input side offers. The trees have restored
    // slide_ to 0 by now, so no entrance offset shifts them.
    const engine::Rect r = UiInput::OptionRect(*list, i);
    const PixelRect row = ToWindow(r.x, r.y, r.width, r.height);
    painter.FillRect(row, i == list->value() ? glm::vec4{0.82f, 0.88f, 1.0f, 1.0f} : kField);
    painter.FillRect({row.x, row.y + row.h - 1, row.w, 1}, {0.7f, 0.7f, 0.75f, 1.0f});
    text_.Draw(list->options[static_cast<std::size_t>(i)], row.h * 0.55f, kInk,
               {row.x + row.h * 0.3f, row.y, row.w, row.h}, TextAnchor::Left, false);
  }
}

void CanvasDrawer::Draw(Painter& painter, int height, const UiInput* pointer,
                        const std::function<void(const engine::GameObject&)>& afterTree) {
  pointer_ = pointer;
  // Only the address is kept, and the default argument is a temporary, so it is good for this call
  // alone.
  afterTree_ = &afterTree;
  height_ = static_cast<float>(height);
  // EntranceOf is asked during the tree walk, which must therefore stay between BeginFrame and
  // EndFrame.
  finish_.BeginFrame(engine::Time::unscaledTime(), height_);
  std::vector<engine::Canvas*> canvases;
  for (engine::Canvas* c : engine::World::FindObjectsOfType<engine::Canvas>()) {
    if (c->enabled()) canvases.push_back(c);
  }
  // Stable, so canvases with equal orders stay in the sequence in which the world listed them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const engine::Canvas* c : canvases) {
    DrawTree(painter, *c->gameObject(), *c);
  }
  DrawOpenList(painter);
  finish_.EndFrame();
}

}  // namespace app::frontend
