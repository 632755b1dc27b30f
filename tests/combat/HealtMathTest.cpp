// Health arithmetic at the edges of int.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "combat/Arena.h"
#include "combat/Character.h"
#include "combat/HealtMath.h"
#include "content/FigureTemplates.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

// Pins down health arithmetic where plain int would overflow: first the helpers that add, sum and
// truncate, then an Arena whose figures stand at the limit. The arena test relies on the same
// saturation, since its total decides who wins.
TEST(HealtMathTest, SumsSaturateAndFloatsTruncateTowardsZeroWithinTheRange) {
  EXPECT_EQ(healt::SaturatingAdd(INT_MAX - 1, 10), INT_MAX);
  EXPECT_EQ(healt::SaturatingAdd(INT_MIN + 1, -10), INT_MIN);
  EXPECT_EQ(healt::SaturatingAdd(20, -5), 15);
  EXPECT_EQ(healt::SaturatingSum({INT_MAX, INT_MAX, INT_MAX}), INT_MAX);
  // The limit applies to the final total, not to each step: the four extremes add up to -2, and 5
  // more gives 3. Clamping along the way would end near INT_MIN.
  EXPECT_EQ(healt::SaturatingSum({INT_MAX, INT_MAX, INT_MIN, INT_MIN, 5}), 3);
  EXPECT_EQ(healt::SaturatingSum({}), 0);
  EXPECT_EQ(healt::TruncateToInt(22.9), 22);
  EXPECT_EQ(healt::TruncateToInt(-7.9), -7);
  EXPECT_EQ(healt::TruncateToInt(3e9), INT_MAX);
  EXPECT_EQ(healt::TruncateToInt(-3e9), INT_MIN);
  EXPECT_EQ(healt::TruncateToInt(static_cast<double>(INT_MAX) + 0.5), INT_MAX);
  EXPECT_EQ(healt::TruncateToInt(INFINITY), INT_MAX);
  // Converting NaN to int is undefined in C++, so it needs a defined result of its own.
  EXPECT_EQ(healt::TruncateToInt(NAN), 0);
}

TEST(HealtMathTest, ArenaOfEnemiesAtTheLimitSumsToTheLimitAndAHeroThereWins) {
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Arena");
  auto figure = [](content::FigureKind kind, int healt) {
    return engine::World::Instantiate(content::FigureTemplate(kind, healt), {}, {1, 0, 0, 0})
        ->GetComponent<Character>();
  };
  Arena arena;
  arena.player = figure(content::FigureKind::Player, INT_MAX);
  arena.teamEnemy = {figure(content::FigureKind::Normal, INT_MAX), figure(content::FigureKind::Fat, INT_MAX)};
  // Held at the limit, the total equals the hero's health, and equal is a win; the true sum would
  // be twice as large.
  EXPECT_EQ(arena.EnemysTotalDamage(), INT_MAX);
  arena.WinOrLose();
  EXPECT_TRUE(arena.win);
  EXPECT_FALSE(arena.lose);
  EXPECT_EQ(arena.player->slotType, SlotType::Block);
  arena.EnemyAddDamage();
  EXPECT_EQ(arena.player->healt, INT_MAX);
  EXPECT_EQ(arena.teamEnemy[0]->healt, INT_MAX - 1);
  EXPECT_EQ(arena.teamEnemy[1]->healt, INT_MAX);
}

}  // namespace
