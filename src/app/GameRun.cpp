#include "app/GameRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/CheckedPngWrite.h"
#include "app/ErrorLine.h"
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

int Screenshot(GameSession& session, const FrontEnd& frontEnd) {
  const Options& options = session.options();
  if (!frontEnd.writeScreenshot) return ReportError(2, "--screenshot: this build has no front end");
  if (const int status = headless::RunHeadlessUntil(session, options.screenshotAfter); status != 0)
    return status;
  std::string error;
  const auto draw = [&](const std::string& file, std::string* why) {
    return frontEnd.writeScreenshot(session.runtime(), file, options.width, options.height, why);
  };
  if (!WritePngChecked(options.screenshotFile, draw, &error)) return ReportError(1, error);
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

// Plays a begun session as its options say; `windowError` says why when the window could not open.
int Play(GameSession& session, const FrontEnd& frontEnd, std::string* windowError) {
  const Options& options = session.options();
  if (!options.screenshotFile.empty()) return Screenshot(session, frontEnd);
  if (options.headless) return headless::RunHeadless(session);
  if (options.autoplay) return WatchAutoplay(session, frontEnd);
  if (frontEnd.runWindow(session.runtime(), options, windowError)) return 0;
  if (windowError->empty()) *windowError = "the window could not be opened";
  return 0;
}

// Ends the session: the store is saved, and the trace and the standard output must have been written whole.
int Finish(GameSession& session, int status) {
  engine::Prefs().Save();
  std::string error;
  if (!session.Finish(&error)) {
    ReportError(1, error);
    if (status == 0) status = 1;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    ReportError(1, std::string("the standard output cannot be written: ") + std::strerror(errno));
    if (status == 0) status = 1;
  }
  return status;
}

int RunSession(const Options& options, const FrontEnd& frontEnd, std::string* windowError) {
  GameSession session(options);
  std::string error;
  if (!session.Prepare(&error)) return ReportError(2, error);
  if (options.listScenes) return ListScenes(session);
  // The game lays out for the picture or the window it will be drawn into.
  engine::Screen::SetSize(options.width, options.height);
  if (!session.Begin(&error)) return ReportError(2, error);
  const int status = Play(session, frontEnd, windowError);
  // A window that did not open ran no frame: nothing of the session is kept, and the bot takes over.
  if (!windowError->empty()) return 0;
  return Finish(session, status);
}

// The bot takes over a window that cannot open. It plays a fresh record in memory (unless --data-dir names a
// folder), never the player's progress.
int BotInsteadOfWindow(const Options& options, const FrontEnd& frontEnd, const std::string& why) {
  std::printf("stackfall: no window (%s); the bot plays %d levels headless instead\n", why.c_str(),
              headless::kLevelsWithoutDisplay);
  std::fflush(stdout);
  Options bot = options;
  bot.headless = true;
  bot.autoplay = true;
  bot.levels = headless::kLevelsWithoutDisplay;
  std::string unused;
  return RunSession(bot, frontEnd, &unused);
}

}  // namespace

int RunGame(const Options& options, const FrontEnd& frontEnd) {
  const bool window =
      !options.headless && !options.autoplay && !options.listScenes && options.screenshotFile.empty();
  std::string why;
  if (window && !frontEnd.runWindow) why = "this build has no front end";
  // Without a display the player's store is not even opened.
  if (window && why.empty() && frontEnd.checkDisplay && !frontEnd.checkDisplay(&why) && why.empty()) {
    why = "no display";
  }
  if (!why.empty()) return BotInsteadOfWindow(options, frontEnd, why);
  const int status = RunSession(options, frontEnd, &why);
  return why.empty() ? status : BotInsteadOfWindow(options, frontEnd, why);
}

}  // namespace app
