#pragma once

#include <map>
#include <optional>
#include <string>

#include "sdk/RemoteConfig.h"
#include "sdk/StandIn.h"

namespace sdk {

/// Our own remote configuration for the desktop. Its settings, `content/services/remoteconfig.json`, stand
/// for the server: the served "values", the "latencySeconds" of a fetch and the "fails" switch. A fetch
/// that reaches the server is kept, with its wall-clock time, in `remoteconfig-cache.json` beside the
/// records, so that a later launch within the cache expiration is served from there without asking the
/// server. Every call is recorded in `services/remoteconfig.jsonl`.
class DesktopRemoteConfig : public RemoteConfig, public StandIn {
 public:
  DesktopRemoteConfig() : StandIn("remoteconfig") {}

  void SetDefaultsAsync(const std::map<std::string, engine::Json>& defaults) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
  LastFetchStatus lastFetchStatus() const override { return status_; }
  void ActivateAsync(std::function<void(bool activated)> done) override;
  ConfigValue GetValue(std::string_view key) const override;
  std::vector<std::string> Keys() const override;

  /// The cache file of the current records folder; empty without one.
  static std::string CachePath();

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  struct Cached {
    double fetchedAt;
    Values values;
  };

  std::optional<Cached> ReadCache() const;
  void WriteCache(const Cached& cached) const;
  Values Served() const;

  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;  // fetched and not yet activated
  LastFetchStatus status_ = LastFetchStatus::Pending;
};

}  // namespace sdk
