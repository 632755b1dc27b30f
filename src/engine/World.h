#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
  /// Appends what FindObjectsOfType returns to `found` (a list kept by the caller, so a search made every
  /// frame allocates nothing).
  template <class T>
  static void AppendObjectsOfType(std::vector<T*>& found, bool includeInactive = false) {
    SceneManager& scenes = Runtime::Current().Scenes();
    scenes.PersistentScene().AppendObjectsOfType(found, includeInactive);
    if (const Scene* active = scenes.ActiveScene()) active->AppendObjectsOfType(found, includeInactive);
  }
  /// Moves whenever a component of type T joins or leaves the loaded scenes' lists (made, moved, a scene
  /// loaded; a destroyed one leaves when its scene compacts them, so read liveness through handles), and
  /// never comes back to an earlier value.
  template <class T>
  static std::pair<std::uint64_t, std::uint64_t> TypeStamp() {
    SceneManager& scenes = Runtime::Current().Scenes();
    const Scene* active = scenes.ActiveScene();
    return {scenes.PersistentScene().TypeStamp<T>(), active != nullptr ? active->TypeStamp<T>() : 0};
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
