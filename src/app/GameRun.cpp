#include "app/GameRun.h"

#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/headless/HeadlessRun.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"

namespace app {

namespace {

int ListScenes(GameSession& session) {
  for (const engine::SceneInfo& info : session.runtime().Scenes().Registry().Scenes()) {
    std::printf("%d %s\n", info.buildIndex, info.name.c_str());
  }
  return 0;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "stackfall: %s\n", message.c_str());
  return status;
}

int Screenshot(GameSession& session, const FrontEnd& frontEnd) {
  const Options& options = session.options();
  if (!frontEnd.writeScreenshot) return Fail(2, "--screenshot: this build has no front end");
  if (const int status = headless::RunHeadlessUntil(session, options.screenshotAfter); status != 0)
    return status;
  std::string error;
  if (!frontEnd.writeScreenshot(session.runtime(), options.screenshotFile, options.width, options.height,
                                &error)) {
    return Fail(1, error);
  }
  std::printf("wrote %s (%dx%d) at %.2f game seconds\n", options.screenshotFile.c_str(), options.width,
              options.height, session.runtime().Clock().time);
  return 0;
}

// The bot plays in a window a person can watch, or headless when there is no display.
int WatchAutoplay(GameSession& session, const FrontEnd& frontEnd) {
  std::string error = "this build has no front end";
  const std::shared_ptr<void> view =
      frontEnd.openView ? frontEnd.openView(session.runtime(), session.options(), &error) : nullptr;
  if (!view) std::printf("stackfall: no window (%s); the bot plays headless instead\n", error.c_str());
  return headless::RunAutoplay(session, session.options().levels);
}

int Windowed(GameSession& session, const FrontEnd& frontEnd) {
  if (session.options().autoplay) return WatchAutoplay(session, frontEnd);
  std::string error;
  if (frontEnd.runWindow && frontEnd.runWindow(session.runtime(), session.options(), &error)) return 0;
  if (!frontEnd.runWindow) error = "this build has no front end";
  std::printf("stackfall: no window (%s); the bot plays %d levels headless instead\n", error.c_str(),
              headless::kLevelsWithoutDisplay);
  return headless::RunAutoplay(session, headless::kLevelsWithoutDisplay);
}

}  // namespace

int RunGame(const Options& options, const FrontEnd& frontEnd) {
  GameSession session(options);
  std::string error;
  if (!session.Prepare(&error)) return Fail(2, error);
  if (options.listScenes) return ListScenes(session);
  // The game lays out for the picture or the window it will be drawn into.
  engine::Screen::SetSize(options.width, options.height);
  if (!session.Begin(&error)) return Fail(2, error);
  int status = 0;
  if (!options.screenshotFile.empty()) {
    status = Screenshot(session, frontEnd);
  } else if (options.headless) {
    status = headless::RunHeadless(session);
  } else {
    status = Windowed(session, frontEnd);
  }
  engine::Prefs().Save();
  return status;
}

}  // namespace app
