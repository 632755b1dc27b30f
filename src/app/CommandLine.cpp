#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <regex>

#ifndef STACKFALL_DEBUG_BUILD
#define STACKFALL_DEBUG_BUILD 0
#endif

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  static const std::regex pattern(R"(^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$)");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return false;
  width = std::stoi(match[1]);
  height = std::stoi(match[2]);
  return width <= 8192 && height <= 8192;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  options.debugBuild = STACKFALL_DEBUG_BUILD != 0;
  std::string size;
  CLI::App app{"Stackfall: drag the hero up the towers.", "stackfall"};
  app.add_flag("--headless", options.headless, "Run with no window on the deterministic clock");
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the preference store (default: the user's data folder)");
  app.add_option("--content-dir", options.contentDir, "Folder of the game's data (default: the built-in one)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", options.seed, "Seed of the engine's random generator");
  app.add_option("--level-file", options.levelFile,
                 "Play this level file (table and sidecar) instead of the lists")
      ->check(CLI::ExistingFile);
  app.add_option("--scene", options.sceneName, "Start this scene of the registry");
  app.add_flag("--list-scenes", options.listScenes, "Print the scene registry and exit");
  app.add_option("--script", options.scriptFile, "Play this JSON list of input steps (headless)")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", options.traceFile, "Write a JSON-lines trace of the run to this file");
  app.add_flag("--autoplay", options.autoplay, "Let the bot play");
  app.add_option("--levels", options.levels, "Number of levels the bot plays")->check(CLI::Range(1, 100000));
  app.add_flag("--claim-rewarded", options.claimRewarded,
               "The bot claims the level reward through the rewarded advertisement");
  app.add_flag("--take-helper", options.takeHelper, "The bot takes the helper offer when it appears");
  app.add_option("--buy-skin", options.buySkin, "The bot buys (or unlocks) and wears this shop skin first");
  app.add_option("--screenshot", options.screenshotFile, "Render offscreen and write this PNG, then exit");
  app.add_option("--after", options.screenshotAfter, "Game seconds before the screenshot")
      ->check(CLI::Range(0.0, 86400.0));
  app.add_option("--size", size, "Size WxH of the window or screenshot (default 1280x720)");
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  app.add_flag("--debug,!--release", options.debugBuild,
               "Behave as a debug build (debug log lines, debug options, the consent window always asked) or "
               "as a release build; the default follows the build type");
  app.add_option("--seconds", options.seconds, "Game seconds a headless run without script or bot plays")
      ->check(CLI::Range(0.0, 86400.0));
  app.add_option("--service-setting", options.serviceSettings,
                 "Override a setting of an SDK stand-in, SERVICE.MEMBER=VALUE (repeatable), e.g. "
                 "ads.interstitial.fillRate=0");
  app.add_option("--fps", options.framesPerSecond, "Frames per game second of the deterministic clock")
      ->check(CLI::Range(1, 1000));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, app.help()};
  } catch (const CLI::ParseError& error) {
    return CommandLineExit{2, fmt::format("stackfall: {}", error.what())};
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    return CommandLineExit{
        2, fmt::format("stackfall: --size: '{}' is not WIDTHxHEIGHT (for example 1280x720)", size)};
  }
  if (!options.levelFile.empty() && !options.sceneName.empty()) {
    return CommandLineExit{2, "stackfall: --level-file and --scene cannot be used together"};
  }
  return options;
}
