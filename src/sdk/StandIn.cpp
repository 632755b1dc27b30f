/*
 * Joins settings, record and delayed notifications for the classes built on it. The settings are
 * read once, at construction, so overrides set later do not reach an existing object.
 */
#include "sdk/StandIn.h"

#include <utility>

#include "sdk/NotificationPump.h"
#include "sdk/ServiceSettings.h"

namespace sdk {

StandIn::StandIn(std::string service) : settings_(ServiceSettings::LoadOrEmpty(service)), record_(service) {}

void StandIn::Record(std::string_view call, engine::Json args) {
  record_.Write(call, std::move(args));
}

// The callback captures this, so alive_ goes to the pump with it to stand for the object's
// lifetime. The record line is written at delivery and before deliver runs, so it precedes any
// line that deliver causes.
void StandIn::Notify(double delaySeconds, std::string name, engine::Json args,
                     std::function<void()> deliver) {
  NotificationPump::Post(
      alive_, delaySeconds,
      [this, name = std::move(name), args = std::move(args), deliver = std::move(deliver)] {
        record_.Write(name, args);
        deliver();
      });
}

void StandIn::After(double delaySeconds, std::function<void()> call) {
  NotificationPump::Post(alive_, delaySeconds, std::move(call));
}

double StandIn::Setting(std::string_view key, double fallback) const {
  return ServiceSettings::Number(settings_, key, fallback);
}

bool StandIn::SettingFlag(std::string_view key, bool fallback) const {
  return ServiceSettings::Flag(settings_, key, fallback);
}

std::string StandIn::SettingText(std::string_view key, std::string_view fallback) const {
  return ServiceSettings::Text(settings_, key, fallback);
}

}  // namespace sdk
