#pragma once

#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"
#include "ui/DevToolMain.h"

/// Picks the variant of the level order: one drop-down entry per variant, in the order of their values.
class DevTool_ABSelect : public DevToolMain {
 public:
  engine::Ref<engine::Dropdown> dropdown;

  /// Shows the record's variant.
  void Open() override;
  /// Stores the chosen variant in the record and saves it.
  void Save() override;
};
