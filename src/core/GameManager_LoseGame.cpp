/*
 * Closes the lose panel, reports the failure and restarts the scene without touching the record,
 * so the level number stays the same.
 */
#include "core/GameManager_LoseGame.h"

#include "core/FlowPanels.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"

void GameManager_LoseGame::OnStateEnter() {
  if (FlowPanels* panels = gm->Panels()) panels->CloseLosePanel();
  if (ProgressionReporter* sdk = FlowServices::Analytics())
    sdk->OnLevelFailEvent(gm->gameData->LevelNumber());
  AfterInterstitial([](GameManager&) { RestartScene(); });
}
