/*
 * Copies the retry flag between toggle and record, in memory only, and does nothing while the
 * toggle, controller or record is missing.
 */
#include "ui/DevTool_RetryButton.h"

#include "core/GameData.h"
#include "core/GameManager.h"

void DevTool_RetryButton::Open() {
  if (!toggle || !gameManager || gameManager->gameData == nullptr) return;
  toggle->SetIsOnWithoutNotify(gameManager->gameData->retryButton);
}

void DevTool_RetryButton::Save() {
  if (!toggle || !gameManager || gameManager->gameData == nullptr) return;
  gameManager->gameData->retryButton = toggle->isOn();
}
