/*
 * Listens for PlayGame and GameOver while enabled, and whichever comes first deactivates the
 * object. Both handlers do the same, so a second event changes nothing, and the result of the
 * level is ignored.
 */
#include "ui/HideOnPlayGameOrGameOver.h"

#include "core/EventManager.h"
#include "engine/GameObject.h"

void HideOnPlayGameOrGameOver::OnEnable() {
  EventManager::PlayGame.Add(this, &HideOnPlayGameOrGameOver::PlayGame);
  EventManager::GameOver.Add(this, &HideOnPlayGameOrGameOver::GameOver);
}

void HideOnPlayGameOrGameOver::OnDisable() {
  EventManager::PlayGame.Remove(this, &HideOnPlayGameOrGameOver::PlayGame);
  EventManager::GameOver.Remove(this, &HideOnPlayGameOrGameOver::GameOver);
}

void HideOnPlayGameOrGameOver::PlayGame() {
  gameObject()->SetActive(false);
}

void HideOnPlayGameOrGameOver::GameOver(bool /*win*/) {
  gameObject()->SetActive(false);
}
