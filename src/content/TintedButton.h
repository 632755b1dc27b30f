#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// A rounded button bound to the method named `onClickName`, in `color`, with `label` centred on it (none
/// when empty): ui_elements::MakeButton with the meta-game panels' colours.
engine::Button* TintedButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                             const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                             glm::vec4 color, std::function<void()> onClick);

}  // namespace content
