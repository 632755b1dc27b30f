#pragma once

#include <chrono>
#include <cstddef>
#include <iterator>
#include <random>
#include <utility>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Corvane {

/// Shared helpers: a clock-seeded list shuffle and clearing an object's children.
class Extensions {
 public:
  Extensions() = delete;

  /// Shuffles in place, backward, with a generator newly seeded from the clock on every call: for n from the
  /// count down to 2, swaps the entry at n − 1 with one drawn from [0, n).
  template <class List>
  static void Shuffle(List& list) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    for (std::size_t n = std::size(list); n >= 2; --n) {
      std::uniform_int_distribution<std::size_t> pick(0, n - 1);
      using std::swap;
      swap(list[pick(generator)], list[n - 1]);
    }
  }

  /// Destroys every child object at the end of the frame.
  static void ClearAllChild(engine::GameObject* obj);
  static void ClearAllChild(engine::Transform* obj);
  static void ClearAllChild(engine::RectTransform* obj);
};

}  // namespace Corvane
