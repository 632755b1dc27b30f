/*
 * Derives world placement from local values on demand. A setter changes a local value and calls
 * MarkWorldDirty, which flags this transform and its descendants; a later read runs the Refresh
 * method of the part it asks for, which first brings the parent's matching part up to date. Code
 * that writes a local field or parent_ directly has to mark afterwards, or reads return old world
 * values. SetParent ties this to the scene: it moves the links, then the scene membership, then
 * the active state.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Applied z, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// fmod keeps the sign, so -90 stays -90 and the added turn makes it 270. Results from 359.9995 up
// become 0, so a rounding error such as -0.0001 reads as 0 and not as nearly a full turn.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 359.9995f) wrapped = 0.0f;
  return wrapped;
}

// Gives one set of angles for the rotation, not necessarily the set it was made from: x comes out
// between -90 and 90 before wrapping, so (100, 0, 0) reads back as about (80, 180, 180).
glm::vec3 ToEulerDegrees(const glm::quat& q) {
  float y = 0;
  float x = 0;
  float z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace

void Transform::RefreshPosition() const {
  // A parent whose matrix is stale goes the long way, as a tail call: the usual read then saves no register.
  if (parent_ != nullptr && (parent_->dirty_ & kMatrixDirty) != 0) return RefreshPositionAndParent();
  worldPosition_ = parent_ == nullptr ? localPosition_ : PointThrough(parent_->matrix_, localPosition_);
  dirty_ &= ~kPositionDirty;
}

void Transform::RefreshPositionAndParent() const {
  // TransformPoint refreshes the parent's matrix first. A clean position thus implies a clean
  // parent matrix, which lets MarkWorldDirty stop early at a fully dirty transform.
  worldPosition_ = parent_->TransformPoint(localPosition_);
  dirty_ &= ~kPositionDirty;
}

void Transform::RefreshRotation() const {
  worldRotation_ = parent_ == nullptr ? localRotation_ : parent_->worldRotation() * localRotation_;
  dirty_ &= ~kRotationDirty;
}

void Transform::RefreshScale() const {
  worldScale_ = parent_ == nullptr ? localScale_ : parent_->worldScale() * localScale_;
  dirty_ &= ~kScaleDirty;
}

void Transform::RefreshMatrix() const {
  // Read from the right: a point is scaled, then rotated, then moved.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  matrix_ = parent_ != nullptr ? parent_->worldMatrix() * local : local;
  dirty_ &= ~kMatrixDirty;
}

void Transform::RefreshInverse() const {
  inverse_ = glm::inverse(worldMatrix());
  dirty_ &= ~kInverseDirty;
}

void Transform::MarkChildrenDirty() {
  for (Transform* child : children_) child->MarkWorldDirty();
}

glm::mat4 Transform::localToWorldMatrix() const {
  return worldMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return inverseWorldMatrix();
}

glm::quat Transform::rotation() const {
  return worldRotation();
}

void Transform::SetRotation(const glm::quat& world) {
  const glm::quat q = glm::normalize(world);
  // World is parent times local, so the parent's inverse goes on the left: under a parent turned
  // 90 degrees about y, a world turn of 120 is stored as 30. Normalizing keeps rounding errors
  // from building up over repeated sets.
  localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& local) {
  localRotation_ = glm::normalize(local);
  MarkWorldDirty();
}

glm::vec3 Transform::eulerAngles() const {
  return ToEulerDegrees(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEulerDegrees(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = FromEulerDegrees(degrees);
  MarkWorldDirty();
}

glm::vec3 Transform::lossyScale() const {
  return worldScale();
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  // A target at this position gives no direction, and normalizing a zero vector would yield NaN;
  // the rotation stays as it was.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

// The walk starts at this transform itself, so it counts as its own child; SetParent relies on
// that to refuse a transform as its own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return true;
  if (newParent != nullptr && newParent->IsChildOf(this)) return false;
  // World values and the active state are read while the old parent is still linked; after the
  // detach they would be those of a root.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = gameObject()->activeInHierarchy();
  DetachFromParent();
  parent_ = newParent;
  if (newParent != nullptr) newParent->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = newParent != nullptr ? newParent->lossyScale() : glm::vec3(1.0f);
    // World scale is the product along the parents, so each axis is divided by the new parent's:
    // world 6 under a parent of 2 is stored as 3. A parent axis of 0 cannot be divided by and
    // gives 0.
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
  }
  // Needed after the direct write to localScale_, and also when the local values are kept, since
  // the new parent alone changes the world placement.
  MarkWorldDirty();
  // An object lives in its parent's scene, so it is freed with that scene and never before it.
  Scene* scene = gameObject()->scene();
  if (newParent != nullptr && newParent->gameObject()->scene() != scene)
    scene->MoveSubtree(gameObject(), *newParent->gameObject()->scene());
  // Moving under an inactive parent (or out of one) changes what is active below.
  if (wasActive != gameObject()->activeInHierarchy()) {
    // The scene is asked for again because the subtree may just have moved, which leaves `scene`
    // naming the old one.
    gameObject()->scene()->RefreshSubtree(gameObject(), wasActive);
  }
  return true;
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // Closes the gap and keeps the order of the other children, so later siblings move down by one
  // index.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkWorldDirty();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  // Roots have no sibling list here, so each reports 0.
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->name != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch does not end the search: with two children named "a", of which only the
    // second holds "b", the path "a/b" is still found.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
