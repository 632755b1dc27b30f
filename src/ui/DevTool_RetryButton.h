#pragma once

#include "engine/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/DevToolMain.h"

/// Shows or hides the lose panel's retry button from the next level on.
class DevTool_RetryButton : public DevToolMain {
 public:
  engine::Ref<engine::Toggle> toggle;

  /// Shows the record's choice.
  void Open() override;
  /// Stores the toggle in the record; the panel's save button writes it.
  void Save() override;
};
