#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/Material.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

/// Small builders of UI widget trees for scene recipes.
namespace ui_elements {

/// A UI element under `parent`, anchored at `anchor` (fractions of the parent), its pivot `position` canvas
/// units from there, of `size` canvas units.
engine::GameObject* Element(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
/// An element stretched over the whole of its parent.
engine::GameObject* FullElement(engine::Scene& scene, const std::string& name, engine::GameObject* parent);
engine::Text* AddText(engine::GameObject* object, std::string text, float fontSize);
/// A button of `size` bound to the method named `onClickName`, with a picture `sprite` in `color` and a
/// centred label.
engine::Button* AddButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                          const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          engine::Color color, std::function<void()> onClick);

}  // namespace ui_elements
