/*
 * Turns a prepared session's options into one run without a window and an exit status. The bot
 * takes precedence over a script, and a script over a plain run of game seconds. Each path
 * advances the same runtime clock, so time used by a script counts towards the limit of
 * RunHeadlessUntil, which is absolute, while the plain run in RunHeadless counts its seconds from
 * the current clock.
 */
#include "app/headless/HeadlessRun.h"

#include <cstdio>
#include <string>

#include "app/ErrorLine.h"
#include "app/GameSession.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace app::headless {

namespace {

int RunScript(GameSession& session) {
  std::string error;
  const auto steps = script::Load(session.options().scriptFile, &error);
  if (!steps) {
    // Status 2 means the script could not be loaded and no step ran; status 1 below means a step
    // failed during the run.
    return ReportError(2, "--script " + error);
  }
  engine::Runtime& runtime = session.runtime();
  ScriptRunner runner(runtime);
  runner.onDump = [&session](const std::string& label) { session.Dump(label); };
  if (!runner.Run(*steps, &error)) {
    return ReportError(1, session.options().scriptFile + ": " + error);
  }
  std::printf("script done: %zu steps, %ld frames, %.2f game seconds\n", steps->size(),
              runtime.Clock().frameCount, runtime.Clock().time);
  return 0;
}

}  // namespace

int RunHeadlessUntil(GameSession& session, double seconds) {
  if (!session.options().scriptFile.empty()) {
    if (const int status = RunScript(session); status != 0) return status;
  }
  engine::Runtime& runtime = session.runtime();
  while (runtime.Clock().time + 1e-6 < seconds) runtime.StepFrame();
  return 0;
}

int RunAutoplay(GameSession& session, int levels) {
  const Options& options = session.options();
  // The values fill Autoplayer::Choices by position, so their order must follow its fields; two
  // swapped flags would still compile.
  Autoplayer bot(session.runtime(),
                 {options.claimRewarded, options.takeHelper, options.buySkin, options.refuseConsent});
  // The bot's presses open no browser on the machine it runs on: the address goes to the log instead.
  engine::Application::SetUrlOpener([](const std::string& url) {
    engine::Debug::Log("The bot does not open " + url);
    return true;
  });
  const int status = bot.Run(levels, stdout);
  engine::Application::SetUrlOpener({});
  return status;
}

int RunHeadless(GameSession& session) {
  if (session.options().autoplay) return RunAutoplay(session, session.options().levels);
  if (!session.options().scriptFile.empty()) return RunScript(session);
  engine::Runtime& runtime = session.runtime();
  // The small margin absorbs rounding in the summed clock: at 0.9999999 a one-second run counts as
  // finished instead of taking another frame.
  const double until = runtime.Clock().time + session.options().seconds - 1e-6;
  while (runtime.Clock().time < until && !engine::Application::QuitRequested()) runtime.StepFrame();
  std::printf("played %.2f game seconds in %ld frames\n", runtime.Clock().time, runtime.Clock().frameCount);
  return 0;
}

}  // namespace app::headless
