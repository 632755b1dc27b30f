/*
 * Renders the current engine state into memory and saves it as a PNG. Create builds SDL, the
 * target and the drawer in that order, Draw paints a frame, and WritePng saves what the target
 * then holds. WriteScreenshot runs the three steps once, while ParseSize reads a size from text on
 * its own.
 */
#include "app/frontend/Screenshot.h"

#include <SDL.h>

#include <charconv>

#include "app/frontend/FrameDrawer.h"
#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/SdlContext.h"
#include "app/frontend/SdlDrawTarget.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace app::frontend {
namespace {

constexpr int kMaxSide = 8192;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "720p" and an empty side fail, as does a value too
  // large for an int.
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<glm::ivec2> ParseSize(std::string_view text) {
  // The split is at the first x, so "1x2x3" leaves "2x3" as the height, which Side rejects.
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = Side(text.substr(0, x));
  const auto h = Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return glm::ivec2{*w, *h};
}

// Declared in the order they must be torn down in reverse: SDL outlives the target, the target the drawer.
struct OffscreenRenderer::Parts {
  std::unique_ptr<SdlContext> sdl;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<FrameDrawer> drawer;
};

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because Parts is an incomplete type in the header, where unique_ptr could not
// delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string* error) {
  auto parts = std::make_unique<Parts>();
  // When SDL already runs, sdl stays empty, so destroying this renderer does not shut down a
  // context that belongs to someone else.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    parts->sdl = SdlContext::Open(true, error);
    if (!parts->sdl) return nullptr;
  }
  parts->target = OffscreenTarget::Create(width, height, error);
  if (!parts->target) return nullptr;
  parts->drawer = CreateSdlFrameDrawer(parts->target->renderer(), error, parts->target->surface());
  if (!parts->drawer) return nullptr;
  return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(parts)));
}

void OffscreenRenderer::Draw() {
  const int w = parts_->target->width();
  const int h = parts_->target->height();
  // The camera projects onto the engine's screen, so its size must match the target before the
  // drawer runs.
  engine::Screen::SetSize(w, h);
  parts_->drawer->Draw(w, h);
}

bool OffscreenRenderer::WritePng(const std::string& path, std::string* error) {
  return parts_->target->WritePng(path, error);
}

bool WriteScreenshot(engine::Runtime& runtime, const std::string& pngPath, int width, int height,
                     std::string* error) {
  // The drawers read the engine through its current runtime.
  if (!engine::Runtime::HasCurrent() || &engine::Runtime::Current() != &runtime) {
    if (error) *error = "the runtime to draw is not the current one";
    return false;
  }
  auto view = OffscreenRenderer::Create(width, height, error);
  if (!view) return false;
  view->Draw();
  return view->WritePng(pngPath, error);
}

}  // namespace app::frontend
