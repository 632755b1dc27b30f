#pragma once

#include <SDL_pixels.h>

#include <glm/vec4.hpp>

#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// An engine colour (RGBA in x, y, z, w, 0..1) as an SDL colour.
inline SDL_Color ToSdl(const glm::vec4& c) {
  return {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
}

}  // namespace app::frontend
