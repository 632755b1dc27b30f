/*
 * Plays out a fight that is decided before anything moves. Two event handlers fill currentArena
 * and start it; Fight stores the verdict and hands a copy of the arena to the FightAnimation
 * routine. That routine starts linear tweens on positions and health, waits one second per stage,
 * settles the tweens and then raises the closing events. The displayed health is the fighters'
 * real health field, so any value a later stage needs has to be read before the counting begins.
 */
#include "combat/FightManager.h"

#include <memory>
#include <vector>

#include "combat/Character.h"
#include "combat/HealtMath.h"
#include "core/EventManager.h"
#include "engine/Easing.h"
#include "engine/Haptics.h"
#include "engine/Tween.h"
#include "level/Slot.h"

namespace {

// Aims are taken from the slot rather than the figure, because the figure may be in the middle of
// a move; a figure without a slot gives its own position.
float SlotX(const Character& figure) {
  return figure.currentSlot ? figure.currentSlot->transform()->position().x : figure.position().x;
}

// The x of the fall point of the figure's slot; the slot itself when it has none.
float FallX(const Character& figure) {
  const Slot* slot = figure.currentSlot.Get();
  if (slot != nullptr && slot->fallPoint) return slot->fallPoint->position().x;
  return SlotX(figure);
}

}  // namespace

void FightManager::OnEnable() {
  EventManager::FightManagerAddCharacter.Add(this, &FightManager::AddCharacter);
  EventManager::FightManagerControlArena.Add(this, &FightManager::ControlArena);
}

void FightManager::OnDisable() {
  EventManager::FightManagerAddCharacter.Remove(this, &FightManager::AddCharacter);
  EventManager::FightManagerControlArena.Remove(this, &FightManager::ControlArena);
}

void FightManager::AddCharacter(Character* character) {
  if (character == nullptr) return;
  if (character->slotType == SlotType::Enemy) {
    for (const auto& enemy : currentArena.teamEnemy) {
      // A second entry for the same enemy would raise teamEnemy.size(), by which StartLose divides
      // the hero's health.
      if (enemy == character) return;
    }
    currentArena.teamEnemy.emplace_back(character);
  } else if (character->slotType == SlotType::Friendly && !currentArena.player) {
    currentArena.player = character;
  }
}

void FightManager::ControlArena() {
  // Besides the hero, only the first enemy has to exist: the win sequences measure their distances
  // from it, while later entries are tested one by one and skipped when empty.
  if (!currentArena.player || currentArena.teamEnemy.empty() || !currentArena.teamEnemy[0]) return;
  Character* hero = currentArena.player.Get();
  hero->CharacterLookAt(currentArena.teamEnemy[0]->transform());
  for (const auto& enemy : currentArena.teamEnemy) {
    if (enemy) enemy->CharacterLookAt(hero->transform());
  }
  Fight();
}

void FightManager::Fight() {
  // The verdict must be stored before the routine starts, because the routine reads win and lose
  // from its own copy.
  currentArena.WinOrLose();
  StartRoutine(FightAnimation(currentArena));
}

// The arena is taken by value so that the coroutine keeps its own copy across the waits.
engine::Routine FightManager::FightAnimation(Arena arena) {
  co_await engine::NextFrame{};
  if (arena.player) arena.player->Push();
  for (const auto& enemy : arena.teamEnemy) {
    if (enemy) enemy->Push();
  }
  // The first enemy alone decides whether a win is played as a boss fight.
  const bool bossFight = !arena.teamEnemy.empty() && arena.teamEnemy[0] && arena.teamEnemy[0]->boss;
  if (arena.win && !bossFight) {
    StartNormalWin(arena);
    co_await engine::WaitForSeconds{1.0f};
    SettleFighters(arena);
    FinishWin(arena);
  } else if (arena.win) {
    const BossValues values = TakeBossValues(arena);
    // With two passes the order is push, pull back, push, which makes three waits of 1 s. A hero
    // of 30 against a boss of 25 counts 30 to 55, back to 30, then to 55 again, while the boss
    // counts 25 to 10, back to 25, then to 0.
    for (int i = 0; i < values.loopCount; ++i) {
      if (i > 0) {
        StartBossPullBack(values);
        co_await engine::WaitForSeconds{1.0f};
        SettleFighters(arena);
      }
      StartBossPush(values, i == values.loopCount - 1);
      co_await engine::WaitForSeconds{1.0f};
      SettleFighters(arena);
    }
    FinishWin(arena);
  } else if (arena.lose) {
    StartLose(arena);
    co_await engine::WaitForSeconds{1.0f};
    SettleFighters(arena);
    FinishLose(arena);
  }
  // The arena is emptied before the event, so listeners find it ready for the next placement. A
  // fight with neither win nor lose set comes here straight after the pushes.
  currentArena = Arena{};
  EventManager::FightManagerCompleted.Invoke();
}

void FightManager::MoveX(Character* figure, float x, float duration, bool fallAtEnd) {
  if (figure == nullptr) return;
  engine::Tween move = engine::Tweens::MoveX(figure->transform(), x, duration).SetEase(engine::Ease::Linear);
  if (fallAtEnd) {
    // The callback runs later, so it holds a Ref and tests it instead of keeping the raw pointer.
    engine::Ref<Character> faller = figure;
    move.OnComplete([faller] {
      if (faller) faller->Fall();
    });
  }
}

