/*
 * Animates figures built of separate parts by computing a matrix per part instead of playing
 * recorded clips. Update runs once a frame and keeps a record per animator: smoothed ground speed,
 * current clip with its start time, and last blow struck. Pose only reads that record, picks a
 * clip, has Clip turn name and time into joint angles, and builds the part's matrix from them.
 * Update should therefore come before the frame's Pose calls; an animator it has not met is posed
 * from a default record. Blows of a fight are reported to the hit listeners from within Update.
 */
#include "app/frontend/FigureAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace app::frontend {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRunAbove = 0.6f;    // world units a second before a gliding figure runs
constexpr double kBlowEvery = 0.32;  // seconds between the blows of a fight
constexpr float kPushSeconds = 0.45f;
constexpr float kFightSeconds = 0.75f;  // blows before the shove; a fight's push lasts a second
constexpr float kVictorySeconds = 1.2f;

// A sine of `perSecond` full cycles a second, with `phase` counted in cycles as well.
float Wave(float time, float perSecond, float phase = 0.0f) {
  return std::sin((time * perSecond + phase) * kTau);
}

// Which limb a part is and on which side; -1 when it is not a jointed part.
enum class Limb { Torso, Head, Arm, Leg, None };

Limb LimbOf(const std::string& name, int& side) {
  // Anything without the " R" suffix counts as side 0, including the torso and head, which do not
  // use the side.
  side = name.ends_with(" R") ? 1 : 0;
  if (name == "Torso") return Limb::Torso;
  if (name == "Head") return Limb::Head;
  if (name.starts_with("Arm ")) return Limb::Arm;
  if (name.starts_with("Leg ")) return Limb::Leg;
  return Limb::None;
}

// Read from right to left: the joint moves to the origin, the limb is raised about z, swung about
// x, and moved back, so the joint itself stays in place.
glm::mat4 AboutJoint(glm::vec3 joint, float swingDegrees, float raiseDegrees, float sideSign) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), joint);
  m = glm::rotate(m, glm::radians(swingDegrees), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(raiseDegrees * sideSign), glm::vec3(0, 0, 1));
  return glm::translate(m, -joint);
}

}  // namespace

// Depends on its arguments alone. A name that no branch matches gets the idle sway, which is also
// how the inner calls with "Idle" end after one step.
FigureAnimator::Joints FigureAnimator::Clip(const std::string& name, float t, float speed) {
  Joints j;
  const float breath = Wave(t, 0.4f);
  if (name == "Run") {
    // The stride rate follows the speed within limits: 4 units a second give 1.8 cycles, anything
    // under about 2.7 gives 1.2 and anything over about 6.7 gives 3.
    const float rate = std::clamp(speed * 0.45f, 1.2f, 3.0f);
    const float stride = Wave(t, rate) * 38.0f;
    j.legSwing[0] = stride;
    j.legSwing[1] = -stride;
    // Each arm swings against the leg of its own side.
    j.armSwing[0] = -stride * 0.8f;
    j.armSwing[1] = stride * 0.8f;
    j.lean = 10.0f;
    j.bob = std::abs(Wave(t, rate)) * 0.08f;
  } else if (name == "Held") {
    j.armRaise[0] = j.armRaise[1] = 150.0f + Wave(t, 1.5f) * 10.0f;
    j.legSwing[0] = Wave(t, 1.1f) * 18.0f;
    j.legSwing[1] = -j.legSwing[0];
  } else if (name == "Push" && t < kFightSeconds) {
    // Left and right jabs in turn, a blow every kBlowEvery seconds, then the shove.
    const float phase = std::fmod(t, static_cast<float>(2 * kBlowEvery)) / static_cast<float>(kBlowEvery);
    // `phase` runs from 0 to 2 over two blows, the first half moving arm 0 and the second arm 1.
    // At t 0.4 it is 1.25, so `jab` is 0, `other` about 0.71, and arm 1 swings to about 72
    // degrees.
    const float jab = std::sin(std::min(phase, 1.0f) * 3.14159f);
    const float other = std::sin(std::max(phase - 1.0f, 0.0f) * 3.14159f);
    j.armSwing[0] = 30.0f + 60.0f * jab;
    j.armSwing[1] = 30.0f + 60.0f * other;
    j.lean = 8.0f + 6.0f * std::max(jab, other);
    j.legSwing[0] = 12.0f;
    j.legSwing[1] = -8.0f;
  } else if (name == "Push") {
    // The half sine starts and ends at zero, with the arms at their full 85 degrees midway, at t
    // 0.975.
    const float k = std::clamp((t - kFightSeconds) / kPushSeconds, 0.0f, 1.0f);
    const float shove = std::sin(k * 3.14159f);
    j.armSwing[0] = j.armSwing[1] = 85.0f * shove;
    j.lean = 18.0f * shove;
    j.legSwing[0] = 20.0f * shove;
    j.legSwing[1] = -14.0f * shove;
    if (t > kFightSeconds + kPushSeconds) return Clip("Idle", t - kFightSeconds - kPushSeconds);
  } else if (name == "Dance") {
    j.armRaise[0] = 110.0f + Wave(t, 2.0f) * 40.0f;
    j.armRaise[1] = 110.0f - Wave(t, 2.0f) * 40.0f;
    // Each leg lifts during one half of the wave and is held down by the max during the other.
    j.legSwing[0] = std::max(0.0f, Wave(t, 1.0f)) * 35.0f;
    j.legSwing[1] = std::max(0.0f, -Wave(t, 1.0f)) * 35.0f;
    j.bob = std::abs(Wave(t, 1.0f)) * 0.15f;
  } else if (name == "Victory" || name == "VictoryLoop") {
    // "Victory" jumps for its first 1.2 seconds and then idles, while "VictoryLoop" goes on
    // jumping.
    const bool jumping = name == "VictoryLoop" || t < kVictorySeconds;
    j.armRaise[0] = j.armRaise[1] = 160.0f + Wave(t, 1.6f) * 12.0f;
    j.bob = jumping ? std::abs(Wave(t, 0.8f)) * 0.35f : 0.0f;
    if (!jumping) return Clip("Idle", t - kVictorySeconds);
  } else if (name == "Creative") {
    j.armSwing[0] = 40.0f + Wave(t, 0.7f) * 25.0f;
    j.armSwing[1] = 40.0f - Wave(t, 0.7f) * 25.0f;
    j.lean = Wave(t, 0.35f) * 6.0f;
  } else {
    j.armRaise[0] = j.armRaise[1] = 6.0f + breath * 3.0f;
    j.armSwing[0] = j.armSwing[1] = breath * 2.0f;
  }
  // Maps the wave from -1..1 to 0..0.025, so the chest only ever grows from its rest size.
  j.breath = 0.025f * (1.0f + breath) * 0.5f;
  return j;
}

