#pragma once

#include <string>
#include <vector>

#include "core/StatedBehaviour.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "level/SlotType.h"

class GameManager;
class Slot;
class Tower;
class TowerManager;

/// A figure standing on a slot with a health number above its head: the hero (`Friendly`), which the player
/// drags from slot to slot, or an enemy (`Enemy`), which waits on its slot. Driven by the states
/// Character_Start, Character_Take and Character_Place.
class Character : public StatedBehaviour {
 public:
  /// The figure is a boss: a fight whose first enemy is a boss runs the boss sequence.
  bool boss = false;
  /// A ground layer mask (read by nothing).
  int GroundLayer = 0;
  /// The collider that receives the player's press.
  engine::Ref<engine::BoxCollider> boxCollider;
  /// The child that carries the health label.
  engine::Ref<engine::Transform> canvas;
  /// The child that carries the visible model; turned to opponents and dropped as a ragdoll.
  engine::Ref<engine::Transform> mesh;
  /// Plays the figure's animations through named triggers, and tells whoever draws the figure through two
  /// bools: "Player" for a figure that started on the player's side, "Held" while the player holds it.
  engine::Ref<engine::Animator> animator;
  /// The figure has fallen; Fall runs once only.
  bool fall = false;
  /// True lets a picked-up figure follow the pointer; PlayGame sets it.
  bool playerDontMove = false;
  /// The bones of the ragdoll, kinematic until the fall; element 0 takes the push.
  std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodys;
  /// The health number; for an enemy also the damage it deals.
  int healt = 0;
  /// The label that shows `healt`.
  engine::Ref<engine::TextMesh> healtText;
  /// The slot the figure is connected to; kept while it is picked up.
  engine::Ref<Slot> currentSlot;
  /// When set, the next placement reconnects to this slot instead of searching; cleared when used.
  engine::Ref<Slot> lastSlot;
  /// The figure's side: `Friendly` (hero) or `Enemy`; `Block` while it fights.
  SlotType slotType = SlotType::Null;
  /// `slotType` as it was when the component was created; restored after every fight.
  SlotType startSlotType = SlotType::Null;
  /// The column the figure stands on (the hero's own column).
  engine::Ref<TowerManager> myTower;
  /// Every column of the scene (hero only).
  std::vector<engine::Ref<TowerManager>> allTowers;
  /// The columns still to conquer (hero only).
  std::vector<engine::Ref<TowerManager>> enemyTowers;
  /// The enemy column whose slots are active now; none once all are conquered.
  engine::Ref<TowerManager> currentEnemyTower;
  /// The floor the hero fought on last, remembered when the hero left it.
  engine::Ref<Tower> lastKillTower;
  /// The floor the hero fights on now; cleared when the hero leaves its slot.
  engine::Ref<Tower> killTower;
  /// The layers the drag ray is cast against.
  int movementLayers = 0;
  /// The world z at which a dragged figure is held.
  float selectedDistance = 0.0f;
  /// The celebration effect created at the hero when the level is won.
  engine::Template confetti;
  /// The scene's main camera, taken when the component is created.
  engine::Ref<engine::Camera> cam;

  /// A drop at least this far (3D) from the nearest free slot sends the hero back to its slot.
  static constexpr float kDropDistance = 3.0f;
  /// Impulse on the first ragdoll bone, along the mesh's backward direction.
  static constexpr float kFallPush = 100.0f;
  /// Seconds after a fall at which the figure and its mesh are destroyed.
  static constexpr float kFallDestroyDelay = 4.0f;
  /// Seconds of the glide back onto the slot after a fight.
  static constexpr float kReturnTime = 0.5f;

  /// Takes the main camera and copies `slotType` into `startSlotType`.
  void Awake() override;
  /// Enters Character_Start (replaces the base start hook).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A press on the collider: a `Friendly` figure raises CharacterTake with itself; others do nothing.
  void OnPointerDown() override;

  /// Handler of SetVariable: starts f_SetColor.
  void SetVariable(GameManager* gm);
  /// Handler of CharacterPlace: enters Character_Place when `c` is this figure.
  void CharacterPlace(Character* c);
  /// Handler of CharacterTake: enters Character_Take when `c` is this figure.
  void CharacterTake(Character* c);
  /// Handler of GameOver: the hero stops taking presses and a held hero goes back to its slot; on a win it
  /// also dances and shows the confetti once.
  void GameOver(bool win);
  /// Handler of PlayGame: the figure may follow the pointer from now on.
  void PlayGame();

  /// Fires "VictoryLoop".
  void VictoryEnemy();
  /// Fires "Push".
  void Push();
  /// Fires "Idle" and glides back onto the slot (f_ReturnFirstPos).
  void WinFight();
  /// Hands the column of `killTower` to the hero when it holds 3 floors or fewer: camera, slots, rebuild,
  /// placement and the column's upgrade floors.
  void TowerControl();
  /// The element of `enemyTowers` nearest to the figure (earlier on ties); the list must not be empty.
  TowerManager* NearEnemyTower() const;
  /// Turns `mesh` so its forward points at `t`, and sets its local x and z to 0.
  void CharacterLookAt(engine::Transform* t);
  /// Writes `healt` into the label in the compact number form.
  void WriteHealt();
  /// Writes `value` into the label in the compact number form.
  void WriteHealt(int value);
  /// Drops the figure off its floor as a ragdoll, once; it is destroyed 4 s later.
  void Fall();

  /// After a fight: detaches model and label, moves to the slot, glides them back, and one frame later
  /// restores `slotType` (the hero then checks a takeover).
  engine::Routine f_ReturnFirstPos();
  /// Colours an enemy's label with the level's enemy colour at the end of the frame.
  engine::Routine f_SetColor(engine::Ref<GameManager> gm);
};
