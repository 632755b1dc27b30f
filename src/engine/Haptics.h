#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// The preset vibration patterns.
enum class HapticPattern { Selection, RigidImpact, Success, Warning };

/// "Selection", "RigidImpact", "Success" or "Warning".
std::string_view HapticPatternName(HapticPattern pattern);

/// Haptic feedback behind one global switch. Played patterns are recorded for tests and traces and handed to
/// the front end's callback, if one is set.
class Haptics {
 public:
  using Callback = std::function<void(HapticPattern)>;

  /// Plays `pattern` when haptics are enabled; does nothing when they are off.
  static void Play(HapticPattern pattern);
  /// The global switch; on until switched off.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  /// Every pattern played since the last ClearPlayed, oldest first.
  static const std::vector<HapticPattern>& Played();
  static void ClearPlayed();

  /// Called with each pattern played; an empty function removes it.
  static void SetCallback(Callback callback);
};

}  // namespace engine
