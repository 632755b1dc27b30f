/*
 * Passes a component's enable changes to its scene, and its routines and delayed calls to the
 * current runtime's scheduler. The component hands itself over as the owner in most of these
 * calls, while StopRoutine relies on the handle alone.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

const std::string& Component::name() const {
  return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Inside a build scope the change is queued, so enabled() can differ from isActiveAndEnabled()
  // for a while.
  if (gameObject_->scene()->buildDepth_ > 0) {
    gameObject_->scene()->pendingLifecycle_.push_back(this);
  } else {
    gameObject_->scene()->Refresh(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A component that is not active does not start routines, as the engine the game was made for refuses it.
  if (!IsAlive() || destroying_ || !gameObject_->activeInHierarchy()) return RoutineHandle();
  return RoutineHandle(Runtime::Current().Routines().Start(*this, std::move(routine)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  Runtime::Current().Routines().Stop(handle.Entry().lock());
}

void Component::StopAllRoutines() {
  Runtime::Current().Routines().StopAll(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  Runtime& runtime = Runtime::Current();
  // The delay becomes an absolute game time: 2 seconds requested at time 10 are due at 12.
  runtime.Routines().Invoke(*this, std::move(name), runtime.Clock().time + delay, std::move(call));
}

bool Component::IsInvoking(std::string_view name) const {
  return Runtime::Current().Routines().IsInvoking(*this, name);
}

void Component::CancelInvoke(std::string_view name) {
  // The overload without a name passes an empty one to the scheduler, so an empty name must not
  // get there from here.
  if (name.empty()) return;
  Runtime::Current().Routines().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
  Runtime::Current().Routines().CancelInvoke(*this, {});
}

}  // namespace engine
