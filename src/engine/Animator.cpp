/*
 * Keeps triggers and parameters as plain named values and reports accepted triggers to observers
 * shared by all animators. An accepted trigger goes first into the set and the log and then to the
 * observers, so an observer already sees it as set. It stays set until ResetTrigger is called.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

std::vector<std::pair<int, Animator::TriggerObserver>>& TriggerObservers() {
  static std::vector<std::pair<int, Animator::TriggerObserver>> observers;
  return observers;
}

// Searches without inserting, so reading a name that was never set leaves the map unchanged.
template <class T>
T Lookup(const std::map<std::string, T>& values, const std::string& name) {
  const auto found = values.find(name);
  return found == values.end() ? T{} : found->second;
}

}  // namespace

void Animator::SetTrigger(const std::string& name) {
  // Checked directly rather than through isActiveAndEnabled, which lags inside a build scope.
  if (!IsAlive() || !enabled() || !gameObject()->activeInHierarchy()) return;
  // The set holds a name once, while the log gains an entry for each accepted call.
  setTriggers_.insert(name);
  triggerLog_.push_back(name);
  if (TriggerObservers().empty()) return;
  // A copy: an observer may add or remove observers.
  const auto observers = TriggerObservers();
  // An observer removed during this loop is still called for this trigger.
  for (const auto& [id, observer] : observers) observer(*this, name);
}

int Animator::AddTriggerObserver(TriggerObserver observer) {
  static int nextId = 0;
  // Ids count up from 1 and are not reused after a removal.
  TriggerObservers().emplace_back(++nextId, std::move(observer));
  return nextId;
}

void Animator::RemoveTriggerObserver(int id) {
  std::erase_if(TriggerObservers(), [id](const auto& entry) { return entry.first == id; });
}

void Animator::ResetTrigger(const std::string& name) {
  setTriggers_.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return setTriggers_.contains(name);
}

void Animator::SetBool(const std::string& name, bool value) {
  bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
  return Lookup(bools_, name);
}
void Animator::SetFloat(const std::string& name, float value) {
  floats_[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
  return Lookup(floats_, name);
}
void Animator::SetInteger(const std::string& name, int value) {
  integers_[name] = value;
}
int Animator::GetInteger(const std::string& name) const {
  return Lookup(integers_, name);
}

std::string Animator::lastTrigger() const {
  return triggerLog_.empty() ? std::string() : triggerLog_.back();
}

}  // namespace engine
