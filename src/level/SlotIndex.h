#pragma once

#include <functional>
#include <glm/vec3.hpp>

class Slot;

/// The loaded slots by place, for the nearest-slot questions that every figure of a level asks as it starts.
/// A walk over every slot for each figure made a large level's start quadratic; the index answers exactly as
/// that walk did. It is built again when a slot was made or destroyed, or when any slot's world place changed
/// (its transform or one above it moved: towers shift and fall during play), so between changes a question
/// looks only at the slots near the place asked about.
class SlotIndex {
 public:
  /// The slot nearest `target` among those alive, active in the hierarchy and passing `accepts`; on equal
  /// distances the one the scenes list first (the kept-across-loads scene, then the active one, in creation
  /// order). nullptr when there is none.
  static Slot* Nearest(const glm::vec3& target, const std::function<bool(const Slot&)>& accepts);
  /// A slot was made or is being destroyed: the next question builds the index again.
  static void SlotsChanged();
};
