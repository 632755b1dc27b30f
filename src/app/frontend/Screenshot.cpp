#include "app/frontend/Screenshot.h"

#include <SDL.h>

#include <charconv>
#include <memory>

#include "app/frontend/FrameDrawer.h"
#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/SdlContext.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace frontend {
namespace {

constexpr int kMaxSide = 8192;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<glm::ivec2> ParseSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = Side(text.substr(0, x));
  const auto h = Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return glm::ivec2{*w, *h};
}

bool WriteScreenshot(engine::Runtime& runtime, const std::string& pngPath, int width, int height,
                     std::string* error) {
  // The drawers read the engine through its current runtime.
  if (!engine::Runtime::HasCurrent() || &engine::Runtime::Current() != &runtime) {
    if (error) *error = "the runtime to draw is not the current one";
    return false;
  }
  std::unique_ptr<SdlContext> sdl;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    sdl = SdlContext::Open(true, error);
    if (!sdl) return false;
  }
  auto target = OffscreenTarget::Create(width, height, error);
  if (!target) return false;
  auto drawer = FrameDrawer::Create(target->renderer(), error);
  if (!drawer) return false;
  engine::Screen::SetSize(width, height);
  drawer->Draw(width, height);
  return target->WritePng(pngPath, error);
}

}  // namespace frontend
