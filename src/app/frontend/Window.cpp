#include "app/frontend/Window.h"

#include <SDL.h>

#include <memory>

#include "app/frontend/FrameDrawer.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/SdlContext.h"
#include "app/frontend/UiInput.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace frontend {
namespace {

constexpr double kQuitPromptSeconds = 3.0;

// One open window and its frame loop.
class GameWindow {
 public:
  GameWindow(engine::Runtime& runtime, const WindowOptions& options) : runtime_(runtime), options_(options) {}
  ~GameWindow();

  bool Open(std::string* error);
  void Run();

 private:
  void HandleEvents();
  void HandleKey(const SDL_KeyboardEvent& key);
  void ToggleFullscreen();
  void UpdateViewport();
  void Draw();
  void DrawQuitPrompt();
  void Pace(Uint64 frameStart);

  engine::Runtime& runtime_;
  const WindowOptions& options_;
  std::unique_ptr<SdlContext> sdl_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  InputMapper mapper_;
  UiInput ui_;
  Viewport viewport_;
  bool quit_ = false;
  bool fullscreen_ = false;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  double quitPromptUntil_ = -1.0;
};

GameWindow::~GameWindow() {
  drawer_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool GameWindow::Open(std::string* error) {
  sdl_ = SdlContext::Open(false, error);
  if (!sdl_) return false;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (window_ == nullptr) {
    *error = std::string("no window could be opened (") + SDL_GetError() + ")";
    return false;
  }
  fullscreen_ = options_.fullscreen;
  windowedWidth_ = options_.width;
  windowedHeight_ = options_.height;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    *error = std::string("no renderer could be made for the window (") + SDL_GetError() + ")";
    return false;
  }
  drawer_ = FrameDrawer::Create(renderer_, error);
  return drawer_ != nullptr;
}

void GameWindow::ToggleFullscreen() {
  if (!fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) return;
  if (key.keysym.sym == SDLK_F11) ToggleFullscreen();
  if (key.keysym.sym != SDLK_ESCAPE) return;
  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  if (engine::Button* close = UiInput::CloseButton()) {
    close->Press();
  } else if (now < quitPromptUntil_) {
    quit_ = true;
  } else {
    quitPromptUntil_ = now + kQuitPromptSeconds;
  }
}

void GameWindow::HandleEvents() {
  engine::InputState& input = runtime_.Input();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      mapper_.Release(input);
    if (event.type == SDL_KEYDOWN) HandleKey(event.key);
    mapper_.Apply(event, input, viewport_);
  }
}

void GameWindow::UpdateViewport() {
  SDL_GetWindowSize(window_, &viewport_.windowWidth, &viewport_.windowHeight);
  SDL_GetRendererOutputSize(renderer_, &viewport_.pixelWidth, &viewport_.pixelHeight);
  if (viewport_.pixelWidth > 0 && viewport_.pixelHeight > 0) {
    engine::Screen::SetSize(viewport_.pixelWidth, viewport_.pixelHeight);
  }
}

void GameWindow::DrawQuitPrompt() {
  const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  if (now >= quitPromptUntil_) return;
  const auto w = static_cast<float>(viewport_.pixelWidth);
  const float h = static_cast<float>(viewport_.pixelHeight) * 0.08f;
  drawer_->painter().FillRect({0, 0, w, h}, {0.05f, 0.05f, 0.08f, 0.8f});
  drawer_->text().Draw("Press Escape again to quit", h * 0.5f, {1, 1, 1, 1}, {0, 0, w, h}, TextAnchor::Center,
                       false);
}

void GameWindow::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawer_->Draw(viewport_.pixelWidth, viewport_.pixelHeight, &ui_);
  DrawQuitPrompt();
}

void GameWindow::Pace(Uint64 frameStart) {
  const int target = engine::Time::targetFrameRate();
  if (target <= 0) return;
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const double wait = 1.0 / target - elapsed;
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

void GameWindow::Run() {
  const std::function<void()> previousHook = runtime_.drawHook;
  runtime_.drawHook = [this, previousHook] {
    if (previousHook) previousHook();
    Draw();
  };
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_) {
    const Uint64 start = SDL_GetPerformanceCounter();
    UpdateViewport();
    HandleEvents();
    if (quit_) break;
    ui_.Update(runtime_.Input());
    const double delta =
        static_cast<double>(start - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = start;
    runtime_.Frame(static_cast<float>(delta));
    SDL_RenderPresent(renderer_);
    const bool asked = options_.quitRequested && options_.quitRequested();
    if (asked || engine::Application::QuitRequested()) quit_ = true;
    Pace(start);
  }
  runtime_.drawHook = previousHook;
}

}  // namespace

bool RunWindow(engine::Runtime& runtime, const WindowOptions& options, std::string* error) {
  GameWindow window(runtime, options);
  std::string reason;
  if (!window.Open(&reason)) {
    if (error) *error = reason;
    return false;
  }
  window.Run();
  return true;
}

}  // namespace frontend
