#pragma once

#include <memory>
#include <string>

#include "app/frontend/Window.h"

namespace engine {
class Runtime;
}

namespace app::frontend {

/// A window that shows the frames someone else runs (the bot, a test stepping the runtime), so a person
/// can watch. While it is open, every frame the runtime runs draws the world and the canvases in its
/// drawing phase (chained after any draw hook already set), marks the primary pointer while it is held,
/// and presents; the window's events are read there too. Closing the window, or Escape twice within three
/// seconds, asks the application to quit (engine::Application::Quit), which the one running the frames
/// looks for; F11 toggles fullscreen. No window event reaches the runtime's input or the widgets, so
/// whoever runs the frames keeps the pointer to itself. Each frame is held to the real time it stands
/// for (the clock's unscaled delta, 1/60 s for a default deterministic step). The engine's screen takes
/// the window's pixel size. Includes no SDL header, so any code can hold one.
class WindowView {
 public:
  /// Opens the window `options` describe (its `quitRequested` is not used) and hooks it into `runtime`,
  /// which must be the current runtime and outlive the view. None, with a one-line reason in `error` and
  /// nothing printed, when no display (or renderer or font) can be had; the runtime is then untouched.
  static std::unique_ptr<WindowView> Open(engine::Runtime& runtime, const WindowOptions& options,
                                          std::string* error);
  /// Closes the window and gives the runtime back the draw hook it had before.
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  /// Frames drawn and presented since the view opened.
  long framesShown() const;

 private:
  struct Parts;
  explicit WindowView(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace app::frontend
