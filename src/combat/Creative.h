#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Character;

/// A scripted scene for recorded footage: the boss shows off at the start; once started, a second camera
/// flies along the viewpoints while the boss turns, lunges backwards and sends the princess flying as a
/// ragdoll, then flies back and the level ends as lost. A won level makes the princess step aside and dance.
/// The boss is driven only through its animator and transform; it takes no part in fights.
class Creative : public engine::Component {
 public:
  /// The sequence has been started; it runs once. Set from the start to disable it.
  bool creativeActive = false;
  /// Seconds of each flight of the second camera.
  float moveTime = 1.0f;
  /// A parent of the viewpoints in the scene (read by nothing).
  engine::Ref<engine::Transform> pointParent;
  /// The second camera; its object is inactive except during the sequence.
  engine::Ref<engine::Camera> creativeCamera;
  /// The boss figure whose animator and transform are driven.
  engine::Ref<Character> boss;
  /// The princess figure; carries an animator.
  engine::Ref<engine::GameObject> princess;
  /// The princess's ragdoll bones.
  std::vector<engine::Ref<engine::Rigidbody>> ragdollRb;
  /// The viewpoints of the second camera, in order.
  std::vector<engine::Ref<engine::Transform>> points;

  /// Impulse on every ragdoll bone, along the princess's right direction.
  static constexpr float kRagdollImpulse = 10.0f;

  void OnEnable() override;
  void OnDisable() override;
  /// Starts StartAnimation, the boss's showcase.
  void Start() override;

  /// Starts the sequence (AnimationControl) unless it has been started; bound to a button of the scene.
  void CreativeStart();
  /// "Creative" on the boss, 3 s, then "Idle".
  engine::Routine StartAnimation();
  /// The sequence; 2 × moveTime + 1.5 s long, ending with GameOver(false).
  engine::Routine AnimationControl();
  /// Stops the princess's animator and throws her bones to her right.
  void RagdollActive();
  /// Flies the second camera to the next viewpoint (and counts it at once); nothing when none is left.
  void DeciderAndMove();
  /// Handler of GameOver: on a win the princess steps aside and dances.
  void GameOver(bool win);

  /// The index of the next viewpoint.
  int currentIndex() const { return current; }

 private:
  int current = 0;
};
