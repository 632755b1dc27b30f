#pragma once

#include "sdk/StandIn.h"

namespace sdk {

/// The device's connection on the desktop, driven by `content/services/network.json`: while
/// `switchMaxSeconds` is 0 the reachability stays as the engine reports it; otherwise, once started, it
/// switches between reachable and not reachable, each state lasting a time drawn from the engine's seeded
/// random between `switchMinSeconds` and `switchMaxSeconds` (real seconds of the engine clock), so a seed
/// gives the same outages every run. Every switch is a "ReachabilityChanged" line of its record.
class DesktopNetwork : public StandIn {
 public:
  DesktopNetwork() : StandIn("network") {}

  /// Starts the switching the settings ask for; once per launch, later calls do nothing.
  void Start();

 private:
  /// switchMaxSeconds held within 0 and a day.
  double LongestSeconds() const;
  void ScheduleSwitch();

  bool started_ = false;
};

/// The launch's connection stand-in, made on first use and made afresh by ResetServiceSlots.
DesktopNetwork& Network();

}  // namespace sdk
