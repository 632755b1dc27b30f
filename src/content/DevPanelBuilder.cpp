/*
 * Assembles a developer panel under the UI manager's object and connects its widgets to tool
 * components. The root holds three things side by side: the opening button, the panel with the
 * widgets, and a "Tools" object with the components that refer to those widgets. Because the tools
 * and the opening button are not children of the panel, deactivating the panel does not deactivate
 * them. The buttons act through the DevTool component, which receives the list of tools and the
 * finished panel at the end.
 */
#include "content/DevPanelBuilder.h"

#include <algorithm>
#include <string>

#include "content/LevelFlowBuilder.h"
#include "content/TintedButton.h"
#include "content/UiElements.h"
#include "core/ABVarient.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/DevTool.h"
#include "ui/DevTool_ABSelect.h"
#include "ui/DevTool_Example.h"
#include "ui/DevTool_LevelSelect.h"
#include "ui/DevTool_RetryButton.h"
#include "ui/DevTool_Transform.h"
#include "ui/UIManager.h"

namespace content {

using ui_elements::AddText;
using ui_elements::Element;

namespace {

constexpr engine::Color kGrey{0.35f, 0.38f, 0.42f, 1.0f};
constexpr engine::Color kGreen{0.16f, 0.62f, 0.25f, 1.0f};
// Labels are 48 high and widgets 44, so a step of 56 leaves at least 8 units between neighbouring
// rows.
constexpr float kRowHeight = 56.0f;

// A labelled row of the panel at row `index` from the top; returns the object for its widget.
engine::GameObject* Row(engine::Scene& scene, engine::GameObject* panel, int index,
                        const std::string& label) {
  // Rows run downwards from the top edge: row 0 lies at -110, row 3 at -110 - 168 = -278, and row
  // 8, the last slider, at -558.
  const float y = -110.0f - kRowHeight * static_cast<float>(index);
  auto* text = AddText(Element(scene, label, panel, {0.5f, 1.0f}, {-250, y}, {300, 48}), label, 28);
  text->alignment = engine::TextAlign::Right;
  engine::GameObject* widget = Element(scene, label + " Widget", panel, {0.5f, 1.0f}, {120, y}, {380, 44});
  widget->AddComponent<engine::Image>()->color = kGrey;
  return widget;
}

void AddSliders(engine::Scene& scene, engine::GameObject* panel, DevTool_Transform& tool) {
  // Indexed in step with tool.devSliders, so this list needs an entry for each slider there, with
  // the three positions ahead of the three rotations.
  const char* names[] = {"Position X", "Position Y", "Position Z", "Rotation X", "Rotation Y", "Rotation Z"};
  for (std::size_t i = 0; i < tool.devSliders.size(); ++i) {
    engine::GameObject* widget = Row(scene, panel, 3 + static_cast<int>(i), names[i]);
    auto* slider = widget->AddComponent<engine::Slider>();
    // The first three sliders are positions and run from -40 to 40; the rest are angles from -180
    // to 180, a full turn.
    const float range = i < 3 ? 40.0f : 180.0f;
    slider->minValue = -range;
    slider->maxValue = range;
    // Taken by reference, so the assignments below fill the tool's own entry and not a copy.
    DevTool_Transform::DevSlider& entry = tool.devSliders[i];
    entry.className = names[i];
    entry.slider = slider;
    entry.valueText = AddText(Element(scene, "Value", widget, {1.0f, 0.5f}, {70, 0}, {120, 44}), "", 26);
  }
}

}  // namespace

// The flow's uiManager and gameManager must be set, since both are dereferenced unchecked; its
// level data and `target` may be null.
DevTool* BuildDevPanel(engine::Scene& scene, const LevelFlow& flow, engine::Transform* target) {
  engine::Scene::BuildScope scope(scene);
  engine::GameObject* root = ui_elements::FullElement(scene, "DevTool", flow.uiManager->gameObject());
  auto* devTool = root->AddComponent<DevTool>();
  // The button callbacks capture this Ref and test it on each click, as they can be called long
  // after this function has returned.
  const engine::Ref<DevTool> self = devTool;
  // Parented to the root, not the panel, so it can be shown while the panel is hidden. An alpha of
  // 0.12 keeps it barely visible.
  engine::Button* open = TintedButton(scene, root, "OpenDevTool", "", {1.0f, 0.0f}, {-30, 30}, {44, 44},
                                      {1.0f, 1.0f, 1.0f, 0.12f}, [self] {
                                        if (self) self->OpenDevTool();
                                      });
  devTool->devToolHiddenButtonObj = open->gameObject();
  engine::GameObject* panel = ui_elements::FullElement(scene, "DevToolPanel", root);
  panel->AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 0.92f};
  AddText(Element(scene, "Title", panel, {0.5f, 1.0f}, {0, -50}, {600, 60}), "DEVELOPER", 44);

  auto* abSelect = Row(scene, panel, 0, "A/B variant")->AddComponent<engine::Dropdown>();
  // Options follow the order of the enum's entry table, so a drop-down index is a position in that
  // table, not necessarily the enum's numeric value.
  for (const auto& [value, name] : Corvane::EnumInfo<ABVarient>::entries)
    abSelect->options.emplace_back(name);
  auto* levelSelect = Row(scene, panel, 1, "Level")->AddComponent<engine::Dropdown>();
  const LevelData* levels = flow.gameManager->levelData;
  // The longer of the two variant lists sets the number of options: with 30 and 25 levels the
  // choices are "0" to "29", and an index above 24 exists in one list only. Without level data the
  // drop-down stays empty.
  const std::size_t count =
      levels != nullptr ? std::max(levels->controlVarientLevels.size(), levels->aVarientLevels.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) levelSelect->options.push_back(std::to_string(i));
  auto* retry = Row(scene, panel, 2, "Retry button")->AddComponent<engine::Toggle>();

  engine::GameObject* tools = scene.CreateGameObject("Tools", root->transform());
  auto* ab = tools->AddComponent<DevTool_ABSelect>();
  ab->dropdown = abSelect;
  auto* level = tools->AddComponent<DevTool_LevelSelect>();
  level->dropdown = levelSelect;
  auto* retryTool = tools->AddComponent<DevTool_RetryButton>();
  retryTool->toggle = retry;
  auto* move = tools->AddComponent<DevTool_Transform>();
  move->target = target;
  // Needs the DevTool_Transform to exist already, because it stores each slider and value text in
  // that component.
  AddSliders(scene, panel, *move);
  auto* example = tools->AddComponent<DevTool_Example>();
  devTool->tools = {ab, level, retryTool, move, example};

  // The three buttons are 280 wide and set 330 apart, which leaves gaps of 50.
  TintedButton(scene, panel, "SAVEBUTTON", "SAVE", {0.5f, 0.0f}, {-330, 70}, {280, 80}, kGreen, [self] {
    if (self) self->SAVEBUTTON();
  });
  TintedButton(scene, panel, "RESTARTBUTTON", "RESTART", {0.5f, 0.0f}, {0, 70}, {280, 80}, kGrey, [self] {
    if (self) self->RESTARTBUTTON();
  });
  TintedButton(scene, panel, "CloseDevTool", "CLOSE", {0.5f, 0.0f}, {330, 70}, {280, 80}, kGrey, [self] {
    if (self) self->CloseDevTool();
  });
  // Hidden only after its contents are complete, so the scene starts with the panel closed.
  panel->SetActive(false);
  devTool->devToolPanel = panel;
  return devTool;
}

}  // namespace content
