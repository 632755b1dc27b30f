#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "level/SlotType.h"

class Character;
class CharacterUpgrade;
class Tower;

/// A standing place on a floor. It holds at most one figure and may carry an upgrade pick-up; its type
/// decides who may stand on it and whether it counts in a fight.
class Slot : public engine::Component {
 public:
  /// The figure on the slot; none when free. Set only by ConnectSlot, cleared only by DisConnectSlot.
  engine::Ref<Character> character;
  /// The type the slot had when it was created (copied from `slotType` in Awake).
  SlotType startSlotType = SlotType::Null;
  /// The current type.
  SlotType slotType = SlotType::Null;
  /// The slots this slot faces, in a fixed order; set in the template.
  std::vector<engine::Ref<Slot>> enemySlots;
  /// The point towards which a figure pushed off this slot falls.
  engine::Ref<engine::Transform> fallPoint;
  /// The upgrade pick-up attached to this slot; none if there is none.
  engine::Ref<CharacterUpgrade> characterUpgrade;
  /// The floor that carries the slot; set in the template.
  engine::Ref<Tower> tower;

  Slot();
  ~Slot() override;
  void Awake() override;
  void OnDestroy() override;

  /// The free slot (no figure) of `type` nearest to `target` among every loaded slot active in the hierarchy;
  /// on equal distances the one enumerated first wins. nullptr when there is none.
  static Slot* FindNearSlot(const glm::vec3& target, SlotType type);
  /// The slot nearest to `target` among the loaded slots active in the hierarchy that `accepts` takes; ties
  /// as in FindNearSlot. nullptr when there is none.
  static Slot* FindNearest(const glm::vec3& target, const std::function<bool(const Slot&)>& accepts);

  /// Attaches `figure`: moves it here, parents it to this slot, links both ways, applies the slot's upgrade,
  /// then raises LockKeyActive with this slot.
  void ConnectSlot(Character* figure);
  /// Detaches `figure` (world placement kept), empties the slot and moves its `killTower` into
  /// `lastKillTower`; the figure's `currentSlot` stays.
  void DisConnectSlot(Character* figure);
  /// Starts a fight when an `Enemy` slot this slot faces holds a figure: the facing enemies in order, then
  /// the hero (whose `killTower` becomes this floor), then FightManagerControlArena.
  void ConnectFight();

  /// True when some entry of `enemySlots` is an `Enemy` slot holding a figure.
  bool FacesEnemies() const;

  /// Authoring view: the colour of the sphere drawn at a slot of `type` (Null white, Block black, Friendly
  /// green, Enemy red).
  static glm::vec4 GizmoColor(SlotType type);
  /// Authoring view: radius of the slot sphere, of the fall-point sphere, and their line and fall colours.
  static constexpr float kGizmoRadius = 0.3f;
  static constexpr float kGizmoFallRadius = 0.2f;
  static constexpr glm::vec4 kGizmoLineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  static constexpr glm::vec4 kGizmoFallColor{0.0f, 0.0f, 1.0f, 1.0f};
};
