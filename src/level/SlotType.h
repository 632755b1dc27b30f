#pragma once

/// The kind of a slot and the side of a figure. As an argument of TowerManager::SetActiveAllSlot, `Null`
/// means "back to each slot's start type".
enum class SlotType : int {
  Null = 0,      ///< no role
  Block = 1,     ///< closed: nothing is placed here and it does not count in fights
  Friendly = 2,  ///< the hero's side
  Enemy = 3,     ///< an enemy stands here and fights when faced
};
