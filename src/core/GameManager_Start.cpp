/*
 * Runs two things side by side when a level opens: a coroutine that raises the setup events, and
 * Tick, which waits for the first press.
 */
#include "core/GameManager_Start.h"

#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Input.h"

void GameManager_Start::OnStateEnter() {
  if (ProgressionReporter* sdk = FlowServices::Analytics())
    sdk->OnLevelStartedEvent(gm->gameData->LevelNumber());
  gm->runUpdate = true;
  gm->StartRoutine(StartSequence(gm.Get()));
}

void GameManager_Start::Tick() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (AdService* ads = FlowServices::Ads()) ads->BeginGamePlayTimer();
  gm->runUpdate = false;
}

bool GameManager_Start::IsReviewLevel(int levelNumber) {
  // The lower bound leaves out level 1, which also has remainder 1; 21 passes and 20 does not.
  return levelNumber >= 11 && levelNumber % 10 == 1;
}

// Static, with the controller passed in, so the coroutine does not depend on this state object
// staying alive.
engine::Routine GameManager_Start::StartSequence(GameManager* gm) {
  EventManager::SetVariable.Invoke(gm);
  co_await engine::NextFrame{};
  EventManager::AwakeGame.Invoke();
  co_await engine::NextFrame{};
  EventManager::StartGame.Invoke();
  const int levelNumber = gm->gameData->LevelNumber();
  if (!IsReviewLevel(levelNumber)) co_return;
  if (ProgressionReporter* sdk = FlowServices::Analytics()) sdk->ShowReviewNag(levelNumber);
}
