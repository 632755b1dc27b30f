#pragma once

#include <string>

#include "content/LevelFile.h"
#include "content/TowerBuilder.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GG_UI_Tutorial;
class TutorialSystem;

namespace content {

/// Builds the tutorial overlay into the interface root `canvas`: the hand (hidden; it has no rectangle of
/// its own, its transform position is in screen pixels) and the four hidden gesture hints.
GG_UI_Tutorial* BuildTutorialOverlay(engine::Scene& scene, engine::GameObject* canvas);

/// Empty when the tutorial path of `level` names existing slots of the hero's side on the floor templates
/// (or the level does not teach); else one message naming `sourceName` and the path entry at fault.
std::string CheckTutorialPath(const LevelFile& level, const std::string& sourceName);

/// For a level that teaches, adds the TutorialSystem with the path's slots from `towers`; none otherwise.
/// Throws LevelFileError (from CheckTutorialPath) when the path does not fit the built floors.
TutorialSystem* BuildTutorialSystem(engine::Scene& scene, const LevelFile& level, const BuiltTowers& towers);

}  // namespace content
