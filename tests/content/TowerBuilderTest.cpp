/*
 * Follows the columns of a level from their parts to play: floor templates and their slots, skins
 * and colour bands, then whole levels read by LevelFileReader and built by BuildColumns, and last
 * a hero landing on an enemy floor. BuiltTowers is the map the later tests use, giving the tower,
 * the friendly slots and the enemy slots by column and floor. Slots, figures and events act only
 * as frames are stepped or events invoked, so the play tests build first, step the runtime, and
 * then look.
 */
#include "content/TowerBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "combat/Character.h"
#include "content/Bands.h"
#include "content/FigureTemplates.h"
#include "content/LevelFileReader.h"
#include "content/TowerPrefabCatalogue.h"
#include "core/EventManager.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/LevelManager.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"
#include "support/TestSupport.h"

namespace content {
namespace {

// These are the shipped level files, so a change to one of the levels used below can change what
// the tests must expect.
const std::filesystem::path kLevels = std::filesystem::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels";

// Gives each test a fresh runtime with one empty active scene. The members are built before the
// constructor's body and destroyed after the destructor's, so both resets run while the runtime is
// alive.
class TowerBuilderTest : public ::testing::Test {
 protected:
  TowerBuilderTest() {
    testsupport::ResetProcessState();
    runtime.Scenes().CreateEmptyScene("Level");
  }
  ~TowerBuilderTest() override { testsupport::ResetProcessState(); }
  // Looks up the active scene at each call, so a test that creates another scene gets that one
  // from then on.
  engine::Scene& scene() { return *runtime.Scenes().ActiveScene(); }

