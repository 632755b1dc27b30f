#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/CommandLine.h"
#include "app/FrontEndLauncher.h"
#include "app/GameRun.h"
#include "app/GameSession.h"

#if STACKFALL_HAS_FRONTEND
#include "app/frontend/Screenshot.h"
#include "app/frontend/Window.h"
#include "app/frontend/WindowView.h"
#include "engine/Application.h"
#endif

namespace app {
namespace {

#if STACKFALL_HAS_FRONTEND
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Without a display server SDL may still open a window on a console device nobody watches; a driver named
// explicitly (SDL_VIDEODRIVER) is taken at its word.
bool HasDisplay(std::string* error) {
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER")) return true;
  *error = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
  return false;
}

frontend::WindowOptions WindowFor(const Options& options) {
  frontend::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.quitRequested = [] { return engine::Application::QuitRequested(); };
  return window;
}
#endif

// Whether the launch will read the shipped level lists from the usual content folder: not when it plays one
// level file or reads another folder. A guess that is wrong only costs the reading ahead.
bool ReadsTheShippedLevels(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--level-file") || argument.starts_with("--content-dir")) return false;
  }
  return true;
}

FrontEnd MakeFrontEnd() {
  FrontEnd frontEnd;
#if STACKFALL_HAS_FRONTEND
  frontEnd.checkDisplay = &HasDisplay;
  frontEnd.runWindow = [](engine::Runtime& runtime, const Options& options, std::string* error) {
    return HasDisplay(error) && frontend::RunWindow(runtime, WindowFor(options), error);
  };
  frontEnd.openView = [](engine::Runtime& runtime, const Options& options,
                         std::string* error) -> std::shared_ptr<void> {
    if (!HasDisplay(error)) return nullptr;
    return frontend::WindowView::Open(runtime, WindowFor(options), error);
  };
  frontEnd.writeScreenshot = &frontend::WriteScreenshot;
#endif
  return frontEnd;
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  // Reading the level files is most of a launch's work before its first frame; it starts now, beside the
  // command line's parsing and the set-up before the levels are asked for.
  if (app::ReadsTheShippedLevels(argc, argv)) app::GameSession::ReadLevelsAhead();
  const app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
    std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
    std::fputc('\n', exit->status == 0 ? stdout : stderr);
    return exit->status;
  }
  const app::Options& options = std::get<app::Options>(parsed);
#if !STACKFALL_HAS_FRONTEND
  // The game binary itself never loads the window, audio or display libraries: a run that draws continues
  // in the front-end executable, and a build without one reports that as before.
  if (app::NeedsFrontEnd(options)) app::ExecFrontEnd(argv);
#endif
  return app::RunGame(options, app::MakeFrontEnd());
}
