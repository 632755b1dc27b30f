/*
 * Runs a ParticleSystem through simulated time and checks when it counts as playing, where its
 * clock stands and how many plays it has counted. The fixture opens an empty scene first, and the
 * tests then add their objects to it. Time passes only through the runtime's step calls, so the
 * results don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.Scenes().CreateEmptyScene("Test"); }
  Runtime runtime;
};

TEST_F(ParticleSystemTest, BurstStopsAfterItsLifetimeUnlessLooping) {
  auto* burst = World::NewGameObject("burst")->AddComponent<ParticleSystem>();
  auto* looping = World::NewGameObject("looping")->AddComponent<ParticleSystem>();
  burst->lifetime = looping->lifetime = 0.5f;
  looping->loop = true;
  burst->Play();
  looping->Play();
  // 0.45 s falls short of the 0.5 s lifetime, and the next 0.1 s makes 0.55 s, past it.
  runtime.StepSeconds(0.45);
  EXPECT_TRUE(burst->isPlaying());
  runtime.StepSeconds(0.1);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_LT(looping->time(), 0.5f);
  looping->Stop();
  EXPECT_FALSE(looping->isPlaying());
  burst->Play();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->time(), 0.0f);
  EXPECT_EQ(burst->playCount(), 2);
  EXPECT_EQ(looping->playCount(), 1) << "loops are not new Play calls";
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheObjectIsShown) {
  const Template confetti("Confetti",
                          [](GameObject& root) { root.AddComponent<ParticleSystem>()->playOnAwake = true; });
  auto* effect = World::Instantiate(confetti)->GetComponent<ParticleSystem>();
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->playCount(), 1);
  effect->gameObject()->SetActive(false);
  // Hiding and showing again adds one play, taking the count from 1 to 2.
  effect->gameObject()->SetActive(true);
  EXPECT_EQ(effect->playCount(), 2);
  EXPECT_EQ(World::NewGameObject("plain")->AddComponent<ParticleSystem>()->playCount(), 0);
}

}  // namespace
}  // namespace engine
