#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "sdk/ServiceRecord.h"

namespace sdk {

/// Base of the desktop stand-ins for the vendor SDKs: the service's settings (its file under
/// `content/services/` with the command-line overrides), its record, and delivery of its notifications on a
/// later frame. A stand-in records each call it receives with Record, and each notification as it arrives.
class StandIn {
 public:
  explicit StandIn(std::string service);
  virtual ~StandIn() = default;
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  const engine::Json& settings() const { return settings_; }
  ServiceRecord& record() { return record_; }

 protected:
  /// Writes one line of the record for a call received.
  void Record(std::string_view call, engine::Json args = engine::Json::object());
  /// Delivers a notification `delaySeconds` from now, on a later frame: records `name` with `args`, then
  /// runs `deliver`. Dropped if this stand-in is gone by then.
  void Notify(double delaySeconds, std::string name, engine::Json args, std::function<void()> deliver);
  /// Runs `call` `delaySeconds` from now on a later frame, unrecorded (the stand-in's own timers).
  void After(double delaySeconds, std::function<void()> call);

  double Setting(std::string_view key, double fallback) const;
  bool SettingFlag(std::string_view key, bool fallback) const;
  std::string SettingText(std::string_view key, std::string_view fallback) const;

 private:
  engine::Json settings_;
  ServiceRecord record_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace sdk
