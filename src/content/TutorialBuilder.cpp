/*
 * Builds the two halves of the tutorial: the hidden gesture hints on the canvas and the system
 * that holds the slots the lesson walks through. The path comes from the level file as column,
 * floor and slot numbers. CheckTutorialPath tests those numbers against the floor templates alone,
 * so it needs no scene; BuildTutorialSystem runs it first and then resolves the same numbers to
 * slots of the built towers. The columns must therefore be built before the tutorial system.
 */
#include "content/TutorialBuilder.h"

#include <fmt/format.h>

#include <utility>

#include "content/FloorCatalogue.h"
#include "content/UiElements.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "ui/GG_UI_Tutorial.h"
#include "ui/TutorialSystem.h"

namespace content {
namespace {

using namespace ui_elements;

// A hidden hint at the bottom of the screen: a hand and what to do.
engine::GameObject* MakeHint(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                             const std::string& text) {
  // The hint is one box 150 units high: the hand sits 45 below its top edge, which is 105 above
  // the bottom, and the text 28 above the bottom, so the two don't share a line.
  engine::GameObject* hint = Element(scene, name, parent, {0.5f, 0.0f}, {0.0f, 110.0f}, {520.0f, 150.0f});
  AddImage(Element(scene, "Hand", hint, {0.5f, 1.0f}, {0.0f, -45.0f}, {80.0f, 80.0f}), "hand",
           {1.0f, 1.0f, 1.0f, 1.0f});
  AddText(Element(scene, "Text", hint, {0.5f, 0.0f}, {0.0f, 28.0f}, {520.0f, 50.0f}), text, 40);
  // Hiding the parent hides the hand and the text with it, so showing a hint later takes one
  // switch.
  hint->SetActive(false);
  return hint;
}

}  // namespace

GG_UI_Tutorial* BuildTutorialOverlay(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* root = FullElement(scene, "GG_UI_Tutorial", canvas);
  auto* tutorial = root->AddComponent<GG_UI_Tutorial>();
  tutorial->tutorial_Swipe = MakeHint(scene, root, "Tutorial Swipe", "SWIPE");
  tutorial->tutorial_Horizontal = MakeHint(scene, root, "Tutorial Horizontal", "SWIPE LEFT OR RIGHT");
  tutorial->tutorial_Vertical = MakeHint(scene, root, "Tutorial Vertical", "SWIPE UP OR DOWN");
  tutorial->tutorial_TapAndHold = MakeHint(scene, root, "Tutorial TapAndHold", "TAP AND HOLD");
  engine::GameObject* hand = scene.CreateGameObject("Hand", root->transform());
  hand->SetActive(false);
  tutorial->hand = hand->transform();
  return tutorial;
}

std::string CheckTutorialPath(const LevelFile& level, const std::string& sourceName) {
  for (std::size_t k = 0; k < level.tutorialPath.size(); ++k) {
    const LevelSlotRef& ref = level.tutorialPath[k];
    // Both indices are range-checked before use, the column first, because the floor count can
    // only be read from a column that exists.
    const bool placed =
        ref.column >= 0 && ref.column < static_cast<int>(level.columns.size()) && ref.floor >= 0 &&
        ref.floor < static_cast<int>(level.columns[static_cast<std::size_t>(ref.column)].floors.size());
    if (!placed) return fmt::format("{}: tutorialPath[{}]: no such floor", sourceName, k);
    const LevelFloor& floor =
        level.columns[static_cast<std::size_t>(ref.column)].floors[static_cast<std::size_t>(ref.floor)];
    // The slot number indexes the template's layout here and the built tower's slots in
    // BuildTutorialSystem, so both lists must keep the same order.
    const std::vector<SlotLayout> slots = FloorSlots(floor.groupID, floor.prefabID);
    if (ref.slot < 0 || ref.slot >= static_cast<int>(slots.size()) ||
        slots[static_cast<std::size_t>(ref.slot)].type != SlotType::Friendly) {
      return fmt::format("{}: tutorialPath[{}]: {} floor {} has no slot {} of the hero's side", sourceName, k,
                         ColumnName(ref.column), ref.floor, ref.slot);
    }
  }
  return "";
}

TutorialSystem* BuildTutorialSystem(engine::Scene& scene, const LevelFile& level, const BuiltTowers& towers) {
  if (!level.tutorial) return nullptr;
  // Checked before anything is created, so a path that fails here leaves the scene as it was.
  if (std::string fault = CheckTutorialPath(level, "level scene"); !fault.empty())
    throw LevelFileError(fault);
  engine::Scene::BuildScope scope(scene);
  auto* system = scene.CreateGameObject("TutorialSystem")->AddComponent<TutorialSystem>();
  for (const LevelSlotRef& ref : level.tutorialPath) {
    const BuiltFloor& floor = towers.columns.at(static_cast<std::size_t>(ref.column))
                                  .floors.at(static_cast<std::size_t>(ref.floor));
    const Tower* tower = floor.tower.Get();
    // The templates have passed, but the built floor may still be gone or have fewer slots. Only
    // the upper bound is tested, since CheckTutorialPath has already refused negative slots.
    if (tower == nullptr || ref.slot >= static_cast<int>(tower->slots.size()))
      throw LevelFileError(fmt::format("level scene: {} floor {} has no slot {}", ColumnName(ref.column),
                                       ref.floor, ref.slot));
    // Appended in path order, so the system's slots follow the order of the level file.
    system->slots.push_back(tower->slots[static_cast<std::size_t>(ref.slot)]);
  }
  return system;
}

}  // namespace content
