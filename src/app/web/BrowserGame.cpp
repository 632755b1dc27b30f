#include "app/web/BrowserGame.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "app/frontend/AdOverlay.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace app::web {
namespace {

// More engine frames than this in one animation frame (a tab that slept) are dropped rather than caught
// up, as the window's real-time clock would clamp them.
constexpr int kMaxFramesPerAnimationFrame = 4;

}  // namespace

bool BrowserGame::Start(int width, int height, std::string* error) {
  if (!session_.Prepare(error)) return false;
  // The game lays out for the canvas it will be drawn into.
  engine::Screen::SetSize(width, height);
  viewport_ = {width, height, width, height};
  if (!session_.Begin(error)) return false;
  hook_ = std::make_unique<PageHook>();
  return true;
}

void BrowserGame::ApplyPointers() {
  engine::InputState& input = runtime().Input();
  while (!pointers_.empty()) {
    // After a release the frame takes no more pointer input: the rest waits for the next frame, in order.
    if (!input.TakesPointerChanges()) return;
    const PagePointer p = pointers_.front();
    pointers_.pop_front();
    // A shown advertisement covers the game: the pointer is its own until it closes.
    const std::optional<glm::vec2> press =
        p.kind == PagePointer::Kind::Down ? std::optional<glm::vec2>({p.x, p.y}) : std::nullopt;
    if (frontend::AdOverlay::TakesPointer(press, viewport_)) continue;
    const glm::vec2 at = frontend::PointerMapper::WindowToPixels(p.x, p.y, viewport_);
    switch (p.kind) {
      case PagePointer::Kind::Down:
        mapper_.Press(p.source, p.id, at, input);
        break;
      case PagePointer::Kind::Move:
        mapper_.Move(p.source, p.id, at, input);
        break;
      case PagePointer::Kind::Up:
      case PagePointer::Kind::Cancel:
        mapper_.Lift(p.source, p.id, at, input);
        break;
    }
  }
}

void BrowserGame::EngineFrame(bool draw) {
  ApplyPointers();
  ui_.Update(runtime().Input());
  engine::Runtime& rt = runtime();
  const std::function<void()> previous = rt.drawHook;
  if (draw && drawer_) {
    rt.drawHook = [this] { drawer_(viewport_.pixelWidth, viewport_.pixelHeight, ui_); };
  } else {
    rt.drawHook = nullptr;
  }
  rt.StepFrame();
  rt.drawHook = previous;
}

void BrowserGame::AnimationFrame(double nowSeconds, int width, int height, float cssPerPixel) {
  if (width > 0 && height > 0 && (width != viewport_.pixelWidth || height != viewport_.pixelHeight)) {
    viewport_ = {width, height, width, height};
    engine::Screen::SetSize(width, height);
  }
  engine::Runtime& rt = runtime();
  const double workStart = emscripten_get_now();
  if (options_.stopAfter) {
    // Frozen pictures: the game runs to that moment on its own clock, is drawn once and then waits.
    if (stopped_) return;
    while (rt.Clock().time + 1e-6 < *options_.stopAfter) EngineFrame(false);
    pointers_.clear();
    if (drawer_) drawer_(viewport_.pixelWidth, viewport_.pixelHeight, ui_);
    stopped_ = true;
    hook_->Publish(rt.Clock().time, cssPerPixel, emscripten_get_now() - workStart);
    return;
  }
  const double step = 1.0 / std::max(1, session_.options().framesPerSecond);
  owed_ += lastNow_ ? nowSeconds - *lastNow_ : step;
  lastNow_ = nowSeconds;
  const int frames = std::min(kMaxFramesPerAnimationFrame, static_cast<int>(owed_ / step + 1e-6));
  owed_ = frames == kMaxFramesPerAnimationFrame ? 0.0 : owed_ - frames * step;
  for (int i = 0; i < frames; ++i) EngineFrame(i + 1 == frames);
  hook_->Publish(rt.Clock().time, cssPerPixel, emscripten_get_now() - workStart);
}

}  // namespace app::web
