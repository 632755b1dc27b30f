#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

/// What the front end offers the game run; empty members when the game was built without it.
struct FrontEnd {
  /// False with a one-line reason when there is plainly no display to open a window on.
  std::function<bool(std::string* error)> checkDisplay;
  /// Plays in a window until it closes; false with a one-line reason when no display can be opened.
  std::function<bool(engine::Runtime&, const Options&, std::string* error)> runWindow;
  /// Draws the current frame offscreen into a PNG of the given size.
  std::function<bool(engine::Runtime&, const std::string& png, int width, int height, std::string* error)>
      writeScreenshot;
  /// Shows every frame the runtime runs in a window until the handle is dropped; none with a one-line
  /// reason when no display can be opened.
  std::function<std::shared_ptr<void>(engine::Runtime&, const Options&, std::string* error)> openView;
};

/// Runs the game as the options say and returns the process exit status: 0 when the run did what was
/// asked, 1 when a step of it could not be carried out, 2 for a bad argument found late (a bad file).
int RunGame(const Options& options, const FrontEnd& frontEnd = {});

}  // namespace app
