#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/Json.h"
#include "level/SlotType.h"

class Character;
class Slot;
class Tower;
class TowerManager;

namespace app::headless {

/// Readable views of the game's objects for the trace: names and positions in the level instead of
/// addresses, so that two runs with the same seed read the same. Columns are numbered in the level's order
/// (active columns in creation order), floors by their record in the column, slots by their place on the
/// floor, as the script's drag steps number them.
namespace state_dump {

/// [x, y, z] of a world point to the thousandth, with -0 written as 0.
engine::Json Position(const glm::vec3& p);
/// "Null", "Block", "Friendly" or "Enemy".
std::string_view SlotTypeName(SlotType type);
/// The column's place in the level, or -1 when it is not an active column of the loaded scenes.
int ColumnIndex(const TowerManager* column);
/// {"column": c, "floor": f, "slot": s} of a slot (-1 for a part that cannot be found), or null.
engine::Json SlotPlace(const Slot* slot);
/// {"figure": object name, "healt": …, "slotType": …}, with "slot": its SlotPlace while it has a slot;
/// null for no figure.
engine::Json FigureRef(const Character* figure);

/// The state of the loaded level: the scene's name, the record's coins and level, the camera's viewpoint
/// index, the panels shown and the visible buttons, every column with its floors and slots, and every
/// figure with its health, side, label text and position, and, while the app-platform controller runs, the
/// remote configuration in force (DumpRemoteConfig). Parts the scene lacks are null or empty.
engine::Json DumpState();

}  // namespace state_dump

}  // namespace app::headless
