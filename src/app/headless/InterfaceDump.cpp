/*
 * Builds a JSON picture of the interface as it stands, without changing it or running a frame.
 * DumpInterface starts from the scene's UIManager and follows its references to the map and the
 * tutorial, while the lesson and the settings are searched for in the world. A part that does not
 * exist becomes null, which keeps it distinct from a part that exists but is hidden.
 */
#include "app/headless/InterfaceDump.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/GG_UI_MapIndicator.h"
#include "ui/GG_UI_MapPanel.h"
#include "ui/GG_UI_Tutorial.h"
#include "ui/SettingsPanel.h"
#include "ui/TutorialSystem.h"
#include "ui/UIManager.h"

namespace app::headless {

namespace interface_dump {
namespace {

using engine::Json;

// Screen pixels and degrees to the thousandth, with -0 written as 0.
double Rounded(float value) {
  // For example, 12.34567 becomes 12.346. A value such as -0.0002 rounds to -0, which compares
  // equal to 0 and is replaced below, so that equal states give equal text.
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  return rounded == 0.0 ? 0.0 : rounded;
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

Json Picture(const engine::Ref<engine::Image>& image) {
  return image ? Json(image->activeSprite()) : Json(nullptr);
}

Json Map(const GG_UI_MapPanel* map) {
  if (map == nullptr) return nullptr;
  // A missing indicator still adds a null, so each entry keeps the index it has in mapIndicators.
  Json marks = Json::array();
  for (const engine::Ref<GG_UI_MapIndicator>& mark : map->mapIndicators)
    marks.push_back(mark ? Json(std::string(mark->ShownLook())) : Json(nullptr));
  Json out = Json::object();
  out["shown"] = Shown(map->panel);
  out["current"] = Picture(map->img_currentMap);
  out["next"] = Picture(map->img_nextMap);
  out["marks"] = std::move(marks);
  return out;
}

Json Hand(const GG_UI_Tutorial& tutorial) {
  const engine::Transform* hand = tutorial.hand.Get();
  if (hand == nullptr) return nullptr;
  Json out = Json::object();
  out["shown"] = hand->gameObject()->activeInHierarchy();
  out["position"] = Json::array({Rounded(hand->position().x), Rounded(hand->position().y)});
  // The remainder brings the angle into -180 to 180, so 350 is written as -10 and 190 as -170.
  out["rotation"] = Rounded(std::remainder(hand->localEulerAngles().z, 360.0f));
  return out;
}

Json Tutorial(const GG_UI_Tutorial* tutorial) {
  if (tutorial == nullptr) return nullptr;
  Json hints = Json::array();
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> named[] = {
      {"Swipe", &tutorial->tutorial_Swipe},
      {"SwipeHorizontal", &tutorial->tutorial_Horizontal},
      {"SwipeVertical", &tutorial->tutorial_Vertical},
      {"TapAndHold", &tutorial->tutorial_TapAndHold}};
  for (const auto& [name, hint] : named) {
    // Hidden hints are left out, so an empty array means that none is showing; the order is that
    // of the table above.
    if (Shown(*hint)) hints.push_back(name);
  }
  Json out = Json::object();
  out["hand"] = Hand(*tutorial);
  out["hints"] = std::move(hints);
  return out;
}

Json Lesson() {
  const TutorialSystem* lesson = engine::World::FindObjectOfType<TutorialSystem>();
  if (lesson == nullptr) return nullptr;
  Json out = Json::object();
  out["started"] = lesson->startTutorial;
  out["move"] = lesson->currentSlotIndex;
  // A move leads from one slot to the next, so five slots make 4 moves; the test for an empty list
  // keeps the count from becoming -1.
  out["moves"] = lesson->slots.empty() ? 0 : static_cast<int>(lesson->slots.size()) - 1;
  out["rightSlot"] = lesson->rightSlot;
  out["gameOver"] = lesson->gameOver;
  return out;
}

Json Settings() {
  const SettingsPanel* settings = engine::World::FindObjectOfType<SettingsPanel>();
  if (settings == nullptr) return nullptr;
  Json out = Json::object();
  out["shown"] = Shown(settings->panel);
  out["openButton"] = Shown(settings->openButton);
  // The toggle's position and the haptics state on the next line are read from separate places, so
  // a dump reveals when they disagree.
  out["switch"] = settings->vibrationToggle ? Json(settings->vibrationToggle->isOn()) : Json(nullptr);
  out["haptics"] = engine::Haptics::IsEnabled();
  return out;
}

}  // namespace

engine::Json DumpInterface() {
  // The whole dump depends on the UIManager: without one the result is null, even if a lesson or
  // settings panel exists.
  const UIManager* ui = engine::World::FindObjectOfType<UIManager>();
  if (ui == nullptr) return nullptr;
  Json out = Json::object();
  out["map"] = Map(ui->mapPanel.Get());
  out["tutorial"] = Tutorial(ui->tutorial.Get());
  out["lesson"] = Lesson();
  out["settings"] = Settings();
  return out;
}

}  // namespace interface_dump

}  // namespace app::headless
