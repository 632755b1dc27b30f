/*
 * Answers the dependency check with a status taken from the settings, after a configured delay.
 * The status travels as text in the settings and the record, and as an enum to the caller.
 */
#include "sdk/DesktopFirebaseApp.h"

#include <utility>

#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {

using Slot = ServiceSlot<FirebaseApp, DesktopFirebaseApp>;

// Names and enum values convert by position in both directions, so a new status must take the same
// place in both.
constexpr std::string_view kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  return kStatusNames[static_cast<int>(status)];
}

DependencyStatus DependencyStatusFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
    if (kStatusNames[i] == name) return static_cast<DependencyStatus>(i);
  // Unknown text, including a difference in case such as "available", counts as unavailable.
  return DependencyStatus::UnavailableOther;
}

FirebaseApp& App() {
  return Slot::Get();
}

void InstallApp(std::unique_ptr<FirebaseApp> service) {
  Slot::Install(std::move(service));
}

void DesktopFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  Record("CheckAndFixDependenciesAsync");
  // Fixed at the call, so the record and the continuation get the same status.
  const DependencyStatus status = DependencyStatusFromName(SettingText("dependencyStatus", "Available"));
  Notify(Setting("dependencyCheckSeconds", 0.1), "OnDependencyStatus",
         engine::Json{{"status", DependencyStatusName(status)}},
         [status, continuation = std::move(continuation)] { continuation(status); });
}

}  // namespace sdk
