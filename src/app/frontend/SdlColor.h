#pragma once

#include <SDL_pixels.h>

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

namespace app::frontend {

/// One 0..1 colour channel as a byte, clamped.
inline Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// An engine colour (RGBA in x, y, z, w, 0..1) as an SDL colour.
inline SDL_Color ToSdl(const glm::vec4& c) {
  return {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
}

}  // namespace app::frontend
