/*
 * Makes a button through the shared interface helper, then recolours the image on the button's own
 * object.
 */
#include "content/TintedButton.h"

#include <utility>

#include "content/UiElements.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace content {

engine::Button* TintedButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                             const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                             glm::vec4 color, std::function<void()> onClick) {
  engine::Button* button = ui_elements::MakeButton(scene, parent, onClickName, "button", label, anchor,
                                                   position, size, std::move(onClick));
  // The colour is applied afterwards because MakeButton takes none; a button object without an
  // Image is returned uncoloured.
  if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = color;
  return button;
}

}  // namespace content
