/*
 * Assembles the settings interface: a gear button, a dimming backdrop with a box on it, two
 * switches and a close button. Working a switch first swaps its ON and OFF looks, then passes the
 * new state through a callback to the SettingsPanel component. That component is created first,
 * because the callbacks refer to it and the builders fill its fields with the objects they make.
 * The gear sits beside the backdrop under the root, so hiding the backdrop leaves the gear in
 * place.
 */
#include "content/SettingsPanelBuilder.h"

#include <functional>
#include <string>

#include "content/UiElements.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/SettingsPanel.h"

namespace content {
namespace {

using namespace ui_elements;

const glm::vec4 kOnColor{0.3f, 0.85f, 0.42f, 1.0f};
const glm::vec4 kOffColor{0.62f, 0.64f, 0.7f, 1.0f};

struct Switch {
  engine::GameObject* on;
  engine::GameObject* off;
  engine::Toggle* toggle;
};

// A switch: the engine toggle, and its two looks ("ON" on green, "OFF" on grey) that it swaps itself as
// it is worked, before it hands the choice on.
Switch BuildSwitch(engine::Scene& scene, engine::GameObject* box, const char* label, const char* toggleName,
                   float y, std::function<void(bool)> apply) {
  // The label text also picks the element's name: exactly "SOUND" gives "SoundLabel", and other
  // text gives "HapticsLabel". A third switch would therefore share the haptics name unless this
  // choice is extended.
  AddText(Element(scene, std::string(label) == "SOUND" ? "SoundLabel" : "HapticsLabel", box, {0.0f, 0.5f},
                  {150.0f, y}, {240.0f, 60.0f}),
          label, 40)
      ->alignment = engine::TextAlign::Left;
  // Both looks take the same rectangle, so their active flags decide which one shows. The toggle
  // is a separate 64 by 64 element placed 100 units to their right.
  engine::GameObject* on = Element(scene, "On", box, {1.0f, 0.5f}, {-170.0f, y}, {110.0f, 56.0f});
  AddImage(on, "button", kOnColor);
  AddText(FullElement(scene, "Label", on), "ON", 32);
  engine::GameObject* off = Element(scene, "Off", box, {1.0f, 0.5f}, {-170.0f, y}, {110.0f, 56.0f});
  AddImage(off, "button", kOffColor);
  AddText(FullElement(scene, "Label", off), "OFF", 32);

  engine::GameObject* object = Element(scene, toggleName, box, {1.0f, 0.5f}, {-70.0f, y}, {64, 64});
  auto* toggle = object->AddComponent<engine::Toggle>();
  // The handler outlives this function, so it holds Refs that it can test before use instead of
  // bare pointers.
  const engine::Ref<engine::GameObject> onLook = on;
  const engine::Ref<engine::GameObject> offLook = off;
  // The looks change before `apply` runs, so code reached through `apply` already finds them
  // matching `enabled`.
  toggle->onValueChanged = [onLook, offLook, apply = std::move(apply)](bool enabled) {
    if (onLook) onLook->SetActive(enabled);
    if (offLook) offLook->SetActive(!enabled);
    apply(enabled);
  };
  return {on, off, toggle};
}

void BuildSwitches(engine::Scene& scene, engine::GameObject* box, SettingsPanel& settings) {
  // Both lambdas capture this Ref by value; capturing the `settings` reference would leave them
  // nothing to test once the component is gone.
  const engine::Ref<SettingsPanel> panel = &settings;
  const Switch haptics = BuildSwitch(scene, box, "HAPTICS", "VibrationToggle", 40.0f, [panel](bool enabled) {
    if (panel) panel->VIBRATIONONOFF(enabled);
  });
  // The panel keeps the two looks as well as the toggle, so it can reach them without going
  // through the toggle's handler.
  settings.on = haptics.on;
  settings.off = haptics.off;
  settings.vibrationToggle = haptics.toggle;
  const Switch sound = BuildSwitch(scene, box, "SOUND", "SoundToggle", -50.0f, [panel](bool enabled) {
    if (panel) panel->SOUNDONOFF(enabled);
  });
  settings.soundOn = sound.on;
  settings.soundOff = sound.off;
  settings.soundToggle = sound.toggle;
}

}  // namespace

SettingsPanel* BuildSettingsPanel(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* root = FullElement(scene, "SettingsPanel", canvas);
  auto* settings = root->AddComponent<SettingsPanel>();
  const engine::Ref<SettingsPanel> panel = settings;

  engine::Button* open = MakeButton(scene, root, "SettingsOpen", "gear", "", {1.0f, 1.0f}, {-60.0f, -60.0f},
                                    {84.0f, 84.0f}, [panel] {
                                      if (panel) panel->SetActive(true);
                                    });
  open->GetComponent<engine::Image>()->color = {0.93f, 0.94f, 0.97f, 1.0f};
  settings->openButton = open->gameObject();

  // The box and its contents hang below the backdrop, so one SetActive on the backdrop shows or
  // hides them together.
  engine::GameObject* backdrop = FullElement(scene, "SettingsBackdrop", root);
  AddImage(backdrop, "", {0.0f, 0.0f, 0.0f, 0.6f});
  engine::GameObject* box = Element(scene, "SettingsBox", backdrop, {0.5f, 0.5f}, {0.0f, 0.0f}, {560, 460});
  AddImage(box, "panel", {0.09f, 0.11f, 0.2f, 0.96f});
  AddText(Element(scene, "Title", box, {0.5f, 1.0f}, {0.0f, -55.0f}, {500.0f, 70.0f}), "SETTINGS", 56);
  BuildSwitches(scene, box, *settings);
  MakeButton(scene, box, "SettingsClose", "button", "CLOSE", {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 84.0f},
             [panel] {
               if (panel) panel->SetActive(false);
             });
  // Hidden once its children are in place. The `panel` field gets the backdrop and not `root`,
  // since `root` also carries the gear button and the component itself.
  backdrop->SetActive(false);
  settings->panel = backdrop;
  return settings;
}

}  // namespace content
