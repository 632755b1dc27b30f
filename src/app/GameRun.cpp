#include "app/GameRun.h"

#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/headless/HeadlessRun.h"
#include "engine/Preferences.h"

namespace {

int ListScenes(GameSession& session) {
  for (const engine::SceneInfo& info : session.runtime().Scenes().Registry().Scenes()) {
    std::printf("%d %s\n", info.buildIndex, info.name.c_str());
  }
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  GameSession session(options);
  std::string error;
  if (!session.Prepare(&error)) {
    std::fprintf(stderr, "stackfall: %s\n", error.c_str());
    return 2;
  }
  if (options.listScenes) return ListScenes(session);
  if (!session.Begin(&error)) {
    std::fprintf(stderr, "stackfall: %s\n", error.c_str());
    return 2;
  }
  const int status = RunHeadless(session);
  engine::Prefs().Save();
  return status;
}
