#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace sdk {

/// How the last fetch of the remote values ended; Pending also before the first fetch has ended.
enum class LastFetchStatus { Success, Failure, Pending };
/// "Success", "Failure" or "Pending".
std::string_view LastFetchStatusName(LastFetchStatus status);

/// Where a value came from: the active remote values, the defaults, or neither.
enum class ValueSource { RemoteValue, DefaultValue, StaticValue };

/// One value of the remote configuration. The service keeps every value as text; a whole number is read
/// from it.
struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::StaticValue;

  const std::string& StringValue() const { return text; }
  /// True when the text is a whole number that fits 64 bits.
  bool IsWholeNumber() const;
  /// The whole number of the text; 0 when it is none.
  long long LongValue() const;
};

/// The remote configuration as the services use it. Asynchronous operations answer on a later frame.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  /// The values used for keys the active remote values lack; numbers and texts.
  virtual void SetDefaultsAsync(const std::map<std::string, engine::Json>& defaults) = 0;
  /// Fetches the remote values, from the service's cache when its last fetch is younger than
  /// `cacheExpirationSeconds`; `done` follows on a later frame whether the fetch worked or not.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
  virtual LastFetchStatus lastFetchStatus() const = 0;
  /// Makes the fetched values the active ones; `done` says whether anything new was activated.
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;
  /// Every key of the defaults and the active values, sorted.
  virtual std::vector<std::string> Keys() const = 0;
};

/// The installed remote configuration; a desktop stand-in until one is installed.
RemoteConfig& Remote();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next Remote().
void InstallRemote(std::unique_ptr<RemoteConfig> service);

}  // namespace sdk
