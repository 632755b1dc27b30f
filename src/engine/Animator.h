#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// Parameters of an animation controller. There are no clips: the front end and tests read the parameters
/// and the log of triggers. Like a real controller, a disabled animator (or one on an inactive object)
/// ignores triggers; parameters are stored in every state.
class Animator : public Component {
 public:
  /// Playback speed factor, read by the front end.
  float speed = 1.0f;

  /// Sets a trigger and appends it to triggerLog(); ignored unless the animator is active and enabled.
  void SetTrigger(const std::string& name);
  /// Clears a set trigger (the log keeps it).
  void ResetTrigger(const std::string& name);
  /// True while a trigger is set and not reset.
  bool IsTriggerSet(const std::string& name) const;

  void SetBool(const std::string& name, bool value);
  /// False when never set.
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  /// 0 when never set.
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  /// 0 when never set.
  int GetInteger(const std::string& name) const;

  /// Every trigger accepted by SetTrigger, in order.
  const std::vector<std::string>& triggerLog() const { return triggerLog_; }
  void ClearTriggerLog() { triggerLog_.clear(); }
  /// The most recent accepted trigger; empty when none.
  std::string lastTrigger() const;

  /// Called with every trigger any animator accepts, as it is accepted (for traces).
  using TriggerObserver = std::function<void(const Animator& animator, const std::string& trigger)>;
  /// Adds an observer; returns its id for RemoveTriggerObserver.
  static int AddTriggerObserver(TriggerObserver observer);
  static void RemoveTriggerObserver(int id);

 private:
  std::vector<std::string> triggerLog_;
  std::set<std::string> setTriggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> integers_;
};

}  // namespace engine
