/*
 * Makes interface elements by creating an object under a parent and setting the components it
 * needs. Element is the base: FullElement widens its anchors, and MakeButton combines both with
 * AddImage and AddText. The parent is dereferenced at once, so it must not be null.
 */
#include "content/UiElements.h"

#include <utility>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui_elements {

engine::GameObject* Element(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* object = scene.CreateGameObject(name, parent->transform());
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Both anchors share one point, so the element keeps the fixed size given in sizeDelta when its
  // parent changes size.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

engine::GameObject* FullElement(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
  engine::GameObject* object = Element(scene, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // With the anchors at opposite corners and sizeDelta left at zero, the element has exactly its
  // parent's size and follows it.
  object->GetComponent<engine::RectTransform>()->anchorMax = {1.0f, 1.0f};
  return object;
}

engine::Image* AddImage(engine::GameObject* object, const std::string& sprite, glm::vec4 color) {
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

engine::Text* AddText(engine::GameObject* object, const std::string& text, float fontSize) {
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* parent, const std::string& onClickName,
                           const std::string& sprite, const std::string& label, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, std::function<void()> onClick) {
  engine::GameObject* object = Element(scene, onClickName + "Button", parent, anchor, position, size);
  AddImage(object, sprite, {0.16f, 0.62f, 0.25f, 1.0f});
  auto* button = object->AddComponent<engine::Button>();
  button->onClickName = onClickName;
  button->onClick = std::move(onClick);
  // The label gets its own child, stretched over the button, and its font scales with the height:
  // a button 100 units high gets text of 40. An empty label adds no child.
  if (!label.empty()) AddText(FullElement(scene, "Label", object), label, size.y * 0.4f);
  return button;
}

}  // namespace content::ui_elements
