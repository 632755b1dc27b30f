/*
 * Owns the window, its renderer and what draws and sounds in it. Open builds everything through
 * Create and hands out a host only if all the required parts came up. The frame loop then calls
 * UpdateViewport, HandleEvent, Draw and Present in turn; Draw uses the viewport stored by
 * UpdateViewport, so that has to run first. Escape handling and the quit prompt share one
 * deadline, quitPromptUntil_.
 */
#include "app/frontend/WindowHost.h"

#include <SDL.h>

#include "app/frontend/DebugOptionsPanel.h"
#include "app/frontend/SdlContext.h"
#include "app/frontend/SdlDrawTarget.h"
#include "app/frontend/UiInput.h"
#include "engine/Debug.h"
#include "engine/Screen.h"

namespace app::frontend {
namespace {

constexpr double kQuitPromptSeconds = 3.0;

double Seconds() {
  return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<WindowHost> host(new WindowHost());
  std::string reason;
  // On failure the host is destroyed on return, and its destructor copes with a window or renderer
  // that was never made.
  if (!host->Create(options, &reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return host;
}

WindowHost::~WindowHost() {
  // The order matters: cues_ holds a raw pointer to the sound player and removes its listener from
  // the drawer's figures, so it goes before both. The panel and drawer were built on the renderer
  // and go before it.
  cues_.reset();
  sound_.reset();
  debugPanel_.reset();
  drawer_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool WindowHost::Create(const WindowOptions& options, std::string* error) {
  sdl_ = SdlContext::Open(false, error);
  if (!sdl_) return false;
  rumble_ = std::make_unique<ControllerRumble>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (window_ == nullptr) {
    *error = std::string("no window could be opened (") + SDL_GetError() + ")";
    return false;
  }
  fullscreen_ = options.fullscreen;
  windowedWidth_ = options.width;
  windowedHeight_ = options.height;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software rendering, which does not ask for vsync, when no accelerated renderer
  // can be had.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    *error = std::string("no renderer could be made for the window (") + SDL_GetError() + ")";
    return false;
  }
  drawer_ = CreateSdlFrameDrawer(renderer_, error);
  if (drawer_ == nullptr) return false;
  if (engine::Debug::IsDebugBuild()) debugPanel_ = std::make_unique<DebugOptionsPanel>(window_, renderer_);
  sound_ = SoundPlayer::Open();
  // Without an audio device the window still opens; no cues are made and the game is silent.
  if (sound_) {
    cues_ = std::make_unique<SoundCues>(drawer_->scene().figures(),
                                        [player = sound_.get()](SoundCue cue) { player->Play(cue); });
  }
  return true;
}

bool WindowHost::DebugPanelTakes(const SDL_Event& event) {
  return debugPanel_ != nullptr && debugPanel_->TakesEvent(event);
}

const Viewport& WindowHost::UpdateViewport() {
  SDL_GetWindowSize(window_, &viewport_.windowWidth, &viewport_.windowHeight);
  SDL_GetRendererOutputSize(renderer_, &viewport_.pixelWidth, &viewport_.pixelHeight);
  // A size of zero is not passed on, so the engine's screen keeps its last usable size.
  if (viewport_.pixelWidth > 0 && viewport_.pixelHeight > 0) {
    engine::Screen::SetSize(viewport_.pixelWidth, viewport_.pixelHeight);
  }
  return viewport_;
}

bool WindowHost::HandleEvent(const SDL_Event& event, bool escapeClosesPanel) {
  if (event.type == SDL_QUIT) return true;
  return event.type == SDL_KEYDOWN && HandleKey(event.key, escapeClosesPanel);
}

bool WindowHost::HandleKey(const SDL_KeyboardEvent& key, bool escapeClosesPanel) {
  // Holding a key down sends repeats; ignoring them keeps a held Escape from confirming its own
  // prompt and a held F11 from flickering.
  if (key.repeat != 0) return false;
  if (key.keysym.sym == SDLK_F11) ToggleFullscreen();
  if (key.keysym.sym != SDLK_ESCAPE) return false;
  if (escapeClosesPanel) {
    // A panel with a close button uses up the key, so the quit prompt is not started or confirmed.
    if (engine::Button* close = UiInput::CloseButton()) {
      close->Press();
      return false;
    }
  }
  const double now = Seconds();
  // A first Escape at 10.0 s sets the deadline to 13.0; a second at 12.5 quits, while one at 13.0
  // starts a new prompt.
  if (now < quitPromptUntil_) return true;
  quitPromptUntil_ = now + kQuitPromptSeconds;
  return false;
}

void WindowHost::ToggleFullscreen() {
  // The size is saved only while windowed, so the fullscreen size cannot overwrite the one
  // restored on the way back.
  if (!fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void WindowHost::Draw(const UiInput* pointer) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawer_->Draw(viewport_.pixelWidth, viewport_.pixelHeight, pointer);
  // Runs once per drawn frame with the same pointer state the drawer has just shown, so the click
  // matches the pressed look.
  if (cues_) cues_->Update(pointer);
  // Drawn after the game so that it lies on top; the debug panel comes later still and covers
  // both.
  DrawQuitPrompt();
  if (debugPanel_) debugPanel_->Draw();
}

void WindowHost::DrawQuitPrompt() {
  if (Seconds() >= quitPromptUntil_) return;
  const auto w = static_cast<float>(viewport_.pixelWidth);
  const float h = static_cast<float>(viewport_.pixelHeight) * 0.08f;
  drawer_->painter().FillRect({0, 0, w, h}, {0.05f, 0.05f, 0.08f, 0.8f});
  drawer_->text().Draw("Press Escape again to quit", h * 0.5f, {1, 1, 1, 1}, {0, 0, w, h}, TextAnchor::Center,
                       false);
}

void WindowHost::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace app::frontend
