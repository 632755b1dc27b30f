#pragma once

#include <functional>
#include <string>

namespace engine {

/// Sounds the game asks for by name ("PickUp", "Win"): whoever plays sound listens and plays them while the
/// SoundSwitch is on. Without a listener (headless, tests) a raise does nothing.
class SoundEvents {
 public:
  using Listener = std::function<void(const std::string& name)>;
  /// Adds a listener; returns its id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  static void Raise(const std::string& name);
};

}  // namespace engine
