#pragma once

#include "engine/Ref.h"

class Tower;
enum class UpgradeType : int;

/// One floor record of a column: which template builds it, and the floor built for it.
struct TowerData {
  /// Floor family: index into the catalogue's groups (1 is the player's family).
  int groupID = 0;
  /// Template index within the family.
  int prefabID = 0;
  /// The floor built for this record; none before it is built or once it is gone.
  engine::Ref<Tower> tower;
};

/// One upgrade floor that a column inserts when the hero takes it over.
struct TowerUpgradeData {
  /// The upgrade floor carries a lock.
  bool lockTower = false;
  /// Steps after which the lock opens (handed to the lock).
  int lockComplateStep = 0;
  /// The upgrade's operand (handed to the pick-up).
  float value = 0.0f;
  /// The upgrade's operation (handed to the pick-up); 0 is `Null`.
  UpgradeType upgradeType{};
};
