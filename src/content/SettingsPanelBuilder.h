#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class SettingsPanel;

namespace content {

/// Builds the settings panel into the interface root `canvas`: a gear button in the top-right corner
/// ("SettingsOpen") that opens a hidden panel with the haptics switch and its on and off looks, and a close
/// button ("SettingsClose"). Call it while the scene is being built.
SettingsPanel* BuildSettingsPanel(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace content
