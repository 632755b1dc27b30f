#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentIndex.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

namespace detail {
/// Which per-frame hooks a component type overrides, so the scene only calls those.
struct UpdateHooks {
  bool fixedUpdate;
  bool update;
  bool lateUpdate;

  template <class T>
  static constexpr UpdateHooks Of() {
    return {!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
            !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
  }
};
}  // namespace detail

/// A scene object: a name, a layer, an active flag, a transform and components. Created and owned by a
/// Scene; reach other objects through Ref handles.
class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  int layer = 0;
  std::string tag;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object; components below it get OnEnable/OnDisable as their state changes.
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::UpdateHooks::Of<T>(), detail::TypeSlot<T>());
    return raw;
  }

  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsAlive() && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->IsAlive() && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  /// This object first, then its children depth first; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  /// This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component, detail::UpdateHooks hooks, std::uint32_t type);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren(found, includeInactive);
  }

  Scene* scene_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
