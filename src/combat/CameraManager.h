#pragma once

#include <vector>

#include "core/State.h"
#include "core/StatedBehaviour.h"
#include "engine/Camera.h"
#include "engine/Easing.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

/// Moves the level's camera along the viewpoints under `pointParent`: to the first at start when
/// `playOnStart`, to the next on every CameraMoveNextPoint, and to any given viewpoint on
/// CameraMoveManuelPos. Every finished move raises CameraMoveCompleted.
class CameraManager : public StatedBehaviour {
 public:
  /// The easing of a combined position-and-rotation move to a viewpoint of the list.
  engine::Ease moveType = engine::Ease::Linear;
  /// The duration of every camera move, in seconds.
  float moveTime = 1.0f;
  /// Move to the first viewpoint as soon as the scene starts.
  bool playOnStart = false;
  /// Camera moves change the position.
  bool posMove = true;
  /// Camera moves change the rotation.
  bool rotMove = true;
  /// The object whose children are the viewpoints, in child order.
  engine::Ref<engine::Transform> pointParent;
  /// The viewpoints in the order visited; the children of `pointParent` are appended at start.
  std::vector<engine::Ref<engine::Transform>> points;
  /// The camera of the same object, taken at start.
  engine::Ref<engine::Camera> cam;
  /// The viewpoint used while the tower shop is open.
  engine::Ref<engine::Transform> shopPoint;

  /// The line logged when a manual move completes.
  static constexpr const char* kManuelMoveLog = "Manuel Move Completed";

  void OnEnable() override;
  void OnDisable() override;
  /// Takes the camera, collects the viewpoints and, with `playOnStart`, moves to the first.
  void Start() override;

  /// Handler of CameraMoveNextPoint: moves to `points[current]`; nothing once the list is used up.
  void DeciderAndMove();
  /// End of a list move: the next viewpoint becomes current, then CameraMoveCompleted.
  void MoveComplete();
  /// Handler of CameraMoveManuelPos: moves to `t` with the default easing; `current` stays.
  void MoveManuelPos(engine::Transform* t);
  /// End of a manual move: logs "Manuel Move Completed", then CameraMoveCompleted.
  void ManuelMoveComplete();

  /// The index in `points` of the next viewpoint to visit.
  int currentIndex() const { return current; }

 private:
  /// Tweens position and/or rotation to `target` as the flags say, calling `complete` at the end; with
  /// `listEase` a combined move eases its position by `moveType`. False when neither flag is set.
  bool MoveTo(engine::Transform* target, bool listEase, void (CameraManager::*complete)());

  int current = 0;
};

/// Base of the camera manager's states: the owning manager.
class CameraManagerState : public State {
 public:
  explicit CameraManagerState(CameraManager* owner);

  /// The manager that owns the state.
  engine::Ref<CameraManager> manager;
};

/// The camera's move state; its entry does nothing (the manager runs without a state).
class CameraMove : public CameraManagerState {
 public:
  using CameraManagerState::CameraManagerState;
};
