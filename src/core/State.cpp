/*
 * Lets states spawn and destroy objects and change scenes by forwarding each call to the engine's
 * World or to the current Runtime's scenes, without keeping any data here.
 */
#include "core/State.h"

#include "engine/World.h"

engine::GameObject* State::Instantiate(const engine::Template& original, const glm::vec3& position,
                                       const glm::quat& rotation, engine::Transform* parent) {
  return engine::World::Instantiate(original, position, rotation, parent);
}

engine::GameObject* State::Instantiate(const engine::Template& original) {
  return engine::World::Instantiate(original);
}

void State::Destroy(engine::Object* o, float desTime) {
  engine::World::Destroy(o, desTime);
}

void State::LoadScene(int sceneBuildIndex) {
  engine::Runtime::Current().Scenes().LoadScene(sceneBuildIndex);
}

void State::LoadScene(std::string_view sceneName) {
  engine::Runtime::Current().Scenes().LoadScene(sceneName);
}

void State::RestartScene() {
  engine::Scene* active = engine::World::ActiveScene();
  // With no active scene nothing is loaded; otherwise the int overload is the one called.
  if (active != nullptr) LoadScene(active->buildIndex());
}
