// Upgrade pick-ups: their arithmetic, labels, attachment and what taking one does to the hero.
#include <climits>
#include <string>
#include <vector>

#include "combat/CharacterUpgrade.h"
#include "combat/CharacterUpgradeManager.h"
#include "combat/CombatFixture.h"
#include "engine/Animator.h"
#include "support/TestSupport.h"

namespace combat_test {
namespace {

// Tests pick-ups at three levels: direct calls for arithmetic and label text, a single frame for
// attaching to a slot, and a full drag for what the hero receives. MakePickup sets type and value
// before any frame runs, so the label and model shown at attachment follow them. Where the hero
// takes a pick-up by drag, the pick-up is created before Begin, whose frames attach it to its
// slot.
class CharacterUpgradeTest : public CombatFixture {
 protected:
  CharacterUpgrade* MakePickup(UpgradeType type, float value, glm::vec3 at = glm::vec3(0)) {
    engine::GameObject* object =
        engine::World::Instantiate(content::UpgradePickupTemplate(), at, {1, 0, 0, 0});
    auto* upgrade = object->GetComponent<CharacterUpgrade>();
    upgrade->upgradeType = type;
    upgrade->value = value;
    return upgrade;
  }
  static engine::GameObject* Gear(Character* hero, const std::string& name) {
    // The name must exist below the hero's model, because the result of the search is dereferenced
    // at once.
    return hero->mesh->Find(name)->gameObject();
  }
};

// Fractions are cut towards zero: 15 × 1.5 = 22.5 gives 22, and 15 × -0.5 = -7.5 gives -7, not -8.
// Percent adds a share of the current health, so 50 on 15 is 15 + 7.5, also 22. Results outside
// the range of int stop at INT_MAX or INT_MIN.
TEST_F(CharacterUpgradeTest, HealthAfterTheOperationIsTruncatedAndSaturated) {
  const struct {
    int healt;
    UpgradeType type;
    float value;
    int result;
  } cases[] = {
      {15, UpgradeType::Add, 2.5f, 17},
      {15, UpgradeType::Multiple, 1.5f, 22},
      {15, UpgradeType::Multiple, 0.5f, 7},
      {15, UpgradeType::Percent, 50.0f, 22},
      {15, UpgradeType::Percent, -50.0f, 7},
      {15, UpgradeType::Null, 9.0f, 15},
      {3, UpgradeType::Percent, 10.0f, 3},
      {15, UpgradeType::Multiple, -0.5f, -7},
      {INT_MAX - 5, UpgradeType::Add, 100.0f, INT_MAX},
      {1000, UpgradeType::Multiple, 1e10f, INT_MAX},
      {1000, UpgradeType::Multiple, -1e10f, INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(UpgradeTypeName(c.type)) + " " + std::to_string(c.value) + " on " +
                 std::to_string(c.healt));
    // A new hero for each case keeps one result from becoming the next case's starting health.
    auto* hero = engine::World::Instantiate(content::FigureTemplate(content::FigureKind::Player, c.healt), {},
                                            {1, 0, 0, 0})
                     ->GetComponent<Character>();
    MakePickup(c.type, c.value)->Upgrade(hero);
    EXPECT_EQ(hero->healt, c.result);
  }
}

// Add shortens thousands to one decimal and a k, while Multiple keeps up to seven significant
// digits and changes to an exponent for large values: 1234567.9 is written out as 1234568, but 15
// million becomes 1.5E+07. Null has no label.
TEST_F(CharacterUpgradeTest, LabelsShowTheOperation) {
  const struct {
    UpgradeType type;
    float value;
    const char* text;
  } cases[] = {
      {UpgradeType::Add, 5.0f, "+5"},
      {UpgradeType::Add, 12345.0f, "+12.3k"},
      {UpgradeType::Add, 0.12345679f, "+0.1234568"},
      {UpgradeType::Multiple, 0.12345679f, "x0.1234568"},
      {UpgradeType::Multiple, 2.0f, "x2"},
      {UpgradeType::Multiple, 1.5f, "x1.5"},
      {UpgradeType::Multiple, 0.1f, "x0.1"},
      {UpgradeType::Multiple, 1234567.9f, "x1234568"},
      {UpgradeType::Multiple, 1.5e7f, "x1.5E+07"},
      {UpgradeType::Percent, 50.0f, "+50%"},
      {UpgradeType::Percent, 12.25f, "+12.25%"},
      {UpgradeType::Null, 3.0f, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterUpgrade::InfoText(c.type, c.value), c.text) << c.text;
}

TEST_F(CharacterUpgradeTest, APickUpLiesOnTheNearerFreeFriendlySlotAndShowsItsModel) {
  TowerManager* column = AddColumn(0, {kPlain, kPlain, kPlain});
  // The slots lie at y 0, 2 and 4. From y 2.9 the middle one is 0.9 away and the top one 1.1.
  CharacterUpgrade* nearer = MakePickup(UpgradeType::Multiple, 2.0f, {0, 2.9f, 0});
  CharacterUpgrade* tied = MakePickup(UpgradeType::Percent, 5.0f, {0, 1.0f, 0});
  runtime.StepFrame();
  EXPECT_EQ(SlotAt(column, 1)->characterUpgrade.Get(), nearer);
  EXPECT_EQ(SlotAt(column, 0)->characterUpgrade.Get(), tied);  // as near to floor 1, but floor 0 comes first
  // A local position of zero means that the pick-up is now a child of the slot and sits exactly on
  // it. It starts at scale zero and has grown to full size half a second later.
  EXPECT_EQ(nearer->transform()->localPosition(), glm::vec3(0));
  EXPECT_EQ(nearer->transform()->localScale(), glm::vec3(0));
  EXPECT_EQ(nearer->infoText->text, "x2");
  EXPECT_TRUE(nearer->upgradeDatas[1].mesh->activeSelf());
  EXPECT_FALSE(nearer->upgradeDatas[0].mesh->activeSelf() || nearer->upgradeDatas[2].mesh->activeSelf());
  runtime.StepSeconds(0.5);
  EXPECT_EQ(nearer->transform()->localScale(), glm::vec3(1));
}

TEST_F(CharacterUpgradeTest, TakingAPickUpSetsTheHealthAtOnceAndCountsTheLabel) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain});
  Character* hero = AddFigure(content::FigureKind::Player, 15, SlotAt(own, 1));
  MakePickup(UpgradeType::Multiple, 1.5f, SlotAt(own, 0)->transform()->position());
  Begin();
  DropOn(hero, SlotAt(own, 0));
  // The health is final within the frame of the drop, while the label still shows the old number
  // and counts up over the next 30 frames. Code that needs the real value must read healt, not the
  // text.
  EXPECT_EQ(hero->healt, 22);
  EXPECT_EQ(hero->healtText->text, "15");
  EXPECT_EQ(events->Count("UpgradeManagerComplate"), 1);
  EXPECT_EQ(hero->animator->lastTrigger(), "Victory");
  EXPECT_TRUE(Gear(hero, "Gear Helmet")->activeSelf());
  EXPECT_FALSE(Gear(hero, "Gear Sword")->activeSelf());
  // The reference is taken while the effect exists and becomes empty once it is destroyed, which
  // is checked about 2.1 seconds after the drop.
  engine::Ref<engine::Transform> fx = hero->transform()->Find("Upgrade Fx");
  ASSERT_TRUE(fx);
  runtime.StepFrames(6);
  EXPECT_EQ(hero->healtText->text, "16");  // 15 + 7 × 0.2
  EXPECT_FALSE(SlotAt(own, 0)->characterUpgrade);
  runtime.StepFrames(24);
  EXPECT_EQ(hero->healtText->text, "22");
  runtime.StepSeconds(1.6);
  EXPECT_FALSE(fx);
  // Back on the same slot: the pick-up is gone and applies nothing.
  DropOn(hero, SlotAt(own, 1));
  // Had the pick-up still been attached, this second visit would give 22 × 1.5 = 33 and raise the
  // event again.
  DropOn(hero, SlotAt(own, 0));
  EXPECT_EQ(hero->healt, 22);
  EXPECT_EQ(events->Count("UpgradeManagerComplate"), 1);
}

