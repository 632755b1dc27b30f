// The combat side of real level scenes: what the builder places, and whole levels played by pointer input
// alone (press on the hero, drag, release over a slot).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/Chest.h"
#include "combat/FightManager.h"
#include "combat/LockKey.h"
#include "content/CombatBuilder.h"
#include "content/FigureTemplates.h"
#include "content/LevelFileReader.h"
#include "content/PickupTemplates.h"
#include "content/TowerBuilder.h"
#include "core/EventManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "level/LevelManager.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"
#include "support/TestSupport.h"

namespace content {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels";

class CombatBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    EventManager::GameOver.Add(this, [this](bool win) { (win ? wins : losses) += 1; });
  }
  void TearDown() override { testsupport::ResetProcessState(); }

  /// Builds the columns and the combat side of level `name` into a fresh scene.
  void Build(const std::string& name) {
    level = LoadLevelFile(kLevels / (name + ".csv"), StandardCatalogueCounts());
    engine::Scene& scene = runtime.Scenes().CreateEmptyScene(name);
    TowerBuildOptions options;
    options.upgradePrefab = UpgradePickupTemplate();
    options.lockPrefab = LockTemplate();
    towers = BuildColumns(scene, level, options);
    placed = BuildCombat(scene, level, towers);
    hero = placed.hero.Get();
  }
  /// What the game flow does at the level start: the level manager finds the hero's column and the locks,
  /// the finish column starts watching, the play button is pressed.
  void StartPlay() {
    runtime.StepFrames(4);
    towers.levelManager->FindFirstTowerManager();
    towers.levelManager->FindAllLock();
    EventManager::StartGame.Invoke();
    EventManager::PlayGame.Invoke();
    runtime.StepFrame();
  }

  // The input path: press over the hero's body, move the held pointer over the slot, release it there.
  void PointerFrame(bool down, bool held, bool up, glm::vec2 position) {
    engine::InputState& input = runtime.Input();
    input.pointerHeld = held;
    if (down)
      input.PointerPress(position);
    else
      input.PointerMove(position);
    if (up) input.PointerRelease(position);
    runtime.StepFrame();
  }
  void DropOn(const Slot* slot) {
    const glm::vec3 body = engine::Camera::main()->WorldToScreenPoint(hero->position() + glm::vec3(0, 1, 0));
    PointerFrame(true, true, false, {body.x, body.y});
    const glm::vec3 at = slot->transform()->position();
    PointerFrame(false, true, false, DragPointer({at.x, at.y}));
    PointerFrame(false, false, true, DragPointer({at.x, at.y}));
  }
  void Settle() {
    for (int frame = 0; frame < 600 && hero && hero->slotType != SlotType::Friendly && losses == 0; ++frame)
      runtime.StepFrame();
    runtime.StepSeconds(1.3);  // floors coming and going, keys flying, the camera moving
  }
  bool Over() const { return wins + losses > 0 || !hero; }

  /// The free slots of the hero's side on `column`, bottom floor first, that `pick` accepts.
  static std::vector<Slot*> FreeSlots(const TowerManager* column,
                                      const std::function<bool(const Slot&)>& pick) {
    std::vector<Slot*> found;
    if (column == nullptr) return found;
    for (const TowerData& record : column->towerDatas) {
      if (!record.tower) continue;
      for (const auto& slot : record.tower->slots) {
        if (slot && slot->slotType == SlotType::Friendly && !slot->character && pick(*slot))
          found.push_back(slot.Get());
      }
    }
    return found;
  }
  static bool HoldsKey(const Slot& slot) {
    for (LockKey* key : engine::World::FindObjectsOfType<LockKey>())
      if (key->GetSlot() == &slot) return true;
    return false;
  }
  /// Takes every key and pick-up the hero can reach on its own column and on the column in play.
  void Collect() {
    for (bool took = true; took && !Over();) {
      took = false;
      for (const TowerManager* column : {hero->myTower.Get(), hero->currentEnemyTower.Get()}) {
        const auto goods =
            FreeSlots(column, [](const Slot& s) { return HoldsKey(s) || bool(s.characterUpgrade); });
        if (goods.empty()) continue;
        DropOn(goods.front());
        Settle();
        took = true;
        break;
      }
    }
  }
  /// Plays the level the way its table is meant: pick-ups and keys first, then the lowest floor in play
  /// that faces enemies, stepping back onto the hero's own column after each fight so that the cleared
  /// floor leaves its column.
  void PlayToTheEnd() {
    while (!Over()) {
      Collect();
      const auto fights =
          FreeSlots(hero->currentEnemyTower.Get(), [](const Slot& s) { return s.FacesEnemies(); });
      if (fights.empty() || Over()) return;
      ++fightsStarted;
      DropOn(fights.front());
      Settle();
      if (Over() || hero->currentSlot->tower->towerManager == hero->myTower) continue;
      const auto home = FreeSlots(hero->myTower.Get(), [](const Slot&) { return true; });
      if (home.empty()) return;
      DropOn(home.front());
      Settle();
    }
  }

  engine::Runtime runtime;
  LevelFile level;
  BuiltTowers towers;
  CombatScene placed;
  Character* hero = nullptr;
  int wins = 0;
  int losses = 0;
  int fightsStarted = 0;
};

