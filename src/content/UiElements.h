#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

/// Small makers of interface elements for the level scene's panels, in canvas units (1280 × 720 reference).
namespace content::ui_elements {

/// An element under `parent`, its pivot `position` units from the point `anchor` (fractions) of the parent.
engine::GameObject* Element(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
/// An element stretched over the whole of its parent.
engine::GameObject* FullElement(engine::Scene& scene, const std::string& name, engine::GameObject* parent);
/// An image of `sprite` in `color` on `object`.
engine::Image* AddImage(engine::GameObject* object, const std::string& sprite, glm::vec4 color);
/// A centred text of `fontSize` units on `object`.
engine::Text* AddText(engine::GameObject* object, const std::string& text, float fontSize);
/// A button bound to the method named `onClickName` on an image of `sprite`, with `label` centred on it.
engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                           const std::string& sprite, const std::string& label, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick);

}  // namespace content::ui_elements
