#pragma once

#include <cstdint>
#include <cstring>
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
class alignas(64) Transform final : public Component {
 public:
  glm::vec3 position() const {
    if ((dirty_ & kPositionDirty) != 0) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
    MarkWorldDirty();
  }
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& local) {
    localPosition_ = local;
    MarkWorldDirty();
  }

  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& local);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
  }
  /// The world scale, ignoring rotation-induced shear.
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const { return PointThrough(worldMatrix(), local); }
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
    return PointThrough(inverseWorldMatrix(), world);
  }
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

  // Parts of the world placement that need recomputing, one bit each: a position read needs the parent's
  // matrix but neither rotation nor scale.
  enum DirtyBit : unsigned char {
    kPositionDirty = 1,
    kRotationDirty = 2,
    kScaleDirty = 4,
    kMatrixDirty = 8,
    kInverseDirty = 16,
    kAllDirty = 31,
  };

  /// `m * vec4(point, 1)`, summed in the order glm's product sums it, so the result is the same to the bit;
  /// the product with w = 1 is the fourth column itself. Four lanes at once: each lane's sums are those of
  /// one coordinate.
  static glm::vec3 PointThrough(const glm::mat4& m, const glm::vec3& point) {
    using Lanes = float __attribute__((vector_size(16)));
    // One load per column straight into a register (a copy into an array went through the stack).
    const auto column = [&m](int i) {
      Lanes lanes;
      std::memcpy(&lanes, &m[i], sizeof lanes);
      return lanes;
    };
    const Lanes r = (column(0) * point.x + column(1) * point.y) + (column(2) * point.z + column(3));
    return {r[0], r[1], r[2]};
  }
  // The world placement as the chain of parents gives it, computed in the order the reads always used.
  const glm::quat& worldRotation() const {
    if ((dirty_ & kRotationDirty) != 0) RefreshRotation();
    return worldRotation_;
  }
  const glm::vec3& worldScale() const {
    if ((dirty_ & kScaleDirty) != 0) RefreshScale();
    return worldScale_;
  }
  const glm::mat4& worldMatrix() const {
    if ((dirty_ & kMatrixDirty) != 0) RefreshMatrix();
    return matrix_;
  }
  const glm::mat4& inverseWorldMatrix() const {
    if ((dirty_ & kInverseDirty) != 0) RefreshInverse();
    return inverse_;
  }
  void RefreshPosition() const;
  [[gnu::noinline]] void RefreshPositionAndParent() const;
  void RefreshRotation() const;
  void RefreshScale() const;
  void RefreshMatrix() const;
  void RefreshInverse() const;
  /// Marks this transform and everything below it for recomputation. What is dirty here is dirty in every
  /// descendant, so the walk stops at a transform already marked.
  void MarkWorldDirty() {
    if (dirty_ == kAllDirty) return;
    if (watched_) ++watchedMoves_;
    dirty_ = kAllDirty;
    if (!children_.empty()) MarkChildrenDirty();
  }
  void MarkChildrenDirty();

  // The local values and the flags, which per-frame work reads and writes, share the cache line after the
  // component's own fields (the transform is aligned to a line); the derived world values follow.
  mutable unsigned char dirty_ = kAllDirty;
  bool watched_ = false;  // beside dirty_: the marking walk reads both
  glm::vec3 localPosition_{0.0f};
  glm::vec3 localScale_{1.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::mat4 matrix_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  static inline std::uint64_t watchedMoves_ = 0;
};

}  // namespace engine
