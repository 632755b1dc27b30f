/*
 * Clears an object's children; the game object and rectangle overloads pass their transform on to
 * the transform overload, which does the work.
 */
#include "core/Extensions.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

void Extensions::ClearAllChild(engine::GameObject* obj) {
  if (obj != nullptr) ClearAllChild(obj->transform());
}

void Extensions::ClearAllChild(engine::Transform* obj) {
  if (obj == nullptr) return;
  // Loops over its own copy of the list, so changes to the parent's children cannot disturb it.
  const std::vector<engine::Transform*> children = obj->children();
  for (engine::Transform* child : children) engine::World::Destroy(child->gameObject());
}

void Extensions::ClearAllChild(engine::RectTransform* obj) {
  if (obj != nullptr) ClearAllChild(obj->transform());
}

}  // namespace Corvane