  engine::Runtime runtime;
};

// Every template of both families, built on its own: its parts where the column and the shop expect them.
TEST_F(TowerBuilderTest, EveryFloorTemplateHasItsRootEndPointSlotsAndOneMeshPerSkin) {
  auto materials = MakeFloorMaterials(std::make_shared<engine::Material>());
  const auto catalogue = MakeTowerPrefabData(materials);
  ASSERT_EQ(catalogue->towerGroups.size(), 2u);
  EXPECT_EQ(catalogue->towerGroups[1].className, "Player");
  for (int group = 0; group < kGroupCount; ++group) {
    for (int index = 0; index < kFloorCount; ++index) {
      SCOPED_TRACE(testing::Message() << "family " << group << " template " << index);
      // The checks run on a copy, as a built level uses it, so they also cover how references
      // inside a template carry over to its copies.
      auto* tower = engine::World::Instantiate(*catalogue->GetPrefab(group, index))->GetComponent<Tower>();
      ASSERT_NE(tower, nullptr);
      ASSERT_TRUE(tower->mesh && tower->endPos);
      // The next floor stands on this point. As a child of the root it would move whenever the
      // root is scaled.
      EXPECT_FALSE(tower->endPos->IsChildOf(tower->mesh.Get())) << "the end point is outside the scaled root";
      EXPECT_FLOAT_EQ(tower->endPos->localPosition().y, FloorHeight(index));
      ASSERT_EQ(tower->meshDatas.size(), TowerSkins().size());
      for (std::size_t s = 0; s < tower->meshDatas.size(); ++s) {
        EXPECT_EQ(tower->meshDatas[s].towerName, TowerSkins()[s].towerName);
        ASSERT_TRUE(tower->meshDatas[s].mesh);
        EXPECT_TRUE(tower->meshDatas[s].mesh->transform()->IsChildOf(tower->mesh.Get()));
        // All the skins are present in every floor, and changing the skin is a matter of which
        // mesh is active. A new floor shows the first.
        EXPECT_EQ(tower->meshDatas[s].mesh->activeSelf(), s == 0);
      }
      // Slots keep the order of their layouts, so index s means the same slot in both lists. The
      // faces numbers of a layout rely on this too.
      const std::vector<SlotLayout> layouts = FloorSlots(group, index);
      ASSERT_EQ(tower->slots.size(), layouts.size());
      for (std::size_t s = 0; s < layouts.size(); ++s) {
        const Slot* slot = tower->slots[s].Get();
        EXPECT_EQ(slot->tower, tower);
        EXPECT_EQ(slot->startSlotType, layouts[s].type);
        EXPECT_TRUE(slot->fallPoint);
        if (group == kPlayerGroup) {
          EXPECT_EQ(slot->slotType, SlotType::Friendly);
        }
        // In a copy these references must lead to the copy's own slots. One that still led to the
        // template would show here as a different tower.
        for (const engine::Ref<Slot>& faced : slot->enemySlots) {
          EXPECT_EQ(faced->tower, tower) << "a slot faces slots of its own floor";
          EXPECT_EQ(faced->slotType, SlotType::Enemy);
        }
      }
      if (!layouts.empty()) {
        EXPECT_EQ(layouts.front().type, SlotType::Friendly) << "locks and keys attach here";
      }
    }
  }
}

// In the layouts, faces holds indices into the same list. Slot 0 is where the hero lands, and it
// faces two enemies on the double floor and one on the others.
TEST_F(TowerBuilderTest, EnemyFloorsLandTheHeroLeftOfTheEnemiesItFaces) {
  for (int index : {kStandardFloor, kDoubleFloor, kBossFloor}) {
    const std::vector<SlotLayout> layouts = FloorSlots(kEnemyGroup, index);
    ASSERT_EQ(layouts[0].type, SlotType::Friendly);
    EXPECT_EQ(layouts[0].faces.size(), index == kDoubleFloor ? 2u : 1u);
    for (int faced : layouts[0].faces) {
      const SlotLayout& enemy = layouts[static_cast<std::size_t>(faced)];
      EXPECT_EQ(enemy.type, SlotType::Enemy);
      EXPECT_LT(layouts[0].position.x + 0.5f, enemy.position.x) << "the hero's move stops short of its enemy";
      // Positions are measured from the middle of the floor, so half the width is its edge.
      EXPECT_GT(enemy.fall.x, kFloorWidth / 2) << "an enemy falls off the far edge";
    }
    EXPECT_LT(layouts[0].fall.x, -kFloorWidth / 2) << "a beaten hero falls off the near edge";
  }
}

TEST_F(TowerBuilderTest, SkinsHaveTheirOwnNamesAndLooks) {
  const std::vector<TowerSkin>& skins = TowerSkins();
  ASSERT_GE(skins.size(), 6u);
  EXPECT_EQ(skins.front().towerName, "Classic");
  // Two skins with the same shape, scales and body colour would fall together into one entry,
  // leaving the set smaller than the list.
  std::set<std::tuple<int, float, float, float, float, float>> looks;
  for (const TowerSkin& skin : skins) {
    for (const TowerSkin& other : skins) {
      if (&skin != &other) {
        // A name must not occur inside another, as "Classic" would in "Classic Gold". The loops
        // visit each pair both ways round, so one search per visit is enough.
        EXPECT_EQ(other.towerName.find(skin.towerName), std::string::npos)
            << skin.towerName << " would also match the mesh of " << other.towerName;
      }
    }
    looks.insert({static_cast<int>(skin.shape), skin.widthScale, skin.depthScale, skin.body.x, skin.body.y,
                  skin.body.z});
  }
  EXPECT_EQ(looks.size(), skins.size());
}

// The manager's tables run parallel to Bands(), one entry for each band in the same order, so a
// band added there must reach all of them.
TEST_F(TowerBuilderTest, BandTablesGiveEveryBandItsColoursAndSky) {
  ASSERT_GE(Bands().size(), 6u);
  auto* manager = scene().CreateGameObject("Level Manager")->AddComponent<LevelManager>();
  ApplyBandTables(*manager);
  EXPECT_EQ(manager->clrs_Enemy.size(), Bands().size());
  EXPECT_EQ(manager->clrs_EnemyTower.size(), Bands().size());
  ASSERT_EQ(manager->skyboxes.size(), Bands().size());
  EXPECT_EQ(manager->skyboxes[3]->GetColor("_TopColor"), Bands()[3].skyTop);
  EXPECT_EQ(manager->skyboxes[3]->GetColor("_BottomColor"), Bands()[3].skyBottom);
  ASSERT_TRUE(manager->mat_enemyTower && manager->mat_enemy);
  // The value 12 selects entry 1, the second band. The null argument shows that the two shared
  // materials are coloured without it.
  manager->ApplyBand(12, nullptr);
  EXPECT_EQ(manager->mat_enemyTower->color, Bands()[1].enemyTower);
  EXPECT_EQ(manager->GetCurrentEnemyColor(), Bands()[1].enemy);
}

// The shipped levels build into columns that stand stacked on their floors, as their files say.
TEST_F(TowerBuilderTest, LevelFilesBuildColumnsStackedOnTheirFloors) {
  for (const char* name : {"level_001", "level_002", "level_003", "level_004"}) {
    SCOPED_TRACE(name);
    // A new scene for each file keeps the columns of the level before out of this one.
    runtime.Scenes().CreateEmptyScene(name);
    const LevelFile level = LoadLevelFile(kLevels / (std::string(name) + ".csv"), StandardCatalogueCounts());
    const BuiltTowers built = BuildColumns(scene(), level);
    ASSERT_TRUE(built.levelManager);
    ASSERT_EQ(built.columns.size(), level.columns.size());
    ASSERT_EQ(built.ColumnManagers().size(), level.columns.size());
    EXPECT_EQ(built.playerColumn, level.PlayerColumn());
    EXPECT_EQ(built.finishColumn, static_cast<int>(level.columns.size()) - 1);
    EXPECT_EQ(built.levelManager->mat_enemyTower, built.floorMaterials.enemyTower);
    for (std::size_t c = 0; c < level.columns.size(); ++c) {
      const LevelColumn& source = level.columns[c];
      const TowerManager* column = built.columns[c].towerManager.Get();
      EXPECT_EQ(built.ColumnManagers()[c], column);
      EXPECT_EQ(column->name(), ColumnName(static_cast<int>(c)));
      // Columns stand in a row along x, so column 2 is at twice the spacing.
      EXPECT_EQ(column->transform()->position(), glm::vec3(kColumnSpacing * static_cast<float>(c), 0, 0));
      EXPECT_EQ(column->finishTower, source.finishTower);
      EXPECT_EQ(column->add_GroupID, source.add_GroupID);
      EXPECT_EQ(column->currentTowerName, "Classic");
      ASSERT_EQ(column->towerUpgrades.size(), source.towerUpgrades.size());
      for (std::size_t u = 0; u < source.towerUpgrades.size(); ++u) {
        EXPECT_EQ(column->towerUpgrades[u].lockTower, source.towerUpgrades[u].lockTower);
        EXPECT_EQ(column->towerUpgrades[u].lockComplateStep, source.towerUpgrades[u].lockComplateStep);
        EXPECT_EQ(column->towerUpgrades[u].value, source.towerUpgrades[u].value);
        // The file's upgrade type and the component's are separate enums compared by number, so
        // their enumerators must stay in the same order.
        EXPECT_EQ(static_cast<int>(column->towerUpgrades[u].upgradeType),
                  static_cast<int>(source.towerUpgrades[u].upgradeType));
      }
      ASSERT_EQ(column->towerDatas.size(), source.floors.size());
      // Holds the place where the next floor must stand. It starts at the column's own position
      // and moves to each floor's end point in turn, so one floor of the wrong height shows at the
      // floor above it.
      glm::vec3 base = column->transform()->position();
      for (std::size_t f = 0; f < source.floors.size(); ++f) {
        const TowerData& record = column->towerDatas[f];
        EXPECT_EQ(record.groupID, source.floors[f].groupID);
        EXPECT_EQ(record.prefabID, source.floors[f].prefabID);
        const Tower* floor = record.tower.Get();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->index, static_cast<int>(f));
        EXPECT_EQ(floor->towerManager, column);
        EXPECT_EQ(floor->transform()->position(), base) << "floor " << f << " stands on the one below";
        EXPECT_TRUE(floor->meshDatas[0].mesh->activeSelf());
        const auto* skin = floor->meshDatas[0].mesh->GetComponent<engine::Renderer>();
        // Compares the material object itself, not its colour. Enemy floors share the one material
        // the level manager recolours, so a private copy would miss the change of band, and a hero
        // floor holding the shared one would wrongly follow it.
        EXPECT_EQ(skin->sharedMaterials[0] == built.levelManager->mat_enemyTower,
                  record.groupID == kEnemyGroup)
            << "enemy floors, and only they, take the band's colour";
        base = floor->endPos->position();
        const BuiltFloor& described = built.columns[c].floors[f];
        EXPECT_EQ(described.tower, floor);
        // A template may have more enemy slots than the file has figures, but not fewer. The
        // hero's floor is excused because its figure stands on a friendly slot.
        EXPECT_GE(described.enemySlots.size(),
                  source.floors[f].cell == CellKind::Player ? 0u : source.floors[f].figures.size());
      }
    }
  }
}

// Template indices run from 0 to kFloorCount - 1. The test tries the last valid one and the first
// beyond it, and the error must name the sidecar, where the index was written, not the table.
TEST_F(TowerBuilderTest, TheReaderTakesTheCataloguesTemplateRange) {
  const std::string table = "Tower 0,Tower 1\n,\nPlayer=100,Normal=85";
  const auto read = [&](int prefab) {
    const std::string sidecar =
        R"({"templates":[{"column":1,"floor":1,"prefabID":)" + std::to_string(prefab) + "}]}";
    return ReadLevelFile({"t.csv", table, "t.json", sidecar}, StandardCatalogueCounts());
  };
  EXPECT_EQ(read(kFloorCount - 1).columns[1].floors[1].prefabID, kFloorCount - 1);
  try {
    read(kFloorCount);
    ADD_FAILURE() << "a template index that no family has was read";
  } catch (const LevelFileError& error) {
    EXPECT_NE(std::string(error.what()).find("t.json"), std::string::npos) << error.what();
  }
}

// The reader accepts all three tables, and the builder refuses them. The first puts an enemy in
// the hero's column, whose floor has no enemy slots. The second gives the hero's floor template 4,
// which has no friendly slot, and the third squeezes two enemies into template 0, which has one
// enemy slot. Floors count from 0 at the first row under the header, so "Normal=5" is on floor 2.
TEST_F(TowerBuilderTest, FloorsThatTheirTemplatesCannotHoldAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    const char* table;
    const char* sidecar;
    const char* message;
  };
  const Case cases[] = {
      {"Tower 0,Tower 1\n,\nPlayer=100,\nNormal=5,Normal=85", nullptr,
       "lvl: Tower 0 floor 2: has 0 enemy slot(s) for 1 enemies"},
      {"Tower 0,Tower 1\nPlayer=100,\n,Normal=85", R"({"templates":[{"column":0,"floor":0,"prefabID":4}]})",
       "lvl: Tower 0 floor 0: has no slot of the hero's side"},
      {"Tower 0,Tower 1\nPlayer=100,\n,Muscle=5/Fat=6",
       R"({"templates":[{"column":1,"floor":1,"prefabID":0}]})",
       "lvl: Tower 1 floor 1: has 1 enemy slot(s) for 2 enemies"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> sidecar;
    if (c.sidecar != nullptr) sidecar = c.sidecar;
    const LevelFile level =
        ReadLevelFile({"lvl.csv", c.table, "lvl.json", sidecar}, StandardCatalogueCounts());
    // Counted before the build and again after the refusal. An equal count shows that all floors
    // are checked before the first object is made, so a refused level leaves no half-built columns
    // behind.
    const std::size_t objects = scene().ObjectCount();
    TowerBuildOptions options;
    // This name opens the message, so the player of a bad level learns which one it was.
    options.sourceName = "lvl";
    try {
      BuildColumns(scene(), level, options);
      ADD_FAILURE() << c.table;
    } catch (const LevelFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    EXPECT_EQ(scene().ObjectCount(), objects);
  }
  // One column without floors has no hero cell. CheckLevelTemplates gives the message back as its
  // result, where BuildColumns throws it.
  LevelFile noHero;
  noHero.columns.resize(1);
  EXPECT_EQ(CheckLevelTemplates(noHero, "lvl"), "lvl: no column holds the hero (a \"Player=\" cell)");
}

// A built level plays as its columns expect: closed one frame after the start, and open again on request with
// the hero's side on its landing slots and the enemies on theirs.
TEST_F(TowerBuilderTest, BuiltColumnsCloseAfterTheFirstFrameAndReopenToTheirStartTypes) {
  const LevelFile level = LoadLevelFile(kLevels / "level_002.csv", StandardCatalogueCounts());
  const BuiltTowers built = BuildColumns(scene(), level);
  runtime.StepFrames(2);
  for (const Slot* slot : engine::World::FindObjectsOfType<Slot>())
    EXPECT_EQ(slot->slotType, SlotType::Block);
  TowerManager* enemies = built.columns[1].towerManager.Get();
  // Null here does not make the slots Null: it sends each one back to its startSlotType, so the
  // enemy slot below reads Enemy again.
  enemies->SetActiveAllSlot(SlotType::Null);
  const BuiltFloor& fat = built.columns[1].floors[3];  // "Muscle=110" on floor 3
  ASSERT_EQ(fat.enemySlots.size(), 1u);
  EXPECT_EQ(fat.enemySlots[0]->slotType, SlotType::Enemy);
  EXPECT_EQ(fat.friendlySlots[0]->enemySlots[0], fat.enemySlots[0]);
}

// The figures of a built level find their slots, and a hero landing on an enemy floor fights the enemy that
// stands there.
TEST_F(TowerBuilderTest, AHeroLandingOnAnEnemyFloorFightsTheEnemyFacingItsSlot) {
  const LevelFile level = LoadLevelFile(kLevels / "level_001.csv", StandardCatalogueCounts());
  const BuiltTowers built = BuildColumns(scene(), level);
  // Sets a copy of the figure at the slot's position, unrotated, and tells it nothing about the
  // slot. The figure has to find its slot by itself during the frames that follow.
  const auto place = [&](FigureKind kind, int healt, const Slot* slot) {
    return engine::World::Instantiate(FigureTemplate(kind, healt, built.enemyMaterial),
                                      slot->transform()->position(), glm::quat(1, 0, 0, 0))
        ->GetComponent<Character>();
  };
  const BuiltColumn& heroColumn = built.columns[0];
  const BuiltColumn& enemyColumn = built.columns[1];
  Character* hero = place(FigureKind::Player, 100, heroColumn.floors[1].friendlySlots[0].Get());
  Character* normal = place(FigureKind::Normal, 85, enemyColumn.floors[2].enemySlots[0].Get());
  Character* fat = place(FigureKind::Fat, 160, enemyColumn.floors[3].enemySlots[0].Get());
  // The figures need these frames to take their slots, and the enemy column to open. Taking the
  // hero up earlier would test a level that has not settled.
  runtime.StepFrames(4);
  EXPECT_EQ(hero->currentSlot, heroColumn.floors[1].friendlySlots[0]);
  EXPECT_EQ(hero->myTower, heroColumn.towerManager);
  EXPECT_EQ(normal->currentSlot, enemyColumn.floors[2].enemySlots[0]);
  EXPECT_EQ(fat->currentSlot, enemyColumn.floors[3].enemySlots[0]);
  EXPECT_EQ(enemyColumn.floors[2].friendlySlots[0]->slotType, SlotType::Friendly)
      << "the enemy column is open";

  std::vector<Character*> fighters;
  // Subscribed after the figures have settled, so the list holds only what the landing adds. The
  // handler writes to a local vector, so the event must not be raised once this test's body has
  // ended.
  EventManager::FightManagerAddCharacter.Add(this, [&](Character* c) { fighters.push_back(c); });
  // A move takes three steps in this order: take the hero up, shift it, and place it. Placing goes
  // by where the hero is at that moment, so the shift has to come first.
  EventManager::CharacterTake.Invoke(hero);
  // Set down a little beside and above the slot, since the hero must settle on a nearby slot
  // without hitting its exact position.
  hero->transform()->SetPosition(enemyColumn.floors[2].friendlySlots[0]->transform()->position() +
                                 glm::vec3(0.2f, 0.3f, 0));
  EventManager::CharacterPlace.Invoke(hero);
  EXPECT_EQ(hero->currentSlot, enemyColumn.floors[2].friendlySlots[0]);
  // The order counts as well: the enemy joins the fight before the hero does.
  EXPECT_EQ(fighters, (std::vector<Character*>{normal, hero}));
  EXPECT_EQ(hero->killTower, enemyColumn.floors[2].tower);
}

}  // namespace
}  // namespace content
