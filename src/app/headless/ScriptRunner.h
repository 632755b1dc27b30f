#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/headless/InputDriver.h"
#include "app/headless/Script.h"

namespace engine {
class Runtime;
}

namespace app::headless {

/// Plays the steps of an input script in order on a runtime, through the player's input path.
class ScriptRunner {
 public:
  explicit ScriptRunner(engine::Runtime& runtime) : runtime_(runtime), input_(runtime) {}

  /// Game seconds a press step waits for its button to become visible before it fails.
  static constexpr double kPressWaitSeconds = 10.0;

  /// Called for a {"dump": label} step.
  std::function<void(const std::string& label)> onDump;

  /// Plays every step; on a step that cannot be carried out stops and returns false with `error` naming
  /// the step (its number from 1 and what it asked).
  bool Run(const std::vector<script::Step>& steps, std::string* error);

 private:
  bool Play(const script::Step& step, std::string* error);

  engine::Runtime& runtime_;
  InputDriver input_;
};

}  // namespace app::headless
