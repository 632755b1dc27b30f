/*
 * Turns a runtime's draw hook into a window: Open replaces the hook with a call to Parts::Show,
 * which runs the earlier hook, reads the window's size and events, draws, waits and presents. The
 * hook holds a bare pointer to Parts, which stays on the heap at one address while the view owns
 * it. The destructor puts the earlier hook back.
 */
#include "app/frontend/WindowView.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "app/frontend/FramePacer.h"
#include "app/frontend/WindowHost.h"
#include "engine/Application.h"
#include "engine/Runtime.h"

namespace app::frontend {

struct WindowView::Parts {
  Parts(engine::Runtime& r, std::unique_ptr<WindowHost> h) : runtime(r), host(std::move(h)) {}

  void Show();
  void ReadEvents();
  void DrawPointer();

  engine::Runtime& runtime;
  std::unique_ptr<WindowHost> host;
  FramePacer pacer;
  std::function<void()> previousHook;
  long frames = 0;
};

void WindowView::Parts::Show() {
  if (previousHook) previousHook();
  host->UpdateViewport();
  ReadEvents();
  host->Draw(nullptr);
  DrawPointer();
  pacer.Wait(runtime.Clock().unscaledDeltaTime);
  host->Present();
  ++frames;
}

void WindowView::Parts::ReadEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (host->DebugPanelTakes(event)) continue;
    if (host->HandleEvent(event, false)) engine::Application::Quit();
  }
}

// Whoever runs the frames moves an invisible pointer; a ring where it presses shows the watcher the drags.
void WindowView::Parts::DrawPointer() {
  const engine::InputState& input = runtime.Input();
  // The release frame still gets a ring, only fainter, so a short press can be seen.
  if (!input.pointerHeld && !input.pointerUp) return;
  const Viewport& viewport = host->viewport();
  // Input counts y from the bottom and the painter from the top: in a 720 pixel high window, y 100
  // becomes 620.
  const glm::vec2 at{input.pointerPosition.x,
                     static_cast<float>(viewport.pixelHeight) - input.pointerPosition.y};
  const float radius = std::max(6.0f, static_cast<float>(viewport.pixelHeight) * 0.018f);
  Painter& painter = host->drawer().painter();
  painter.FillCircle(at, radius, {0.05f, 0.05f, 0.08f, 0.7f});
  painter.FillCircle(at, radius * 0.7f, {1.0f, 1.0f, 1.0f, input.pointerHeld ? 0.9f : 0.5f});
}

WindowView::WindowView(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

WindowView::~WindowView() {
  // Runs before parts_ is freed, or the hook would be left with a dangling pointer.
  parts_->runtime.drawHook = parts_->previousHook;
}

std::unique_ptr<WindowView> WindowView::Open(engine::Runtime& runtime, const WindowOptions& options,
                                             std::string* error) {
  // The drawers read the engine through its current runtime.
  if (!engine::Runtime::HasCurrent() || &engine::Runtime::Current() != &runtime) {
    if (error) *error = "the runtime to show is not the current one";
    return nullptr;
  }
  // Opened before the hook is touched, so a failure leaves the runtime as it was.
  std::unique_ptr<WindowHost> host = WindowHost::Open(options, error);
  if (!host) return nullptr;
  auto parts = std::make_unique<Parts>(runtime, std::move(host));
  Parts* self = parts.get();
  self->previousHook = runtime.drawHook;
  runtime.drawHook = [self] { self->Show(); };
  return std::unique_ptr<WindowView>(new WindowView(std::move(parts)));
}

long WindowView::framesShown() const {
  return parts_->frames;
}

}  // namespace app::frontend
