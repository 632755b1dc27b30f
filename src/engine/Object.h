#pragma once

#include <memory>
#include <string>

namespace engine {

namespace detail {
/// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct Life {
  bool alive = true;
};
}  // namespace detail

/// Base of everything a scene owns (objects and components): carries the liveness that handles read. The flag
/// inside the object is what the engine reads every frame; the shared block is what outlives the object. Most
/// parts of a scene never get a handle, so the block is made when the first one asks for it.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False once the object has been destroyed (immediately or at the end of a frame).
  bool IsAlive() const { return alive_; }
  /// Unique per object for the whole run; increases with creation order.
  long GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<detail::Life>& Life() const {
    if (!life_) MakeLife();
    return life_;
  }

 protected:
  void MarkDestroyed() {
    alive_ = false;
    if (life_) life_->alive = false;
  }

 private:
  void MakeLife() const;

  mutable std::shared_ptr<detail::Life> life_;
  long instanceId_;
  bool alive_ = true;
};

}  // namespace engine
