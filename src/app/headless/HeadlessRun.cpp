#include "app/headless/HeadlessRun.h"

#include <cstdio>

#include "app/GameSession.h"
#include "engine/Application.h"

int RunHeadless(GameSession& session) {
  engine::Runtime& runtime = session.runtime();
  const double until = runtime.Clock().time + session.options().seconds - 1e-6;
  while (runtime.Clock().time < until && !engine::Application::QuitRequested()) runtime.StepFrame();
  std::printf("played %.2f game seconds in %ld frames\n", runtime.Clock().time, runtime.Clock().frameCount);
  return 0;
}
