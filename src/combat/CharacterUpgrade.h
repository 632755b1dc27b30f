#pragma once

#include <string>
#include <vector>

#include "combat/UpgradeType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/TextMesh.h"

class Character;
class Slot;

/// One model of an upgrade pick-up, shown when its operation is the pick-up's.
struct UpgradeData {
  /// Editor label: the name of `upgradeType`.
  std::string className;
  UpgradeType upgradeType = UpgradeType::Null;
  /// The model, hidden until chosen.
  engine::Ref<engine::GameObject> mesh;
};

/// An upgrade pick-up lying on a free `Friendly` slot: adds to, multiplies or adds a percentage to the health
/// of the figure connected to that slot, once.
class CharacterUpgrade : public engine::Component {
 public:
  /// The operand of the operation.
  float value = 0.0f;
  /// The operation.
  UpgradeType upgradeType = UpgradeType::Null;
  /// One model per operation; the first matching `upgradeType` is shown.
  std::vector<UpgradeData> upgradeDatas;
  /// The pick-up's model root.
  engine::Ref<engine::GameObject> mesh;
  /// The label that shows the operation.
  engine::Ref<engine::TextMesh> infoText;
  /// A sparkle effect on the pick-up.
  engine::Ref<engine::GameObject> sparkle;
  /// The effect created on the figure when the pick-up is taken.
  engine::Template upgradeFx;

  /// Seconds of the appear scaling and of the label count on the figure.
  static constexpr float kAnimationTime = 0.5f;
  /// Seconds the effect copy lives.
  static constexpr float kFxLifetime = 2.0f;

  /// Set-up: grows in, attaches to the nearest free `Friendly` slot, writes its label and shows its model.
  void Start() override;

  /// Writes the label: "+" and the compact form for Add, "x" and the value for Multiple, "+" value "%" for
  /// Percent, empty for Null.
  void WriteInfo();
  /// The label text for `type` and `value`.
  static std::string InfoText(UpgradeType type, float value);
  /// Shows the model of the first `upgradeDatas` entry of the pick-up's operation; nothing without one.
  void OpenMesh();
  /// The operation applied to `characterHealt`, in single precision.
  float CalculateOperation(float characterHealt) const;
  /// Applies the pick-up to `character` (health at once, label counted over 0.5 s, gear, effect) and
  /// destroys the pick-up.
  void Upgrade(Character* character);
  /// Editor hook: labels each `upgradeDatas` entry with the name of its operation.
  void OnValidate();

 private:
  /// The nearest free `Friendly` slot (earlier on ties) that carries no other pick-up; nullptr when none.
  Slot* NearFreeSlot() const;
};
