/*
 * Checks which sound names are requested when the game's process-wide events are raised. The
 * fixture's listener on engine::SoundEvents appends each requested name to heard, so a test clears
 * that list, invokes an event and compares what arrived. Process state is reset before and after
 * each test, so subscriptions left by one cannot reach the next.
 */
#include "core/GameSounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/Runtime.h"
#include "engine/SoundEvents.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace {

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest() {
    testsupport::ResetProcessState();
    runtime.Scenes().CreateEmptyScene("Sounds");
    listener = engine::SoundEvents::AddListener([this](const std::string& name) { heard.push_back(name); });
  }
  ~GameSoundsTest() override {
    // The listener captures this and writes to heard, so it is removed here, before the members
    // are destroyed.
    engine::SoundEvents::RemoveListener(listener);
    testsupport::ResetProcessState();
  }

  engine::Runtime runtime;
  std::vector<std::string> heard;
  int listener = 0;
};

TEST_F(GameSoundsTest, TheGamesEventsAskForTheirSoundsWhileTheComponentIsEnabled) {
  auto* sounds = engine::World::NewGameObject("GameManager")->AddComponent<GameSounds>();
  // An empty expected list, as for PlayGame, asserts that the event requests no sound at all.
  const struct {
    const char* event;
    std::function<void()> raise;
    std::vector<std::string> sounds;
  } cases[] = {
      {"CharacterTake", [] { EventManager::CharacterTake.Invoke(nullptr); }, {"PickUp"}},
      {"CharacterPlace", [] { EventManager::CharacterPlace.Invoke(nullptr); }, {"Drop"}},
      {"FightManagerCompleted", [] { EventManager::FightManagerCompleted.Invoke(); }, {"Fall"}},
      {"GameOver won", [] { EventManager::GameOver.Invoke(true); }, {"Win"}},
      {"GameOver lost", [] { EventManager::GameOver.Invoke(false); }, {"Lose"}},
      {"PlayGame", [] { EventManager::PlayGame.Invoke(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    heard.clear();
    c.raise();
    EXPECT_EQ(heard, c.sounds);
  }
  sounds->SetEnabled(false);
  heard.clear();
  EventManager::GameOver.Invoke(true);
  EXPECT_TRUE(heard.empty()) << "a disabled component asks for nothing";
}

}  // namespace
