#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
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
  runtime.StepFrames(29);
  EXPECT_LT(object->transform()->position().x, 3.0f);
  EXPECT_EQ(completions, 0);
  runtime.StepFrame();
  EXPECT_EQ(object->transform()->position().x, 3.0f);
  EXPECT_EQ(completions, 1);
  runtime.StepFrames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::LocalMoveY(object->transform(), 1.0f, 1.0f);
  runtime.StepFrames(30);
  EXPECT_NEAR(object->transform()->localPosition().y, 0.75f, 1e-3f);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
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

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  int completions = 0;
  Tween a = Tweens::MoveX(object->transform(), 10.0f, 1.0f).OnComplete([&] { ++completions; });
  runtime.StepFrame();
  a.Kill();
  const float stopped = object->transform()->position().x;
  runtime.StepFrames(5);
  EXPECT_EQ(object->transform()->position().x, stopped);
  EXPECT_EQ(completions, 0);
  Tweens::MoveX(object->transform(), -4.0f, 1.0f).OnComplete([&] { ++completions; }).Kill(true);
  EXPECT_EQ(object->transform()->position().x, -4.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RotationTakesTheShortestPath) {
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
  Tweens::Int(
      nullptr, [&] { return value; }, [&](int v) { value = v; }, 6, 0.1f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(value); });
  runtime.StepFrames(6);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  Tweens::LocalMoveX(object->transform(), 1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 1.0f);
  runtime.StepFrames(6);
  EXPECT_NEAR(object->transform()->localPosition().x, 0.0f, 1e-5f);
  GameObject* other = World::NewGameObject("other");
  Tween forever = Tweens::LocalMoveX(other->transform(), 1.0f, 0.1f).SetLoops(-1);
  runtime.StepFrames(60);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  Tweens::MoveY(object->transform(), 1.0f, 0.1f).OnComplete([this] {
    Tweens::MoveY(object->transform(), 2.0f, 0.1f).SetEase(Ease::Linear);
  });
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->position().y, 1.0f);
  runtime.StepFrames(6);
  EXPECT_FLOAT_EQ(object->transform()->position().y, 2.0f);
  EXPECT_EQ(runtime.Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