TEST_F(CharacterUpgradeTest, ThreeUpTenPercentCountsNothing) {
  TowerManager* own = AddColumn(0, {kPlain, kPlain});
  Character* hero = AddFigure(content::FigureKind::Player, 3, SlotAt(own, 1));
  MakePickup(UpgradeType::Percent, 10.0f, SlotAt(own, 0)->transform()->position());
  Begin();
  DropOn(hero, SlotAt(own, 0));
  // 3 plus 10 percent is 3.3, cut to 3, so start and end of the count are equal. 35 frames go past
  // the 30 that a count takes, and the text is read before each step so that the first frame is
  // included.
  for (int frame = 0; frame < 35; ++frame) {
    EXPECT_EQ(hero->healtText->text, "3") << frame;
    runtime.StepFrame();
  }
  EXPECT_EQ(hero->healt, 3);
}

TEST_F(CharacterUpgradeTest, GearWithoutAnEntryShowsNothingAndTheCloakOnlyWhenGranted) {
  TowerManager* own = AddColumn(0, {kPlain});
  Character* hero = AddFigure(content::FigureKind::Player, 3, SlotAt(own, 0));
  runtime.StepFrame();
  auto* manager = hero->GetComponent<CharacterUpgradeManager>();
  EXPECT_EQ(manager->upgradeObjectDatas[0].className, "Add");
  // Null matches no gear entry, but the completion event and the Victory trigger still happen.
  manager->OpenUpgrade(UpgradeType::Null);
  EXPECT_EQ(events->Count("UpgradeManagerComplate"), 1);
  EXPECT_EQ(hero->animator->lastTrigger(), "Victory");
  for (const auto& data : manager->upgradeObjectDatas) EXPECT_FALSE(data.mesh[0]->activeSelf());
  // The cloak is separate from the gear entries and stays hidden until OpenCloak is called.
  EXPECT_FALSE(manager->cloak->activeSelf());
  manager->OpenCloak();
  EXPECT_TRUE(manager->cloak->activeSelf());
}

TEST_F(CharacterUpgradeTest, APickUpWithNoFreeSlotSaysSoAndStaysPut) {
  testsupport::QuietLog log;
  CharacterUpgrade* lonely = MakePickup(UpgradeType::Add, 1.0f, {3, 3, 0});
  // The scene has no column and therefore no slot. The pick-up reports this once, keeps its world
  // position and still gets its label.
  runtime.StepFrame();
  EXPECT_EQ(log.Count("CharacterUpgrade Upgrade: no free Friendly slot to lie on"), 1);
  EXPECT_EQ(lonely->transform()->position(), glm::vec3(3, 3, 0));
  EXPECT_EQ(lonely->infoText->text, "+1");
}

}  // namespace
}  // namespace combat_test
