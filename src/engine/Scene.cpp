#include "engine/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/Runtime.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Unloading: every component gets OnDisable, then OnDestroy, in creation order; then all memory goes.
  unloading_ = true;
  const std::vector<Component*> all = components_;
  for (Component* c : all) {
    if (Usable(c) && c->enabledReported_) {
      c->enabledReported_ = false;
      Relist(c);
      c->OnDisable();
    }
  }
  for (Component* c : all) {
    if (!Usable(c)) continue;
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  if (Runtime::HasCurrent()) {
    for (Component* c : all)
      if (c != nullptr) Runtime::Current().Routines().StopAll(*c);
  }
  components_.clear();
  componentTypes_.clear();
  objects_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  // An object lives in its parent's scene.
  if (parent != nullptr && parent->gameObject()->scene() != this)
    return parent->gameObject()->scene()->CreateGameObject(std::move(name), parent);
  BuildScope scope(*this);
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent != nullptr) raw->transform()->SetParent(parent, false);
  return raw;
}

GameObject* Scene::Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  if (parent != nullptr && parent->gameObject()->scene() != this)
    return parent->gameObject()->scene()->Instantiate(tpl, position, rotation, parent);
  BuildScope scope(*this);
  GameObject* root = CreateGameObject(tpl.name(), parent);
  tpl.Build(*root);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  return root;
}

GameObject* Scene::Instantiate(const Template& tpl, Transform* parent) {
  BuildScope scope(*this);
  GameObject* root = CreateGameObject(tpl.name(), nullptr);
  tpl.Build(*root);
  if (parent != nullptr) root->transform()->SetParent(parent, false);
  return root;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o && o->IsAlive() && !o->destroying_ && o->transform()->parent() == nullptr) roots.push_back(o.get());
  }
  return roots;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
  ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0) scene_.EndBuild();
}

void Scene::EndBuild() {
  // Hooks may build more objects; those join the list and are handled in this same pass.
  ++buildDepth_;
  for (std::size_t i = 0; i < pendingLifecycle_.size(); ++i) Refresh(pendingLifecycle_[i]);
  pendingLifecycle_.clear();
  --buildDepth_;
}

void Scene::Register(Component* component, detail::UpdateHooks hooks, std::uint32_t type) {
  components_.push_back(component);
  componentTypes_.push_back(type);
  runLists_.Add(component, hooks);
  if (buildDepth_ > 0) {
    pendingLifecycle_.push_back(component);
  } else {
    Refresh(component);
  }
}

void Scene::Refresh(Component* c) {
  if (!Usable(c) || unloading_) return;
  const bool active = c->gameObject()->activeInHierarchy();
  if (!c->awoken_) {
    if (!active) return;
    c->awoken_ = true;
    c->Awake();
    if (!Usable(c)) return;
  }
  const bool want = c->enabled_ && c->gameObject()->activeInHierarchy();
  if (want == c->enabledReported_) return;
  c->enabledReported_ = want;
  Relist(c);
  if (want) {
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      c->gameObject()->scene()->startQueue_.push_back(c);
    }
    c->OnEnable();
  } else {
    c->OnDisable();
  }
}

void Scene::RefreshSubtree(GameObject* object, bool stopRoutines) {
  // Copies: hooks may add components or children while the subtree is walked.
  const std::vector<Component*> components = [&] {
    std::vector<Component*> list;
    for (const auto& c : object->components_) list.push_back(c.get());
    return list;
  }();
  for (Component* c : components) {
    if (stopRoutines && Usable(c) && Runtime::HasCurrent()) Runtime::Current().Routines().StopAll(*c);
    if (buildDepth_ > 0) {
      pendingLifecycle_.push_back(c);
    } else {
      Refresh(c);
    }
  }
  const std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children) {
    if (child->IsAlive() && child->gameObject()->activeSelf_)
      RefreshSubtree(child->gameObject(), stopRoutines);
  }
}

void Scene::Relist(Component* c) {
  c->gameObject()->scene_->runLists_.SetRunnable(c, c->enabledReported_ && c->started_ && c->IsAlive());
}

void Scene::RunQueuedStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!Usable(c)) continue;  // destroyed, or moved to another scene's queue
    c->startQueued_ = false;
    if (c->started_ || !c->enabledReported_) continue;
    c->started_ = true;
    Relist(c);
    c->Start();
  }
  startQueue_.clear();
}

