#pragma once

#include "core/State.h"
#include "engine/Ref.h"

class UIManager;

/// Base of states of the interface root; keeps the root in `manager`.
class UIManagerState : public State {
 public:
  explicit UIManagerState(UIManager* owner);

  /// The interface root this state serves.
  engine::Ref<UIManager> manager;
};