TEST_F(CombatBuilderTest, PlacesFiguresPickUpsChestsCameraAndSurface) {
  Build("level_004");
  ASSERT_TRUE(placed.hero);
  EXPECT_EQ(hero->slotType, SlotType::Friendly);
  EXPECT_EQ(hero->position(), towers.columns[0].floors[1].friendlySlots[0]->transform()->position());
  ASSERT_EQ(placed.enemies.size(), 6u);
  EXPECT_TRUE(placed.enemies.back()->boss);
  ASSERT_EQ(placed.pickups.size(), 1u);
  EXPECT_EQ(placed.pickups[0]->upgradeType, ::UpgradeType::Add);
  EXPECT_EQ(placed.pickups[0]->value, 30.0f);
  ASSERT_EQ(placed.chests.size(), 1u);
  EXPECT_EQ(placed.chests[0]->coin, 50);
  EXPECT_EQ(placed.chests[0]->character.Get(), placed.enemies[3].Get());  // the Fat of 650
  EXPECT_EQ(placed.chests[0]->transform()->parent(), placed.enemies[3]->transform());
  for (const BuiltColumn& column : towers.columns) {
    EXPECT_TRUE(column.towerManager->upgradePrefab);
    EXPECT_TRUE(column.towerManager->lockPrefab);
  }

  const CameraManager* camera = placed.cameraManager.Get();
  EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());
  EXPECT_EQ(camera->gameObject()->tag, "MainCamera");
  EXPECT_NE(camera->GetComponent<engine::Skybox>(), nullptr);
  EXPECT_TRUE(camera->playOnStart);
  EXPECT_EQ(camera->pointParent->childCount(), 3);
  EXPECT_TRUE(camera->shopPoint);
  // Viewpoint k frames the column the hero holds after k takeovers and the next one.
  EXPECT_FLOAT_EQ(camera->pointParent->GetChild(0)->position().x, kColumnSpacing / 2);
  EXPECT_FLOAT_EQ(camera->pointParent->GetChild(2)->position().x, 2 * kColumnSpacing);
  EXPECT_EQ(placed.movementSurface->layer, kMovementLayer);
  EXPECT_EQ(hero->movementLayers, engine::LayerMask::Bit(kMovementLayer));
  EXPECT_TRUE(placed.fightManager);

  runtime.StepFrames(4);
  EXPECT_EQ(hero->currentSlot.Get(), towers.columns[0].floors[1].friendlySlots[0].Get());
  EXPECT_EQ(placed.pickups[0]->transform()->parent(),
            towers.columns[1].floors[1].friendlySlots[0]->transform());
  EXPECT_EQ(camera->transform()->position(), camera->pointParent->GetChild(0)->position());
}

TEST_F(CombatBuilderTest, ColumnsOfAnotherLevelAreRefused) {
  Build("level_001");
  const LevelFile other = LoadLevelFile(kLevels / "level_002.csv", StandardCatalogueCounts());
  EXPECT_THROW(BuildCombat(*engine::World::ActiveScene(), other, towers), LevelFileError);
}

TEST_F(CombatBuilderTest, LevelsAreWonByInputAloneThroughTakeovers) {
  const struct {
    const char* name;
    int fights;
    int healt;
  } cases[] = {{"level_001", 3, 635}, {"level_002", 5, 4420}, {"level_003", 6, 9670}, {"level_004", 5, 4820}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wins = losses = fightsStarted = 0;
    Build(c.name);
    StartPlay();
    PlayToTheEnd();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(fightsStarted, c.fights);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->healt, c.healt);
    EXPECT_FALSE(hero->currentEnemyTower);
    EXPECT_EQ(hero->animator->lastTrigger(), "Dance");
  }
}

TEST_F(CombatBuilderTest, TheWrongFloorFirstLosesTheLevel) {
  Build("level_001");
  StartPlay();
  const BuiltFloor& fat = towers.columns[1].floors[3];
  ASSERT_EQ(fat.enemySlots[0]->character->healt, 160);
  DropOn(fat.friendlySlots[0].Get());
  Settle();
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_TRUE(hero->fall);
  EXPECT_EQ(hero->healt, 0);
}

}  // namespace
}  // namespace content
