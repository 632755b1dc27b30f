/*
 * Lays a pick-up on a free slot at start and later applies its operation to the health of the
 * figure passed to Upgrade. Start writes itself into the slot's characterUpgrade, the same field
 * NearFreeSlot reads to keep two pick-ups off one slot. Upgrade gets the new health from
 * CalculateOperation, starts the label count and the effects, and ends by destroying the pick-up.
 */
#include "combat/CharacterUpgrade.h"

#include "core/NumberFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "combat/Character.h"
#include "combat/CharacterUpgradeManager.h"
#include "combat/HealtMath.h"
#include "core/BrenvikFunction.h"
#include "engine/Debug.h"
#include "engine/Easing.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/Slot.h"

void CharacterUpgrade::Start() {
  transform()->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(transform(), 1.0f, kAnimationTime);
  Slot* slot = NearFreeSlot();
  if (slot != nullptr) {
    // Claimed during Start, so the search of a pick-up that starts later passes over this slot.
    slot->characterUpgrade = this;
    transform()->SetParent(slot->transform());
    // The local position is relative to the new parent, so zeroing it after SetParent puts the
    // pick-up on the slot's origin.
    transform()->SetLocalPosition(glm::vec3(0.0f));
  } else {
    // Nothing can take a pick-up that lies on no slot; it stays visible where it was put.
    engine::Debug::LogWarning("CharacterUpgrade " + name() + ": no free Friendly slot to lie on");
  }
  WriteInfo();
  OpenMesh();
}

Slot* CharacterUpgrade::NearFreeSlot() const {
  // The nearest free Friendly slot, as Slot::FindNearSlot finds it, but never one that already carries
  // another pick-up: taking its place there would leave that pick-up on the slot for good, never to be
  // applied.
  return Slot::FindNearest(transform()->position(), [this](const Slot& slot) {
    // A slot that already carries this same pick-up still counts as free.
    return slot.slotType == SlotType::Friendly && !slot.character &&
           !(slot.characterUpgrade && slot.characterUpgrade != this);
  });
}

void CharacterUpgrade::WriteInfo() {
  if (infoText) infoText->text = InfoText(upgradeType, value);
}

std::string CharacterUpgrade::InfoText(UpgradeType type, float value) {
  switch (type) {
    case UpgradeType::Add:
      return fmt::format("+{}", BrenvikFunction::ScoreShow(value));
    case UpgradeType::Multiple:
      return fmt::format("x{}", FormatGeneral(value));
    case UpgradeType::Percent:
      return fmt::format("+{}%", FormatGeneral(value));
    case UpgradeType::Null:
      break;
  }
  return "";
}

void CharacterUpgrade::OpenMesh() {
  for (const UpgradeData& data : upgradeDatas) {
    if (data.upgradeType != upgradeType) continue;
    if (data.mesh) data.mesh->SetActive(true);
    return;
  }
}

// With health 20 and value 50, Add gives 70, Multiple gives 1000 and Percent gives 50 * 20 / 100 +
// 20 = 30. Null hands the health back unchanged.
float CharacterUpgrade::CalculateOperation(float characterHealt) const {
  const float v = value;
  switch (upgradeType) {
    case UpgradeType::Add:
      return v + characterHealt;
    case UpgradeType::Multiple:
      return v * characterHealt;
    case UpgradeType::Percent: {
      const float share = v * characterHealt / 100.0f;
      return share + characterHealt;
    }
    case UpgradeType::Null:
      break;
  }
  return characterHealt;
}

void CharacterUpgrade::Upgrade(Character* character) {
  if (character == nullptr) return;
  const int old = character->healt;
  const int next = healt::TruncateToInt(CalculateOperation(static_cast<float>(old)));
  character->healt = next;
  // The label counts from the old value while the real health already holds the new one.
  auto counter = std::make_shared<int>(old);
  // The tween's callbacks run after this call has returned, so they share the counter by pointer
  // and hold the figure through a Ref that is tested before each label write.
  engine::Ref<Character> hero = character;
  engine::Tweens::Int(
      character, [counter] { return *counter; }, [counter](int v) { *counter = v; }, next, kAnimationTime)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([counter, hero] {
        if (hero) hero->WriteHealt(*counter);
      });
  if (auto* manager = character->GetComponent<CharacterUpgradeManager>()) manager->OpenUpgrade(upgradeType);
  if (upgradeFx) {
    engine::GameObject* fx = engine::World::Instantiate(upgradeFx, transform()->position(),
                                                        glm::quat(1, 0, 0, 0), character->transform());
    engine::World::Destroy(fx, kFxLifetime);
  }
  // Comes last because the effect above is placed at the pick-up's position. The label count
  // captures nothing of the pick-up and can go on without it.
  engine::World::Destroy(gameObject());
}

void CharacterUpgrade::OnValidate() {
  for (UpgradeData& data : upgradeDatas) data.className = UpgradeTypeName(data.upgradeType);
}
