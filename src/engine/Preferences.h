#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

/// The kinds a key can hold; the index of each alternative of PreferenceValue.
enum class PreferenceKind { Int, Float, String };
using PreferenceValue = std::variant<int, float, std::string>;

/// "int", "float" or "string": the kind as written in the store and in traces.
std::string_view PreferenceKindName(PreferenceKind kind);
/// The kind named by PreferenceKindName, or none.
std::optional<PreferenceKind> PreferenceKindFromName(std::string_view name);
/// A value as text: a string as it is, a number as the shortest text that reads back as it.
std::string PreferenceValueText(const PreferenceValue& value);

/// One call of Set*, DeleteKey or DeleteAll, as change observers see it. The views live only during the call.
struct PreferenceChange {
  enum class Action { Set, Delete, DeleteAll };
  Action action;
  std::string_view key;                // empty for DeleteAll
  std::optional<PreferenceKind> kind;  // set only for Set
  std::string_view value;              // the value as text, set only for Set
};

/// Where a store's values last between launches: the desktop's SQLite file, or another platform's own
/// storage (the browser's). A store hands its vault each save's changes.
class PreferenceVault {
 public:
  using Values = std::map<std::string, PreferenceValue, std::less<>>;
  using Keys = std::set<std::string, std::less<>>;

  virtual ~PreferenceVault() = default;
  /// Writes the value in `values` of every key in `changed`, removing those `values` no longer holds, all at
  /// once; false (with one error line logged) when nothing could be written.
  virtual bool Write(const Values& values, const Keys& changed) = 0;
  /// Keeps `text`, the value under `key` that is about to be written over, in a new place of its own that
  /// nothing later writes over; returns where, or none with `error` set.
  virtual std::optional<std::filesystem::path> KeepAside(std::string_view key, std::string_view text,
                                                         std::string& error) const = 0;
};

class PreferenceFileReading;

/// Key-value preference store. Values live in a memory cache; Set* and Delete* change the cache only, and
/// Save writes every changed key to disk in one transaction. Destroying a store does not save it.
///
/// A store opened on a folder keeps "preferences.sqlite3" there. A file that cannot be opened, fails its
/// check or has another schema is moved aside (never deleted), one error line names both paths, and the store
/// starts empty; if even that fails the store keeps values in memory only. No error escapes as an exception.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.sqlite3";
  static constexpr int kSchemaVersion = 1;

  using ChangeObserver = std::function<void(const PreferenceChange&)>;
  using SaveObserver = std::function<void(int keysWritten)>;

  /// A store with no disk behind it; Save only tells the save observers.
  Preferences();
  /// Opens or creates the SQLite store in `dataFolder`, creating the folder when missing (desktop builds).
  explicit Preferences(const std::filesystem::path& dataFolder);
  /// The same, taking over the file `readAhead` read from that folder; opens it afresh when it read none.
  Preferences(const std::filesystem::path& dataFolder, PreferenceFileReading& readAhead);
  /// A store over `vault`, starting with the `values` read from it.
  Preferences(std::unique_ptr<PreferenceVault> vault, PreferenceVault::Values values);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// The value under `key`, or `defaultValue` when the key is missing or holds another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  /// Stores `value` under `key`, replacing whatever kind the key held.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes all changes since the last save at once, atomically. False when the disk write failed; the
  /// changes then stay pending for the next Save.
  bool Save();

  /// True when the store writes to a vault (false for an in-memory store or after a failed open).
  bool IsPersistent() const { return vault_ != nullptr; }

  /// Copies the value under `key`, as text, into a new file beside the database, named after the key with
  /// ".unreadable-<UTC time>.txt", and flushes it to disk; returns the file's path. For a value that could
  /// not be read and is about to be written over. None, with `error` set, for a store that is not persistent,
  /// a missing key, or a file that cannot be written whole (no partial file is left).
  std::optional<std::filesystem::path> KeepAside(std::string_view key, std::string& error) const;
  /// The database file the store was opened on; empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return filePath_; }

  /// Observers return an id for RemoveObserver; change observers hear every Set*/Delete*, save observers
  /// every Save with the number of keys written or removed.
  int AddChangeObserver(ChangeObserver observer);
  int AddSaveObserver(SaveObserver observer);
  void RemoveObserver(int id);

 private:
  void Set(std::string_view key, PreferenceValue value);
  void NotifyChange(const PreferenceChange& change) const;
  void OpenFolder(const std::filesystem::path& dataFolder);
  void OpenFile();

  std::map<std::string, PreferenceValue, std::less<>> cache_;
  std::set<std::string, std::less<>> dirty_;
  std::filesystem::path filePath_;
  std::unique_ptr<PreferenceVault> vault_;
  std::vector<std::pair<int, ChangeObserver>> changeObservers_;
  std::vector<std::pair<int, SaveObserver>> saveObservers_;
  int nextObserverId_ = 1;
};

/// The SQLite file of a store read before the store is opened, on another thread while the opening thread
/// does other work. Read takes only a file that is there, in WAL mode and of the store's schema, with no
/// -wal, -shm or -journal file beside it: reading that file writes nothing and leaves nothing behind. Any
/// other file (none, a fresh or damaged one, one a crash or another process left files beside) is left for
/// the store to open as it always does, with its messages and repairs. A reading the store does not take
/// closes the file as it found it.
class PreferenceFileReading {
 public:
  explicit PreferenceFileReading(const std::filesystem::path& dataFolder);
  ~PreferenceFileReading();
  PreferenceFileReading(const PreferenceFileReading&) = delete;
  PreferenceFileReading& operator=(const PreferenceFileReading&) = delete;

  /// Opens and reads the file, once, on any thread, and throws nothing; the thread that made the reading
  /// waits for it before it hands the reading to a store or drops it.
  void Read();
  /// True when Read opened and read the file.
  bool HasFile() const { return db_ != nullptr; }

 private:
  friend class Preferences;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

/// The process-wide current store: the one last installed, or an in-memory store when none was. Do not keep
/// the reference across InstallPrefs, which destroys the store it replaces.
Preferences& Prefs();

/// Makes `store` the current store, taking ownership; nullptr installs a fresh in-memory store.
void InstallPrefs(std::unique_ptr<Preferences> store);

}  // namespace engine
