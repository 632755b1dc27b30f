/*
 * Parses a service's JSON settings file, lays process-wide overrides over the parsed copy and
 * answers typed lookups by dotted key. SetOverrides fills a shared list without opening a file,
 * CheckOverrides compares that list with the files, and Load applies it each time a service is
 * read. Load passes over an override that does not fit the file without reporting it, so such
 * mistakes come to light only through CheckOverrides, run after SetOverrides. Number, Flag and
 * Text read JSON that is already loaded, so overrides set later show only after another Load.
 */
#include "sdk/ServiceSettings.h"

#include <fmt/format.h>

#include <vector>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace sdk {
namespace {

struct Override {
  std::string entry;    // as given, for messages
  std::string service;  // before the first '.'
  std::vector<std::string> path;
  engine::Json value;
};

// Keeps the entries in the order given: when two name the same member, Load applies both and the
// later one wins.
std::vector<Override>& Overrides() {
  static std::vector<Override> overrides;
  return overrides;
}

// Keeps empty parts, which SetOverrides relies on to refuse them: "a..b" gives "a", "" and "b". An
// empty text gives one empty part, so the result has at least one element.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.emplace_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The member at `path` below `root`, or nullptr when some step is missing.
engine::Json* Member(engine::Json& root, const std::vector<std::string>& path) {
  engine::Json* at = &root;
  for (const std::string& key : path) {
    // Tested before the indexing below, so the walk stops at a missing key or at a value that has
    // no members.
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
  }
  return at;
}

// Integers and fractions count as one kind, so an override of 1 fits a file value of 0.5. Other
// values need equal types: the text "1" does not fit a number.
bool SameKind(const engine::Json& a, const engine::Json& b) {
  if (a.is_number() && b.is_number()) return true;
  return a.type() == b.type();
}

std::optional<engine::Json> ReadFile(std::string_view service, std::string* error) {
  const std::string file = ServiceSettings::FileFor(service);
  const std::string shown = engine::Resources::ContentPath(file).string();
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    *error = fmt::format("the service settings '{}' cannot be read", shown);
    return std::nullopt;
  }
  std::optional<engine::Json> json = engine::ParseJson(*text);
  if (!json || !json->is_object()) {
    *error = fmt::format("the service settings '{}' are not a JSON object", shown);
    return std::nullopt;
  }
  return json;
}

// Read-only lookup for the typed readers; a nullptr here becomes their fallback.
const engine::Json* Find(const engine::Json& settings, std::string_view key) {
  if (!settings.is_object()) return nullptr;
  const engine::Json* at = &settings;
  for (const std::string& part : Split(key, '.')) {
    if (!at->is_object()) return nullptr;
    const auto found = at->find(part);
    if (found == at->end()) return nullptr;
    at = &*found;
  }
  return at;
}

}  // namespace

std::string ServiceSettings::FileFor(std::string_view service) {
  return fmt::format("services/{}.json", service);
}

std::optional<engine::Json> ServiceSettings::Load(std::string_view service, std::string* error) {
  std::optional<engine::Json> settings = ReadFile(service, error);
  if (!settings) return std::nullopt;
  for (const Override& o : Overrides()) {
    if (o.service != service) continue;
    if (engine::Json* member = Member(*settings, o.path); member != nullptr && SameKind(*member, o.value))
      *member = o.value;
  }
  return settings;
}

engine::Json ServiceSettings::LoadOrEmpty(std::string_view service) {
  std::string error;
  std::optional<engine::Json> settings = Load(service, &error);
  if (settings) return std::move(*settings);
  engine::Debug::LogError(error + "; the service runs on its defaults");
  return engine::Json::object();
}

bool ServiceSettings::SetOverrides(const std::vector<std::string>& entries, std::string* error) {
  std::vector<Override> parsed;
  for (const std::string& entry : entries) {
    const std::size_t equals = entry.find('=');
    // Without a '=' the position is npos and substr takes the whole entry; the test below then
    // refuses it.
    std::vector<std::string> path = Split(std::string_view(entry).substr(0, equals), '.');
    const bool emptyPart =
        std::any_of(path.begin(), path.end(), [](const std::string& p) { return p.empty(); });
    // The path needs a service and at least one member, so "ads=1" is refused for having a single
    // part.
    if (equals == std::string::npos || path.size() < 2 || emptyPart) {
      *error = fmt::format(
          "--service-setting: '{}' is not SERVICE.MEMBER=VALUE (for example ads.interstitial.fillRate=0.5)",
          entry);
      return false;
    }
    // Only the first '=' separates, so the value may contain more of them.
    const std::string valueText = entry.substr(equals + 1);
    std::optional<engine::Json> value = engine::ParseJson(valueText);
    // "ads.interstitial.fillRate=0.5" becomes service "ads", path {"interstitial", "fillRate"} and
    // the number 0.5.
    Override o{entry, path.front(), {path.begin() + 1, path.end()}, value ? *value : engine::Json(valueText)};
    parsed.push_back(std::move(o));
  }
  // Replaced only after every entry has parsed, so a bad entry leaves the former overrides in
  // force.
  Overrides() = std::move(parsed);
  return true;
}

bool ServiceSettings::CheckOverrides(std::string* error) {
  for (const Override& o : Overrides()) {
    std::string why;
    // Reads the bare file rather than calling Load, which would compare the overrides with values
    // they had already replaced.
    std::optional<engine::Json> file = ReadFile(o.service, &why);
    if (!file) {
      *error = fmt::format("--service-setting {}: {}", o.entry, why);
      return false;
    }
    const engine::Json* member = Member(*file, o.path);
    // Only a single setting can be overridden, so a member that is itself an object is reported as
    // absent. The message cuts the path out of the entry: in the example above it skips the 4
    // characters of "ads." and takes the 21 before the '='.
    if (member == nullptr || member->is_object()) {
      *error = fmt::format("--service-setting {}: '{}' has no setting '{}'", o.entry, FileFor(o.service),
                           o.entry.substr(o.service.size() + 1, o.entry.find('=') - o.service.size() - 1));
      return false;
    }
    if (!SameKind(*member, o.value)) {
      *error = fmt::format("--service-setting {}: the value must be {} like '{}' in {}", o.entry,
                           member->type_name(), engine::ToJson(*member), FileFor(o.service));
      return false;
    }
  }
  return true;
}

void ServiceSettings::ClearOverrides() {
  Overrides().clear();
}

double ServiceSettings::Number(const engine::Json& settings, std::string_view key, double fallback) {
  const engine::Json* value = Find(settings, key);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

bool ServiceSettings::Flag(const engine::Json& settings, std::string_view key, bool fallback) {
  const engine::Json* value = Find(settings, key);
  return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string ServiceSettings::Text(const engine::Json& settings, std::string_view key,
                                  std::string_view fallback) {
  const engine::Json* value = Find(settings, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

}  // namespace sdk
