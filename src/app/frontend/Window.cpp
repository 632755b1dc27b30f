/*
 * Runs the frame loop of an open window. Each pass refreshes the viewport, turns SDL events into
 * engine input, lets the widgets act on it, and then runs one engine frame, whose draw hook draws
 * the window's content before it is presented. The loop ends on a quit from the host, the options'
 * callback or the application, and the earlier draw hook is put back.
 */
#include "app/frontend/Window.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "app/frontend/AdOverlay.h"
#include "app/frontend/FramePacer.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/UiInput.h"
#include "app/frontend/WindowHost.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace app::frontend {
namespace {

// The frame loop of an open window: the player's input goes into the runtime, which runs on real time.
class GameWindow {
 public:
  GameWindow(engine::Runtime& runtime, const WindowOptions& options, std::unique_ptr<WindowHost> host)
      : runtime_(runtime), options_(options), host_(std::move(host)) {}

  void Run();

 private:
  void HandleEvents();
  bool NextEvent(SDL_Event& event);
  void Pace();

  engine::Runtime& runtime_;
  // Held by reference, like the runtime, so both must outlive the window's run.
  const WindowOptions& options_;
  std::unique_ptr<WindowHost> host_;
  InputMapper mapper_;
  UiInput ui_;
  FramePacer pacer_;
  // Pointer input that came after a release, held back for the next frame with everything behind it.
  std::optional<SDL_Event> nextFrame_;
  bool quit_ = false;
};

bool GameWindow::NextEvent(SDL_Event& event) {
  // The held-back event goes first, as it is older than what is still in SDL's queue.
  if (!nextFrame_) return SDL_PollEvent(&event) != 0;
  event = *nextFrame_;
  nextFrame_.reset();
  return true;
}

void GameWindow::HandleEvents() {
  engine::InputState& input = runtime_.Input();
  SDL_Event event;
  while (NextEvent(event)) {
    // Stopping here keeps the order of what follows, which stays in SDL's queue.
    if (InputMapper::WaitsForNextFrame(event, input)) {
      nextFrame_ = event;
      return;
    }
    // An event the debug panel takes reaches neither the host's keys nor the game.
    if (host_->DebugPanelTakes(event)) continue;
    if (host_->HandleEvent(event, true)) quit_ = true;
    // Key and button releases may go to another window once focus is lost, so held input is let go
    // here.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      mapper_.Release(input);
    if (InputMapper::IsPointer(event) &&
        AdOverlay::TakesPointer(InputMapper::PressPoint(event, host_->viewport()), host_->viewport()))
      continue;
    mapper_.Apply(event, input, host_->viewport());
  }
}

void GameWindow::Pace() {
  const int target = engine::Time::targetFrameRate();
  // A target of 60 asks for about 0.0167 seconds a frame; zero or less passes 0.
  pacer_.Wait(target > 0 ? 1.0 / target : 0.0);
}

void GameWindow::Run() {
  const std::function<void()> previousHook = runtime_.drawHook;
  runtime_.drawHook = [this, previousHook] {
    if (previousHook) previousHook();
    host_->Draw(&ui_);
  };
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_) {
    const Uint64 start = SDL_GetPerformanceCounter();
    // Must come before HandleEvents, which maps pointer positions with this viewport.
    host_->UpdateViewport();
    HandleEvents();
    if (quit_) break;
    // Widgets act before the engine frame, so that frame already sees what a click changed.
    ui_.Update(runtime_.Input());
    // Measured from start to start, so the time spent presenting and pacing the previous frame is
    // included.
    const double delta =
        static_cast<double>(start - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = start;
    runtime_.Frame(static_cast<float>(delta));
    host_->Present();
    const bool asked = options_.quitRequested && options_.quitRequested();
    if (asked || engine::Application::QuitRequested()) quit_ = true;
    Pace();
  }
  // The hook captured this, and RunWindow's GameWindow is a temporary, so leaving it set would
  // dangle.
  runtime_.drawHook = previousHook;
}

}  // namespace

bool RunWindow(engine::Runtime& runtime, const WindowOptions& options, std::string* error) {
  std::unique_ptr<WindowHost> host = WindowHost::Open(options, error);
  if (!host) return false;
  GameWindow(runtime, options, std::move(host)).Run();
  return true;
}

}  // namespace app::frontend
