#pragma once

#include <string>
#include <vector>

#include "combat/UpgradeType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Character;

/// The hero's gear for one operation, shown once an upgrade of that operation is taken.
struct UpgradeObjectData {
  /// Editor label: the name of `upgradeType`.
  std::string className;
  UpgradeType upgradeType = UpgradeType::Null;
  /// The gear objects, all hidden until then.
  std::vector<engine::Ref<engine::GameObject>> mesh;
};

/// Sits on the hero: plays its "Victory" on upgrades and keys, and shows its gear and cloak.
class CharacterUpgradeManager : public engine::Component {
 public:
  /// The hero whose animation controller is triggered.
  engine::Ref<Character> character;
  /// The hero's gear per operation.
  std::vector<UpgradeObjectData> upgradeObjectDatas;
  /// A cloak on the hero, hidden until the helper offer grants it (set by the template).
  engine::Ref<engine::GameObject> cloak;

  /// Raises UpgradeManagerComplate, fires "Victory" and shows the gear of the first entry of `type`.
  void OpenUpgrade(UpgradeType type);
  /// Shows the cloak.
  void OpenCloak();
  /// Fires "Victory" (a key has been taken).
  void OpenLockKey();
  /// Editor hook: labels each `upgradeObjectDatas` entry with the name of its operation.
  void OnValidate();

 private:
  void Victory();
};
