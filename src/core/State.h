#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

/// One state of a state-driven component. A state is a fresh object for each entry: created, entered, ticked
/// while its owner's run flags allow, exited when the next state is set, then dropped.
class State {
 public:
  explicit State(engine::GameObject* attached) : attachedObj(attached) {}
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// The object of the component that owns the state.
  engine::Ref<engine::GameObject> attachedObj;
  /// The transform of `attachedObj` (none once it is gone).
  engine::Transform* transform() const { return attachedObj ? attachedObj->transform() : nullptr; }

  virtual void TickFixed() {}
  virtual void Tick() {}
  virtual void TickLate() {}
  virtual void OnStateDone() {}
  virtual void OnStateEnter() {}
  virtual void OnStateExit() {}

 protected:
  /// A copy of `original` at a world position and rotation under `parent`.
  static engine::GameObject* Instantiate(const engine::Template& original, const glm::vec3& position,
                                         const glm::quat& rotation, engine::Transform* parent);
  /// A copy of `original` with the placement its recipe gives.
  static engine::GameObject* Instantiate(const engine::Template& original);
  /// Destroys `o` after `desTime` seconds.
  static void Destroy(engine::Object* o, float desTime);
  static void LoadScene(int sceneBuildIndex);
  static void LoadScene(std::string_view sceneName);
  /// Loads the active scene again by its build index.
  static void RestartScene();
};
