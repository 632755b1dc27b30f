#pragma once

namespace engine {

/// The game's sound behind one global switch: the front end plays its effects only while it is on. A run
/// without a front end (headless, tests) makes no sound whatever it says.
class SoundSwitch {
 public:
  /// On until switched off.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace engine
