#include "core/GameManager_LoseGame.h"

#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/UIManager.h"

void GameManager_LoseGame::OnStateEnter() {
  if (gm->uIManager && gm->uIManager->losePanel) gm->uIManager->losePanel->ClosePanel();
  if (ProgressionReporter* sdk = FlowServices::Analytics())
    sdk->OnLevelFailEvent(gm->gameData->LevelNumber());
  AfterInterstitial([](GameManager&) { RestartScene(); });
}
