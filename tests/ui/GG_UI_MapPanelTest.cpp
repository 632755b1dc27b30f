/*
 * Checks how the map panel turns a count of played levels into a pair of pictures and a row of
 * marks. The fixture builds a map and its marks by hand, and the tests drive it either directly
 * through SetActive or through the SetVariable and PlayGame events. The count splits into a
 * stretch, which picks the pictures, and a position inside the stretch, which picks the mark shown
 * as current. Opening the panel and setting its contents are separate effects, so a hidden map is
 * checked for its looks too.
 */
#include "ui/GG_UI_MapPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "ui/GG_UI_MapIndicator.h"

namespace {

// A map of `marks` marks with nine plain looks each and `pairs` picture pairs "c0"/"n0", "c1"/"n1", ...
class MapPanelTest : public ::testing::Test {
 protected:
  GG_UI_MapPanel* MakeMap(int marks, int pairs) {
    engine::GameObject* root = engine::World::NewGameObject("Map");
    auto* map = root->AddComponent<GG_UI_MapPanel>();
    map->panel = engine::World::NewGameObject("Panel", root->transform());
    map->panel->SetActive(false);
    map->img_currentMap = engine::World::NewGameObject("Current")->AddComponent<engine::Image>();
    map->img_nextMap = engine::World::NewGameObject("Next")->AddComponent<engine::Image>();
    // The scene's own pictures are set here while the tests read overrideSprite, so a picture
    // chosen by the map can't be mistaken for the one it started with.
    map->img_currentMap->sprite = "scene current";
    map->img_nextMap->sprite = "scene next";
    for (int k = 0; k < pairs; ++k)
      map->mapImages.push_back(
          {std::string("c").append(std::to_string(k)), std::string("n").append(std::to_string(k))});
    for (int i = 0; i < marks; ++i) map->mapIndicators.emplace_back(MakeMark());
    return map;
  }

  static GG_UI_MapIndicator* MakeMark() {
    engine::GameObject* object = engine::World::NewGameObject("Mark");
    auto* mark = object->AddComponent<GG_UI_MapIndicator>();
    // The nine references are filled through their addresses, each with its own child object. One
    // of the tests counts the active children of a mark, so nothing else may be parented to it
    // here.
    for (engine::Ref<engine::GameObject>* look :
         {&mark->empty, &mark->current, &mark->complate, &mark->bossEmpty, &mark->bossCurrent,
          &mark->bossComplate, &mark->chestEmpty, &mark->chestCurrent, &mark->chestComplate}) {
      *look = engine::World::NewGameObject("Look", object->transform());
    }
    return mark;
  }

  static std::vector<std::string> Looks(const GG_UI_MapPanel& map) {
    std::vector<std::string> looks;
    for (const auto& mark : map.mapIndicators) looks.emplace_back(mark->ShownLook());
    return looks;
  }