void Scene::RunFixedList() {
  runLists_.Run(FrameHook::Fixed, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdateList() {
  runLists_.Run(FrameHook::Update, [](Component* c) { c->Update(); });
}
void Scene::RunLateList() {
  runLists_.Run(FrameHook::Late, [](Component* c) { c->LateUpdate(); });
}

void Scene::Destroy(Object* target, float delay) {
  if (target == nullptr || !target->IsAlive()) return;
  const double now = Runtime::HasCurrent() ? Runtime::Current().Clock().time : 0.0;
  pendingDestroys_.push_back({target, target->Life(), delay > 0.0f ? now + delay : -1.0});
}

void Scene::DestroyImmediate(Object* target) {
  if (target == nullptr || !target->IsAlive()) return;
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    DestroyObjectNow(object);
  } else if (auto* transform = dynamic_cast<Transform*>(target)) {
    DestroyObjectNow(transform->gameObject());
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(component);
  }
}

void Scene::DestroyObjectNow(GameObject* object) {
  if (object->destroying_ || !object->IsAlive()) return;
  object->destroying_ = true;
  // Children first, so a parent's OnDestroy finds them gone, as handles of a rebuilt column expect.
  DestroyChildrenNow(object);
  const std::vector<Component*> components = [&] {
    std::vector<Component*> list;
    for (const auto& c : object->components_) list.push_back(c.get());
    return list;
  }();
  for (Component* c : components) {
    if (!Usable(c)) continue;
    if (c->enabledReported_) {
      c->enabledReported_ = false;
      Relist(c);
      c->OnDisable();
    }
  }
  for (Component* c : components) {
    if (!Usable(c)) continue;
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    if (Runtime::HasCurrent()) Runtime::Current().Routines().StopAll(*c);
    c->MarkDestroyed();
    Relist(c);
    ++c->gameObject()->scene_->deadComponents_;
  }
  // The hooks above may have put new children under the object: they go with it rather than keep a parent
  // that is about to be freed.
  DestroyChildrenNow(object);
  object->transform()->DetachFromParent();
  object->MarkDestroyed();
  Scene& home = *object->scene_;
  // From the back: what is destroyed is mostly what was made last (effects, coins, a rebuilt column).
  auto it = std::find_if(home.objects_.rbegin(), home.objects_.rend(),
                         [&](const auto& o) { return o.get() == object; });
  if (it != home.objects_.rend()) home.graveyard_.push_back(std::move(*it));
  home.needsCompact_ = true;
}

void Scene::DestroyChildrenNow(GameObject* object) {
  // A copy: each child leaves the list as it goes. One already being destroyed further up the stack stays
  // until that call detaches it.
  const std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children) DestroyObjectNow(child->gameObject());
}

void Scene::DestroyComponentNow(Component* component) {
  if (!Usable(component)) return;
  if (dynamic_cast<Transform*>(component) != nullptr) return;  // a transform goes only with its object
  if (component->enabledReported_) {
    component->enabledReported_ = false;
    Relist(component);
    component->OnDisable();
  }
  component->destroying_ = true;
  if (component->awoken_) component->OnDestroy();
  if (Runtime::HasCurrent()) Runtime::Current().Routines().StopAll(*component);
  component->MarkDestroyed();
  Relist(component);
  Scene& home = *component->gameObject()->scene_;
  ++home.deadComponents_;
  auto& owned = component->gameObject()->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == component; });
  if (it != owned.end()) {
    home.componentGraveyard_.push_back(std::move(*it));
    owned.erase(it);
  }
  home.needsCompact_ = true;
}

void Scene::FinishFrame(double time) {
  if (!pendingDestroys_.empty()) RunPendingDestroys(time);
  // The lists are walked whole to drop what left, so they are walked once an eighth of them has left rather
  // than after every destroy: the dead stay in memory (and out of every search and pass) until then.
  if (needsCompact_ && deadComponents_ * 8 >= components_.size()) Compact();
}

void Scene::RunPendingDestroys(double time) {
  // Delayed destroys wait here for many frames; a frame in which none is due leaves the list as it is (the
  // entries of targets already gone are dropped with the next due one, which nothing can tell apart).
  const bool anyDue = std::any_of(
      pendingDestroys_.begin(), pendingDestroys_.end(),
      [time](const PendingDestroy& p) { return p.life->alive && (p.due < 0.0 || time + 1e-6 >= p.due); });
  if (!anyDue) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (const PendingDestroy& p : pendingDestroys_) {
    if (!p.life->alive) continue;
    (p.due < 0.0 || time + 1e-6 >= p.due ? due : later).push_back(p);
  }
  pendingDestroys_ = std::move(later);
  for (const PendingDestroy& p : due) {
    if (p.life->alive) DestroyImmediate(p.target);
  }
}

void Scene::Compact() {
  auto dead = [](const Component* c) { return c == nullptr || !c->IsAlive(); };
  index_.Shrink(components_, dead);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (dead(components_[i])) continue;
    components_[kept] = components_[i];
    componentTypes_[kept++] = componentTypes_[i];
  }
  components_.resize(kept);
  componentTypes_.resize(kept);
  runLists_.Compact(dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(pendingLifecycle_, dead);
  std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
  graveyard_.clear();
  componentGraveyard_.clear();
  needsCompact_ = false;
  deadComponents_ = 0;
}

std::size_t Scene::ObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && o->IsAlive(); }));
}

void Scene::MoveToScene(GameObject* root, Scene& target) {
  if (&target == this || root == nullptr || !root->IsAlive()) return;
  root->transform()->SetParent(nullptr, true);
  MoveSubtree(root, target);
}

void Scene::MoveSubtree(GameObject* root, Scene& target) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    subtree.push_back(o);
    for (Transform* child : o->transform()->children()) collect(child->gameObject());
  };
  collect(root);
  // A pass of this scene may be walking its lists (a hook keeping its own object across loads): each moved
  // component leaves nullptr behind, compacted at the end of the frame.
  auto moveFrom = [](std::vector<Component*>& from, std::vector<Component*>& to, Component* c) {
    auto found = std::find(from.begin(), from.end(), c);
    if (found == from.end()) return;
    *found = nullptr;
    to.push_back(c);
  };
  auto moveListed = [this, &target](Component* c) {
    auto found = std::find(components_.begin(), components_.end(), c);
    if (found == components_.end()) return;
    const auto place = static_cast<std::size_t>(found - components_.begin());
    *found = nullptr;
    target.components_.push_back(c);
    target.componentTypes_.push_back(componentTypes_[place]);
    ++deadComponents_;
  };
  for (GameObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &target;
    for (const auto& c : o->components_) {
      moveListed(c.get());
      index_.Forget(c.get());
      runLists_.MoveTo(c.get(), target.runLists_);
      moveFrom(startQueue_, target.startQueue_, c.get());
    }
  }
  needsCompact_ = true;
}

}  // namespace engine
