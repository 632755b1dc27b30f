/*
 * Writes user properties and events to the record and keeps no state of its own, so the order of
 * calls matters only to the record.
 */
#include "sdk/DesktopFirebaseAnalytics.h"

#include <utility>

#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {
using Slot = ServiceSlot<FirebaseAnalytics, DesktopFirebaseAnalytics>;
}  // namespace

FirebaseAnalytics& AppAnalytics() {
  return Slot::Get();
}

void InstallAppAnalytics(std::unique_ptr<FirebaseAnalytics> service) {
  Slot::Install(std::move(service));
}

void DesktopFirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view property) {
  Record("SetUserProperty", engine::Json{{"name", name}, {"property", property}});
}

void DesktopFirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  // The parameters as an object in their order (the record's JSON keeps insertion order).
  engine::Json values = engine::Json::object();
  for (const Parameter& p : parameters)
    std::visit([&values, &p](const auto& value) { values[p.name] = value; }, p.value);
  Record("LogEvent", engine::Json{{"name", name}, {"parameters", std::move(values)}});
}

}  // namespace sdk
