/*
 * Keeps the player's preferences in one localStorage item, as a JSON object that maps each key to
 * its kind and value. OpenBrowserStore reads and parses the item, then hands the values and a
 * LocalStorageVault to engine::Preferences; the vault turns a full set of values back into JSON
 * and overwrites the item. Text that does not parse is first copied under a free name, and the
 * store then starts empty. Where that copy fails the store gets no vault, so the unreadable item
 * stays as it is.
 */
#include "app/web/BrowserStore.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <vector>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/UtcStamp.h"

namespace app::web {
namespace {

// localStorage through the page; each call reports failure (no storage, quota exceeded) instead of throwing.
// clang-format off
EM_JS(int, StorageAvailable, (), {
  try { return typeof localStorage !== "undefined" && localStorage !== null ? 1 : 0; } catch (e) { return 0; }
});
// Counts UTF-8 bytes without a terminating zero. An item holding empty text gives 0, while -1
// stands both for a missing item and for a read that throws.
EM_JS(int, StorageItemLength, (const char* name), {
  try {
    const value = localStorage.getItem(UTF8ToString(name));
    return value === null ? -1 : lengthBytesUTF8(value);
  } catch (e) { return -1; }
});
// `size` has to count the terminating zero: stringToUTF8 writes at most size - 1 bytes of text and
// then the zero.
EM_JS(void, StorageItemCopy, (const char* name, char* buffer, int size), {
  stringToUTF8(localStorage.getItem(UTF8ToString(name)) || "", buffer, size);
});
EM_JS(int, StorageSetItem, (const char* name, const char* value, int length), {
  try {
    // setItem throws when the quota is exceeded; the catch turns that into 0 for WriteItem.
    localStorage.setItem(UTF8ToString(name), UTF8ToString(value, length));
    return 1;
  } catch (e) { return 0; }
});
// clang-format on

std::optional<std::string> ReadItem(const std::string& name) {
  const int length = StorageItemLength(name.c_str());
  if (length < 0) return std::nullopt;
  // One byte more than the text, for the zero: an item of 5 bytes needs a buffer of 6, and the
  // returned string leaves the last one out.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  StorageItemCopy(name.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool WriteItem(const std::string& name, const std::string& value) {
  return StorageSetItem(name.c_str(), value.data(), static_cast<int>(value.size())) != 0;
}

/// `value` under the first of "<base>", "<base>-2", ... that holds nothing yet; the name used, or none.
std::optional<std::string> WriteUnderFreeName(const std::string& base, const std::string& suffix,
                                              const std::string& value) {
  constexpr int kMaxNames = 1000;
  for (int n = 1; n <= kMaxNames; ++n) {
    // Base "x" with suffix ".txt" tries "x.txt", "x-2.txt", "x-3.txt" and so on, so an earlier
    // copy with the same time stamp is not overwritten.
    const std::string name = base + (n == 1 ? "" : "-" + std::to_string(n)) + suffix;
    if (StorageItemLength(name.c_str()) >= 0) continue;
    // A refused write ends the search, since the next name would go to the same storage.
    if (!WriteItem(name, value)) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

engine::Json ToStored(const engine::PreferenceValue& value) {
  engine::Json entry = engine::Json::object();
  // The variant's index is cast straight to the kind, so the alternatives of PreferenceValue must
  // stand in the order of PreferenceKind; reordering one alone would save values under the wrong
  // kind.
  entry["kind"] = engine::PreferenceKindName(static_cast<engine::PreferenceKind>(value.index()));
  if (const auto* i = std::get_if<int>(&value)) {
    entry["value"] = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    entry["value"] = engine::JsonFloat(*f);
  } else {
    entry["value"] = std::get<std::string>(value);
  }
  return entry;
}

// The value's JSON type must fit the named kind. A whole number such as 3 is accepted for a Float,
// because is_number covers integers too, but 3.5 under Int gives none.
std::optional<engine::PreferenceValue> FromStored(const engine::Json& entry) {
  if (!entry.is_object() || !entry.contains("kind") || !entry.contains("value") || !entry["kind"].is_string())
    return std::nullopt;
  const auto kind = engine::PreferenceKindFromName(entry["kind"].get<std::string>());
  const engine::Json& value = entry["value"];
  if (kind == engine::PreferenceKind::Int && value.is_number_integer()) {
    return static_cast<int>(value.get<long long>());
  }
  if (kind == engine::PreferenceKind::Float && value.is_number()) return value.get<float>();
  if (kind == engine::PreferenceKind::String && value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

/// The values of a stored item, or none when it is not a store's JSON object.
std::optional<engine::PreferenceVault::Values> Parse(const std::string& text) {
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  engine::PreferenceVault::Values values;
  for (const auto& [key, entry] : json->items()) {
    auto value = FromStored(entry);
    // One bad entry rejects the whole item. The caller then copies it aside, where skipping the
    // entry would lose it at the next save.
    if (!value) return std::nullopt;
    values.emplace(key, std::move(*value));
  }
  return values;
}

/// Key names as they may appear in an item name.
std::string SafeName(std::string_view key) {
  std::string name(key.empty() ? "value" : key);
  // Works byte by byte: "a b/c" becomes "a_b_c", and a character of two UTF-8 bytes becomes two
  // underscores.
  for (char& c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  return name;
}

class LocalStorageVault final : public engine::PreferenceVault {
 public:
  explicit LocalStorageVault(std::string name) : name_(std::move(name)) {}

  bool Write(const Values& values, const Keys&) override {
    engine::Json all = engine::Json::object();
    // Each save writes every value and ignores the list of keys, because the keys share one item.
    for (const auto& [key, value] : values) all[key] = ToStored(value);
    if (WriteItem(name_, engine::ToJson(all))) return true;
    engine::Debug::LogError("Preferences: cannot save to the browser's localStorage item " + name_ +
                            " (storage full or blocked)");
    return false;
  }

  std::optional<std::filesystem::path> KeepAside(std::string_view key, std::string_view text,
                                                 std::string& error) const override {
    // The stamp and the key go into the new name, and the store's own item is left untouched.
    const std::string base = name_ + "." + SafeName(key) + ".unreadable-" + engine::UtcStamp();
    if (auto kept = WriteUnderFreeName(base, ".txt", std::string(text))) return std::filesystem::path(*kept);
    error = "cannot write a localStorage item beside " + name_;
    return std::nullopt;
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<engine::Preferences> OpenBrowserStore(const std::string& name) {
  if (StorageAvailable() == 0) {
    engine::Debug::LogError(
        "Preferences: the browser offers no localStorage; preferences are kept in memory only");
    return std::make_unique<engine::Preferences>();
  }
  engine::PreferenceVault::Values values;
  if (const std::optional<std::string> stored = ReadItem(name)) {
    if (auto parsed = Parse(*stored)) {
      values = std::move(*parsed);
    } else if (auto moved = WriteUnderFreeName(name + ".corrupt-" + engine::UtcStamp(), "", *stored)) {
      engine::Debug::LogError("Preferences: localStorage item " + name +
                              " is not a preference store; copied it to " + *moved +
                              " and started a fresh store");
    } else {
      engine::Debug::LogError(
          "Preferences: localStorage item " + name +
          " is not a preference store and cannot be copied aside; preferences are kept in "
          "memory only");
      return std::make_unique<engine::Preferences>();
    }
  }
  // A missing item also ends here, with no values but with a vault, so a first visit can save.
  return std::make_unique<engine::Preferences>(std::make_unique<LocalStorageVault>(name), std::move(values));
}

}  // namespace app::web
