#pragma once

#include <memory>
#include <string>

#include "app/frontend/CanvasDrawer.h"
#include "app/frontend/DrawTarget.h"
#include "app/frontend/Painter.h"
#include "app/frontend/SceneDrawer.h"
#include "app/frontend/TextRenderer.h"

namespace app::frontend {

class UiInput;

/// Everything a player sees in one frame of the current engine runtime: the world through the main camera,
/// then every canvas over it, onto one backend's target with its text. The window, the screenshot path and
/// the browser all draw with this.
class FrameDrawer {
 public:
  FrameDrawer(std::unique_ptr<DrawTarget> target, std::unique_ptr<TextRenderer> text);

  /// Draws onto the target's whole output of `width` by `height` pixels, which should be the engine's
  /// screen size; `pointer` (may be null) shows pressed buttons and an open drop-down.
  void Draw(int width, int height, const UiInput* pointer = nullptr);

  SceneDrawer& scene() { return scene_; }
  TextRenderer& text() { return *text_; }
  Painter& painter() { return painter_; }

 private:
  std::unique_ptr<DrawTarget> target_;
  Painter painter_;
  std::unique_ptr<TextRenderer> text_;
  SceneDrawer scene_;
  CanvasDrawer canvas_;
};

}  // namespace app::frontend
