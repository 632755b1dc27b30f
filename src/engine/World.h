#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"

namespace engine {

/// Convenience access to the loaded scenes, as game code expects it.
class World {
 public:
  /// A new empty object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* NewGameObject(std::string name, Transform* parent = nullptr);
  /// A copy of `tpl` at a world position and rotation under `parent` (none: the active scene's root).
  static GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                                 Transform* parent = nullptr);
  /// A copy of `tpl` under `parent` with the placement its recipe gives.
  static GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
  /// Destroys at the end of the frame, or after `delay` seconds.
  static void Destroy(Object* target, float delay = 0.0f);
  static void DestroyImmediate(Object* target);
  /// Keeps a root object (and everything under it) across scene loads.
  static void DontDestroyOnLoad(GameObject* root);
  static Scene* ActiveScene();

  /// Every component of type T in the loaded scenes, objects kept across loads first, in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    // The two scenes are visited directly: no list of scenes, one result list.
    SceneManager& scenes = Runtime::Current().Scenes();
    std::vector<T*> found = scenes.PersistentScene().FindObjectsOfType<T>(includeInactive);
    if (const Scene* active = scenes.ActiveScene()) active->AppendObjectsOfType(found, includeInactive);
    return found;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    SceneManager& scenes = Runtime::Current().Scenes();
    if (T* t = scenes.PersistentScene().FindObjectOfType<T>(includeInactive)) return t;
    const Scene* active = scenes.ActiveScene();
    return active != nullptr ? active->FindObjectOfType<T>(includeInactive) : nullptr;
  }
};

}  // namespace engine
