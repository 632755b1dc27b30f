#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  // Room for the transform and two more: the smallest block the allocator hands out holds three pointers, and
  // most objects get one or two components, which then need no move of the list.
  components_.reserve(3);
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  Attach(std::move(transform), detail::UpdateHooks{false, false, false}, detail::TypeSlot<Transform>());
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject()->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_ || !IsAlive()) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (wasActive == activeInHierarchy()) return;
  // Deactivation ends the routines of everything below; activation only reports the new state.
  scene_->RefreshSubtree(this, !active);
}

void GameObject::Attach(std::unique_ptr<Component> component, detail::UpdateHooks hooks, std::uint32_t type) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(component));
  scene_->Register(raw, hooks, type);
}

}  // namespace engine
