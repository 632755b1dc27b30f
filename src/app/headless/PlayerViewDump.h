#pragma once

#include <string>

#include "engine/Json.h"

namespace engine {
class Animator;
}

namespace app::headless {

namespace state_dump {

/// Adds to a state dump what a player sees of the level's goals and feedback, as members of `state`:
/// "locks", "keys", "chests", "pickups", "triggers" (the animation triggers fired in the scene), "haptics"
/// (the patterns played in the run), "effects" (the particle effects in the scene) and "fps" (the frame-rate
/// text while one is shown).
void AddPlayerView(engine::Json& state);

/// The name of the figure `animator` plays, or its own object's name when it plays none (the model of a
/// fallen figure, which has left the figure).
std::string AnimatorOwner(const engine::Animator& animator);

}  // namespace state_dump

}  // namespace app::headless
