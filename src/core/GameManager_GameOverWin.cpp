/*
 * Stops timed play after a win; the level is not counted until GameManager_WinGame runs.
 */
#include "core/GameManager_GameOverWin.h"

#include "core/FlowPanels.h"
#include "core/FlowServices.h"
#include "core/GameManager.h"

void GameManager_GameOverWin::OnStateEnter() {
  if (AdService* ads = FlowServices::Ads()) ads->PauseGamePlayTimer();
  if (FlowPanels* panels = gm->Panels()) panels->ShowWinPanel();
}
