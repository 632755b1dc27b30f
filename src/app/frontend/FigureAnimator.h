#pragma once

#include <cstddef>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace app::frontend {

/// Plays the figures' animator triggers as clips on their jointed parts (torso, head, arms, legs), read from
/// engine state only (each animator's trigger log and bools, the figures' transforms), without touching
/// it: the drawer asks for each part's pose on top of its transform. Idle figures breathe, a gliding figure
/// runs, a held hero dangles, a pushing hero trades blows (`onHit` is told of every blow), and a part that
/// has become a live rigid body (the ragdoll) is left to the physics.
class FigureAnimator {
 public:
  /// Reads this frame's figure motion and fight blows; call once per drawn frame.
  void Update();
  /// The part's model-space pose as a matrix to put between its parent's world matrix and its local one;
  /// false (and `pose` untouched) for anything that is not a posed part of a figure.
  bool Pose(const engine::MeshRenderer& part, glm::mat4& pose) const;
  /// The animator of the figure the player holds now (its bool "Held"); none when nothing is held.
  const engine::Animator* held() const { return held_.Get(); }

  /// Called with the world point and the game time of every blow struck in a fight.
  using HitListener = std::function<void(glm::vec3 where, double time)>;
  /// Adds a listener to blows; returns its id for RemoveHitListener.
  int AddHitListener(HitListener listener);
  void RemoveHitListener(int id);

  /// Joint angles in degrees and body offsets of a clip at `time` seconds into it; pure, for tests.
  struct Joints {
    float armSwing[2] = {0, 0};  // about the shoulder, forwards positive (left, right)
    float armRaise[2] = {0, 0};  // sideways away from the body
    float legSwing[2] = {0, 0};
    float lean = 0;    // torso forwards
    float bob = 0;     // whole body up, world units
    float breath = 0;  // torso height factor above 1
  };
  /// The clip of a trigger name ("Idle", "Dance", "Victory", "VictoryLoop", "Push", "Creative"), or of the
  /// front end's own "Run" and "Held"; "Push" trades blows for a second, then shoves; an unknown name plays
  /// "Idle".
  static Joints Clip(const std::string& name, float time, float speed = 1.0f);

 private:
  struct Figure {
    std::string clip = "Idle";
    std::size_t triggers = 0;  // length of the animator's trigger log when last read
    double since = 0;
    glm::vec3 lastRoot{0.0f};
    float runSpeed = 0;
    long lastBlow = -1;
    bool seen = false;
  };

  const Figure* FigureOf(const engine::Animator& animator) const;
  std::string ClipOf(const engine::Animator& animator, const Figure& figure) const;
  void ReadTriggers(const engine::Animator& animator, Figure& figure, double now);
  void StrikeBlows(const engine::Animator& animator, Figure& state, double now);

  std::map<long, Figure> figures_;  // by animator instance id
  std::map<int, HitListener> hitListeners_;
  int nextListener_ = 1;
  engine::Ref<engine::Animator> held_;
};

}  // namespace app::frontend
