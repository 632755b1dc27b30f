/*
 * Checks how the static EventManager events treat subscribers that come and go: on disable, during
 * a raise, in nested raises and when their scene is replaced. Listener components subscribe in
 * OnEnable, unsubscribe in OnDisable and write each call to one shared journal, whose order the
 * tests compare. The fixture resets process state before and after each test, because the events
 * are static.
 */
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace {

// Points to the running fixture's log, so SetUp must set it before a listener handles an event.
std::vector<std::string>* journal = nullptr;

// Subscribes while enabled, as every level component does.
class Listener : public engine::Component {
 public:
  std::string tag;
  // Disabled from within this listener's StartGame handler, which removes a subscriber in the
  // middle of a raise.
  Listener* victim = nullptr;
  void OnEnable() override {
    EventManager::StartGame.Add(this, &Listener::OnStartGame);
    EventManager::GameOver.Add(this, &Listener::OnGameOver);
  }
  void OnDisable() override {
    EventManager::StartGame.Remove(this, &Listener::OnStartGame);
    EventManager::GameOver.Remove(this, &Listener::OnGameOver);
  }
  void OnStartGame() {
    journal->push_back(tag + ".StartGame");
    if (victim != nullptr) victim->SetEnabled(false);
  }
  void OnGameOver(bool win) {
    journal->push_back(tag + (win ? ".GameOver(true)" : ".GameOver(false)"));
    if (win) EventManager::StartGame.Invoke();
  }
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    journal = &log;
    runtime.Scenes().CreateEmptyScene("Test");
  }
  void TearDown() override { testsupport::ResetProcessState(); }
  Listener* Make(const std::string& tag) {
    auto* l = engine::World::NewGameObject(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
  }

  // Declared before the runtime and so destroyed after it, which keeps the journal valid while the
  // runtime tears down its components.
  std::vector<std::string> log;
  engine::Runtime runtime;
};

// Switches off and on both the component and its object; a subscription left behind by either
// would journal a second line.
TEST_F(EventManagerTest, DisabledAndEnabledAgainReceivesEachRaiseOnce) {
  Listener* a = Make("a");
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EventManager::StartGame.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a.StartGame"}));
}

// A raise keeps to the handlers it began with, so b still runs once after a disables it and is
// gone from the next raise.
TEST_F(EventManagerTest, HandlerUnsubscribedDuringARaiseStillRunsInThatRaise) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  a->victim = b;
  EventManager::StartGame.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a.StartGame", "b.StartGame"}));
  log.clear();
  EventManager::StartGame.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a.StartGame"}));
}

// Each GameOver(true) handler raises StartGame itself, and both StartGame handlers finish before b
// gets its GameOver.
TEST_F(EventManagerTest, NestedRaisesRunAtOnceInsideTheOuterOne) {
  Make("a");
  Make("b");
  EventManager::GameOver.Invoke(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.GameOver(true)", "a.StartGame", "b.StartGame",
                                           "b.GameOver(true)", "a.StartGame", "b.StartGame"}));
}

TEST_F(EventManagerTest, DestroyedSceneTakesItsHandlersAlong) {
  Make("a");
  runtime.Scenes().CreateEmptyScene("Next");
  EXPECT_EQ(EventManager::StartGame.Count(), 0u);
  EventManager::AwakeGame.Invoke();
  EventManager::PlayerPlace.Invoke();
  EventManager::PlayerTake.Invoke();
  EventManager::StartGame.Invoke();
  EXPECT_TRUE(log.empty());
}

}  // namespace
