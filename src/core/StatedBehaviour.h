#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/State.h"
#include "engine/Component.h"

/// A component driven by one current State. Ticks reach the state only while the matching run flag is set.
class StatedBehaviour : public engine::Component {
 public:
  std::unique_ptr<State> currentState;
  bool runUpdate = false;
  bool runLateUpdate = false;
  bool runFixedUpdate = false;
  std::string objName;

  glm::vec3 position() const { return transform()->position(); }
  void SetPosition(const glm::vec3& v) { transform()->SetPosition(v); }
  glm::vec3 localPosition() const { return transform()->localPosition(); }
  void SetLocalPosition(const glm::vec3& v) { transform()->SetLocalPosition(v); }
  glm::quat rotation() const { return transform()->rotation(); }
  void SetRotation(const glm::quat& q) { transform()->SetRotation(q); }
  glm::quat localRotation() const { return transform()->localRotation(); }
  void SetLocalRotation(const glm::quat& q) { transform()->SetLocalRotation(q); }
  glm::vec3 localScale() const { return transform()->localScale(); }
  void SetLocalScale(const glm::vec3& v) { transform()->SetLocalScale(v); }

  /// Exits the current state (if any), stores `state`, then enters it (if any). The old state object stays
  /// alive until the current tick has returned, so a state may replace itself from inside its own tick.
  /// Passing the current state again, as std::move(currentState), exits and re-enters it: the parameter is a
  /// reference so that the state is still current while it exits.
  virtual void SetState(std::unique_ptr<State>&& state);
  /// For a state kept in a field of the caller: exits `fieldState`, enters `state`; the caller stores it.
  virtual void SetState(State* fieldState, State* state);

  void Awake() override {}
  /// Records the object's name; owners that override this replace the recording.
  void Start() override { objName = name(); }
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  /// Clears all three run flags; the current state stays.
  void CancelAllUpdates();

 private:
  std::vector<std::unique_ptr<State>> retired_;
};
