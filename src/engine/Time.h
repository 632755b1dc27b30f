#pragma once

namespace engine {

/// The frame clock. The front end advances it by real time; tests and the headless runner advance it by a
/// fixed delta per frame, so every timing is exact and reproducible.
struct Clock {
  float deltaTime = 0.0f;          // scaled seconds of the current frame
  float unscaledDeltaTime = 0.0f;  // real seconds of the current frame (capped like the scaled one)
  double time = 0.0;               // scaled seconds since start, at the start of this frame
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

/// Read access to the current run's clock, as game code expects it.
class Time {
 public:
  /// Seconds of the current frame; the fixed step inside fixed updates.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static long frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