const FigureAnimator::Figure* FigureAnimator::FigureOf(const engine::Animator& animator) const {
  const auto found = figures_.find(animator.GetInstanceID());
  return found == figures_.end() ? nullptr : &found->second;
}

// Being held beats everything. Running replaces the triggered clip except for a dance or a push,
// which go on while the figure moves.
std::string FigureAnimator::ClipOf(const engine::Animator& animator, const Figure& figure) const {
  if (animator.GetBool("Held")) return "Held";
  if (figure.runSpeed > kRunAbove && figure.clip != "Dance" && figure.clip != "Push") return "Run";
  return figure.clip;
}

// Compares the length of the trigger log, so firing the same trigger again restarts its clip. When
// several fired since the last update, only the latest plays.
void FigureAnimator::ReadTriggers(const engine::Animator& animator, Figure& figure, double now) {
  const std::size_t count = animator.triggerLog().size();
  if (count == figure.triggers && figure.seen) return;
  if (count > 0) {
    figure.clip = animator.lastTrigger();
    // A trigger fired before this drawer existed (a screenshot) plays as if it had just begun.
    figure.since = now;
  }
  figure.triggers = count;
  figure.seen = true;
}

void FigureAnimator::StrikeBlows(const engine::Animator& animator, Figure& figure, double now) {
  // The player's figure strikes the blows; the animator sits on its turned model.
  if (figure.clip != "Push" || !animator.GetBool("Player")) return;
  const engine::Transform* mesh = animator.transform();
  const double t = now - figure.since;
  if (t < 0.0 || t >= kFightSeconds) return;
  // Blows fall at 0, 0.32 and 0.64 seconds, numbered 0 to 2, before the 0.75 second limit; the
  // check below reports each number once while it lasts.
  const long blow = static_cast<long>(t / kBlowEvery);
  if (blow == figure.lastBlow) return;
  figure.lastBlow = blow;
  const glm::vec3 forward = mesh->forward();
  // The forward direction is flattened, so a tilted model does not move the contact point up or
  // down.
  const glm::vec3 contact =
      mesh->position() + glm::vec3(forward.x, 0, forward.z) * 0.55f + glm::vec3(0, 1.3f, -0.3f);
  // Listeners get the blow's due time, not the current one: a push begun at 10 reports blow 2 at
  // 10.64. A listener must not remove itself during the call, as the loop still stands on its
  // entry.
  for (const auto& [id, listener] : hitListeners_)
    listener(contact, figure.since + static_cast<double>(blow) * kBlowEvery);
}

