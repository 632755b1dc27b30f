/*
 * Listens for PlayGame while enabled and then deactivates its own object; OnDisable removes the
 * same handler again.
 */
#include "ui/HideOnPlayGame.h"

#include "core/EventManager.h"
#include "engine/GameObject.h"

void HideOnPlayGame::OnEnable() {
  EventManager::PlayGame.Add(this, &HideOnPlayGame::PlayGame);
}

void HideOnPlayGame::OnDisable() {
  EventManager::PlayGame.Remove(this, &HideOnPlayGame::PlayGame);
}

void HideOnPlayGame::PlayGame() {
  gameObject()->SetActive(false);
}
