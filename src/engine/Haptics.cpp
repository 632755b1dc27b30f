/*
 * Keeps one process-wide haptics record: the switch, the log of played patterns and the optional
 * callback sit in a single function-local static that the Haptics methods reach through State().
 * Play tests the switch, logs the pattern, then hands it to the callback.
 */
#include "engine/Haptics.h"

#include <utility>

namespace engine {
namespace {

struct HapticsState {
  bool enabled = true;
  std::vector<HapticPattern> played;
  Haptics::Callback callback;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection:
      return "Selection";
    case HapticPattern::RigidImpact:
      return "RigidImpact";
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Warning:
      return "Warning";
  }
  // Reached only by a value outside the four enumerators, such as a cast integer.
  return "Selection";
}

void Haptics::Play(HapticPattern pattern) {
  HapticsState& state = State();
  if (!state.enabled) return;
  // Logged before the callback runs, so a callback that reads Played() finds this pattern last.
  state.played.push_back(pattern);
  // A copy, so a callback that replaces itself stays alive for its call.
  const Callback callback = state.callback;
  if (callback) callback(pattern);
}

void Haptics::SetEnabled(bool enabled) {
  State().enabled = enabled;
}
bool Haptics::IsEnabled() {
  return State().enabled;
}
const std::vector<HapticPattern>& Haptics::Played() {
  return State().played;
}
void Haptics::ClearPlayed() {
  State().played.clear();
}
void Haptics::SetCallback(Callback callback) {
  State().callback = std::move(callback);
}

}  // namespace engine
