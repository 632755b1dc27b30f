#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentIndex.h"
#include "engine/GameObject.h"
#include "engine/SceneRunLists.h"
#include "engine/Template.h"

namespace engine {

/// A loaded scene: owns its objects (and through them their components) and runs their lifecycle. Objects and
/// components are enumerated in creation order. Destroyed objects stay in memory, unreachable through
/// handles, until the end of the frame, so a hook that destroys its own object never frees itself mid-call.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  /// A new empty object under `parent` (none: at the root), at the parent's origin.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Builds a copy of `tpl` under `parent` at world position `position` and rotation `rotation`.
  GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  /// Builds a copy of `tpl` under `parent`, keeping the placement its recipe gives the root.
  GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;

  /// Destroys an object (with its children) or a component at the end of the frame, or `delay` seconds later.
  void Destroy(Object* target, float delay = 0.0f);
  /// Destroys an object or component now: hooks run and handles read as none before this returns.
  void DestroyImmediate(Object* target);

  /// Every live component of type T in creation order; by default only those on active objects.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    AppendObjectsOfType(found, includeInactive);
    return found;
  }
  /// Appends what FindObjectsOfType returns to `found`.
  template <class T>
  void AppendObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const {
    for (const ComponentIndex::Match& match : index_.Of<T>(components_, componentTypes_)) {
      if (Findable(match.first, includeInactive)) found.push_back(static_cast<T*>(match.second));
    }
  }
  /// Changes whenever a component of type T joins or leaves this scene's lists (a destroyed one leaves when
  /// they are compacted), and never comes back to an earlier value, in this scene or another.
  template <class T>
  std::uint64_t TypeStamp() const {
    return index_.Stamp<T>(components_, componentTypes_);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const ComponentIndex::Match& match : index_.Of<T>(components_, componentTypes_)) {
      if (Findable(match.first, includeInactive)) return static_cast<T*>(match.second);
    }
    return nullptr;
  }

  /// Lifecycle calls for components added inside a build scope wait until the outermost scope ends, so a
  /// recipe can set fields before Awake and OnEnable run.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Frame phases, called by the runtime in its documented order; a phase with nothing to do costs a test.
  void RunStarts() {
    if (!startQueue_.empty()) RunQueuedStarts();
  }
  void RunFixedUpdate() {
    if (runLists_.AnyRunnable(FrameHook::Fixed)) RunFixedList();
  }
  void RunUpdate() {
    if (runLists_.AnyRunnable(FrameHook::Update)) RunUpdateList();
  }
  void RunLateUpdate() {
    if (runLists_.AnyRunnable(FrameHook::Late)) RunLateList();
  }
  /// Carries out end-of-frame and due delayed destroys, then frees what was destroyed once enough has been.
  void EndFrame(double time) {
    if (!pendingDestroys_.empty() || needsCompact_) FinishFrame(time);
  }

  std::size_t ObjectCount() const;
  /// Moves an object with everything under it to the root of `target` (objects kept across scene loads).
  void MoveToScene(GameObject* root, Scene& target);

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct PendingDestroy {
    Object* target;
    std::shared_ptr<detail::Life> life;
    double due;
  };

  // Lists may hold nullptr where a component moved to another scene while a pass was walking them.
  static bool Usable(const Component* c) { return c != nullptr && c->IsAlive() && !c->destroying_; }
  static bool Findable(const Component* c, bool includeInactive) {
    return Usable(c) && (includeInactive || c->gameObject()->activeInHierarchy());
  }
  void Register(Component* component, detail::UpdateHooks hooks, std::uint32_t type);
  void Refresh(Component* component);
  /// Lists or unlists a component in its own scene's run lists after its state changed.
  static void Relist(Component* component);
  void RunQueuedStarts();
  void RunFixedList();
  void RunUpdateList();
  void RunLateList();
  void FinishFrame(double time);
  void RefreshSubtree(GameObject* object, bool stopRoutines);
  void RunPendingDestroys(double time);
  void DestroyObjectNow(GameObject* object);
  void DestroyChildrenNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void MoveSubtree(GameObject* root, Scene& target);
  void Compact();
  void EndBuild();

  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<std::uint32_t> componentTypes_;  // beside components_: the type slot each was made as
  mutable ComponentIndex index_;
  SceneRunLists runLists_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingLifecycle_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int buildDepth_ = 0;
  bool unloading_ = false;
  bool needsCompact_ = false;
  std::size_t deadComponents_ = 0;  // destroyed or moved away since the lists were last compacted
};

}  // namespace engine
