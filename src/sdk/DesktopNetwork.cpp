/*
 * Flips the engine's internet reachability after random intervals and records each change. Start
 * sets the first timer, and each timer that fires flips the state and sets the next one.
 */
#include "sdk/DesktopNetwork.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Random.h"
#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {

using engine::NetworkReachability;

// A state longer than a day is no outage worth the name, and the times are drawn as floats.
constexpr double kLongestSeconds = 86400.0;

bool Reachable() {
  return engine::Application::InternetReachability() != NetworkReachability::NotReachable;
}

}  // namespace

DesktopNetwork& Network() {
  return ServiceSlot<DesktopNetwork, DesktopNetwork>::Get();
}

void DesktopNetwork::Start() {
  if (started_) return;
  started_ = true;
  Record("Start", engine::Json{{"reachable", Reachable()}});
  if (LongestSeconds() > 0.0) ScheduleSwitch();
}

double DesktopNetwork::LongestSeconds() const {
  return std::clamp(Setting("switchMaxSeconds", 0.0), 0.0, kLongestSeconds);
}

void DesktopNetwork::ScheduleSwitch() {
  const double highest = LongestSeconds();
  // The upper limit here is the longest time, which keeps the range ordered: a minimum of 50 with
  // a maximum of 30 becomes 30 to 30.
  const double lowest = std::clamp(Setting("switchMinSeconds", 0.0), 0.0, highest);
  const double lasts = engine::Random::Range(static_cast<float>(lowest), static_cast<float>(highest));
  After(lasts, [this] {
    // The state is read when the timer fires, so a change made elsewhere in the meantime is what
    // gets flipped.
    const bool reachable = !Reachable();
    engine::Application::SetInternetReachability(reachable ? NetworkReachability::ReachableViaLocalArea
                                                           : NetworkReachability::NotReachable);
    Record("ReachabilityChanged", engine::Json{{"reachable", reachable}});
    ScheduleSwitch();
  });
}

}  // namespace sdk
