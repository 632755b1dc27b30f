#pragma once

#include <SDL_render.h>

#include <memory>
#include <string>

#include "app/frontend/CanvasDrawer.h"
#include "app/frontend/Painter.h"
#include "app/frontend/SceneDrawer.h"
#include "app/frontend/TextRenderer.h"

namespace app::frontend {

class UiInput;

/// Everything a player sees in one frame of the current engine runtime: the world through the main camera,
/// then every canvas over it. The window and the screenshot path both draw with this.
class FrameDrawer {
 public:
  /// None, with a one-line reason in `error`, when the font cannot be opened.
  static std::unique_ptr<FrameDrawer> Create(SDL_Renderer* renderer, std::string* error);

  /// Draws onto the renderer's whole output of `width` by `height` pixels, which should be the engine's
  /// screen size; `pointer` (may be null) shows pressed buttons and an open drop-down.
  void Draw(int width, int height, const UiInput* pointer = nullptr);

  SceneDrawer& scene() { return scene_; }
  TextRenderer& text() { return *text_; }
  Painter& painter() { return painter_; }

 private:
  FrameDrawer(SDL_Renderer* renderer, std::unique_ptr<TextRenderer> text);

  Painter painter_;
  std::unique_ptr<TextRenderer> text_;
  SceneDrawer scene_;
  CanvasDrawer canvas_;
};

}  // namespace app::frontend
