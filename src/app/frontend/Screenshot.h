#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace frontend {

/// "WxH" (e.g. "1280x720") as a size, each side 1..8192; none for anything else.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// Draws the runtime's current state (the main camera's view and every canvas) offscreen with SDL's
/// software renderer into a PNG of `width` by `height` pixels; no display is needed (SDL's dummy video
/// driver is used when SDL is not running yet; a running SDL must have been opened with SdlContext). Sets the
/// engine's screen to that size first: set it before the scene starts too (engine::Screen::SetSize), so that
/// what the game lays out matches the picture. False with a one-line reason in `error` (naming the file when
/// it cannot be written).
bool WriteScreenshot(engine::Runtime& runtime, const std::string& pngPath, int width, int height,
                     std::string* error);

}  // namespace frontend
