#pragma once

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Runtime;
}
class Character;
class Slot;

namespace app::headless {

/// Plays the game through the same input path as a player: the pointer goes down over the hero's body,
/// moves over several frames and is released over the target; keys go down for one frame. Every step runs
/// real frames of the runtime.
class InputDriver {
 public:
  explicit InputDriver(engine::Runtime& runtime) : runtime_(runtime) {}

  /// The hero of the active scene (the figure of the hero's side), or nullptr.
  static Character* Hero();
  /// The free slot of the hero's side on floor `floor` of column `column` (columns in the level's order),
  /// or nullptr with `error` saying why.
  static Slot* FreeHeroSlot(int column, int floor, std::string* error);
  /// Slot `slot` of floor `floor` of column `column`, or nullptr with `error` saying why.
  static Slot* SlotAt(int column, int floor, int slot, std::string* error);

  /// Presses on the hero, drags it so it is held over world (x, y) of `target`, and releases it there.
  /// False with `error` when there is no hero or camera, or the press does not land on the hero.
  bool DragHeroTo(const glm::vec3& target, std::string* error);
  bool DragHeroOnto(const Slot& slot, std::string* error);
  /// One frame with `key` pressed.
  void PressKey(const std::string& key);
  /// Presses the visible button bound to `method`; false with `error` when none is visible or it cannot
  /// be pressed now.
  static bool PressButton(const std::string& method, std::string* error);

  /// Frames a drag spends moving the held pointer from the hero to the target.
  static constexpr int kMoveFrames = 6;

 private:
  void PointerFrame(bool down, bool held, bool up, float x, float y);

  engine::Runtime& runtime_;
};

}  // namespace app::headless
