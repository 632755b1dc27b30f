/*
 * Stops timed play after a loss; the ad manager and the panels are each optional.
 */
#include "core/GameManager_GameOverLose.h"

#include "core/FlowPanels.h"
#include "core/FlowServices.h"
#include "core/GameManager.h"

void GameManager_GameOverLose::OnStateEnter() {
  if (AdService* ads = FlowServices::Ads()) ads->PauseGamePlayTimer();
  if (FlowPanels* panels = gm->Panels()) panels->OpenLosePanel();
}
