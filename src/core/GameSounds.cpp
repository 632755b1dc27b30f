/*
 * Translates game events into named sound requests. The component listens while it is enabled, and
 * each handler raises one name through engine::SoundEvents instead of playing a sound itself.
 */
#include "core/GameSounds.h"

#include "core/EventManager.h"
#include "engine/SoundEvents.h"

void GameSounds::OnEnable() {
  EventManager::CharacterTake.Add(this, &GameSounds::CharacterTake);
  EventManager::CharacterPlace.Add(this, &GameSounds::CharacterPlace);
  EventManager::FightManagerCompleted.Add(this, &GameSounds::FightManagerCompleted);
  EventManager::GameOver.Add(this, &GameSounds::GameOver);
}

// Must remove the same four pairs that OnEnable adds, or a disabled component would go on
// requesting sounds.
void GameSounds::OnDisable() {
  EventManager::CharacterTake.Remove(this, &GameSounds::CharacterTake);
  EventManager::CharacterPlace.Remove(this, &GameSounds::CharacterPlace);
  EventManager::FightManagerCompleted.Remove(this, &GameSounds::FightManagerCompleted);
  EventManager::GameOver.Remove(this, &GameSounds::GameOver);
}

// The figure is ignored, so whichever one is taken requests the same sound.
void GameSounds::CharacterTake(Character* /*figure*/) {
  engine::SoundEvents::Raise("PickUp");
}

void GameSounds::CharacterPlace(Character* /*figure*/) {
  engine::SoundEvents::Raise("Drop");
}

void GameSounds::FightManagerCompleted() {
  engine::SoundEvents::Raise("Fall");
}

void GameSounds::GameOver(bool win) {
  engine::SoundEvents::Raise(win ? "Win" : "Lose");
}
