// Fights as the player makes them: the hero dropped on a slot that faces enemies, then the sequence frame by
// frame at 60 frames per second.
#include <climits>
#include <string>
#include <vector>

#include "combat/CombatFixture.h"
#include "core/BrenvikFunction.h"
#include "engine/Animator.h"
#include "support/TestSupport.h"

namespace combat_test {
namespace {

// Plays whole fights through the real components: Arrange sets up a hero and a column of enemies,
// DropOn places the hero on the fighting slot, and the frames are stepped while healths, labels,
// falls and events are read. The fight starts one frame after the drop, so frame counts from the
// drop are one higher than those of the sequence itself. Parameter tables cover outcomes and the
// boss's label counts, and single tests cover what happens around the end of a fight. The last
// test skips the drop and hands figures to the fight manager directly.
class FightManagerTest : public CombatFixture {
 protected:
  /// The hero on its own column at x 0; an enemy column at x 8 of four floors whose top floor is `top`,
  /// with `enemies` on its Enemy slots (the first a boss when `boss`).
  void Arrange(int heroHealt, const std::vector<int>& enemyHealts, FloorKind top, bool boss = false) {
    TowerManager* own = AddColumn(0, {kPlain, kPlain});
    enemyColumn = AddColumn(8, {kPlain, kPlain, kPlain, top});
    hero = AddFigure(content::FigureKind::Player, heroHealt, SlotAt(own, 1));
    // Index 3 is the top of the four floors created above, the same floor FightAndWait drops the
    // hero on; the two must change together.
    const Tower* floor = enemyColumn->towerDatas[3].tower.Get();
    for (std::size_t i = 0; i < enemyHealts.size(); ++i) {
      const auto kind = boss && i == 0 ? content::FigureKind::Boss : content::FigureKind::Normal;
      // Slot 0 is left free for the hero, so enemy i stands on slot i + 1 and the floor kind must
      // offer one slot more than there are enemies.
      enemies.push_back(AddFigure(kind, enemyHealts[i], floor->slots[i + 1].Get()));
    }
    Begin();
  }
  /// Drops the hero on the fighting slot; returns how many frames later FightManagerCompleted came.
  int FightAndWait() {
    // The condition looks at every completion recorded so far, so the result is meaningful only
    // for the first fight of a test.
    DropOn(hero, SlotAt(enemyColumn, 3));
    return StepUntil([this] { return events->Count("FightManagerCompleted") > 0; });
  }
  // Reads the number on display, which counts gradually during a fight and can differ from `healt`
  // until the end.
  static std::string Label(const Character* figure) { return figure->healtText->text; }

  TowerManager* enemyColumn = nullptr;
  Character* hero = nullptr;
  std::vector<Character*> enemies;
};

struct FightCase : testsupport::NamedCase {
  int hero;
  std::vector<int> enemies;
  FloorKind floor;
  bool boss;
  bool win;
  // A winner gains the sum of the enemies' healths, so 12 against 4 and 6 ends at 22; a loser ends
  // at 0.
  int heroEnd;
  std::vector<int> enemyEnds;
  int frames;  // from the placement to FightManagerCompleted: one frame plus 1 s (boss: 3 s)
};

class FightOutcomeTest : public FightManagerTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightOutcomeTest, EndsWithTheRightHealthFallsAndEvents) {
  const FightCase& c = GetParam();
  Arrange(c.hero, c.enemies, c.floor, c.boss);
  EXPECT_EQ(FightAndWait(), c.frames);
  EXPECT_EQ(hero->healt, c.heroEnd);
  EXPECT_EQ(Label(hero), BrenvikFunction::ScoreShow(static_cast<float>(c.heroEnd)));
  EXPECT_EQ(hero->fall, !c.win);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->healt, c.enemyEnds[i]) << "enemy " << i;
    EXPECT_EQ(enemies[i]->fall, c.win) << "enemy " << i;
  }
  // Only the tail of the log is compared, since the placement records events of its own. On a loss
  // GameOver comes before the completion.
  const std::vector<std::string> ending =
      c.win ? std::vector<std::string>{"FightManagerCompleted"}
            : std::vector<std::string>{"GameOver(false)", "FightManagerCompleted"};
  const auto& names = events->names;
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(ending.size()), names.end()), ending);
  EXPECT_EQ(events->Count("GameOver(false)"), c.win ? 0 : 1);
  // The arena must be empty again by the completion: AddCharacter keeps the hero it already has,
  // so one left over would shut out the next.
  EXPECT_TRUE(fightManager->currentArena.teamEnemy.empty() && !fightManager->currentArena.player);
}

