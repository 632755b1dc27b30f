/*
 * Passes show and hide requests to the panel object and the button press to the WinGame event.
 */
#include "ui/GG_UI_WinPanel.h"

#include "core/EventManager.h"

void GG_UI_WinPanel::SetActive(bool value) {
  if (winPanel) winPanel->SetActive(value);
}

void GG_UI_WinPanel::WinGame() {
  EventManager::WinGame.Invoke();
}
