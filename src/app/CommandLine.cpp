/*
 * Turns the program's arguments into Options, or into an exit status and a text. The argument
 * library fills the Options fields directly and checks values one by one; the size text and the
 * rules between options are checked only after the whole line has parsed. Help gives status 0, and
 * a refusal gives status 2 with a message that starts with the program's name. Nothing is printed
 * here: the caller gets the text in the result.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/CharacterRun.h"
#include "content/InputQuote.h"

#ifndef STACKFALL_DEBUG_BUILD
// A build that does not set this macro behaves as a release unless --debug is given.
#define STACKFALL_DEBUG_BUILD 0
#endif

namespace app {

namespace {

// Both limits are inclusive; ReadSize and the help of --size share them, so the two cannot
// disagree.
constexpr int kMinSide = 10;
constexpr int kMaxSide = 8192;
// A message built by the argument library quotes the argument; it is cut well beyond any sane argument.
constexpr std::size_t kLibraryMessageLength = 300;

// CLI::Range lets NaN through, since every comparison with it is false.
CLI::Validator FiniteRange(double min, double max) {
  // The library takes an empty string from this function as acceptance and other text as the
  // error. The limits are captured by value because the validator outlives this call.
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        double value = 0.0;
        // A NaN is neither below min nor above max, so without isfinite it would pass. With 0 to
        // 86400, 86400 itself is accepted.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < min || value > max) {
          return fmt::format("{} is not a number from {} to {}", content::QuoteInput(text), min, max);
        }
        return {};
      },
      fmt::format("NUMBER in [{} - {}]", min, max));
}

// Returns the error text, or nullopt on success. The width and height are written only when both
// sides are good, so a refused size leaves them as they were.
std::optional<std::string> ReadSize(const std::string& text, int& width, int& height) {
  // WIDTHxHEIGHT, each of one to nine digits.
  const std::size_t cross = text.find('x');
  // Without an x, cross is npos: wide takes the whole text and high stays empty, which the digit
  // check refuses. Only the first x splits, so 1280x720x2 leaves 720x2 as the height and is
  // refused too.
  const std::string_view wide = std::string_view(text).substr(0, cross);
  const std::string_view high =
      cross == std::string::npos ? std::string_view() : std::string_view(text).substr(cross + 1);
  const auto digits = [](std::string_view part) {
    // The limit of nine digits keeps stoi below from overflowing: 999999999 still fits in a 32-bit
    // int.
    return !part.empty() && part.size() <= 9 && std::all_of(part.begin(), part.end(), &content::IsDigit);
  };
  if (!digits(wide) || !digits(high)) {
    return fmt::format("--size: {} is not WIDTHxHEIGHT (for example 1280x720)", content::QuoteInput(text));
  }
  const int w = std::stoi(std::string(wide));
  const int h = std::stoi(std::string(high));
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) {
    return fmt::format("--size: {} is out of range: width and height go from {} to {}",
                       content::QuoteInput(text), kMinSide, kMaxSide);
  }
  width = w;
  height = h;
  return std::nullopt;
}

// Combinations in which an option would be ignored, and values that can only be checked together.
std::optional<std::string> CheckCombination(const Options& options, const CLI::App& app) {
  // The count shows that the option was typed, which an empty value cannot show by itself.
  if (app.count("--data-dir") > 0 && options.dataDir.empty()) {
    return "--data-dir: the folder name is empty";
  }
  if (!options.levelFile.empty() && !options.sceneName.empty()) {
    return "--level-file and --scene cannot be used together";
  }
  if (!options.scriptFile.empty() && options.autoplay) {
    return "--script and --autoplay cannot be used together: the bot plays without a script";
  }
  // The count is tested rather than the value, since --levels typed with its default value would
  // look like no --levels at all.
  if (app.count("--levels") > 0 && !options.autoplay)
    return "--levels counts the bot's levels: it needs --autoplay";
  if (!options.scriptFile.empty() && !options.headless && options.screenshotFile.empty()) {
    return "--script needs --headless or --screenshot: a window is played by hand";
  }
  if (!options.screenshotFile.empty()) {
    const std::filesystem::path folder = std::filesystem::path(options.screenshotFile).parent_path();
    std::error_code error;
    // A bare name such as shot.png has an empty parent, meaning the current folder, and passes.
    // The error_code form makes a failed lookup count as a missing folder instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      return fmt::format("--screenshot: the folder {} does not exist", content::QuoteInput(folder.string()));
    }
  }
  return std::nullopt;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  // Set before parsing, so the build type holds until --debug or --release replaces it.
  options.debugBuild = STACKFALL_DEBUG_BUILD != 0;
  std::string size;
  CLI::App app{"Stackfall: drag the hero up the towers.", "stackfall"};
  app.add_flag("--headless", options.headless, "Run with no window on the deterministic clock");
  app.add_option("--data-dir", options.dataDir,
                 "Folder of the preference store (default: the user's data folder; the bot and --level-file "
                 "play a fresh record in memory unless it is given)");
  app.add_option("--content-dir", options.contentDir, "Folder of the game's data (default: the built-in one)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", options.seed, "Seed of the engine's random generator");
  app.add_option("--level-file", options.levelFile,
                 "Play this level file (table and sidecar) instead of the lists")
      ->check(CLI::ExistingFile);
  app.add_option("--scene", options.sceneName, "Start this scene of the registry");
  app.add_flag("--list-scenes", options.listScenes, "Print the scene registry and exit");
  app.add_option("--script", options.scriptFile,
                 "Play this JSON list of input steps (headless or screenshot)")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", options.traceFile, "Write a JSON-lines trace of the run to this file");
  app.add_flag("--autoplay", options.autoplay, "Let the bot play");
  app.add_option("--levels", options.levels, "Number of levels the bot plays (with --autoplay)")
      ->check(CLI::Range(1, 100000));
  app.add_flag("--claim-rewarded", options.claimRewarded,
               "The bot claims the level reward through the rewarded advertisement");
  app.add_flag("--take-helper", options.takeHelper, "The bot takes the helper offer when it appears");
  app.add_option("--buy-skin", options.buySkin, "The bot buys (or unlocks) and wears this shop skin first");
  app.add_flag("--refuse-consent", options.refuseConsent,
               "The bot answers the consent window with analytics and personalised ads both off");
  app.add_option("--screenshot", options.screenshotFile, "Render offscreen and write this PNG, then exit");
  app.add_option("--after", options.screenshotAfter, "Game seconds before the screenshot")
      ->check(FiniteRange(0.0, 86400.0));
  app.add_option("--size", size,
                 fmt::format("Size WxH of the window or screenshot, each side {} to {} (default 1280x720)",
                             kMinSide, kMaxSide));
  app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  // The ! makes --release store false in the same field that --debug sets to true.
  app.add_flag("--debug,!--release", options.debugBuild,
               "Behave as a debug build (debug log lines, debug options, the consent window always asked) or "
               "as a release build; the default follows the build type");
  app.add_option("--seconds", options.seconds, "Game seconds a headless run without script or bot plays")
      ->check(FiniteRange(0.0, 86400.0));
  app.add_option("--service-setting", options.serviceSettings,
                 "Override a setting of an SDK stand-in, SERVICE.MEMBER=VALUE (repeatable), e.g. "
                 "ads.interstitial.fillRate=0");
  app.add_option("--fps", options.framesPerSecond, "Frames per game second of the deterministic clock")
      ->check(CLI::Range(1, 1000));

  // CallForHelp derives from ParseError, so it must be caught first; in the other order --help
  // would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, app.help()};
  } catch (const CLI::ParseError& error) {
    return CommandLineExit{2, "stackfall: " + content::ShowableLine(error.what(), kLibraryMessageLength)};
  }
  // Without --size the width and height keep the defaults of Options.
  if (app.count("--size") > 0) {
    if (auto bad = ReadSize(size, options.width, options.height))
      return CommandLineExit{2, "stackfall: " + *bad};
  }
  if (auto bad = CheckCombination(options, app)) return CommandLineExit{2, "stackfall: " + *bad};
  return options;
}

}  // namespace app
