#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace app::frontend {

/// How the game window opens.
struct WindowOptions {
  /// Size in window coordinates (logical points); on a high-DPI display the pixels are more.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Stackfall";
  /// Asked after every frame; true ends the run (the game asked to quit, a test has seen enough).
  std::function<bool()> quitRequested;
};

/// Opens a resizable, high-DPI aware window and runs frames until the player closes it or the game asks to
/// quit (engine::Application::Quit; the request is left for the caller to see). Every frame: the
/// SDL events become the engine's input (mouse and touch as one primary pointer, keys by name), the UI
/// widgets take the pointer (UiInput), the engine's screen takes the window's pixel size, and
/// runtime.Frame(real seconds since the last frame) runs, drawing the world and the canvases in its drawing
/// phase (chained after any draw hook already set); vsync and Time::targetFrameRate pace the loop.
/// F11 toggles fullscreen. Escape presses the open panel's close button (UiInput::CloseButton) or else
/// asks to quit, and a second Escape within three seconds quits; keys still reach the engine.
/// Returns false, with a one-line reason in `error` and nothing printed, when no display (or no renderer)
/// can be opened, so the caller can say so in its own line and play headless instead; true after a normal
/// end.
bool RunWindow(engine::Runtime& runtime, const WindowOptions& options, std::string* error);

}  // namespace app::frontend