void FightManager::CountHealt(Character* figure, int end, float duration) {
  if (figure == nullptr) return;
  engine::Ref<Character> counted = figure;
  // The count is registered on the figure and the move on its transform. SettleFighters relies on
  // this split to tell whether a health count was running.
  engine::Tweens::Int(
      figure, [counted] { return counted ? counted->healt : 0; },
      [counted](int value) {
        if (counted) counted->healt = value;
      },
      end, duration)
      .SetEase(engine::Ease::Linear)
      .OnUpdate([counted] {
        if (counted) counted->WriteHealt();
      });
}

void FightManager::SettleFighters(const Arena& arena) {
  std::vector<Character*> fighters;
  if (arena.player) fighters.push_back(arena.player.Get());
  for (const auto& enemy : arena.teamEnemy) {
    if (enemy) fighters.push_back(enemy.Get());
  }
  for (Character* figure : fighters) {
    const bool counting = engine::Tweens::KillAll(figure, true) > 0;
    engine::Tweens::KillAll(figure->transform(), true);
    // The label is written once more after a count was cut short, so that it shows the end value.
    if (counting) figure->WriteHealt();
  }
}

void FightManager::StartNormalWin(const Arena& arena) {
  // The sum is taken before any enemy count has advanced.
  const int total = arena.EnemysTotalDamage();
  int k = 1;
  for (const auto& enemy : arena.teamEnemy) {
    // The time depends on the place in the list: 1 s, 0.5 s, 0.33 s and so on. The divisor
    // advances for an empty entry too.
    const float duration = 1.0f / static_cast<float>(k++);
    if (!enemy) continue;
    MoveX(enemy.Get(), FallX(*enemy), duration, true);
    CountHealt(enemy.Get(), 0, duration);
  }
  Character* hero = arena.player.Get();
  if (hero == nullptr || !arena.teamEnemy[0]) return;
  // The hero stops half a unit short of the first enemy's slot: a slot at x 4 gives 3.5.
  MoveX(hero, SlotX(*arena.teamEnemy[0]) - 0.5f, 1.0f);
  CountHealt(hero, healt::SaturatingAdd(hero->healt, total), 1.0f);
}

// Both ends of every pass are fixed here, since the pushes themselves change positions and health.
// With the hero at x 2, the boss standing on its slot at 6 and a fall point at 9, the hero moves
// between 1.5 and 5 and the boss between 5.5 and 8.5.
FightManager::BossValues FightManager::TakeBossValues(const Arena& arena) {
  BossValues values;
  values.player = arena.player;
  values.boss = arena.teamEnemy[0];
  if (!values.player || !values.boss) return values;
  const Character& hero = *values.player;
  const Character& boss = *values.boss;
  values.playerStartPosX = hero.position().x - 0.5f;
  values.playerEndPosX = SlotX(boss) - 1.0f;
  values.playerStartHealt = hero.healt;
  values.playerEndHealt = healt::SaturatingAdd(hero.healt, boss.healt);
  values.enemyStartPosX = boss.position().x - 0.5f;
  values.enemyEndPosX = FallX(boss) - 0.5f;
  values.enemyStartHealt = boss.healt;
  return values;
}

void FightManager::StartBossPullBack(const BossValues& values) {
  MoveX(values.player.Get(), values.playerStartPosX, 1.0f);
  MoveX(values.boss.Get(), values.enemyStartPosX, 1.0f);
  CountHealt(values.player.Get(), values.playerStartHealt, 1.0f);
  CountHealt(values.boss.Get(), values.enemyStartHealt, 1.0f);
}

void FightManager::StartBossPush(const BossValues& values, bool last) {
  MoveX(values.player.Get(), values.playerEndPosX, 1.0f);
  MoveX(values.boss.Get(), values.enemyEndPosX, 1.0f, last);
  CountHealt(values.boss.Get(), last ? 0 : values.enemyEndHealt, 1.0f);
  CountHealt(values.player.Get(), values.playerEndHealt, 1.0f);
}

void FightManager::FinishWin(const Arena& arena) {
  if (arena.player) arena.player->WinFight();
  engine::Haptics::Play(engine::HapticPattern::Success);
}

void FightManager::StartLose(const Arena& arena) {
  Character* hero = arena.player.Get();
  if (hero == nullptr) return;
  MoveX(hero, FallX(*hero), 1.0f, true);
  // Each enemy's count ends at an equal share of the hero's health, whatever its own health was:
  // 10 against three enemies gives 3.33, cut to 3. The share must be read before the hero's count
  // to 0 starts.
  const float share = static_cast<float>(hero->healt) / static_cast<float>(arena.teamEnemy.size());
  const int enemyEnd = healt::TruncateToInt(share);
  int k = 1;
  for (const auto& enemy : arena.teamEnemy) {
    const float duration = 1.0f / static_cast<float>(k++);
    if (!enemy) continue;
    MoveX(enemy.Get(), SlotX(*hero) + 0.5f, duration);
    CountHealt(enemy.Get(), enemyEnd, duration);
  }
  CountHealt(hero, 0, 1.0f);
}

void FightManager::FinishLose(const Arena& arena) {
  for (const auto& enemy : arena.teamEnemy) {
    if (!enemy) continue;
    enemy->WinFight();
    enemy->VictoryEnemy();
  }
  engine::Haptics::Play(engine::HapticPattern::Warning);
  // GameOver goes out before FightAnimation clears currentArena and raises FightManagerCompleted.
  EventManager::GameOver.Invoke(false);
}
