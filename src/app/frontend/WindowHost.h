#pragma once

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include <memory>
#include <string>

#include "app/frontend/ControllerRumble.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/Window.h"

namespace app::frontend {

class DebugOptionsPanel;
class SdlContext;
class UiInput;

/// An open game window with its renderer and frame drawer, and what the window does by itself whoever
/// runs the frames: it follows its size into the engine's screen, toggles fullscreen on F11, and asks
/// twice before Escape quits ("Press Escape again to quit" over the picture for three seconds).
class WindowHost {
 public:
  /// Starts SDL and opens the window `options` describe (resizable, high-DPI aware) with a vsync renderer,
  /// or a software one. None, with a one-line reason in `error` and nothing printed, when no display,
  /// window, renderer or font can be had.
  static std::unique_ptr<WindowHost> Open(const WindowOptions& options, std::string* error);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  /// Reads the window's size and pixel size and gives the engine's screen the pixel size.
  const Viewport& UpdateViewport();
  const Viewport& viewport() const { return viewport_; }

  /// Handles an event as far as the window itself goes; true when it asks to quit: the window was closed,
  /// or Escape was pressed again while the prompt showed. With `escapeClosesPanel`, Escape first presses
  /// the open panel's close button (UiInput::CloseButton) when there is one.
  bool HandleEvent(const SDL_Event& event, bool escapeClosesPanel);

  /// In a debug build, the debug options panel's share of an event (F1 opens and closes it); true when the
  /// game must not see the event. Call it before HandleEvent.
  bool DebugPanelTakes(const SDL_Event& event);
  /// Clears the window and draws the engine's current state, then the quit prompt while it shows;
  /// `pointer` (may be null) shows pressed buttons and an open drop-down.
  void Draw(const UiInput* pointer);
  /// Shows what was drawn.
  void Present();

  SDL_Renderer* renderer() const { return renderer_; }
  FrameDrawer& drawer() { return *drawer_; }

 private:
  WindowHost() = default;
  bool Create(const WindowOptions& options, std::string* error);
  bool HandleKey(const SDL_KeyboardEvent& key, bool escapeClosesPanel);
  void ToggleFullscreen();
  void DrawQuitPrompt();

  // Declared in the order they must be torn down in reverse: SDL outlives the window, the window the
  // renderer, the renderer the drawer.
  std::unique_ptr<SdlContext> sdl_;
  std::unique_ptr<ControllerRumble> rumble_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  std::unique_ptr<DebugOptionsPanel> debugPanel_;  // debug builds only; torn down before the renderer
  Viewport viewport_;
  bool fullscreen_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  double quitPromptUntil_ = -1.0;
};

}  // namespace app::frontend
