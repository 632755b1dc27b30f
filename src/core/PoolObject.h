#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

/// On every copy the pool hands out: two seconds after each enabling, hands its object back through
/// PoolEvent::RevertPool and deactivates it.
class PoolObject : public engine::Component {
 public:
  /// Seconds an enabled pooled object stays in use.
  static constexpr float kLifetime = 2.0f;

  void OnEnable() override;

 private:
  engine::Routine Expire();
};
