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
  /// The values of the boss sequence, taken once when it begins.
  struct BossValues {
    engine::Ref<Character> player;
    engine::Ref<Character> boss;
    float playerStartPosX = 0.0f;
    float playerEndPosX = 0.0f;
    int playerStartHealt = 0;
    int playerEndHealt = 0;
    float enemyStartPosX = 0.0f;
    float enemyEndPosX = 0.0f;
    int enemyStartHealt = 0;
    int enemyEndHealt = kBossEnemyEndHealt;
    int loopCount = kBossLoopCount;
  };

  /// Tweens the figure's world x to `x` linearly; with `fallAtEnd` the figure falls when it arrives.
  static void MoveX(Character* figure, float x, float duration, bool fallAtEnd = false);
  /// Counts the figure's health linearly to `end`, writing its label on every update.
  static void CountHealt(Character* figure, int end, float duration);
  /// Brings every running move and count of the fighters to its end value now. The waits of the sequence
  /// end in the same frame as its tweens, but routines resume before tweens advance; settling first lets
  /// what follows a wait start from the end values.
  static void SettleFighters(const Arena& arena);
  static void StartNormalWin(const Arena& arena);
  static BossValues TakeBossValues(const Arena& arena);
  static void StartBossPullBack(const BossValues& values);
  static void StartBossPush(const BossValues& values, bool last);
  static void FinishWin(const Arena& arena);
  static void StartLose(const Arena& arena);
  static void FinishLose(const Arena& arena);
};
