#pragma once

#include <optional>
#include <vector>

class Character;
class CharacterUpgrade;
class Slot;
class TowerManager;

namespace app::headless {

/// The bot's choice of the hero's next slot on a settled level, read from the figures, slots and pick-ups
/// as a player reads them on screen. Only the hero's own column and the enemy column in play are open to
/// the hero, so only their free slots of the hero's side are considered.
namespace move_planner {

/// Why a slot was chosen.
enum class MoveKind {
  Goods,   ///< a key or a pick-up that raises the hero's health, on a floor without enemies
  Home,    ///< back onto the hero's own column after a fight, so the cleared floor leaves its column
  Fight,   ///< the lowest floor in play whose enemies the hero beats
  Losing,  ///< nothing is beatable and nothing helps: the weakest floor, which loses the level
};

struct Move {
  Slot* slot = nullptr;
  MoveKind kind = MoveKind::Fight;
};

/// The next move of `hero`, or nothing when no free slot is open to it (a fight or an animation is still
/// running, or every column is conquered and the level is about to end). In order: goods on the own column
/// then on the column in play; home when the hero stands on the floor it fought on, away from its own
/// column; the lowest beatable floor of the column in play; the weakest floor of that column.
std::optional<Move> Plan(const Character& hero);

/// The free slots of the hero's side on `column`, bottom floor first, in each floor's slot order.
std::vector<Slot*> FreeSlots(const TowerManager* column);
/// True when a key lies on `slot`.
bool HoldsKey(const Slot& slot);
/// True when taking `upgrade` raises health: Add or Percent with a positive value, Multiple above 1.
bool Helps(const CharacterUpgrade& upgrade);
/// The health of each enemy a fight on `slot` would meet: figures of the enemy side, not yet fought, on the
/// `Enemy` slots it faces, in facing order.
std::vector<int> FacingEnemies(const Slot& slot);
/// The sum of FacingEnemies (the damage of a fight on `slot`), saturated.
int FacingHealt(const Slot& slot);
/// The hero's health once it stands on `slot`: `healt` changed by the slot's pick-up, if any.
int HealtOn(const Slot& slot, int healt);

}  // namespace move_planner

}  // namespace app::headless
