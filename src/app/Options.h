#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked the game to do.
struct Options {
  bool headless = false;
  std::string dataDir;     // empty: the user's data folder for the game
  std::string contentDir;  // empty: the built-in content folder
  std::optional<std::uint32_t> seed;
  std::string levelFile;
  std::string sceneName;
  bool listScenes = false;
  std::string scriptFile;
  std::string traceFile;
  bool autoplay = false;
  int levels = 1;
  bool claimRewarded = false;  // the bot claims the reward with the rewarded advertisement
  bool takeHelper = false;     // the bot takes the helper offer
  std::string buySkin;         // the bot buys (or unlocks) and wears this skin before the first level
  bool refuseConsent = false;  // the bot answers the consent window with both consents off
  std::string screenshotFile;
  double screenshotAfter = 1.0;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool debugBuild = false;  // the command line defaults it to the build type
  int framesPerSecond = 60;
  double seconds = 60.0;                     // how long a plain headless run plays, in game seconds
  std::vector<std::string> serviceSettings;  // "service.member=value" overrides of the SDK stand-ins
};

}  // namespace app
