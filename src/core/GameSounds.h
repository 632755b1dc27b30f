#pragma once

#include "engine/Component.h"

class Character;

/// Asks for the game's sounds as its events happen: the hero picked up ("PickUp") and dropped ("Drop"),
/// the beaten figures falling ("Fall"), a level won ("Win") or lost ("Lose"). One per level scene.
class GameSounds : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CharacterTake(Character* figure);
  void CharacterPlace(Character* figure);
  void FightManagerCompleted();
  void GameOver(bool win);
};
