#pragma once

#include "app/frontend/DrawTarget.h"

#include <glm/vec4.hpp>
#include <string>

namespace app::frontend {

class Painter;

/// Procedural stand-ins for the game's pictures, since no art ships with it: a sprite name is matched by
/// the words in it ("coin", "hand", "lock", "key", "star", "heart", "check", "arrow", "circle", "button",
/// "panel"...), case-insensitively; an empty or unknown name is a rectangle. Pictures fill `rect` (window
/// pixels, top-left origin) in the image's colour.
namespace Pictures {
/// What a sprite name is drawn as.
enum class Kind { Rectangle, Rounded, Circle, Coin, Hand, Lock, Key, Star, Heart, Check, Arrow };

/// The picture a sprite name stands for.
Kind KindOf(const std::string& sprite);
/// Draws the picture of `sprite` into `rect`, tinted by `color`.
void Draw(Painter& painter, const std::string& sprite, PixelRect rect, glm::vec4 color);
}  // namespace Pictures

}  // namespace app::frontend
