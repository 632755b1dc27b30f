#pragma once

#include "core/ABVarient.h"
#include "core/GameManagerState.h"

/// Loading scene: loads the record, settles the variant of the level order, saves and loads the level.
class GameManager_Loading : public GameManagerState {
 public:
  /// The preference that forces the first draw in debug builds: 1 Test4_Control, 2 Test4_A.
  static constexpr const char* kForcedVariantKey = "ABTesting_Value";

  using GameManagerState::GameManagerState;
  void OnStateEnter() override;

 private:
  /// A uniform draw among the members of ABVarient, overridden in debug builds by kForcedVariantKey.
  static ABVarient DrawVariant();
};
