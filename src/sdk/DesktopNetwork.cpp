#include "sdk/DesktopNetwork.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Random.h"
#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {

using engine::NetworkReachability;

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
  if (Setting("switchMaxSeconds", 0.0) > 0.0) ScheduleSwitch();
}

void DesktopNetwork::ScheduleSwitch() {
  const double highest = Setting("switchMaxSeconds", 0.0);
  const double lowest = std::clamp(Setting("switchMinSeconds", 0.0), 0.0, highest);
  const double lasts = engine::Random::Range(static_cast<float>(lowest), static_cast<float>(highest));
  After(lasts, [this] {
    const bool reachable = !Reachable();
    engine::Application::SetInternetReachability(reachable ? NetworkReachability::ReachableViaLocalArea
                                                           : NetworkReachability::NotReachable);
    Record("ReachabilityChanged", engine::Json{{"reachable", reachable}});
    ScheduleSwitch();
  });
}

}  // namespace sdk
