/*
 * Decides a fight by comparing health totals and shifts health between the sides one point at a
 * time, skipping empty references.
 */
#include "combat/Arena.h"

#include "combat/Character.h"
#include "combat/HealtMath.h"

void Arena::WinOrLose() {
  if (player) player->slotType = SlotType::Block;
  for (const auto& enemy : teamEnemy) {
    if (enemy) enemy->slotType = SlotType::Block;
  }
  // A missing hero counts as 0: it loses to a positive sum but wins against no enemies, since 0 <
  // 0 is false.
  const int heroHealt = player ? player->healt : 0;
  lose = heroHealt < EnemysTotalDamage();
  win = !lose;
}

int Arena::EnemysTotalDamage() const {
  std::vector<int> damages;
  for (const auto& enemy : teamEnemy) {
    if (enemy) damages.push_back(enemy->healt);
  }
  return healt::SaturatingSum(damages);
}

void Arena::EnemyAddDamage() {
  if (player) {
    player->healt = healt::SaturatingAdd(player->healt, 1);
    player->WriteHealt();
  }
  for (const auto& enemy : teamEnemy) {
    if (enemy && enemy->healt > 0) {
      enemy->healt -= 1;
      enemy->WriteHealt();
      return;
    }
  }
}