// The slot faced twice tells its own story: counted once, 7 beats 5 and ends at 12; counted twice,
// 7 would lose to 10. In the last case the sum passes the int limit and is held there instead of
// wrapping to a negative health.
INSTANTIATE_TEST_SUITE_P(
    Cases, FightOutcomeTest,
    ::testing::Values(
        FightCase{"EqualIsAWin", 10, {10}, kSingle, false, true, 20, {0}, 61},
        FightCase{"NineLosesToFourAndSix", 9, {4, 6}, kDouble, false, false, 0, {4, 4}, 61},
        FightCase{"TwelveBeatsFourAndSix", 12, {4, 6}, kDouble, false, true, 22, {0, 0}, 61},
        FightCase{"BossOfThirty", 50, {30}, kSingle, true, true, 80, {0}, 181},
        FightCase{"BossOfFive", 8, {5}, kSingle, true, true, 13, {0}, 181},
        FightCase{"SlotFacedTwiceCountsOnce", 7, {5}, kTwice, false, true, 12, {0}, 61},
        FightCase{"SumSaturatesAtTheIntLimit", INT_MAX - 1, {10}, kSingle, false, true, INT_MAX, {0}, 61}),
    testsupport::CaseName{});

TEST_F(FightManagerTest, WinnerGlidesBackAndIsFreeAgainOneFrameLater) {
  Arrange(10, {10}, kSingle);
  Slot* fightSlot = SlotAt(enemyColumn, 3);
  FightAndWait();
  EXPECT_EQ(hero->slotType, SlotType::Block);
  EXPECT_EQ(hero->animator->lastTrigger(), "Idle");
  // At the completion the hero is still blocked; the slot type is given back only in the following
  // frame.
  runtime.StepFrame();
  EXPECT_EQ(hero->slotType, SlotType::Friendly);
  EXPECT_EQ(hero->position(), fightSlot->transform()->position());
  // The hero itself already stands on the slot; only the mesh, offset from it, needs this half
  // second to glide back to zero.
  runtime.StepFrames(30);
  EXPECT_EQ(hero->mesh->localPosition(), glm::vec3(0));
}

TEST_F(FightManagerTest, LoserFallsAndEnemiesCelebrateOnTheirSlots) {
  Arrange(9, {4, 6}, kDouble);
  FightAndWait();
  for (Character* enemy : enemies) {
    // The log also holds the triggers of the fight, so only its last two entries are compared.
    const auto& log = enemy->animator->triggerLog();
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"Idle", "VictoryLoop"}));
  }
  runtime.StepFrame();
  for (Character* enemy : enemies) EXPECT_EQ(enemy->slotType, SlotType::Enemy);
  EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::Warning);
}

// The enemy at place n falls 1/n seconds into the sequence: the second at 0.5 s, the first at 1 s.
// Halfway, the labels are halfway too: the hero between 12 and 22 shows 17, the first enemy
// between 4 and 0 shows 2.
TEST_F(FightManagerTest, EnemiesFallAfterOneOverTheirPlaceAndCountsAreLinear) {
  Arrange(12, {4, 6}, kDouble);
  DropOn(hero, SlotAt(enemyColumn, 3));
  // One frame until the sequence begins plus 29 of its own, one short of the half second.
  runtime.StepFrames(30);
  EXPECT_FALSE(enemies[1]->fall);
  runtime.StepFrame();  // half a second after the sequence began
  EXPECT_TRUE(enemies[1]->fall);
  EXPECT_FALSE(enemies[0]->fall);
  EXPECT_EQ(Label(hero), "17");
  EXPECT_EQ(Label(enemies[0]), "2");
  runtime.StepFrames(29);
  EXPECT_FALSE(enemies[0]->fall);
  runtime.StepFrame();
  EXPECT_TRUE(enemies[0]->fall);
  EXPECT_EQ(hero->healt, 22);
}

