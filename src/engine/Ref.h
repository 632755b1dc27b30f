#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

/// A weak handle to an engine object or component. It reads as none once its target is destroyed, so every
/// reference from one scene object to another is one of these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): none converts implicitly, as with pointers
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : ptr_(target), life_(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(other.Get()) {}

  /// The target, or nullptr when there is none or it has been destroyed.
  T* Get() const { return (ptr_ != nullptr && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target != nullptr && "dereferenced a handle whose target is gone");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

/// Casts a handle's target, keeping the handle semantics; none when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