  // The runtime must stay declared before the scene, because members are initialised in order of
  // declaration and the scene is created from it.
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Map");
};

// With N marks and M pairs, the stretch is levelLoop / N rounded down, the picture is the stretch
// modulo M, and the current mark is levelLoop modulo N. For 35 with ten marks and three pairs,
// stretch 3 wraps to picture 0 and mark 5 is current. The last mark is the boss. The chest stands
// at index 4 of ten and index 0 of two, while rows of five or one have none.
TEST_F(MapPanelTest, StretchPicturesAndMarksFollowTheLevelsPlayed) {
  const std::string E = "empty", C = "current", D = "complate";
  const struct {
    int marks, pairs, levelLoop;
    std::string current, next;
    std::vector<std::string> looks;
  } cases[] = {
      {10, 3, 0, "c0", "n0", {C, E, E, E, "chestEmpty", E, E, E, E, "bossEmpty"}},
      {10, 3, 14, "c1", "n1", {D, D, D, D, "chestCurrent", E, E, E, E, "bossEmpty"}},
      {10, 3, 35, "c0", "n0", {D, D, D, D, "chestComplate", C, E, E, E, "bossEmpty"}},
      {10, 3, 9, "c0", "n0", {D, D, D, D, "chestComplate", D, D, D, D, "bossCurrent"}},
      {10, 3, 10, "c1", "n1", {C, E, E, E, "chestEmpty", E, E, E, E, "bossEmpty"}},
      {5, 3, 0, "c0", "n0", {C, E, E, E, "bossEmpty"}},
      {5, 3, 13, "c2", "n2", {D, D, D, C, "bossEmpty"}},
      {2, 1, 1, "c0", "n0", {"chestComplate", "bossCurrent"}},
      {1, 2, 3, "c1", "n1", {"bossCurrent"}},
      // Without picture pairs the images keep the scene's pictures.
      {5, 0, 7, "", "", {D, D, C, E, "bossEmpty"}},
      // A damaged negative count stays inside the lists: -1 is the last level of the stretch before 0.
      {10, 3, -1, "c2", "n2", {D, D, D, D, "chestComplate", D, D, D, D, "bossCurrent"}},
  };
  // The count -1 needs rounding down and a non-negative remainder: stretch -1 becomes picture 2
  // and position 9. Plain C++ division would give stretch 0 and remainder -1, an index before the
  // list.
  for (const auto& c : cases) {
    SCOPED_TRACE("N=" + std::to_string(c.marks) + " M=" + std::to_string(c.pairs) +
                 " levelLoop=" + std::to_string(c.levelLoop));
    GG_UI_MapPanel* map = MakeMap(c.marks, c.pairs);
    map->SetActive(true, c.levelLoop);
    EXPECT_TRUE(map->panel->activeSelf());
    EXPECT_EQ(map->img_currentMap->overrideSprite, c.current);
    EXPECT_EQ(map->img_nextMap->overrideSprite, c.next);
    EXPECT_EQ(Looks(*map), c.looks);
    map->SetActive(false, c.levelLoop);
    EXPECT_FALSE(map->panel->activeSelf());
    EXPECT_EQ(Looks(*map), c.looks) << "a hidden map still has its marks set";
  }
}

TEST_F(MapPanelTest, OpensWhenTheLevelIsAnnouncedUnlessPlayWasPressedFirst) {
  GameData record;
  // Level 14 lies in stretch 1 at position 4, which is why the second pair and the current chest
  // are expected below.
  record.levelLoop = 14;
  GameManager manager;
  manager.gameData = &record;
  GG_UI_MapPanel* announced = MakeMap(10, 3);
  runtime.StepFrame();
  EventManager::SetVariable.Invoke(&manager);
  EXPECT_TRUE(announced->panel->activeSelf());
  EventManager::PlayGame.Invoke();
  EXPECT_FALSE(announced->panel->activeSelf());

  // A quick player presses PLAY in the level's first frames, before the flow announces the level.
  GG_UI_MapPanel* early = MakeMap(10, 3);
  runtime.StepFrame();
  EventManager::PlayGame.Invoke();
  // The announcement arrives after the play event here, so the map has to remember that play has
  // begun while still taking over the pictures and marks.
  EventManager::SetVariable.Invoke(&manager);
  EXPECT_FALSE(early->panel->activeSelf()) << "the map does not open over a level already being played";
  EXPECT_EQ(early->img_currentMap->overrideSprite, "c1");
  EXPECT_EQ(Looks(*early)[4], "chestCurrent") << "the hidden map still shows the level's stretch";
}

TEST_F(MapPanelTest, AMarkShowsAtMostOneLookAndNoneForNull) {
  GG_UI_MapIndicator* mark = MakeMark();
  mark->SetActive(MapIndicatorStatu::Current, MapIndicatorType::Boss);
  EXPECT_EQ(mark->ShownLook(), "bossCurrent");
  int shown = 0;
  for (const engine::Transform* look : mark->transform()->children())
    shown += look->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1);
  for (const auto& [statu, type] : {std::pair{MapIndicatorStatu::Null, MapIndicatorType::Boss},
                                    std::pair{MapIndicatorStatu::Empty, MapIndicatorType::Null},
                                    std::pair{static_cast<MapIndicatorStatu>(7), MapIndicatorType::Chest}}) {
    // A visible look is set first in each pass. Otherwise the empty result could merely be what
    // the previous pass left behind.
    mark->SetActive(MapIndicatorStatu::Complate, MapIndicatorType::Chest);
    mark->SetActive(statu, type);
    EXPECT_EQ(mark->ShownLook(), "");
  }
  mark->SetActive(MapIndicatorStatu::Empty, MapIndicatorType::Empty);
  mark->AllObjectClose();
  EXPECT_EQ(mark->ShownLook(), "");
}

}  // namespace
