#include "core/GameManager_GameOverLose.h"

#include "core/FlowServices.h"
#include "core/GameManager.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/UIManager.h"

void GameManager_GameOverLose::OnStateEnter() {
  if (AdService* ads = FlowServices::Ads()) ads->PauseGamePlayTimer();
  if (gm->uIManager && gm->uIManager->losePanel) gm->uIManager->losePanel->OpenPanel();
}
