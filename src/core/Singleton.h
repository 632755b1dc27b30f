#pragma once

#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Corvane {

namespace detail {
/// The full name of a type with its namespaces, parts joined by '.': "Corvane.SDKManager".
std::string TypeDisplayName(const std::type_info& type);
}  // namespace detail

/// Single-instance base of manager components: `class SDKManager : public Singleton<SDKManager>`. The first
/// T created while no live one is stored becomes the instance; a later one destroys its own object. It does
/// not keep its object across scene loads. A T that overrides Awake calls Singleton<T>::Awake first.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The live instance: the stored one, else the first T in the loaded scenes, else a T on a new object
  /// named after T's full type name. Never nullptr.
  static T* Instance() {
    if (instance_) return instance_.Get();
    if (T* found = engine::World::FindObjectOfType<T>()) {
      instance_ = found;
    } else {
      instance_ = engine::World::NewGameObject(detail::TypeDisplayName(typeid(T)))->AddComponent<T>();
    }
    return instance_.Get();
  }

  /// Becomes the instance when none lives; otherwise destroys this object, the first one winning.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!instance_) {
      instance_ = self;
    } else if (instance_.Get() != self) {
      engine::World::Destroy(gameObject());
    }
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Corvane
