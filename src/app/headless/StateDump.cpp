/*
 * Builds a JSON snapshot of the running level by reading live objects found through the world, the
 * game data and the other dump modules. DumpState assembles the whole, with DumpColumn going down
 * from column to floor to slot, while SlotPlace goes up from a slot to its floor and column. Both
 * number columns by the order in which the world lists them, so a figure's place can be looked up
 * in the dumped columns. Missing objects become null or -1, which keeps the snapshot usable in
 * scenes without a level.
 */
#include "app/headless/StateDump.h"

#include "app/headless/MetaStateDump.h"

#include <cmath>
#include <vector>

#include "app/headless/InterfaceDump.h"
#include "app/headless/PlayerViewDump.h"
#include "app/headless/RemoteConfigDump.h"
#include "app/headless/ServiceDump.h"
#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "content/GameAssets.h"
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"

namespace app::headless {

namespace state_dump {
namespace {

using engine::Json;

// Positions to the thousandth of a unit, with -0 written as 0: enough to read, and stable as text.
double Rounded(float value) {
  // 1.23456 becomes 1.235. -0.0004 rounds to -0, which compares equal to 0 and so leaves as plain
  // 0 on the next line.
  const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  return rounded == 0.0 ? 0.0 : rounded;
}

// Finds the floor by identity in its column's records, so the result follows the column's present
// order and not the index stored on the floor.
int FloorIndex(const Tower& floor) {
  if (const TowerManager* column = floor.towerManager.Get()) {
    for (std::size_t i = 0; i < column->towerDatas.size(); ++i) {
      if (column->towerDatas[i].tower == &floor) return static_cast<int>(i);
    }
  }
  // A floor on its way out has lost its record; its last index still says where it stood.
  return floor.index;
}

// Compares addresses, so two slots with equal contents are still told apart; -1 means the floor
// does not list this slot.
int SlotIndex(const Tower& floor, const Slot& slot) {
  for (std::size_t i = 0; i < floor.slots.size(); ++i) {
    if (floor.slots[i] == &slot) return static_cast<int>(i);
  }
  return -1;
}

// False for an empty reference as well as for an object that is inactive itself or through a
// parent.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

// Each panel reference is tested before its inner object is read, so a missing panel gives false,
// while a missing UIManager makes the whole value null.
Json Panels() {
  const UIManager* ui = engine::World::FindObjectOfType<UIManager>();
  if (ui == nullptr) return nullptr;
  Json panels = Json::object();
  panels["levelText"] = ui->levelText ? Json(ui->levelText->text) : Json(nullptr);
  panels["win"] = ui->winPanel && Shown(ui->winPanel->winPanel);
  panels["lose"] = ui->losePanel && Shown(ui->losePanel->losePanel);
  panels["retry"] = ui->losePanel && Shown(ui->losePanel->retryButton);
  return panels;
}

Json VisibleButtons() {
  Json buttons = Json::array();
  for (const engine::Button* button : engine::UI::VisibleButtons()) buttons.push_back(button->onClickName);
  return buttons;
}

// An empty reference yields null instead of being dropped, so later slots keep their positions in
// the dumped array.
Json DumpSlot(const engine::Ref<Slot>& ref) {
  const Slot* slot = ref.Get();
  if (slot == nullptr) return nullptr;
  Json out = Json::object();
  out["slotType"] = SlotTypeName(slot->slotType);
  out["figure"] = slot->character ? Json(slot->character->name()) : Json(nullptr);
  out["upgrade"] = static_cast<bool>(slot->characterUpgrade);
  return out;
}

// Walks the records and not the tower objects: a record whose tower is gone keeps its entry, and
// the floor's place in the array stays the number FloorIndex gives.
Json DumpColumn(const TowerManager& column) {
  Json floors = Json::array();
  for (const TowerData& record : column.towerDatas) {
    Json floor = Json::object();
    floor["groupID"] = record.groupID;
    floor["prefabID"] = record.prefabID;
    if (const Tower* tower = record.tower.Get()) {
      Json slots = Json::array();
      for (const engine::Ref<Slot>& slot : tower->slots) slots.push_back(DumpSlot(slot));
      floor["slots"] = std::move(slots);
    } else {
      // Null marks a record without a tower, as distinct from the empty array of a tower that has
      // no slots.
      floor["slots"] = nullptr;
    }
    floors.push_back(std::move(floor));
  }
  Json out = Json::object();
  out["name"] = column.name();
  out["finishTower"] = column.finishTower;
  out["floors"] = std::move(floors);
  return out;
}

// Extends FigureRef, which gives an object here because the figure exists, with the members only
// the state dump needs.
Json DumpFigure(const Character& figure) {
  Json out = FigureRef(&figure);
  out["label"] = figure.healtText ? Json(figure.healtText->text) : Json(nullptr);
  out["position"] = Position(figure.position());
  return out;
}

Json Record() {
  const GameData& record = content::GameAssets::gameData();
  Json out = Json::object();
  out["coin"] = record.coin;
  out["level"] = record.level;
  out["levelLoop"] = record.levelLoop;
  return out;
}

}  // namespace

engine::Json Position(const glm::vec3& p) {
  return Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)});
}

