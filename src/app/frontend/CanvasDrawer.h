#pragma once

#include "app/frontend/DrawTarget.h"

#include <functional>
#include <glm/vec4.hpp>

#include "app/frontend/PanelFinish.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace app::frontend {

class Painter;
class TextRenderer;
class UiInput;

/// Draws the UI widget model in screen space over the world: every enabled Canvas by sortingOrder (ties in
/// creation order), each object of its tree parent before children in the order of the hierarchy, and on
/// an object its image, then a slider, toggle or drop-down, then its text. Buttons look pressed while held
/// and greyed when not interactable; a button without an image gets a plain rounded face. Inactive objects
/// and disabled widgets are skipped; a nested canvas is drawn in its own turn. PanelFinish adds shadows,
/// raised buttons that press down, and panels that slide and fade in.
class CanvasDrawer {
 public:
  explicit CanvasDrawer(TextRenderer& text) : text_(text) {}

  /// Draws onto a target `height` pixels high (the engine's screen size); `pointer` (may be null) gives the
  /// pressed button and the open drop-down. `afterTree` (may be empty) is called after each shown object's
  /// tree is drawn, to draw what belongs to that object: over its tree, under everything drawn after it.
  void Draw(Painter& painter, int height, const UiInput* pointer,
            const std::function<void(const engine::GameObject&)>& afterTree = {});

  /// The colour a button's image is drawn in: dimmed while pressed, greyed when not interactable.
  static glm::vec4 ButtonTint(glm::vec4 color, bool interactable, bool pressed);
  /// Face colour of a button without an image.
  static constexpr glm::vec4 kButtonFace{0.22f, 0.55f, 0.95f, 1.0f};

 private:
  struct Element {
    const engine::GameObject* object;
    PixelRect box;     // window pixels, top-left origin
    float unitPixels;  // pixels per canvas unit at this element's scale
  };

  void DrawTree(Painter& painter, const engine::GameObject& object, const engine::Canvas& canvas);
  void DrawElement(Painter& painter, const Element& e);
  void DrawImage(Painter& painter, const Element& e);
  void DrawSlider(Painter& painter, const Element& e);
  void DrawToggle(Painter& painter, const Element& e);
  void DrawDropdown(Painter& painter, const Element& e);
  void DrawText(const Element& e);
  void DrawOpenList(Painter& painter);
  PixelRect ToWindow(float x, float y, float w, float h) const;

  bool Pressed(const engine::GameObject& object) const;

  TextRenderer& text_;
  const UiInput* pointer_ = nullptr;
  const std::function<void(const engine::GameObject&)>* afterTree_ = nullptr;
  float height_ = 720.0f;
  PanelFinish finish_;
  float slide_ = 0.0f;  // pixels the tree being drawn is moved down by its entrance or a pressed button
  float fade_ = 1.0f;   // alpha factor of the tree being drawn
};

}  // namespace app::frontend