// Both label lists need the same length, and that length times sampleFrames must be 180, the three
// seconds of a boss fight, because the last sample expects the fall and the completion.
struct BossCase : testsupport::NamedCase {
  int hero;
  int boss;
  int sampleFrames;                     // the labels are read every this many frames of the sequence
  std::vector<std::string> heroLabels;  // at each sample
  std::vector<std::string> bossLabels;
};

class BossSequenceTest : public FightManagerTest, public ::testing::WithParamInterface<BossCase> {};

// Each phase lasts one second. In the first push the hero's label gains the boss's health while
// the boss's runs to 10, whether from 30 or up from 5; the second phase returns both to their
// start; the last push ends at the sum and 0.
TEST_P(BossSequenceTest, LabelsCountPushPullBackAndPush) {
  const BossCase& c = GetParam();
  Arrange(c.hero, {c.boss}, kSingle, true);
  DropOn(hero, SlotAt(enemyColumn, 3));
  runtime.StepFrame();  // the sequence begins one frame after the placement
  for (std::size_t i = 0; i < c.heroLabels.size(); ++i) {
    runtime.StepFrames(c.sampleFrames);
    const bool last = i + 1 == c.heroLabels.size();
    EXPECT_EQ(Label(hero), c.heroLabels[i]) << "sample " << i;
    EXPECT_EQ(Label(enemies[0]), c.bossLabels[i]) << "sample " << i;
    EXPECT_EQ(enemies[0]->fall, last) << "sample " << i;
    EXPECT_EQ(events->Count("FightManagerCompleted"), last ? 1 : 0) << "sample " << i;
  }
}

// Half-second samples of a boss of 30 meet no rounding ties; a boss of 5 is read at whole seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossSequenceTest,
    ::testing::Values(BossCase{"BossOfThirty",
                               50,
                               30,
                               30,
                               {"65", "80", "65", "50", "65", "80"},
                               {"20", "10", "20", "30", "15", "0"}},
                      BossCase{"BossOfFiveCountsUpToTen", 8, 5, 60, {"13", "8", "13"}, {"10", "5", "0"}}),
    testsupport::CaseName{});

TEST_F(FightManagerTest, GatheringTakesEachEnemyOnceAndOneHero) {
  TowerManager* column = AddColumn(0, {kPlain, kDouble});
  Character* first = AddFigure(content::FigureKind::Player, 10, SlotAt(column, 0));
  Character* enemy = AddFigure(content::FigureKind::Normal, 3, SlotAt(column, 1, 1));
  runtime.StepFrames(4);
  Character* second = AddFigure(content::FigureKind::Player, 10, SlotAt(column, 1));
  runtime.StepFrame();
  fightManager->ControlArena();  // nobody gathered yet: nothing happens
  EXPECT_EQ(first->slotType, SlotType::Friendly);
  fightManager->AddCharacter(enemy);
  // The same enemy is offered twice, as when two parts of a floor face one slot; its health must
  // enter the sum once.
  fightManager->AddCharacter(enemy);
  fightManager->AddCharacter(first);
  fightManager->AddCharacter(second);
  EXPECT_EQ(fightManager->currentArena.teamEnemy.size(), 1u);
  // The first hero stays; a later one does not replace him.
  EXPECT_EQ(fightManager->currentArena.player.Get(), first);
  fightManager->ControlArena();
  EXPECT_EQ(first->slotType, SlotType::Block);
  EXPECT_TRUE(fightManager->currentArena.win);
}

}  // namespace
}  // namespace combat_test