std::string_view SlotTypeName(SlotType type) {
  switch (type) {
    case SlotType::Null:
      return "Null";
    case SlotType::Block:
      return "Block";
    case SlotType::Friendly:
      return "Friendly";
    case SlotType::Enemy:
      return "Enemy";
  }
  // Reached only by a value outside the enumerators; with no default label above, the compiler can
  // still warn when a new enumerator is left out.
  return "Null";
}

// Searches the world anew on each call, so an index holds only until columns are created, removed
// or deactivated; don't keep it across frames.
int ColumnIndex(const TowerManager* column) {
  const std::vector<TowerManager*> columns = engine::World::FindObjectsOfType<TowerManager>();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == column) return static_cast<int>(i);
  }
  return -1;
}

// The third slot on the second floor of the first column reads {"column": 0, "floor": 1, "slot":
// 2}. A slot without a floor gives -1 for all three.
engine::Json SlotPlace(const Slot* slot) {
  if (slot == nullptr) return nullptr;
  const Tower* floor = slot->tower.Get();
  Json out = Json::object();
  out["column"] = floor ? ColumnIndex(floor->towerManager.Get()) : -1;
  out["floor"] = floor ? FloorIndex(*floor) : -1;
  out["slot"] = floor ? SlotIndex(*floor, *slot) : -1;
  return out;
}

engine::Json FigureRef(const Character* figure) {
  if (figure == nullptr) return nullptr;
  Json out = Json::object();
  out["figure"] = figure->name();
  out["healt"] = figure->healt;
  out["slotType"] = SlotTypeName(figure->slotType);
  // Without a slot the member is left out altogether, not written as null.
  if (const Slot* slot = figure->currentSlot.Get()) out["slot"] = SlotPlace(slot);
  return out;
}

engine::Json DumpState() {
  Json state = Json::object();
  const engine::Scene* scene = engine::World::ActiveScene();
  state["scene"] = scene ? Json(scene->name()) : Json(nullptr);
  state["record"] = Record();
  const CameraManager* camera = engine::World::FindObjectOfType<CameraManager>();
  state["camera"] = camera ? Json(camera->currentIndex()) : Json(nullptr);
  state["panels"] = Panels();
  state["buttons"] = VisibleButtons();
  Json columns = Json::array();
  // Uses the same search as ColumnIndex; sorting or filtering here would break the match between
  // "column" numbers and this array.
  for (const TowerManager* column : engine::World::FindObjectsOfType<TowerManager>())
    columns.push_back(DumpColumn(*column));
  state["columns"] = std::move(columns);
  Json figures = Json::array();
  for (const Character* figure : engine::World::FindObjectsOfType<Character>())
    figures.push_back(DumpFigure(*figure));
  state["figures"] = std::move(figures);
  state["interface"] = interface_dump::DumpInterface();
  // Takes the state itself and not a value to store, so its place in this sequence matters to
  // whatever it reads or adds.
  AddPlayerView(state);
  state["services"] = service_dump::DumpServices();
  state["meta"] = DumpMeta();
  // The member is absent, not null, when there is no remote configuration to show.
  if (Json remote = DumpRemoteConfig(); !remote.is_null()) state["remoteConfig"] = std::move(remote);
  return state;
}

}  // namespace state_dump

}  // namespace app::headless
