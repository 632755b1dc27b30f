#pragma once

#include <glm/vec2.hpp>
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

  /// Presses on the hero, drags the pointer to where the camera shows world point `target` and releases it
  /// there. False with `error` saying what happened instead when there is no hero or camera, the press does
  /// not pick the hero up (before PLAY, while it fights, after the level ended) or the hero does not follow.
  bool DragHeroTo(const glm::vec3& target, std::string* error);
  /// Drags the hero so it is held over `slot` and releases it; false as DragHeroTo, and also when the hero
  /// does not stand on `slot` afterwards (then `error` says where it stands).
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
  /// The drag from the hero's body to screen point `end`; `aimed` is the slot it must end on, if any.
  bool Drag(glm::vec2 end, const Slot* aimed, std::string* error);
  static std::string WhyOutOfReach(const Character& hero);
  static std::string WhyNotTaken(const Character* hero);
  static std::string WhereHeroIs(const Character* hero);

  engine::Runtime& runtime_;
};

}  // namespace app::headless
