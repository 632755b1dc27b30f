#include "core/GameManager_Start.h"

#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {
// Resumes in the frame after `frame`. A plain NextFrame awaited before the routine phase (as from Start)
// resumes in that same frame's routine phase, which would run two steps of the sequence in one frame.
engine::WaitUntil FrameAfter(long frame) {
  return engine::WaitUntil{[frame] { return engine::Time::frameCount() > frame; }};
}
}  // namespace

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
  return levelNumber >= 11 && levelNumber % 10 == 1;
}

engine::Routine GameManager_Start::StartSequence(GameManager* gm) {
  EventManager::SetVariable.Invoke(gm);
  co_await FrameAfter(engine::Time::frameCount());
  EventManager::AwakeGame.Invoke();
  co_await FrameAfter(engine::Time::frameCount());
  EventManager::StartGame.Invoke();
  const int levelNumber = gm->gameData->LevelNumber();
  if (!IsReviewLevel(levelNumber)) co_return;
  if (ProgressionReporter* sdk = FlowServices::Analytics()) sdk->ShowReviewNag(levelNumber);
}
