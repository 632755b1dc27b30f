/*
 * Keeps remote values as text in three sets: defaults, fetched and active. A fetch fills the
 * fetched set from the cache file or from the settings, activation moves it into the active set,
 * and lookups try the active set before the defaults. Fetched values arrive with the notification,
 * so activation has to follow the fetch's completion to pick them up.
 */
#include "sdk/DesktopRemoteConfig.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/Debug.h"
#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {

using Slot = ServiceSlot<RemoteConfig, DesktopRemoteConfig>;

// The service keeps values as text: a JSON text as it stands, anything else as its JSON form.
std::string AsText(const engine::Json& value) {
  return value.is_string() ? value.get<std::string>() : engine::ToJson(value);
}

// The system clock is used because the time is stored in the cache file and compared in later
// launches.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

engine::Json ToJson(const std::map<std::string, std::string, std::less<>>& values) {
  engine::Json json = engine::Json::object();
  for (const auto& [key, text] : values) json[key] = text;
  return json;
}

}  // namespace

std::string_view LastFetchStatusName(LastFetchStatus status) {
  constexpr std::string_view names[] = {"Success", "Failure", "Pending"};
  return names[static_cast<int>(status)];
}

namespace {
// The whole number that is the whole of `text`, or nullopt.
std::optional<long long> WholeNumber(const std::string& text) {
  long long number = 0;
  const char* end = text.data() + text.size();
  // Parsing must consume the whole text: "12" gives 12, while "12a" stops at the "a" and is
  // refused. A leading minus is accepted, a leading plus or space is not, and a number too large
  // for long long comes back as an error.
  const auto [at, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return number;
}
}  // namespace

bool ConfigValue::IsWholeNumber() const {
  return WholeNumber(text).has_value();
}

long long ConfigValue::LongValue() const {
  return WholeNumber(text).value_or(0);
}

RemoteConfig& Remote() {
  return Slot::Get();
}

void InstallRemote(std::unique_ptr<RemoteConfig> service) {
  Slot::Install(std::move(service));
}

std::string DesktopRemoteConfig::CachePath() {
  const std::filesystem::path& folder = ServiceRecord::Folder();
  // An empty path switches caching off: ReadCache then finds nothing and WriteCache returns at
  // once.
  return folder.empty() ? std::string() : (folder / "remoteconfig-cache.json").string();
}

void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, engine::Json>& defaults) {
  engine::Json args = engine::Json::object();
  // Defaults merge into those set earlier: a repeated key is overwritten and other keys stay. They
  // are in force as soon as this call returns.
  for (const auto& [key, value] : defaults) {
    defaults_[key] = AsText(value);
    args[key] = value;
  }
  Record("SetDefaultsAsync", engine::Json{{"defaults", std::move(args)}});
}

void DesktopRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  Record("FetchAsync", engine::Json{{"cacheExpirationSeconds", cacheExpirationSeconds}});
  status_ = LastFetchStatus::Pending;
  const double now = WallSeconds();
  // With a fetch at 1000 and an expiration of 3600, the cache serves until just before 4600. A
  // stored time later than now, as after the clock was set back, is not used, and an expiration of
  // 0 always goes past the cache.
  if (std::optional<Cached> cached = ReadCache();
      cached && now >= cached->fetchedAt && now - cached->fetchedAt < cacheExpirationSeconds) {
    Notify(0.0, "OnFetchComplete", engine::Json{{"status", "Success"}, {"source", "cache"}},
           [this, values = std::move(cached->values), done = std::move(done)] {
             // The values are stored at delivery, before done runs, so that done can activate them
             // straight away.
             fetched_ = values;
             status_ = LastFetchStatus::Success;
             done();
           });
    return;
  }
  const double latency = Setting("latencySeconds", 0.5);
  // A failed fetch changes only the status; the fetched and active values and the cache file stay
  // as they were.
  if (SettingFlag("fails", false)) {
    Notify(latency, "OnFetchComplete", engine::Json{{"status", "Failure"}, {"source", "server"}},
           [this, done = std::move(done)] {
             status_ = LastFetchStatus::Failure;
             done();
           });
    return;
  }
  // The values and the time are both taken at the request, not at delivery, so the age of the
  // cache includes the latency.
  Values served = Served();
  Notify(latency, "OnFetchComplete",
         engine::Json{{"status", "Success"}, {"source", "server"}, {"values", ToJson(served)}},
         [this, served, now, done = std::move(done)] {
           fetched_ = served;
           status_ = LastFetchStatus::Success;
           WriteCache(Cached{now, served});
           done();
         });
}

void DesktopRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
  Record("ActivateAsync");
  const bool activated = fetched_.has_value();
  // The active set is replaced as a whole, so a key missing from the new values falls back to its
  // default. This happens within the call; only the answer waits for the notification.
  if (activated) active_ = std::move(*fetched_);
  // A moved-from optional still holds a value. Without the reset, a second activation would report
  // success and replace the active values with the moved-from map.
  fetched_.reset();
  Notify(0.0, "OnActivateComplete", engine::Json{{"activated", activated}},
         [activated, done = std::move(done)] { done(activated); });
}

ConfigValue DesktopRemoteConfig::GetValue(std::string_view key) const {
  if (const auto found = active_.find(key); found != active_.end())
    return ConfigValue{found->second, ValueSource::RemoteValue};
  if (const auto found = defaults_.find(key); found != defaults_.end())
    return ConfigValue{found->second, ValueSource::DefaultValue};
  // A key found in neither set gives an empty text with the source StaticValue.
  return ConfigValue{};
}

std::vector<std::string> DesktopRemoteConfig::Keys() const {
  // Collecting into a map lists a key held by both sets once and gives the sorted order.
  Values all = defaults_;
  for (const auto& [key, text] : active_) all[key] = text;
  std::vector<std::string> keys;
  for (const auto& entry : all) keys.push_back(entry.first);
  return keys;
}

DesktopRemoteConfig::Values DesktopRemoteConfig::Served() const {
  Values served;
  // The conditional yields a temporary copy, which the reference keeps alive to the end of the
  // function. Missing values become a null, which the object test below turns into an empty
  // result.
  const engine::Json& values = settings().contains("values") ? settings()["values"] : engine::Json();
  if (values.is_object())
    for (const auto& [key, value] : values.items()) served[key] = AsText(value);
  return served;
}

std::optional<DesktopRemoteConfig::Cached> DesktopRemoteConfig::ReadCache() const {
  const std::string path = CachePath();
  if (path.empty() || !std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<engine::Json> json = engine::ParseJson(text.str());
  // A member looked up on a const value must be there: a missing one is no null but undefined behaviour.
  const auto has = [&json](const char* key, bool (engine::Json::*is)() const noexcept) {
    return json->contains(key) && ((*json)[key].*is)();
  };
  // The order matters: has dereferences json, so the tests for a parsed object must come first.
  if (!json || !json->is_object() || !has("fetchedAt", &engine::Json::is_number) ||
      !has("values", &engine::Json::is_object)) {
    engine::Debug::LogWarning(fmt::format("{} cannot be read; the remote values are fetched afresh", path));
    return std::nullopt;
  }
  Cached cached{(*json)["fetchedAt"].get<double>(), {}};
  for (const auto& [key, value] : (*json)["values"].items()) cached.values[key] = AsText(value);
  return cached;
}

void DesktopRemoteConfig::WriteCache(const Cached& cached) const {
  const std::string path = CachePath();
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // The text goes to a temporary file that is then renamed over the cache, so a failed write
  // leaves the previous cache in place. The inner scope closes the stream before the rename.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary);
    out << engine::ToJson(engine::Json{{"fetchedAt", cached.fetchedAt}, {"values", ToJson(cached.values)}})
        << '\n';
    if (!out) {
      engine::Debug::LogWarning(fmt::format("{} cannot be written; the next launch fetches afresh", path));
      return;
    }
  }
  std::filesystem::rename(temporary, path, ignored);
}

}  // namespace sdk
