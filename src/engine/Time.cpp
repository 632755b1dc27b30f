/*
 * Forwards each call to the clock of the current Runtime, looked up anew every time, so nothing is
 * kept here and a change of the current run shows in the next call.
 */
#include "engine/Time.h"

#include "engine/Runtime.h"

namespace engine {
namespace {
Clock& C() {
  return Runtime::Current().Clock();
}
}  // namespace

float Time::deltaTime() {
  return C().deltaTime;
}
float Time::unscaledDeltaTime() {
  return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return C().fixedDeltaTime;
}
double Time::time() {
  return C().time;
}
double Time::unscaledTime() {
  return C().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return C().realtimeSinceStartup;
}
long Time::frameCount() {
  return C().frameCount;
}
float Time::timeScale() {
  return C().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale is stored as 0: -1 stops scaled time.
  C().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::targetFrameRate() {
  return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  C().targetFrameRate = framesPerSecond;
}

}  // namespace engine
