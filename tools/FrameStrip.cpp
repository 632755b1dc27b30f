// Plays a level file with a script as the headless runner does and writes the game's own offscreen frames
// every few game seconds, numbered, for an animated strip in the docs.
//
//   stackfall-frames LEVEL.csv SCRIPT.json OUTDIR [FROM EVERY COUNT WIDTH HEIGHT]

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/frontend/Screenshot.h"
#include "app/headless/HeadlessRun.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace {

struct Strip {
  double from = 0.0;
  double every = 0.1;
  int count = 30;
  int width = 640;
  int height = 360;
};

bool ReadArguments(int argc, char** argv, Strip& strip) {
  try {
    if (argc > 4) strip.from = std::stod(argv[4]);
    if (argc > 5) strip.every = std::stod(argv[5]);
    if (argc > 6) strip.count = std::stoi(argv[6]);
    if (argc > 7) strip.width = std::stoi(argv[7]);
    if (argc > 8) strip.height = std::stoi(argv[8]);
  } catch (const std::exception&) {
    return false;
  }
  return strip.every > 0.0 && strip.count > 0 && strip.count <= 1000;
}

}  // namespace

int main(int argc, char** argv) {
  Strip strip;
  if (argc < 4 || !ReadArguments(argc, argv, strip) || !std::filesystem::is_directory(argv[3])) {
    std::fprintf(stderr,
                 "usage: stackfall-frames LEVEL.csv SCRIPT.json OUTDIR [FROM EVERY COUNT WIDTH HEIGHT]\n");
    return 2;
  }
  engine::Screen::SetSize(strip.width, strip.height);
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = argv[1];
  options.scriptFile = argv[2];
  options.width = strip.width;
  options.height = strip.height;
  // The strip shows play, not the first launch's consent window.
  options.serviceSettings = {"ads.consentDialogState=doesNotApply"};
  app::GameSession session(options);
  std::string error;
  if (!session.Prepare(&error) || !session.Begin(&error)) {
    std::fprintf(stderr, "stackfall-frames: %s\n", error.c_str());
    return 1;
  }
  auto view = app::frontend::OffscreenRenderer::Create(strip.width, strip.height, &error);
  if (!view) {
    std::fprintf(stderr, "stackfall-frames: %s\n", error.c_str());
    return 1;
  }
  // Every frame is drawn, so the figures' clips and effects run as in a window; every `every` seconds
  // from `from` on, the frame is written.
  engine::Runtime& runtime = session.runtime();
  int written = 0;
  double next = strip.from;
  runtime.drawHook = [&] {
    view->Draw();
    if (written >= strip.count || runtime.Clock().time + 1e-6 < next) return;
    const std::string file = fmt::format("{}/frame-{:03}.png", argv[3], written);
    if (!view->WritePng(file, &error)) std::fprintf(stderr, "stackfall-frames: %s\n", error.c_str());
    ++written;
    next += strip.every;
  };
  if (const int status = app::headless::RunHeadlessUntil(session, 0.0); status != 0) return status;
  while (written < strip.count) runtime.StepFrame();
  runtime.drawHook = nullptr;
  std::printf("wrote %d frames to %s\n", written, argv[3]);
  return 0;
}
