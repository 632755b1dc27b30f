/*
 * Lays out the level map as a tree of interface elements and returns the component that drives it.
 * BuildMapPanel hangs a card under a full-size root, adds the two pictures, then a road with one
 * mark for each level of the stretch. A mark carries nine prebuilt looks, one for each pairing of
 * status and level type; they start inactive, so a mark shows nothing until one is activated. The
 * map component is added before its fields are filled and no build scope is opened here, so the
 * scene must still be under construction.
 */
#include "content/MapPanelBuilder.h"

#include <string>

#include "content/UiElements.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "ui/GG_UI_MapIndicator.h"
#include "ui/GG_UI_MapPanel.h"

namespace content {
namespace {

using namespace ui_elements;

constexpr glm::vec2 kCardSize{440.0f, 330.0f};
// Ten marks make a row 41 * 9 + 34 = 403 wide, which fits the road's 420. An eleventh level would
// need 444, more than the card's own 440.
constexpr float kMarkSpacing = 41.0f;
constexpr float kMarkSize = 34.0f;

const glm::vec4 kUnreached{0.86f, 0.88f, 0.92f, 1.0f};
const glm::vec4 kUnreachedRim{0.42f, 0.47f, 0.56f, 1.0f};
const glm::vec4 kCurrentRing{1.0f, 0.8f, 0.18f, 1.0f};
const glm::vec4 kFinished{0.24f, 0.7f, 0.34f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A picture centred in `parent`, `size` units square.
engine::GameObject* Centred(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            float size, const std::string& sprite, glm::vec4 color) {
  engine::GameObject* object = Element(scene, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
  AddImage(object, sprite, color);
  return object;
}

// One look of a mark: a disc by status (grey rim, gold ring with a pointer above, green), the type's icon
// on it, and a check on a finished chest or boss level.
engine::GameObject* MakeLook(engine::Scene& scene, engine::GameObject* mark, const std::string& name,
                             MapIndicatorStatu statu, MapIndicatorType type) {
  engine::GameObject* look = FullElement(scene, name, mark);
  // A plain level has no icon, and the zero serves as the test for that below; otherwise the icon
  // is 34 * 0.72 = 24.48 wide.
  const float icon = type == MapIndicatorType::Empty ? 0.0f : kMarkSize * 0.72f;
  switch (statu) {
    case MapIndicatorStatu::Current:
      Centred(scene, "Ring", look, kMarkSize * 1.45f, "circle", kCurrentRing);
      Centred(scene, "Disc", look, kMarkSize * 1.1f, "circle", kWhite);
      AddImage(Element(scene, "Pointer", look, {0.5f, 1.0f}, {0.0f, 22.0f}, {22.0f, 16.0f}), "arrow",
               kCurrentRing);
      break;
    case MapIndicatorStatu::Complate:
      Centred(scene, "Disc", look, kMarkSize, "circle", kFinished);
      // A plain finished mark has its centre free for a large check. Boss and chest marks get a
      // small one in the lower right corner further down, which leaves their icon visible.
      if (icon == 0.0f) Centred(scene, "Check", look, kMarkSize * 0.7f, "check", kWhite);
      break;
    default:
      Centred(scene, "Rim", look, kMarkSize, "circle", kUnreachedRim);
      Centred(scene, "Disc", look, kMarkSize * 0.78f, "circle", kUnreached);
      break;
  }
  if (type == MapIndicatorType::Boss) Centred(scene, "Boss", look, icon * 1.15f, "boss", kWhite);
  if (type == MapIndicatorType::Chest) Centred(scene, "Chest", look, icon, "chest", kWhite);
  if (icon > 0.0f && statu == MapIndicatorStatu::Complate) {
    AddImage(Element(scene, "Check", look, {1.0f, 0.0f}, {-2.0f, 4.0f}, {16.0f, 16.0f}), "check", kWhite);
  }
  look->SetActive(false);
  return look;
}

GG_UI_MapIndicator* MakeMark(engine::Scene& scene, engine::GameObject* road, int index, float x) {
  engine::GameObject* object =
      Element(scene, "Mark " + std::to_string(index), road, {0.5f, 0.5f}, {x, 0.0f}, {kMarkSize, kMarkSize});
  auto* mark = object->AddComponent<GG_UI_MapIndicator>();
  using S = MapIndicatorStatu;
  using T = MapIndicatorType;
  // The two Empty values differ in meaning: S::Empty is a level not reached yet, T::Empty a level
  // without an icon. The field names put the type first and the status second.
  mark->empty = MakeLook(scene, object, "empty", S::Empty, T::Empty);
  mark->current = MakeLook(scene, object, "current", S::Current, T::Empty);
  mark->complate = MakeLook(scene, object, "complate", S::Complate, T::Empty);
  mark->bossEmpty = MakeLook(scene, object, "bossEmpty", S::Empty, T::Boss);
  mark->bossCurrent = MakeLook(scene, object, "bossCurrent", S::Current, T::Boss);
  mark->bossComplate = MakeLook(scene, object, "bossComplate", S::Complate, T::Boss);
  mark->chestEmpty = MakeLook(scene, object, "chestEmpty", S::Empty, T::Chest);
  mark->chestCurrent = MakeLook(scene, object, "chestCurrent", S::Current, T::Chest);
  mark->chestComplate = MakeLook(scene, object, "chestComplate", S::Complate, T::Chest);
  return mark;
}

// The pictures of the current stretch: the big picture, and the next stretch as a framed inset.
void BuildPictures(engine::Scene& scene, engine::GameObject* card, GG_UI_MapPanel& map) {
  engine::GameObject* current = Element(scene, "CurrentMap", card, {0.5f, 1.0f}, {0.0f, -132.0f}, {408, 196});
  map.img_currentMap = AddImage(current, "map_meadow", kWhite);
  engine::GameObject* frame =
      Element(scene, "NextFrame", current, {1.0f, 1.0f}, {-62.0f, -44.0f}, {116.0f, 76.0f});
  AddImage(frame, "frame", kWhite);
  // Eight units smaller than the frame in both directions, which leaves a border of 4 all round.
  engine::GameObject* next = Element(scene, "NextMap", frame, {0.5f, 0.5f}, {0.0f, 0.0f}, {108.0f, 68.0f});
  map.img_nextMap = AddImage(next, "map_desert", kWhite);
  AddText(Element(scene, "NextLabel", frame, {0.5f, 0.0f}, {0.0f, -14.0f}, {116.0f, 24.0f}), "NEXT", 20);
}

}  // namespace

GG_UI_MapPanel* BuildMapPanel(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* root = FullElement(scene, "GG_UI_MapPanel", canvas);
  auto* map = root->AddComponent<GG_UI_MapPanel>();
  // The offset is a margin of 20 plus half the card, (240, -185), because it places the card's
  // centre and not its corner.
  engine::GameObject* card = Element(scene, "MapCard", root, {0.0f, 1.0f},
                                     {20.0f + kCardSize.x / 2.0f, -20.0f - kCardSize.y / 2.0f}, kCardSize);
  AddImage(card, "panel", {0.09f, 0.11f, 0.2f, 0.88f});
  map->panel = card;
  AddText(Element(scene, "Title", card, {0.5f, 1.0f}, {0.0f, -20.0f}, {400.0f, 32.0f}), "LEVEL MAP", 26);
  BuildPictures(scene, card, *map);
  // The pairs form a ring: the second picture of one is the first of the next. The first pair
  // matches the sprites that BuildPictures starts with.
  map->mapImages = {{"map_meadow", "map_desert"}, {"map_desert", "map_snow"}, {"map_snow", "map_meadow"}};

  engine::GameObject* road = Element(scene, "Road", card, {0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 60.0f});
  const float span = kMarkSpacing * (kMapStretchLevels - 1);
  AddImage(Element(scene, "Path", road, {0.5f, 0.5f}, {0.0f, 0.0f}, {span, 8.0f}), "bar",
           {0.78f, 0.66f, 0.45f, 1.0f});
  // Marks are added from left to right, so an index in mapIndicators is a place in the stretch.
  // With a span of 369, mark 0 sits at -184.5, mark 1 at -143.5 and mark 9 at 184.5, the two ends
  // of the path bar.
  for (int i = 0; i < kMapStretchLevels; ++i)
    map->mapIndicators.emplace_back(MakeMark(scene, road, i, -span / 2.0f + kMarkSpacing * i));
  return map;
}

}  // namespace content
