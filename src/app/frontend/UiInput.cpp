/*
 * Turns pointer input into actions on buttons, sliders, toggles and drop-downs. Update calls Press
 * when the pointer goes down, which remembers the widgets hit; while it is held, the slider
 * follows and the button's pressed look is refreshed; Release then acts on widgets that are still
 * under the pointer and forgets them. An open drop-down list outlives the click that opened it and
 * gets the first say in the next press.
 */
#include "app/frontend/UiInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

namespace app::frontend {
namespace {

bool Shown(const engine::Component& widget) {
  if (!widget.enabled() || !widget.gameObject()->activeInHierarchy()) return false;
  const auto* canvas = widget.GetComponentInParent<engine::Canvas>();
  return canvas != nullptr && canvas->enabled();
}

// Dereferences the canvas unchecked, so the widget must have one above it; WidgetAt makes sure by
// testing Shown first.
int SortingOrder(const engine::Component& widget) {
  return widget.GetComponentInParent<engine::Canvas>()->sortingOrder;
}

// The topmost shown widget of type T whose screen rectangle holds the point, unless a picture covers it
// there.
template <class T>
T* WidgetAt(glm::vec2 at) {
  T* top = nullptr;
  for (T* widget : engine::World::FindObjectsOfType<T>()) {
    const auto* rect = widget->template GetComponent<engine::RectTransform>();
    if (!Shown(*widget) || rect == nullptr || !rect->ScreenRect().Contains(at) ||
        engine::UI::CoveredAt(*widget, at))
      continue;
    // With >=, the later widget in the search order wins when sorting orders are equal.
    if (top == nullptr || SortingOrder(*widget) >= SortingOrder(*top)) top = widget;
  }
  return top;
}

void Slide(engine::Slider& slider, glm::vec2 at) {
  const engine::Rect r = slider.GetComponent<engine::RectTransform>()->ScreenRect();
  // Avoids dividing by a zero width below.
  if (r.width <= 0.0f) return;
  // The share of the width, held to 0..1 when the pointer leaves the slider: with x 100 and width
  // 200, a pointer at 150 gives 0.25, so a range of 0 to 10 is set to 2.5.
  const float t = std::clamp((at.x - r.x) / r.width, 0.0f, 1.0f);
  slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

std::string Upper(std::string s) {
  // std::toupper needs a value in unsigned char's range; a plain negative char would be undefined
  // behaviour.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

}  // namespace

engine::Rect UiInput::OptionRect(const engine::Dropdown& dropdown, int index) {
  const engine::Rect r = dropdown.GetComponent<engine::RectTransform>()->ScreenRect();
  // The y axis points up, so rows go down by subtracting: for a drop-down at y 200 with height 40,
  // option 0 starts at 160 and option 1 at 120.
  return {r.x, r.y - r.height * static_cast<float>(index + 1), r.width, r.height};
}

engine::Button* UiInput::pressedButton() const {
  return overButton_ ? button_.Get() : nullptr;
}

bool UiInput::ChooseOption(glm::vec2 at) {
  engine::Dropdown* open = open_.Get();
  // Closed before any test, so the list is shut whether or not the press hits an option.
  open_.Reset();
  if (open == nullptr || !Shown(*open)) return false;
  for (int i = 0; i < static_cast<int>(open->options.size()); ++i) {
    if (OptionRect(*open, i).Contains(at)) {
      if (open->interactable) open->SetValue(i);
      // Even when the drop-down is not interactable the press counts as used, so widgets beneath
      // the list do not get it.
      return true;
    }
  }
  return false;
}

void UiInput::Press(glm::vec2 at) {
  // A press anywhere closes an open list; on an option it chooses that option and nothing else.
  if (ChooseOption(at)) return;
  button_ = engine::UI::ButtonAt(at);
  overButton_ = button_ != nullptr;
  engine::Slider* slider = WidgetAt<engine::Slider>(at);
  slider_ = (slider != nullptr && slider->interactable) ? slider : nullptr;
  if (engine::Slider* s = slider_.Get()) Slide(*s, at);
  engine::Component* clicked = WidgetAt<engine::Toggle>(at);
  if (clicked == nullptr) clicked = WidgetAt<engine::Dropdown>(at);
  clicked_ = clicked;
}

void UiInput::Release(glm::vec2 at) {
  // The button runs only if it is again the one under the pointer, so dragging off before letting
  // go cancels the press.
  if (engine::Button* b = button_.Get(); b != nullptr && engine::UI::ButtonAt(at) == b) b->Press();
  if (engine::Component* c = clicked_.Get()) {
    if (auto* toggle = dynamic_cast<engine::Toggle*>(c); toggle && WidgetAt<engine::Toggle>(at) == toggle) {
      if (toggle->interactable) toggle->SetIsOn(!toggle->isOn());
    }
    if (auto* list = dynamic_cast<engine::Dropdown*>(c); list && WidgetAt<engine::Dropdown>(at) == list) {
      if (list->interactable && !list->options.empty()) open_ = list;
    }
  }
  button_.Reset();
  slider_.Reset();
  clicked_.Reset();
  overButton_ = false;
}

void UiInput::Update(const engine::InputState& input) {
  const glm::vec2 at = input.pointerPosition;
  // Press comes first and Release last, so a press and release within one frame still make a full
  // click.
  if (input.pointerDown) Press(input.pointerPressPosition);
  if (input.pointerHeld) {
    if (engine::Slider* s = slider_.Get()) Slide(*s, at);
    // Checked anew in each held frame, so the pressed look goes when the pointer slides off and
    // returns when it comes back.
    overButton_ = button_ != nullptr && engine::UI::ButtonAt(at) == button_.Get();
  }
  if (input.pointerUp) Release(at);
}

engine::Button* UiInput::CloseButton() {
  engine::Button* best = nullptr;
  for (engine::Button* button : engine::UI::VisibleButtons()) {
    const std::string name = Upper(button->onClickName);
    if (!button->interactable ||
        (name.find("CLOSE") == std::string::npos && name.find("BACK") == std::string::npos))
      continue;
    if (best == nullptr || SortingOrder(*button) >= SortingOrder(*best)) best = button;
  }
  return best;
}

}  // namespace app::frontend
