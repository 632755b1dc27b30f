#pragma once

#include "engine/Event.h"
#include "engine/GameObject.h"

/// The pool's static event: a pooled object hands itself back.
class PoolEvent {
 public:
  PoolEvent() = delete;

  /// This pooled object has expired and is free for reuse.
  static inline engine::Event<engine::GameObject*> RevertPool;
};
