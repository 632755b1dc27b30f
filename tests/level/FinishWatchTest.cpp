/*
 * Exercises the watch that a column with finishTower set keeps over enemy figures once StartGame
 * is raised. A test builds the column and the figures first, raises StartGame, then steps frames
 * and changes healt or destroys figures in between. The fixture listens to GameOver and records
 * each result with its frame, so the tests can check when the level ended as well as how often.
 */
#include <gtest/gtest.h>

#include "combat/Character.h"
#include "engine/Time.h"
#include "level/LevelTestKit.h"

namespace leveltest {
namespace {

class FinishWatchTest : public LevelTest {
 protected:
  FinishWatchTest() {
    // Both vectors get one entry per GameOver, so wins[i] was raised in frame frames[i].
    EventManager::GameOver.Add(this, [this](bool win) {
      wins.push_back(win);
      frames.push_back(engine::Time::frameCount());
    });
  }
  Character* MakeFigure(SlotType type, int healt) {
    engine::Scene::BuildScope scope(scene());
    auto* figure = scene().CreateGameObject("Figure")->AddComponent<Character>();
    figure->slotType = type;
    figure->healt = healt;
    figure->SetEnabled(false);
    return figure;
  }
  TowerManager* FinishColumn(bool finish = true) {
    TowerManager* column = MakeColumn({{0, 0}});
    column->finishTower = finish;
    // The column gets one frame before StartGame is raised, and finishTower is set before that
    // frame runs.
    runtime.StepFrame();
    return column;
  }
  std::vector<bool> wins;
  std::vector<long> frames;
};

TEST_F(FinishWatchTest, WithoutEnemiesTheLevelIsWonTwoFramesAfterStartGame) {
  FinishColumn();
  MakeFigure(SlotType::Friendly, 10);
  EventManager::StartGame.Invoke();
  const long start = engine::Time::frameCount();
  // One frame more than the win needs, so a second GameOver would show up in both vectors.
  runtime.StepFrames(3);
  EXPECT_EQ(wins, std::vector<bool>{true});
  EXPECT_EQ(frames, std::vector<long>{start + 2});
}

TEST_F(FinishWatchTest, TheLevelIsWonAFrameAfterTheLastListedEnemyHasNoHealth) {
  FinishColumn();
  Character* first = MakeFigure(SlotType::Enemy, 10);
  Character* second = MakeFigure(SlotType::Enemy, 5);
  EventManager::StartGame.Invoke();
  runtime.StepFrames(2);
  MakeFigure(SlotType::Enemy, 99);  // appears after the list was made: never watched
  first->healt = 0;
  runtime.StepFrames(5);
  EXPECT_TRUE(wins.empty());
  second->slotType = SlotType::Block;  // the list is fixed; a listed enemy stays listed whatever its type
  second->healt = -3;
  runtime.StepFrame();
  EXPECT_TRUE(wins.empty()) << "one more frame first";
  const long seen = engine::Time::frameCount();
  runtime.StepFrames(3);
  EXPECT_EQ(wins, std::vector<bool>{true}) << "raised once";
  EXPECT_EQ(frames, std::vector<long>{seen + 1});
}

TEST_F(FinishWatchTest, AnEnemyGoneFromTheSceneNoLongerHoldsTheLevelOpen) {
  FinishColumn();
  Character* enemy = MakeFigure(SlotType::Enemy, 10);
  EventManager::StartGame.Invoke();
  runtime.StepFrames(3);
  EXPECT_TRUE(wins.empty());
  // The figure goes with its healt still at 10, so only its absence can end the watch.
  engine::World::DestroyImmediate(enemy->gameObject());
  runtime.StepFrames(3);
  EXPECT_EQ(wins, std::vector<bool>{true});
}

TEST_F(FinishWatchTest, ALevelEndedMeanwhileIsNotEndedAgain) {
  FinishColumn();
  Character* enemy = MakeFigure(SlotType::Enemy, 10);
  EventManager::StartGame.Invoke();
  runtime.StepFrames(2);
  enemy->healt = 0;
  // This step lets the watch notice the dead enemy; its win would follow in the next frame.
  runtime.StepFrame();
  EventManager::GameOver.Invoke(false);  // in the frame the watch waits before its win
  runtime.StepFrames(3);
  EXPECT_EQ(wins, std::vector<bool>{false});
}

TEST_F(FinishWatchTest, OnlyTheFinishColumnWatches) {
  FinishColumn(false);
  EventManager::StartGame.Invoke();
  runtime.StepFrames(5);
  EXPECT_TRUE(wins.empty());
}

}  // namespace
}  // namespace leveltest
