#include "app/GameRun.h"

#include <cstdio>

#include "app/DataFolder.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"

int RunGame(const Options& options) {
  engine::Debug::SetDebugBuild(options.debugBuild);
  if (!options.contentDir.empty()) engine::Resources::SetContentDir(options.contentDir);
  if (options.seed) engine::Random::InitState(*options.seed);
  const std::string dataDir = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  if (!dataDir.empty()) engine::InstallPrefs(std::make_unique<engine::Preferences>(dataDir));
  std::printf("%s %s\n", std::string(engine::Application::ProductName()).c_str(),
              std::string(engine::Application::Version()).c_str());
  engine::Prefs().Save();
  return 0;
}
