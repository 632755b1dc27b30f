#pragma once

#include "app/frontend/DrawTarget.h"

#include <glm/vec4.hpp>
#include <string>

namespace app::frontend {

class Painter;

/// Procedural pictures of the level's panels: the landscapes of the level map ("map_meadow", "map_desert",
/// "map_snow"), the chest and boss icons of its marks ("chest", "boss") and the settings gear ("gear").
/// Names are matched case-insensitively; a landscape is clipped to its rectangle.
namespace InterfacePictures {
/// Draws the picture of `sprite` into `rect` (window pixels, top-left origin) tinted by `color` and returns
/// true, or returns false when `sprite` is none of these pictures.
bool Draw(Painter& painter, const std::string& sprite, PixelRect rect, glm::vec4 color);
}  // namespace InterfacePictures

}  // namespace app::frontend
