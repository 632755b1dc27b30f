/*
 * Forwards creation and destruction to the scene concerned: SceneFor picks the parent's scene or
 * the active one for new objects, and OwnerScene finds the scene a target already belongs to. Null
 * or dead targets are dropped before a scene is looked up. No state is kept here; the scenes come
 * from the current Runtime.
 */
#include "engine/World.h"

namespace engine {
namespace {

Scene& SceneFor(Transform* parent) {
  if (parent != nullptr) return *parent->gameObject()->scene();
  SceneManager& scenes = Runtime::Current().Scenes();
  // The dereference below relies on this call leaving an active scene.
  if (scenes.ActiveScene() == nullptr) scenes.CreateEmptyScene("Untitled");
  return *scenes.ActiveScene();
}

// A target that is neither a GameObject nor a Component gives nullptr, and both destroy calls then
// do nothing.
Scene* OwnerScene(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) return object->scene();
  if (auto* component = dynamic_cast<Component*>(target)) return component->gameObject()->scene();
  return nullptr;
}

}  // namespace

GameObject* World::NewGameObject(std::string name, Transform* parent) {
  return SceneFor(parent).CreateGameObject(std::move(name), parent);
}

GameObject* World::Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  return SceneFor(parent).Instantiate(tpl, position, rotation, parent);
}

GameObject* World::Instantiate(const Template& tpl, Transform* parent) {
  return SceneFor(parent).Instantiate(tpl, parent);
}

void World::Destroy(Object* target, float delay) {
  if (target == nullptr || !target->IsAlive()) return;
  if (Scene* scene = OwnerScene(target)) scene->Destroy(target, delay);
}

void World::DestroyImmediate(Object* target) {
  if (target == nullptr || !target->IsAlive()) return;
  if (Scene* scene = OwnerScene(target)) scene->DestroyImmediate(target);
}

void World::DontDestroyOnLoad(GameObject* root) {
  if (root == nullptr || !root->IsAlive()) return;
  Scene& persistent = Runtime::Current().Scenes().PersistentScene();
  // The topmost ancestor is what moves, so passing a child takes its whole tree along.
  root->scene()->MoveToScene(root->transform()->root()->gameObject(), persistent);
}

Scene* World::ActiveScene() {
  return Runtime::Current().Scenes().ActiveScene();
}

}  // namespace engine
