/*
 * Records attribution calls and remembers a single fact, whether start has been called, which each
 * later call writes into its entry. Access to the service and its replacement both go through the
 * one slot type, and the name functions turn the enums into text for the record.
 */
#include "sdk/DesktopAdjust.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {
using Slot = ServiceSlot<Adjust, DesktopAdjust>;
}  // namespace

std::string_view AdjustEnvironmentName(AdjustEnvironment environment) {
  return environment == AdjustEnvironment::Sandbox ? "sandbox" : "production";
}

std::string_view AdjustLogLevelName(AdjustLogLevel level) {
  // The level's value is the index, so this list must keep the enum's order and length.
  constexpr std::string_view names[] = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
  return names[static_cast<int>(level)];
}

void AdjustBehaviour::Awake() {
  // Keeps the object alive when another scene loads.
  engine::World::DontDestroyOnLoad(gameObject());
}

Adjust& AdjustSdk() {
  return Slot::Get();
}

void InstallAdjust(std::unique_ptr<Adjust> service) {
  Slot::Install(std::move(service));
}

void DesktopAdjust::start(const AdjustConfig& config) {
  Record("start", engine::Json{{"appToken", ServiceRecord::Secret(config.appToken)},
                               {"environment", AdjustEnvironmentName(config.environment)},
                               {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                               {"logLevel", AdjustLogLevelName(config.logLevel)},
                               {"sendInBackground", config.sendInBackground},
                               {"ignored", started_}});
  started_ = true;
}

void DesktopAdjust::setDeviceToken(std::string_view pushToken) {
  // Before the start the service keeps the token for its first report; the record shows which it was.
  Record("setDeviceToken",
         engine::Json{{"pushToken", ServiceRecord::Secret(pushToken)}, {"started", started_}});
}

}  // namespace sdk
