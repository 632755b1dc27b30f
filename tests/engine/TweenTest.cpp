/*
 * Plays tweens through a Runtime one frame at a time and checks where the target stands, how often
 * callbacks ran and what the handle reports. A factory on Tweens starts a tween and returns a
 * Tween handle whose setters chain; values then change when StepFrame runs a pass over the running
 * tweens, or at once through Kill(true) or KillAll with completion. The frame counts rest on a
 * step of 1/60 s: 0.1 s is 6 frames, 0.5 s is 30. Callbacks often capture a test's locals by
 * reference, so no frame may be stepped once those locals are gone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // World::NewGameObject needs a scene to put the object in, so the scene comes first. The mover
  // starts at the origin, which the expected positions below count on.
  void SetUp() override {
    runtime.Scenes().CreateEmptyScene("Test");
    object = World::NewGameObject("mover");
  }
  Runtime runtime;
  GameObject* object = nullptr;
};

TEST_F(TweenTest, MoveEndsExactlyAfterItsDurationWithOneCompletion) {
  int completions = 0;
  Tweens::Move(object->transform(), {3, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // 29 frames are 29/60 s, just short of 0.5 s, so x is about 2.9 and the completion must still be
  // waiting.
  runtime.StepFrames(29);
  EXPECT_LT(object->transform()->position().x, 3.0f);
  EXPECT_EQ(completions, 0);
  runtime.StepFrame();
  EXPECT_EQ(object->transform()->position().x, 3.0f);
  EXPECT_EQ(completions, 1);
  // Frames past the end must not run the completion a second time.
  runtime.StepFrames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndsInTheFrameItsDurationAndDelayAddUpTo) {
  struct Case {
    float delay;
    float duration;
    int frames;
  };
  // 30 s of float frame deltas summed in float would land a frame late.
  for (const Case c : {Case{0.0f, 0.5f, 30}, Case{0.25f, 0.25f, 30}, Case{0.0f, 30.0f, 1800}}) {
    int completions = 0;
    // With no target the tween hangs on no object, and the constant getter and empty setter leave
    // timing as the only thing under test. A delay of 0.25 s and a duration of 0.25 s must
    // together end in frame 30, just as 0.5 s without a delay does.
    Tween tween = Tweens::Float(
                      nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, c.duration)
                      .SetDelay(c.delay)
                      .OnComplete([&] { ++completions; });
    runtime.StepFrames(c.frames - 1);
    EXPECT_EQ(completions, 0) << c.delay << " + " << c.duration;
    runtime.StepFrame();
    EXPECT_EQ(completions, 1) << c.delay << " + " << c.duration;
    EXPECT_TRUE(tween.IsComplete());
  }
}

TEST_F(TweenTest, SettingsChangedWhileRunningTakeEffectInTheNextFrame) {
  // A running tween's frames take a shorter way while it has no delay, update call or unscaled clock; each
  // setter must put it back on the general way.
  GameObject* other = World::NewGameObject("other");
  // Both tweens move 0.1 units a frame, so after the first 6 frames both stand at 0.6. With the
  // time scale at 0 only the unscaled one goes on, to 1.2 after 12 frames.
  Tween watched = Tweens::Move(object->transform(), {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tween unscaled = Tweens::Move(other->transform(), {6, 0, 0}, 1.0f).SetEase(Ease::Linear);
  runtime.StepFrames(6);
  int updates = 0;
  watched.OnUpdate([&] { ++updates; });
  unscaled.SetUpdateUnscaled(true);
  Time::SetTimeScale(0.0f);
  runtime.StepFrames(6);
  // The update callback runs in all 6 frames although scaled time added nothing: it counts passes,
  // not progress.
  EXPECT_EQ(updates, 6);
  EXPECT_FLOAT_EQ(object->transform()->position().x, 0.6f) << "scaled time stood still";
  EXPECT_FLOAT_EQ(other->transform()->position().x, 1.2f) << "unscaled time went on";
  Time::SetTimeScale(1.0f);
  // Only 0.1 s has been played against a delay of 10 s, so the tween waits again. It keeps its 0.6
  // instead of falling back to the start.
  watched.SetDelay(10.0f);  // the delay now lies ahead of the time played
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->position().x, 0.6f);
}

TEST_F(TweenTest, EndValueIsExactFromAnyStart) {
  // In float, start + (end - start) need not give back end. Starts such as 0.6 and 0.3 make that
  // rounding possible, so the last frame has to write the end value itself to pass the exact
  // comparisons.
  object->transform()->SetPosition({0.6f, 0.0f, 0.0f});
  float number = 0.3f;
  Tweens::MoveX(object->transform(), 3.7f, 0.1f);
  Tweens::Float(
      nullptr, [&] { return number; }, [&](float v) { number = v; }, 1.85f, 0.1f);
  runtime.StepFrames(6);
  EXPECT_EQ(object->transform()->position().x, 3.7f);
  EXPECT_EQ(number, 1.85f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  // Halfway through, OutQuad gives 1 - (1 - 0.5)² = 0.75, where a linear curve would give 0.5.
  Tweens::LocalMoveY(object->transform(), 1.0f, 1.0f);
  runtime.StepFrames(30);
  EXPECT_NEAR(object->transform()->localPosition().y, 0.75f, 1e-3f);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  // Updates and completion share one counter, so the final 1 proves both that no update followed
  // the destruction and that the tween did not complete, though 40 frames outlast its 30.
  int calls = 0;
  Tween tween =
      Tweens::Scale(object->transform(), 2.0f, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  runtime.StepFrame();
  EXPECT_EQ(calls, 1);
  World::DestroyImmediate(object);
  runtime.StepFrames(40);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DeferredDestroyStopsTheTweenAfterThatFrame) {
  float value = 0.0f;
  int updates = 0;
  // The getter and setter touch only a local, so the object's transform serves purely as the
  // target whose life bounds the tween. The single count is the update of the frame in which the
  // object goes; the completion would have added another.
  Tweens::Float(
      object->transform(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { ++updates; });
  World::Destroy(object);  // gone at the end of the next frame, which still advances the tween
  runtime.StepFrames(40);
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  int completions = 0;
  Tween a = Tweens::MoveX(object->transform(), 10.0f, 1.0f).OnComplete([&] { ++completions; });
  runtime.StepFrame();
  a.Kill();
  const float stopped = object->transform()->position().x;
  runtime.StepFrames(5);
  EXPECT_EQ(object->transform()->position().x, stopped);
  EXPECT_EQ(completions, 0);
  // No frame runs between start and kill, so Kill(true) itself must write the end value and call
  // the completion before it returns.
  Tweens::MoveX(object->transform(), -4.0f, 1.0f).OnComplete([&] { ++completions; }).Kill(true);
  EXPECT_EQ(object->transform()->position().x, -4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfTheFrame) {
  int laterUpdates = 0;
  // The first tween's callback empties the list while the pass is still walking it. The second
  // tween comes later in that same pass and must not get even one update.
  Tween first = Tweens::MoveX(object->transform(), 1.0f, 1.0f).OnUpdate([] { Tweens::KillAll(); });
  Tweens::MoveY(object->transform(), 1.0f, 1.0f).OnUpdate([&] { ++laterUpdates; });
  runtime.StepFrames(3);
  EXPECT_EQ(laterUpdates, 0);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllOfATargetCompletesAndKeepsTweensItsCallbacksStart) {
  Transform* t = object->transform();
  Tween follow;
  // The completion starts a tween on the very target being killed. KillAll must take only the
  // tweens present when it was called: it returns 2 for MoveX and Scale, and the new MoveY lives
  // on.
  Tweens::MoveX(t, 2.0f, 1.0f).OnComplete([&] { follow = Tweens::MoveY(t, 5.0f, 0.5f); });
  Tweens::Scale(t, 3.0f, 1.0f);
  Tween other = Tweens::MoveZ(World::NewGameObject("other")->transform(), 1.0f, 1.0f);
  EXPECT_EQ(Tweens::KillAll(t, true), 2);
  EXPECT_EQ(t->position().x, 2.0f);
  EXPECT_EQ(t->localScale(), glm::vec3(3.0f));
  EXPECT_TRUE(follow.IsActive());
  EXPECT_TRUE(other.IsActive());
  // Two tweens are still running here, so the 0 shows that a null target does not stand for all
  // targets.
  EXPECT_EQ(Tweens::KillAll(nullptr), 0);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeStands) {
  Time::SetTimeScale(0.0f);
  Tween scaled = Tweens::LocalMoveX(object->transform(), 1.0f, 0.1f);
  Tween unscaled = Tweens::LocalMoveY(object->transform(), 1.0f, 0.1f).SetUpdateUnscaled(true);
  runtime.StepFrames(6);
  // Both tweens write the same local position. The result (0, 1, 0) shows that a single-axis tween
  // leaves the other axes alone.
  EXPECT_EQ(object->transform()->localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_TRUE(unscaled.IsComplete());
}

TEST_F(TweenTest, MissingTargetOrSetterGivesAnInactiveTweenAndOneError) {
  testsupport::QuietLog log;
  // A failed start still returns a handle that can be chained and killed without effect; FAIL in
  // the completion proves that Kill(true) calls nothing on it.
  Tween none = Tweens::Move(nullptr, {1, 0, 0}, 1.0f);
  // A null target alone is allowed for Float; the missing setter is what makes this one fail.
  Tween mute = Tweens::Float(
      nullptr, [] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  none.SetEase(Ease::Linear).OnComplete([] { FAIL(); }).Kill(true);
  mute.Kill(true);
  runtime.StepFrames(2);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(mute.IsActive());
  EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
  ASSERT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Records()[0].text, "Tweens::Move: no transform to tween");
  EXPECT_EQ(log.Records()[1].text, "Tweens::Float: needs a getter and a setter");
}

TEST_F(TweenTest, RotationTakesTheShortestPath) {
  // From 350 to 10 degrees the short way is +20 through 360, so halfway reads 0; the long way back
  // would read 180 there. The angle must also come back near 0 rather than 360 to meet the
  // tolerance.
  object->transform()->SetEulerAngles({0, 350, 0});
  Tweens::Rotate(object->transform(), glm::vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  runtime.StepFrames(30);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 0.0f, 0.01f);
  runtime.StepFrames(30);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 10.0f, 0.01f);
}

TEST_F(TweenTest, NumberTweensApplyBeforeEachUpdateCallback) {
  int value = 0;
  std::vector<int> seen;
  // Going from 0 to 6 in 6 frames adds 1 a frame. The callback reads the variable the setter
  // writes, so a callback run before the setter would record 0 to 5 instead.
  Tweens::Int(
      nullptr, [&] { return value; }, [&](int v) { value = v; }, 6, 0.1f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(value); });
  runtime.StepFrames(6);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TweenTest, IntOvershootStaysInsideTheIntRange) {
  int value = 0;
  bool inRange = true;
  // OutBack passes its end before settling, which here would leave the int range, and converting
  // such a float to int is undefined. Float also cannot hold INT_MAX (it rounds up to 2147483648),
  // so the exact end must not come from a float.
  Tweens::Int(
      nullptr, [&] { return value; }, [&](int v) { value = v; }, INT_MAX, 0.5f)
      .SetEase(Ease::OutBack)
      .OnUpdate([&] { inRange = inRange && value >= 0; });
  runtime.StepFrames(30);
  EXPECT_TRUE(inRange);
  EXPECT_EQ(value, INT_MAX);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  // Two Yoyo loops of 6 frames go to 1 and back, so the tween ends where it began, not at its end
  // value.
  Tweens::LocalMoveX(object->transform(), 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 1.0f);
  runtime.StepFrames(6);
  EXPECT_EQ(object->transform()->localPosition().x, 0.0f);
  Transform* restarted = World::NewGameObject("restarted")->transform();
  Tween twice = Tweens::LocalMoveX(restarted, 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(2);
  runtime.StepFrames(6);
  // The frame that closes a loop shows the end value. The jump back appears only in the next
  // frame, which already stands at 1/6.
  EXPECT_EQ(restarted->localPosition().x, 1.0f);
  runtime.StepFrame();
  EXPECT_NEAR(restarted->localPosition().x, 1.0f / 6.0f, 1e-4f) << "the second loop starts over";
  runtime.StepFrames(5);
  EXPECT_EQ(restarted->localPosition().x, 1.0f);
  EXPECT_TRUE(twice.IsComplete());
  GameObject* other = World::NewGameObject("other");
  // A loop count of -1 never runs out: 60 frames are ten rounds of 6.
  Tween forever = Tweens::LocalMoveX(other->transform(), 1.0f, 0.1f).SetLoops(-1);
  runtime.StepFrames(60);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  Tweens::MoveY(object->transform(), 1.0f, 0.1f).OnComplete([this] {
    Tweens::MoveY(object->transform(), 2.0f, 0.1f).SetEase(Ease::Linear);
  });
  runtime.StepFrames(6);
  // The follower starts inside the pass of frame 6 but must not advance in it, or y would already
  // be past 1. Its own 6 frames then end in frame 12.
  EXPECT_FLOAT_EQ(object->transform()->position().y, 1.0f);
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->position().y, 2.0f);
  EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

// The pass eases every tween's progress before it moves any of them. What a completion earlier in the same
// pass does to a later tween (its delay gone in frame 1, another curve in frame 2) must still show in that
// frame, and a curve run over many tweens at once must give each the value its own curve gives.
TEST_F(TweenTest, EachTweenMovesByItsOwnCurveEvenWhenAnEarlierOneChangesIt) {
  struct Mover {
    Transform* transform;
    Ease ease;
    float duration;
  };
  std::vector<Mover> movers;
  const auto add = [&](Ease ease, float duration) {
    // The vector may move its elements as it grows, so the tween gets the Transform pointer, which
    // stays valid, and later code refers to movers by index.
    movers.push_back({World::NewGameObject("m")->transform(), ease, duration});
    return Tweens::Move(movers.back().transform, {6.0f, 0.0f, 0.0f}, duration).SetEase(ease);
  };
  Tween endsInFrame1 = add(Ease::Linear, 1.0f / 60.0f);
  Tween endsInFrame2 = add(Ease::Linear, 2.0f / 60.0f);
  constexpr std::size_t kFirstChecked = 2;
  // Nine tweens share one curve at different progress. The shortest lasts 0.5 s, so no checked
  // tween ends within the 20 frames (about 0.33 s).
  for (int i = 0; i < 9; ++i) add(Ease::InOutSine, 0.5f + 0.1f * static_cast<float>(i));
  Tween recurved = add(Ease::InOutSine, 1.0f);
  const std::size_t recurvedIndex = movers.size() - 1;
  Tween delayed = add(Ease::InQuad, 1.0f).SetDelay(5.0f);
  // Lifting the delay in frame 1 must let the tween move in that same frame, so it is expected to
  // match one that never had a delay.
  endsInFrame1.OnComplete([&] { delayed.SetDelay(0.0f); });
  endsInFrame2.OnComplete([&] { recurved.SetEase(Ease::OutCubic); });
  double played = 0.0;
  for (int frame = 1; frame <= 20; ++frame) {
    runtime.StepFrame();
    played += static_cast<double>(Time::deltaTime());
    // From frame 2 on the expected value follows the new curve over the whole time played; the
    // change of curve does not restart the tween.
    if (frame == 2) movers[recurvedIndex].ease = Ease::OutCubic;
    for (std::size_t i = kFirstChecked; i < movers.size(); ++i) {
      const Mover& m = movers[i];
      const float p = Evaluate(m.ease, static_cast<float>(played / static_cast<double>(m.duration)));
      // The comparison is exact, so the pass must give the same bits as Evaluate on its own.
      // ASSERT stops at the first mismatch instead of repeating it for later frames.
      ASSERT_EQ(m.transform->position().x, 6.0f * p) << "mover " << i << " in frame " << frame;
    }
  }
}

// A record is freed once the engine's list drops it and no handle holds it; a callback capturing a token
// shows when. However a tween ends (killed between frames, or killed by another tween's completion in the
// pass, before or after its own place in the list), the pass it ends in drops it.
TEST_F(TweenTest, EndedTweensAreDroppedByThePassTheyEndIn) {
  struct Case {
    const char* name;
    bool killBeforeTheFrame;      // the watched tween is killed from outside, before the pass
    bool killedByAnEarlierEntry;  // the completing tween stands before the watched one in the list
  };
  for (const Case c :
       {Case{"killed between frames", true, false}, Case{"killed by a later entry", false, false},
        Case{"killed by an earlier entry", false, true}}) {
    SCOPED_TRACE(c.name);
    Transform* watched = World::NewGameObject("watched")->transform();
    const auto token = std::make_shared<int>(0);
    // The returned handle is dropped at once, since holding it would keep the record alive. The 10
    // s duration means only a kill can end this tween during the test.
    const auto makeWatched = [&] { Tweens::MoveX(watched, 5.0f, 10.0f).OnUpdate([token] {}); };
    const auto makeShort = [&] {
      Tweens::MoveY(object->transform(), 1.0f, 1.0f / 60.0f).OnComplete([&] {
        if (!c.killBeforeTheFrame) Tweens::KillAll(watched);
      });
    };
    // The order of creation sets the order in the list, so this pair of branches decides which of
    // the two the pass reaches first.
    if (c.killedByAnEarlierEntry) makeShort();
    makeWatched();
    if (!c.killedByAnEarlierEntry) makeShort();
    if (c.killBeforeTheFrame) {
      EXPECT_EQ(Tweens::KillAll(watched), 1);
    }
    // One count is the local token and one the copy in the callback. A tween killed between frames
    // still holds its copy here, because only a pass drops records.
    EXPECT_EQ(token.use_count(), 2);
    runtime.StepFrame();  // the short tween completes here
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
  }
}

}  // namespace
}  // namespace engine
