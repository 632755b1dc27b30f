#include "core/GameManager_GameOverWin.h"

#include "core/FlowServices.h"
#include "core/GameManager.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"

void GameManager_GameOverWin::OnStateEnter() {
  if (AdService* ads = FlowServices::Ads()) ads->PauseGamePlayTimer();
  if (gm->uIManager && gm->uIManager->winPanel) gm->uIManager->winPanel->SetActive(true);
}
