#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

/// Base of every behaviour attached to a scene object. The scene calls the hooks in the order documented in
/// Runtime::Frame: Awake once when the object is first active, OnEnable/OnDisable when the component becomes
/// active and enabled or stops being so, Start once before its first Update, then FixedUpdate, Update and
/// LateUpdate while active and enabled, and OnDestroy when it is destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  /// The name of the component's object.
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True while the component is enabled, its object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return enabledReported_; }
  /// True once Start has run.
  bool HasStarted() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  /// The primary pointer went down over a collider on this component's object.
  virtual void OnPointerDown() {}

  /// Starts a routine owned by this component; its first step runs before this returns.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  /// Calls `call` after `delay` seconds of game time, under `name` for IsInvoking and CancelInvoke.
  void Invoke(std::string name, float delay, std::function<void()> call);
  bool IsInvoking(std::string_view name) const;
  void CancelInvoke(std::string_view name);
  void CancelInvoke();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneRunLists;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, cached: read by most per-frame hooks
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledReported_ = false;
  bool destroying_ = false;
  // The scene's run lists: which per-frame hooks it calls, whether it runs now, and its place in their order.
  std::uint8_t runHooks_ = 0;
  bool runListed_ = false;
  std::uint32_t runSlot_ = 0;
  // Routines the scheduler holds for this component, ended ones not yet swept included: hiding asks only
  // components that own one to stop theirs. Kept by the scheduler, which sees owners as const.
  mutable std::uint32_t ownedRoutines_ = 0;
};

}  // namespace engine
