#pragma once

#include "ui/DevToolMain.h"

/// A tool that only logs what the panel asks of it; the pattern for new tools.
class DevTool_Example : public DevToolMain {
 public:
  void Open() override;
  void Close() override;
  void Save() override;
  void Restart() override;
};
