#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// Placement of a scene object: local position, rotation and scale relative to its parent, and the ordered
/// children. World values are derived through the parents and kept until a local value above or at this
/// transform changes, so a read costs a flag check. Axes: x right, y up, z forward; Euler angles are
/// degrees, applied z, then x, then y.
class Transform final : public Component {
 public:
  glm::vec3 position() const {
    if (positionDirty_) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(const glm::vec3& world);
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& local);

  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& local);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  /// The world scale, ignoring rotation-induced shear.
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Points forward at `target` with `worldUp` as up.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  Transform* parent() const { return parent_; }
  /// Moves this transform under `newParent` (none: to the scene root). With `worldPositionStays` the world
  /// placement is kept; otherwise the local values are kept. Under a parent of another scene the object moves
  /// to that scene with everything below it. Refused (returns false) for a cycle.
  bool SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  /// The first direct child with this name; a name with '/' walks a path of children.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  /// How often the cached world placement of a watched transform went stale (it or a parent moved or changed
  /// parent): an index of watched places stays exact while this count stands still.
  static std::uint64_t WatchedMoves() { return watchedMoves_; }
  /// Counts this transform's placement changes in WatchedMoves from now on.
  void Watch() { watched_ = true; }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();

  // The world placement as the chain of parents gives it, computed in the order the reads always used. Each
  // part has its own flag: a position read needs the parent's matrix but neither rotation nor scale.
  const glm::quat& worldRotation() const {
    if (rotationDirty_) RefreshRotation();
    return worldRotation_;
  }
  const glm::vec3& worldScale() const {
    if (scaleDirty_) RefreshScale();
    return worldScale_;
  }
  const glm::mat4& worldMatrix() const {
    if (matrixDirty_) RefreshMatrix();
    return matrix_;
  }
  const glm::mat4& inverseWorldMatrix() const {
    if (inverseDirty_) {
      inverse_ = glm::inverse(worldMatrix());
      inverseDirty_ = false;
    }
    return inverse_;
  }
  void RefreshPosition() const;
  void RefreshRotation() const;
  void RefreshScale() const;
  void RefreshMatrix() const;
  /// Marks this transform and everything below it for recomputation. What is dirty here is dirty in every
  /// descendant, so the walk stops at a transform already marked.
  void MarkWorldDirty();

  mutable glm::mat4 matrix_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool positionDirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable bool scaleDirty_ = true;
  mutable bool matrixDirty_ = true;
  mutable bool inverseDirty_ = true;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool watched_ = false;
  static inline std::uint64_t watchedMoves_ = 0;
};

}  // namespace engine