// Ids count up and are not handed out again, so an old id cannot remove a newer listener.
int FigureAnimator::AddHitListener(HitListener listener) {
  hitListeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void FigureAnimator::RemoveHitListener(int id) {
  hitListeners_.erase(id);
}

void FigureAnimator::Update() {
  const double now = engine::Time::time();
  const float dt = engine::Time::deltaTime();
  // Found anew in each update; if several animators are held, the last one visited wins.
  held_ = nullptr;
  for (engine::Animator* animator : engine::World::FindObjectsOfType<engine::Animator>()) {
    const engine::Transform* parent = animator->transform()->parent();
    // Movement is measured on the parent, so an animator without one gets no record.
    if (parent == nullptr) continue;
    if (animator->GetBool("Held")) held_ = animator;
    Figure& figure = figures_[animator->GetInstanceID()];
    const glm::vec3 root = parent->position();
    // The first sighting has no earlier position to compare with, and a zero time step would
    // divide by zero; the speed then stays as it was.
    if (figure.seen && dt > 0.0f) {
      const glm::vec3 step = root - figure.lastRoot;
      // Height is left out, so falling does not count as running.
      const float speed = std::hypot(step.x, step.z) / dt;
      // Smoothing delays the change of clip: from rest at a steady 1.5 units a second the value is
      // 0.45, then 0.765, passing the run threshold in the second frame.
      figure.runSpeed = speed > 50.0f ? 0.0f : figure.runSpeed * 0.7f + speed * 0.3f;  // a jump is a teleport
    }
    figure.lastRoot = root;
    // Triggers are read first because StrikeBlows counts from the start time they set.
    ReadTriggers(*animator, figure, now);
    StrikeBlows(*animator, figure, now);
  }
}

// On false `pose` is left untouched. Otherwise it is a matrix in the space of the part's parent,
// which must itself carry the animator; deeper nested parts are not posed.
bool FigureAnimator::Pose(const engine::MeshRenderer& part, glm::mat4& pose) const {
  int side = 0;
  const Limb limb = LimbOf(part.gameObject()->name, side);
  if (limb == Limb::None) return false;
  const engine::Transform* model = part.transform()->parent();
  if (model == nullptr) return false;
  const auto* animator = model->gameObject()->GetComponent<engine::Animator>();
  if (animator == nullptr) return false;
  const auto* bone = part.gameObject()->GetComponent<engine::Rigidbody>();
  if (bone != nullptr && !bone->isKinematic) return false;  // the ragdoll falls as the physics says
  static const Figure idle;
  const Figure* known = FigureOf(*animator);
  const Figure& figure = known != nullptr ? *known : idle;
  const std::string clip = ClipOf(*animator, figure);
  const float t = static_cast<float>(engine::Time::time() - figure.since) * animator->speed +
                  static_cast<float>(animator->GetInstanceID() % 7) * 0.37f;
  // Clips can rely on a time of at least zero.
  const Joints j = Clip(clip, std::max(t, 0.0f), figure.runSpeed);

  const glm::vec3 local = part.transform()->localPosition();
  const float sideSign = side == 0 ? -1.0f : 1.0f;  // the left arm hangs at -x and rises towards it
  // The hips carry the whole body: lean and bob move everything above them.
  const glm::vec3 hips{0.0f, 0.75f, 0.0f};
  glm::mat4 body = glm::translate(glm::mat4(1.0f), {0.0f, j.bob, 0.0f});
  // Legs take the bob but not the lean, so they stay upright under a leaning body.
  if (limb != Limb::Leg) body = body * AboutJoint(hips, j.lean, 0.0f, 1.0f);
  switch (limb) {
    case Limb::Torso:
      // Stretches about hip height, so the waist stays put: at full breath a point at 1.25 moves
      // to 0.75 + 0.5 * 1.025 = 1.2625.
      pose = body * glm::translate(glm::mat4(1.0f), {0, 0.75f, 0}) *
             glm::scale(glm::mat4(1.0f), {1.0f, 1.0f + j.breath, 1.0f}) *
             glm::translate(glm::mat4(1.0f), {0, -0.75f, 0});
      return true;
    case Limb::Head:
      // The head is lifted rather than stretched, riding on the rising chest.
      pose = body * glm::translate(glm::mat4(1.0f), {0.0f, j.breath * 0.8f, 0.0f});
      return true;
    case Limb::Arm:
      // The shoulder lies 0.3 above the part's position. The swing is negated because a positive
      // turn about x carries a hanging limb towards -z, while the same turn leans the body above
      // the hips towards +z; negated, both go the same way.
      pose = body * AboutJoint(local + glm::vec3(0, 0.3f, 0), -j.armSwing[side], j.armRaise[side], sideSign);
      return true;
    case Limb::Leg:
      pose = body * AboutJoint(local + glm::vec3(0, 0.33f, 0), -j.legSwing[side], 0.0f, sideSign);
      return true;
    case Limb::None:
      break;
  }
  return false;
}

}  // namespace app::frontend
