#pragma once

#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"
#include "ui/DevToolMain.h"

/// Jumps to a level: one drop-down entry per level index from 0.
class DevTool_LevelSelect : public DevToolMain {
 public:
  engine::Ref<engine::Dropdown> dropdown;

  /// Seconds between the save and the level load.
  static constexpr float kOpenDelay = 0.1f;

  /// Shows the record's level index.
  void Open() override;
  /// Sets the record's level and level count to the chosen index, saves, and loads it 0.1 s later.
  void Save() override;
  /// Loads the scene at the record's level index in the list of its variant; nothing for another variant or
  /// an index outside the list.
  void OpenLevel();
};
