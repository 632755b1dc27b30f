#include "engine/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

#include "engine/Debug.h"
#include "engine/UtcStamp.h"

// The desktop's lasting store: one SQLite file in the data folder.
namespace engine {
namespace fs = std::filesystem;

namespace {

// A second instance or a tool may hold the file, and after a crash the first connection runs recovery.
constexpr int kBusyTimeoutMs = 5000;

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  int rc;
  Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

/// Why an open failed: the SQLite result code and a text for the log.
struct OpenFailure {
  int code;
  std::string reason;
};

/// Whether `code` says the file itself is damaged or not a store of ours, rather than that it cannot be
/// reached or written just now (a full disk, a read-only folder, a lock): only a damaged file is moved aside.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_MISMATCH:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

/// SQLite's text for `code`, with the system's reason when the file system refused ("No space left on
/// device", "Permission denied"), which SQLite's own text leaves out.
std::string Reason(sqlite3* db, int code) {
  std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (!IsDamage(code) && systemError != 0) reason += std::string(": ") + std::strerror(systemError);
  return reason;
}

OpenFailure Failure(sqlite3* db, int code) {
  return {code, Reason(db, code)};
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// Runs `sql` and returns the first column of its first row as text.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, OpenFailure& failure) {
  Statement st(db, sql);
  const int rc = st.rc == SQLITE_OK ? sqlite3_step(st.stmt) : st.rc;
  if (rc != SQLITE_ROW) {
    failure = Failure(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    return std::nullopt;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
  return std::string(text != nullptr ? text : "");
}

std::optional<int> QueryInt(sqlite3* db, const char* sql, OpenFailure& failure) {
  const auto text = QueryText(db, sql, failure);
  if (!text) return std::nullopt;
  int value = 0;
  std::from_chars(text->data(), text->data() + text->size(), value);
  return value;
}

/// Creates the table; IF NOT EXISTS because a second instance may have created it since the check.
std::optional<OpenFailure> CreateSchema(sqlite3* db) {
  const bool created =
      Exec(db, "BEGIN IMMEDIATE") &&
      Exec(db,
           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
           "CHECK (kind IN ('int', 'float', 'string')), value NOT NULL);"
           "PRAGMA user_version = 1;") &&
      Exec(db, "COMMIT");
  if (created) return std::nullopt;
  OpenFailure failure = Failure(db, sqlite3_errcode(db));
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return failure;
}

/// Reads the schema version; an unversioned database counts as ours only while it is empty.
std::optional<OpenFailure> CheckSchema(sqlite3* db, bool& isNew) {
  OpenFailure failure{SQLITE_OK, ""};
  const auto version = QueryInt(db, "PRAGMA user_version", failure);
  if (!version) return failure;
  isNew = *version == 0;
  if (isNew) {
    const auto tables = QueryInt(db, "SELECT count(*) FROM sqlite_master", failure);
    if (!tables) return failure;
    if (*tables != 0) return OpenFailure{SQLITE_MISMATCH, "holds tables of another schema"};
  } else if (*version != Preferences::kSchemaVersion) {
    return OpenFailure{SQLITE_MISMATCH, "schema version " + std::to_string(*version) + ", expected " +
                                            std::to_string(Preferences::kSchemaVersion)};
  }
  return std::nullopt;
}

/// Whether opening a store may create and write its file, or must leave a file that would need either alone.
enum class Writes { Allowed, None };

/// The failure of an open that writes nothing, on a file that needs a write (a fresh one, or one to switch to
/// WAL): not a fault of the file.
OpenFailure NeedsWrite() {
  return {SQLITE_READONLY, "needs a write"};
}

/// Checks the file, then sets the journal and sync modes and creates the schema when the file is new. Nothing
/// is written to a file that fails the checks, nor to any file when `writes` is None.
std::optional<OpenFailure> CheckStore(sqlite3* db, Writes writes) {
  OpenFailure failure{SQLITE_OK, ""};
  const auto check = QueryText(db, "PRAGMA quick_check", failure);
  if (!check) return failure;
  if (*check != "ok") return OpenFailure{SQLITE_CORRUPT, "quick_check: " + *check};
  bool isNew = false;
  if (auto schema = CheckSchema(db, isNew)) return schema;
  if (writes == Writes::None && isNew) return NeedsWrite();
  // Asked of a file already in WAL mode, the setting changes nothing, so it need not be set.
  const auto mode =
      QueryText(db, writes == Writes::None ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", failure);
  if (!mode) return failure;
  if (writes == Writes::None && *mode != "wal") return NeedsWrite();
  // Commits stay atomic in any journal mode, so a file system without WAL support is no reason to give up.
  if (*mode != "wal") Debug::LogWarning("Preferences: journal_mode is " + *mode + ", not wal");
  if (!Exec(db, "PRAGMA synchronous=FULL")) return Failure(db, sqlite3_errcode(db));
  return isNew ? CreateSchema(db) : std::nullopt;
}

/// Renames the database with its -wal and -shm files to a free ".corrupt-<time>" name; returns the new name.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
    target = base + "-" + std::to_string(n);
  }
  // The main file goes last: a -wal left beside a fresh database would be replayed into it.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    const fs::path from = file.string() + suffix;
    if (*suffix != '\0' && !fs::exists(from, ec)) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      error = "cannot rename " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return fs::path(target);
}

/// Reads column 2 of a row as `kind`, keeping numbers written by other tools within range.
PreferenceValue ReadValue(sqlite3_stmt* row, PreferenceKind kind) {
  switch (kind) {
    case PreferenceKind::Int:
      return static_cast<int>(std::clamp<sqlite3_int64>(
          sqlite3_column_int64(row, 2), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    case PreferenceKind::Float: {
      const double value = sqlite3_column_double(row, 2);
      const double limit = std::numeric_limits<float>::max();
      return static_cast<float>(std::isfinite(value) ? std::clamp(value, -limit, limit) : value);
    }
    case PreferenceKind::String:
      break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
  return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
}

std::optional<OpenFailure> LoadCache(sqlite3* db,
                                     std::map<std::string, PreferenceValue, std::less<>>& cache) {
  Statement st(db, "SELECT key, kind, value FROM prefs");
  if (st.rc != SQLITE_OK) return Failure(db, st.rc);
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
    const auto* kindName = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1));
    const auto kind = PreferenceKindFromName(kindName != nullptr ? kindName : "");
    if (!kind || key == nullptr) return OpenFailure{SQLITE_MISMATCH, "a row of unknown kind"};
    cache.insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(st.stmt, 0))),
                           ReadValue(st.stmt, *kind));
  }
  if (rc != SQLITE_DONE) return Failure(db, rc);
  return std::nullopt;
}

