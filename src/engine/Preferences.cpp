/*
 * Reads are answered from an in-memory map; changes go to that map and to a set of changed keys,
 * and Save hands both to the vault. Set, DeleteKey and DeleteAll finish their update before
 * telling the change observers, so a callback that reads the store sees the new state. Without a
 * vault the same calls work, but the values last only as long as the object. Prefs reaches the
 * process-wide store through a single owning pointer, which InstallPrefs replaces.
 */
#include "engine/Preferences.h"

#include <charconv>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The cast needs the enumerators in the same order as the variant's alternatives: a float has
// index 1, which is PreferenceKind::Float.
PreferenceKind KindOf(const PreferenceValue& value) {
  return static_cast<PreferenceKind>(value.index());
}

}  // namespace

std::string_view PreferenceKindName(PreferenceKind kind) {
  switch (kind) {
    case PreferenceKind::Int:
      return "int";
    case PreferenceKind::Float:
      return "float";
    case PreferenceKind::String:
      return "string";
  }
  return "string";
}

std::optional<PreferenceKind> PreferenceKindFromName(std::string_view name) {
  for (PreferenceKind kind : {PreferenceKind::Int, PreferenceKind::Float, PreferenceKind::String}) {
    if (PreferenceKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

std::string PreferenceValueText(const PreferenceValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  // An int needs at most 11 characters and the shortest form of a float also fits, so the error
  // code is not checked. to_chars writes no terminator, hence the end pointer.
  char text[32];
  const auto end = std::holds_alternative<int>(value)
                       ? std::to_chars(text, text + sizeof text, std::get<int>(value)).ptr
                       : std::to_chars(text, text + sizeof text, std::get<float>(value)).ptr;
  return std::string(text, end);
}

Preferences::Preferences() = default;

Preferences::Preferences(std::unique_ptr<PreferenceVault> vault, PreferenceVault::Values values)
    : cache_(std::move(values)), vault_(std::move(vault)) {}

Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto it = cache_.find(key);
  // get_if gives null for another kind, so nothing is converted: a key holding the float 2.0
  // yields the default here, not 2.
  const int* value = it != cache_.end() ? std::get_if<int>(&it->second) : nullptr;
  return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = cache_.find(key);
  const float* value = it != cache_.end() ? std::get_if<float>(&it->second) : nullptr;
  return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = cache_.find(key);
  const std::string* value = it != cache_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::Set(std::string_view key, PreferenceValue value) {
  // Text and kind are taken before the value is moved into the cache. The change passed to
  // observers only views `text`, which must outlive the call.
  const std::string text = PreferenceValueText(value);
  const PreferenceKind kind = KindOf(value);
  cache_.insert_or_assign(std::string(key), std::move(value));
  dirty_.emplace(key);
  NotifyChange({PreferenceChange::Action::Set, key, kind, text});
}

bool Preferences::HasKey(std::string_view key) const {
  return cache_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
  const auto it = cache_.find(key);
  if (it != cache_.end()) {
    cache_.erase(it);
    // A key in dirty_ but no longer in cache_ tells the vault to remove it. Deleting a missing key
    // marks nothing, yet observers still hear of it.
    dirty_.emplace(key);
  }
  NotifyChange({PreferenceChange::Action::Delete, key, std::nullopt, ""});
}

void Preferences::DeleteAll() {
  // The keys must be collected before the cache is cleared, or the next Save could not remove
  // them.
  for (const auto& entry : cache_) dirty_.insert(entry.first);
  cache_.clear();
  NotifyChange({PreferenceChange::Action::DeleteAll, "", std::nullopt, ""});
}

bool Preferences::Save() {
  const int count = static_cast<int>(dirty_.size());
  // With no vault or no changes this succeeds without writing. After a failed write three changed
  // keys stay pending and observers hear 0 instead of 3.
  const bool saved = vault_ == nullptr || dirty_.empty() || vault_->Write(cache_, dirty_);
  if (saved) dirty_.clear();
  const auto observers = saveObservers_;
  for (const auto& entry : observers) entry.second(saved ? count : 0);
  return saved;
}

int Preferences::AddChangeObserver(ChangeObserver observer) {
  // Both observer lists draw ids from one counter, so RemoveObserver can search both without
  // removing the wrong entry.
  changeObservers_.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

int Preferences::AddSaveObserver(SaveObserver observer) {
  saveObservers_.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

void Preferences::RemoveObserver(int id) {
  std::erase_if(changeObservers_, [id](const auto& entry) { return entry.first == id; });
  std::erase_if(saveObservers_, [id](const auto& entry) { return entry.first == id; });
}

void Preferences::NotifyChange(const PreferenceChange& change) const {
  // An observer may add or remove observers; run over the list as it was.
  const auto observers = changeObservers_;
  for (const auto& entry : observers) entry.second(change);
}

std::optional<fs::path> Preferences::KeepAside(std::string_view key, std::string& error) const {
  if (vault_ == nullptr) {
    error = "the store is kept in memory only";
    return std::nullopt;
  }
  const auto it = cache_.find(key);
  if (it == cache_.end()) {
    error = "there is no value under the key";
    return std::nullopt;
  }
  return vault_->KeepAside(key, PreferenceValueText(it->second), error);
}

namespace {

std::unique_ptr<Preferences>& CurrentStore() {
  static std::unique_ptr<Preferences> store = std::make_unique<Preferences>();
  return store;
}

}  // namespace

Preferences& Prefs() {
  return *CurrentStore();
}

void InstallPrefs(std::unique_ptr<Preferences> store) {
  // The pointer is never left null, because Prefs dereferences it unchecked.
  CurrentStore() = store != nullptr ? std::move(store) : std::make_unique<Preferences>();
}

}  // namespace engine
