#pragma once

#include <algorithm>
#include <functional>

#include "engine/Input.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TweenEngine.h"

namespace engine {

/// One run of the engine: the clock, the input of the frame, the scenes, the routines and the frame loop.
/// Exactly one runtime is current at a time; game code reaches it through the static accessors (Time, Input,
/// SceneManager, ...). Tests make one per test.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  engine::Clock& Clock() { return clock_; }
  InputState& Input() { return input_; }
  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  TweenEngine& Tweens() { return tweens_; }

  /// Runs one frame in which `realDelta` seconds have passed. The order, once per frame:
  ///   1. input: a pointer press over a collider reaches the collider's components (OnPointerDown);
  ///   2. Start of components enabled since the last frame;
  ///   3. fixed steps of fixedDeltaTime, as many as the elapsed time needs (FixedUpdate, then physics);
  ///   4. Start of components enabled during the fixed steps, then Update;
  ///   5. due delayed calls, then routines waiting for seconds, a frame, a condition or a nested routine;
  ///   6. tweens;
  ///   7. LateUpdate;
  ///   8. drawing (the draw hook);
  ///   9. routines waiting for the end of the frame;
  ///  10. destroys requested for the end of the frame, and due delayed destroys;
  ///  11. a scene load requested during the frame.
  void Frame(float realDelta);
  /// One frame of the deterministic clock (1 / framesPerSecond of a game second).
  void StepFrame();
  void StepFrames(int count);
  /// Runs deterministic frames until at least `seconds` of game time have passed.
  void StepSeconds(double seconds);
  /// Frames per game second of the deterministic clock (default 60).
  void SetDeterministicRate(int framesPerSecond) {
    deterministicStep_ = 1.0f / static_cast<float>(std::max(1, framesPerSecond));
  }

  /// Called in the drawing phase of every frame (the front end draws there).
  std::function<void()> drawHook;
  /// Called at the very end of every frame, after any scene load (the headless runner records there).
  std::function<void()> endOfFrameHook;

  const Component* RunningRoutineOwner() const { return runningRoutineOwner_; }
  void SetRunningRoutineOwner(const Component* owner) { runningRoutineOwner_ = owner; }

 private:
  template <class Call>
  void ForEachScene(Call call);
  void AdvanceClock(float realDelta);
  void RunFixedSteps();

  // Declared first so it is destroyed last: the scenes still see this runtime while they unload.
  struct CurrentGuard {
    explicit CurrentGuard(Runtime* self);
    ~CurrentGuard();
    Runtime* previous;
  } guard_;
  engine::Clock clock_;
  InputState input_;
  RoutineScheduler routines_;
  TweenEngine tweens_;
  SceneManager scenes_;
  float deterministicStep_ = 1.0f / 60.0f;
  const Component* runningRoutineOwner_ = nullptr;
};

}  // namespace engine