/// SQLite sets 20 pages of cache memory aside for each connection at its first read, before a connection can
/// set its cache size; the store is a few pages, so its pages are allocated as they are read. This must come
/// before SQLite initialises, and only takes effect then.
void SetAsideNoPageCache() {
  static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
  static_cast<void>(configured);
}

/// Closes a connection that wrote nothing to a file that had no -wal or -shm beside it: the empty ones its
/// reads made are its own, and closing checkpoints nothing and removes them.
void CloseReading(sqlite3* db) {
  if (db == nullptr) return;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_close_v2(db);
}

/// Opens, checks and reads the store at `file`; on failure closes it again and leaves `cache` empty. With
/// `writes` None the file must exist and have no -wal or -shm beside it, and nothing is written.
std::optional<OpenFailure> OpenStore(const fs::path& file, sqlite3*& db,
                                     std::map<std::string, PreferenceValue, std::less<>>& cache,
                                     Writes writes = Writes::Allowed) {
  SetAsideNoPageCache();
  const int flags =
      writes == Writes::Allowed ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  std::optional<OpenFailure> failure;
  if (rc != SQLITE_OK) {
    failure = Failure(db, rc);
  } else {
    // Until the file passes, closing must not checkpoint and delete a -wal that belongs to a damaged store.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The store is a few pages, read once and written a row at a time: a small page cache and no lookaside
    // memory keep the resident size down (SQLite's defaults reserve a few hundred KiB for large databases).
    sqlite3_db_config(db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
    Exec(db, "PRAGMA cache_size=8");
    failure = CheckStore(db, writes);
    if (!failure) failure = LoadCache(db, cache);
    if (!failure) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  if (failure) {
    if (writes == Writes::None) {
      CloseReading(db);
    } else {
      sqlite3_close_v2(db);
    }
    db = nullptr;
    cache.clear();
  }
  return failure;
}

void BindValue(sqlite3_stmt* st, const PreferenceValue& value) {
  const std::string_view kind = PreferenceKindName(static_cast<PreferenceKind>(value.index()));
  sqlite3_bind_text(st, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(st, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(st, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

/// `key` with every byte outside [A-Za-z0-9._-] replaced by '_', so that it can name a file.
std::string FileNameOf(std::string_view key) {
  std::string name(key.empty() ? "value" : key);
  for (char& c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  if (name.front() == '.') name.front() = '_';
  return name;
}

/// Writes `text` to the open file and syncs it; false with `error` set (from errno) when that fails.
bool WriteAndSync(int fd, std::string_view text, std::string& error) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = std::strerror(errno);
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(fd) == 0) return true;
  error = std::strerror(errno);
  return false;
}

/// The open database of a store; it writes each save in one transaction.
class SqliteFile final : public PreferenceVault {
 public:
  SqliteFile(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}
  ~SqliteFile() override { sqlite3_close_v2(db_); }
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  bool Write(const Values& values, const Keys& changed) override;
  std::optional<fs::path> KeepAside(std::string_view key, std::string_view text,
                                    std::string& error) const override;

 private:
  sqlite3* db_;
  fs::path file_;
  bool saveFailing_ = false;  // the last save failed; the next failure is not logged again
};

bool SqliteFile::Write(const Values& values, const Keys& changed) {
  std::string reason;
  bool ok = Exec(db_, "BEGIN IMMEDIATE");
  if (!ok) {
    reason = Reason(db_, sqlite3_errcode(db_));
  } else {
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = upsert.rc == SQLITE_OK && remove.rc == SQLITE_OK;
    for (auto key = changed.begin(); ok && key != changed.end(); ++key) {
      const auto it = values.find(*key);
      sqlite3_stmt* st = it != values.end() ? upsert.stmt : remove.stmt;
      sqlite3_reset(st);
      sqlite3_bind_text(st, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
      if (it != values.end()) BindValue(st, it->second);
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    ok = ok && Exec(db_, "COMMIT");
    // Read before the statements are finalised, which clears the connection's error.
    if (!ok) reason = Reason(db_, sqlite3_errcode(db_));
  }
  if (ok) {
    if (saveFailing_) Debug::Log("Preferences: saving to " + file_.string() + " works again");
    saveFailing_ = false;
    return true;
  }
  // Once per run of failures: a full disk fails every save until space is freed.
  if (!saveFailing_) {
    Debug::LogError("Preferences: cannot save to " + file_.string() + " (" + reason +
                    "); the changes are kept and written by the next save that succeeds");
  }
  saveFailing_ = true;
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return false;
}

std::optional<fs::path> SqliteFile::KeepAside(std::string_view key, std::string_view text,
                                              std::string& error) const {
  const std::string base = (file_.parent_path() / (FileNameOf(key) + ".unreadable-" + UtcStamp())).string();
  constexpr int kMaxNames = 1000;
  for (int n = 1; n <= kMaxNames; ++n) {
    std::string name = base;
    if (n > 1) name.append(1, '-').append(std::to_string(n));
    const fs::path target = name.append(".txt");
    // O_EXCL: an earlier copy under the same name is never written over.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot create " + target.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    std::string writeError;
    const bool written = WriteAndSync(fd, text, writeError);
    const bool closed = ::close(fd) == 0;
    if (written && closed) {
      // The new name itself must reach the disk before the caller writes over the value.
      const int folder = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
      }
      return target;
    }
    error = "cannot write " + target.string() + ": " + (written ? std::strerror(errno) : writeError);
    std::error_code ec;
    fs::remove(target, ec);
    return std::nullopt;
  }
  error = "no free file name beside " + file_.string();
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(const fs::path& dataFolder) : filePath_(dataFolder / kFileName) {
  OpenFolder(dataFolder);
}

Preferences::Preferences(const fs::path& dataFolder, PreferenceFileReading& readAhead)
    : filePath_(dataFolder / kFileName) {
  if (readAhead.db_ == nullptr || readAhead.file_ != filePath_) {
    OpenFolder(dataFolder);
    return;
  }
  vault_ = std::make_unique<SqliteFile>(std::exchange(readAhead.db_, nullptr), filePath_);
  cache_ = std::move(readAhead.values_);
}

void Preferences::OpenFolder(const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec) {
    Debug::LogError("Preferences: cannot create the data folder " + dataFolder.string() + " (" +
                    ec.message() + "); preferences are kept in memory only");
    return;
  }
  OpenFile();
}

void Preferences::OpenFile() {
  sqlite3* db = nullptr;
  auto failure = OpenStore(filePath_, db, cache_);
  if (!failure) {
    vault_ = std::make_unique<SqliteFile>(db, filePath_);
    return;
  }
  const std::string path = filePath_.string();
  std::error_code ec;
  // Only a damaged file is moved aside. One held by another process, on a full disk or in a read-only folder
  // is healthy: moving it would strand that process's saves, or the player's progress.
  if (!IsDamage(failure->code) || !fs::exists(filePath_, ec)) {
    Debug::LogError("Preferences: cannot open " + path + " (" + failure->reason +
                    "); preferences are kept in memory only");
    return;
  }
  std::string moveError;
  const auto moved = MoveAside(filePath_, moveError);
  if (!moved) {
    Debug::LogError("Preferences: cannot open " + path + " (" + failure->reason + ") nor move it aside (" +
                    moveError + "); preferences are kept in memory only");
    return;
  }
  Debug::LogError("Preferences: " + path + " could not be opened (" + failure->reason + "); moved it to " +
                  moved->string() + " and started a fresh store");
  failure = OpenStore(filePath_, db, cache_);
  if (!failure) {
    vault_ = std::make_unique<SqliteFile>(db, filePath_);
    return;
  }
  Debug::LogError("Preferences: cannot create a fresh store at " + path + " (" + failure->reason +
                  "); preferences are kept in memory only");
}

PreferenceFileReading::PreferenceFileReading(const fs::path& dataFolder)
    : file_(dataFolder / Preferences::kFileName) {
  // SQLite's configuration is no call for another thread; its initialisation, in the first open, is.
  SetAsideNoPageCache();
}

PreferenceFileReading::~PreferenceFileReading() {
  if (db_ != nullptr) CloseReading(db_);
}

void PreferenceFileReading::Read() {
  if (db_ != nullptr) return;
  sqlite3* db = nullptr;
  try {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return;
    // A file beside the store belongs to a connection, or to one a crash ended: the store opens those itself.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      if (fs::exists(file_.string() + suffix, ec) || ec) return;
    }
    if (!OpenStore(file_, db, values_, Writes::None)) db_ = db;
  } catch (const std::bad_alloc&) {
    // Out of memory while reading: the store opens the file itself, as it always does.
    CloseReading(db);
    values_.clear();
  }
}

}  // namespace engine
