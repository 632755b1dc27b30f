/*
 * Drives the engine frame by frame. Frame advances the clock once, then passes the scenes,
 * routines and tweens through their phases in a fixed order, all reading that clock. The Step
 * methods call Frame with a constant delta, for repeatable runs. A file-wide pointer names the
 * current runtime.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/Physics.h"

namespace engine {
namespace {
Runtime* current = nullptr;
}

// Remembers the runtime it replaces, so nested runtimes must be destroyed in reverse order of
// creation.
Runtime::CurrentGuard::CurrentGuard(Runtime* self) : previous(current) {
  current = self;
}
Runtime::CurrentGuard::~CurrentGuard() {
  current = previous;
}

Runtime::Runtime() : guard_(this) {}

// Members go in reverse order: the scenes first (their components stop their routines), then the routines.
Runtime::~Runtime() = default;

Runtime& Runtime::Current() {
  // The assert vanishes under NDEBUG, so code that may run without a runtime has to ask HasCurrent
  // first.
  assert(current != nullptr && "no engine runtime exists");
  return *current;
}

bool Runtime::HasCurrent() {
  return current != nullptr;
}

template <class Call>
void Runtime::ForEachScene(Call call) {
  // Called several times a frame: no list is built, the two scenes are visited directly.
  call(scenes_.PersistentScene());
  if (Scene* active = scenes_.ActiveScene()) call(*active);
}

void Runtime::AdvanceClock(float realDelta) {
  // With a cap of 0.1 and timeScale 0.5, a delta of 0.4 adds 0.05 to time, 0.1 to unscaledTime and
  // 0.4 to realtimeSinceStartup.
  const float capped = std::clamp(realDelta, 0.0f, clock_.maximumDeltaTime);
  clock_.unscaledDeltaTime = capped;
  clock_.deltaTime = capped * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += capped;
  clock_.realtimeSinceStartup += realDelta;
  ++clock_.frameCount;
}

void Runtime::RunFixedSteps() {
  const float frameDelta = clock_.deltaTime;
  clock_.inFixedStep = true;
  // FixedUpdate code that reads deltaTime gets the fixed step; the frame's own value returns
  // before Update.
  clock_.deltaTime = clock_.fixedDeltaTime;
  // The remainder carries over: from fixedTime 0.10 to time 0.15, steps of 0.02 run twice and
  // leave 0.01.
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-6) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
  }
  clock_.inFixedStep = false;
  clock_.deltaTime = frameDelta;
}

void Runtime::Frame(float realDelta) {
  AdvanceClock(realDelta);
  if (input_.pointerDown) Physics::DispatchPointerPress();
  ForEachScene([](Scene& s) { s.RunStarts(); });
  RunFixedSteps();
  ForEachScene([](Scene& s) { s.RunStarts(); });
  ForEachScene([](Scene& s) { s.RunUpdate(); });
  routines_.RunFramePhase(clock_.time, clock_.realtimeSinceStartup);
  tweens_.Update(clock_.deltaTime, clock_.unscaledDeltaTime, clock_.frameCount);
  ForEachScene([](Scene& s) { s.RunLateUpdate(); });
  if (drawHook) drawHook();
  routines_.RunEndOfFramePhase();
  ForEachScene([this](Scene& s) { s.EndFrame(clock_.time); });
  scenes_.ProcessPendingLoad();
  input_.EndFrame();
  if (endOfFrameHook) endOfFrameHook();
}

void Runtime::StepFrame() {
  Frame(deterministicStep_);
}

void Runtime::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void Runtime::StepSeconds(double seconds) {
  // The slack keeps rounding from adding a frame. Game time must advance for the loop to end, so
  // timeScale has to be above zero.
  const double until = clock_.time + seconds - 1e-6;
  while (clock_.time < until) StepFrame();
}

}  // namespace engine
