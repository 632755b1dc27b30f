#include "core/GameManager_WinGame.h"

#include <limits>

#include "core/FlowPanels.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/SaveManager.h"

namespace {
int Increment(int value) {
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}
}  // namespace

void GameManager_WinGame::OnStateEnter() {
  if (FlowPanels* panels = gm->Panels()) panels->HideWinPanel();
  GameData& data = *gm->gameData;
  if (ProgressionReporter* sdk = FlowServices::Analytics()) sdk->OnLevelCompletedEvent(data.LevelNumber());
  data.level = Increment(data.level);
  data.levelLoop = Increment(data.levelLoop);
  // After the last name play goes on in the loop at the end of the list, never from the start. The loop is
  // entered whenever the index runs past the list, also in the first two levels of a list that short (a
  // single-level run), where the counter alone would point past the end and load nothing.
  if (const std::vector<std::string>* levels = gm->levelData->LevelsFor(data.aBVarient)) {
    const int count = static_cast<int>(levels->size());
    if (data.level >= count) data.level = LevelData::LoopStartFor(count);
  }
  SaveManager::Save(data);
  AfterInterstitial([](GameManager& controller) { controller.LoadRecordedLevel(); });
}
