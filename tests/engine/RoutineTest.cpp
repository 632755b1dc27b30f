/*
 * Pins down the exact frame in which each kind of wait ends, and what ends routines and delayed
 * calls early. Walker's routines write their steps, mostly with the frame number, into a list that
 * the tests compare after stepping the runtime by hand. Starting a routine runs it at once up to
 * its first wait. Within a frame, Update comes before the routine phase, and waits for the end of
 * the frame resume after both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

class Walker : public Component {
 public:
  std::vector<std::string> steps;

  Routine Timed(float seconds) {
    steps.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{seconds};
    steps.push_back("after-seconds@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("next-frame@" + std::to_string(Time::frameCount()));
    // The step before this runs in the routine phase, so this wait ends in the same frame.
    co_await WaitForEndOfFrame{};
    steps.push_back("end-of-frame@" + std::to_string(Time::frameCount()));
  }

  Routine Child() {
    steps.push_back("child-begin");
    co_await NextFrame{};
    steps.push_back("child-end");
  }

  Routine Parent() {
    steps.push_back("parent-begin");
    co_await Child();
    steps.push_back("parent-end");
  }

  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }

  // The name is taken by value because the coroutine keeps its parameters across waits, where a
  // reference to a caller's temporary would dangle.
  Routine AtEndOfFrames(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      co_await WaitForEndOfFrame{};
      steps.push_back(name + "@" + std::to_string(Time::frameCount()));
    }
  }

  Routine NextThenEndOfFrame(std::string name) {
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    steps.push_back(name + "@" + std::to_string(Time::frameCount()));
  }

  // The flag is read through the pointer at each check, so it must outlive the wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    steps.push_back("condition@" + std::to_string(Time::frameCount()));
  }
};

// Starts its routine from Update, the way most game code does.
class StartsInUpdate : public Component {
 public:
  std::vector<long> frames;
  bool started = false;
  void Update() override {
    if (started) return;
    // Set before starting, so later updates do not start a second routine.
    started = true;
    StartRoutine(Steps());
  }
  Routine Steps() {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await WaitForSeconds{0.0f};
    frames.push_back(Time::frameCount());
  }
};

// Starts a routine waiting for the end of the frame from Update in the first frame.
class EndOfFrameFromUpdate : public Component {
 public:
  Walker* walker = nullptr;
  void Update() override {
    if (Time::frameCount() == 1) walker->StartRoutine(walker->AtEndOfFrames("late", 1));
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().CreateEmptyScene("Test");
    walker = World::NewGameObject("walker")->AddComponent<Walker>();
  }
  Runtime runtime;
  Walker* walker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsEndOnExactFrames) {
  runtime.StepFrame();  // frame 1, time 1/60
  walker->StartRoutine(walker->Timed(0.5f));
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"begin@1"}));
  // Now at frame 30, only 29/60 s after the start. The wait of 0.5 s is 30 frames long and ends in
  // frame 31.
  runtime.StepFrames(29);
  EXPECT_EQ(walker->steps.size(), 1u) << "0.5 s have not passed before frame 31";
  runtime.StepFrame();
  runtime.StepFrame();
  EXPECT_EQ(walker->steps,
            (std::vector<std::string>{"begin@1", "after-seconds@31", "next-frame@32", "end-of-frame@32"}));
}

TEST_F(RoutineTest, WaitsBegunDuringUpdateEndInALaterFrame) {
  auto* starter = World::NewGameObject("starter")->AddComponent<StartsInUpdate>();
  runtime.StepFrames(3);
  // The routine phase of frame 1 follows the Update that began the wait, yet does not end it. The
  // wait of zero seconds also costs a whole frame, from 2 to 3.
  EXPECT_EQ(starter->frames, (std::vector<long>{1, 2, 3}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndResumesItsParent) {
  walker->StartRoutine(walker->Parent());
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
  runtime.StepFrame();
  EXPECT_EQ(walker->steps.back(), "child-end");
  // The parent does not resume in the frame its child ends, but one frame later.
  runtime.StepFrame();
  EXPECT_EQ(walker->steps.back(), "parent-end");
}

TEST_F(RoutineTest, RoutinesEndWithStopDeactivationAndDestroy) {
  RoutineHandle handle = walker->StartRoutine(walker->Forever());
  runtime.StepFrames(2);
  // One tick at the start and one in each of the two frames.
  EXPECT_EQ(walker->steps.size(), 3u);
  walker->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  runtime.StepFrames(2);
  EXPECT_EQ(walker->steps.size(), 3u);

  walker->StartRoutine(walker->Forever());
  walker->gameObject()->SetActive(false);
  walker->gameObject()->SetActive(true);
  runtime.StepFrames(2);
  // The fourth tick is the first step of the restarted routine. Showing the object again does not
  // revive what hiding it ended.
  EXPECT_EQ(walker->steps.size(), 4u) << "deactivation ended the routine";
  // With the object active again a start succeeds, which leaves a running routine for Destroy to
  // end.
  EXPECT_FALSE(walker->StartRoutine(walker->Forever()).IsRunning() == false);

  World::Destroy(walker->gameObject());
  runtime.StepFrames(3);
  EXPECT_EQ(runtime.Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentStartsNoRoutine) {
  walker->gameObject()->SetActive(false);
  EXPECT_FALSE(walker->StartRoutine(walker->Forever()).IsRunning());
  EXPECT_TRUE(walker->steps.empty());
}

TEST_F(RoutineTest, ConditionIsCheckedFromTheNextFrame) {
  // True from the start, so the only thing holding the routine back is that the first check waits
  // for the next frame.
  bool flag = true;
  walker->StartRoutine(walker->Until(&flag));
  EXPECT_TRUE(walker->steps.empty());
  runtime.StepFrame();
  EXPECT_EQ(walker->steps, (std::vector<std::string>{"condition@1"}));
}

TEST_F(RoutineTest, DelayedCallsByNameCanBeQueriedAndCancelled) {
  int calls = 0;
  walker->Invoke("Grow", 0.1f, [&] { ++calls; });
  // Adds 10 rather than 1, so the total would reveal which call ran.
  walker->Invoke("Other", 0.1f, [&] { calls += 10; });
  EXPECT_TRUE(walker->IsInvoking("Grow"));
  walker->CancelInvoke("Other");
  EXPECT_FALSE(walker->IsInvoking("Other"));
  runtime.StepFrames(5);
  EXPECT_EQ(calls, 0);
  runtime.StepFrame();  // frame 6 = 0.1 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(walker->IsInvoking("Grow"));
}

TEST_F(RoutineTest, EndOfFrameRoutinesResumeInStartOrderOncePerFrame) {
  // "early" suspends for the end of frame 1 in the routine phase, after "late" did in Update: start order
  // wins.
  walker->StartRoutine(walker->NextThenEndOfFrame("early"));
  World::NewGameObject("starter")->AddComponent<EndOfFrameFromUpdate>()->walker = walker;
  // Started second, before the first Update starts "late", so it stands between "early" and "late"
  // in frame 1. Stopping it after that frame removes its two remaining entries, and "twice" begins
  // with frame 2.
  RoutineHandle stopped = walker->StartRoutine(walker->AtEndOfFrames("stopped", 3));
  runtime.StepFrame();
  walker->StopRoutine(stopped);
  walker->StartRoutine(walker->AtEndOfFrames("twice", 2));
  runtime.StepFrames(3);
  EXPECT_EQ(walker->steps,
            (std::vector<std::string>{"early@1", "stopped@1", "late@1", "twice@2", "twice@3"}));
  EXPECT_EQ(runtime.Routines().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallSchedulingItselfAgainRunsOncePerDueTime) {
  std::vector<long> frames;
  // A named std::function rather than auto, because the lambda has to refer to itself.
  std::function<void()> tick = [&] {
    frames.push_back(Time::frameCount());
    EXPECT_FALSE(walker->IsInvoking("Tick")) << "the call running is no longer pending";
    if (frames.size() < 3) walker->Invoke("Tick", 0.1f, tick);
  };
  walker->Invoke("Tick", 0.1f, tick);
  runtime.StepFrames(30);
  // Each delay of 0.1 s is 6 frames counted from the running call. The third call schedules
  // nothing, so frames 24 and 30 stay quiet.
  EXPECT_EQ(frames, (std::vector<long>{6, 12, 18}));

  // A zero delay from inside the call waits for the next frame instead of looping within one.
  int zeroCalls = 0;
  std::function<void()> again = [&] {
    ++zeroCalls;
    walker->Invoke("Again", 0.0f, again);
  };
  walker->Invoke("Again", 0.0f, again);
  runtime.StepFrames(4);
  EXPECT_EQ(zeroCalls, 4);
  EXPECT_TRUE(walker->IsInvoking("Again"));
  walker->CancelInvoke("Again");
  runtime.StepFrames(2);
  EXPECT_EQ(zeroCalls, 4);
}

TEST_F(RoutineTest, DelayedCallDiesWithItsOwner) {
  int calls = 0;
  // Due after 3 frames, so the 10 stepped below would have run it had its owner lived.
  walker->Invoke("Grow", 0.05f, [&] { ++calls; });
  World::DestroyImmediate(walker->gameObject());
  runtime.StepFrames(10);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
