#pragma once

#include "combat/Arena.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class Character;

/// Gathers the fighters of a placement, decides the fight at once by one comparison of health and plays it
/// out: a normal win or a loss in one frame plus 1 s, a boss win in one frame plus 3 s. Raises
/// GameOver(false) on a loss and FightManagerCompleted at the end of every fight.
class FightManager : public engine::Component {
 public:
  using Arena = ::Arena;

  /// The fight being gathered or played; a fresh empty one replaces it at the end of every fight.
  Arena currentArena;

  /// Push and pull passes of the boss sequence.
  static constexpr int kBossLoopCount = 2;
  /// The boss's health at the end of each pass but the last.
  static constexpr int kBossEnemyEndHealt = 10;

  void OnEnable() override;
  void OnDisable() override;

  /// Handler of FightManagerAddCharacter: an `Enemy` joins the enemies (once), a `Friendly` becomes the hero
  /// when there is none; any other type is ignored.
  void AddCharacter(Character* character);
  /// Handler of FightManagerControlArena: with a hero and at least one enemy, the fighters face each other
  /// and the fight runs; otherwise nothing.
  void ControlArena();
  /// Decides the current arena and starts its sequence.
  void Fight();

  /// The fight sequence of `arena`.
  engine::Routine FightAnimation(Arena arena);

 private:
  engine::Routine NormalWin(Arena arena);
  engine::Routine BossWin(Arena arena);
  engine::Routine Lose(Arena arena);
};
