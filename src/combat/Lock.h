#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Transform.h"

class Slot;

/// Closes one slot of a floor of the hero's column. It counts the floors won; at its step number a floor with
/// a key is added to the column, and the key taken opens the lock and frees the slot as `Friendly`.
class Lock : public engine::Component {
 public:
  /// The opening animation; disabled until the lock opens (set by the template).
  engine::Ref<engine::Animator> unlockAnimator;
  /// The key to create (set by the template).
  engine::Template keyPrefab;
  /// The key's final pose in the lock: local position and rotation relative to the lock.
  engine::Ref<engine::Transform> key;

  /// Seconds after Unlock at which the lock's object is destroyed.
  static constexpr float kDestroyDelay = 3.0f;

  void OnEnable() override;
  void OnDisable() override;
  /// Starts f_Start.
  void Start() override;

  /// The slot to close and the number of won floors after which the key floor comes.
  void SetLock(Slot* s, int lcs);
  int GetLockComplateStep() const { return lockComplateStep; }
  /// Won floors counted so far.
  int GetCurrentStep() const { return currentStep; }
  /// The slot the lock closes.
  Slot* GetSlot() const;

  /// Handler of LockFightWinAdd: counts a step; at `lockComplateStep` starts f_AddStep.
  void AddStep();
  /// Plays the opening, makes the slot `Friendly` and destroys the lock 3 s later.
  void Unlock();

  /// Three end-of-frame waits, then the slot becomes `Block`.
  engine::Routine f_Start();
  /// Adds the key floor at index 1 of the slot's column (again each frame while the column refuses), then
  /// at the end of the frame puts a key on its first slot.
  engine::Routine f_AddStep();

 private:
  int lockComplateStep = 0;
  engine::Ref<Slot> slot;
  int currentStep = 0;
};
