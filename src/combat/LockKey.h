#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class Lock;
class Slot;

/// The key of a lock, waiting on a slot; when a figure is connected to that slot the key flies into the
/// lock in 0.4 s and opens it.
class LockKey : public engine::Component {
 public:
  /// The key's idle animation; disabled when the key flies (set by the template).
  engine::Ref<engine::Animator> animator;
  /// The key's model, the part that flies into the lock (set by the template).
  engine::Ref<engine::Transform> keyMesh;

  /// Seconds of the key's appear scaling.
  static constexpr float kAppearTime = 0.5f;
  /// Seconds of the key's flight into the lock.
  static constexpr float kFlightTime = 0.4f;

  void OnEnable() override;
  void OnDisable() override;
  /// Grows in and sits on its slot.
  void Start() override;

  void SetSlot(Slot* s);
  void SetLock(Lock* l);
  Slot* GetSlot() const;
  Lock* GetLock() const;

  /// Handler of LockKeyActive: when `s` is the key's slot, the hero cheers and the key flies into the lock;
  /// once only, however often the slot is taken again meanwhile.
  void KeyActive(Slot* s);
  /// True from the start of the key's flight.
  bool IsFlying() const { return flying; }

 private:
  void FlightComplete();

  engine::Ref<Lock> _lock;
  engine::Ref<Slot> slot;
  bool flying = false;
};
