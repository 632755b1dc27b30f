/*
 * Checks the Preferences store in memory and on disk: typed values, observers, what survives
 * reopening, and how damaged files are handled. The disk tests share a fixture with a temporary
 * folder and close or reopen stores on it to see what was really written. One test forks a child
 * that saves in a loop, kills it and verifies that acknowledged saves are still there. The last
 * test replaces the process-wide store and puts an in-memory one back at the end.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/Debug.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  // Directory order is unspecified, so the paths are sorted. A moved database then comes before
  // its -wal and -shm files, because its name is the start of theirs.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  void WriteFile(const fs::path& path, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  testsupport::TempFolder temp{"prefs"};
  // Members are initialised in the order they are declared, so temp must stay first: this
  // reference points into it, and the file path below is built from the reference.
  const fs::path& folder = temp.path();
  const fs::path file = folder / Preferences::kFileName;
};

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Without the create flag a missing file is an error, where the default open would make a new,
  // empty database and report it as sound.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // becomes the result.
    if (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return result;
}

TEST(PreferencesMemoryTest, EachKindRoundTripsAndOtherKindsReadAsDefault) {
  Preferences prefs;
  prefs.SetInt("i", -7);
  prefs.SetFloat("f", 0.25f);
  prefs.SetString("s", "text");
  EXPECT_EQ(prefs.GetInt("i"), -7);
  EXPECT_EQ(prefs.GetFloat("f"), 0.25f);
  EXPECT_EQ(prefs.GetString("s"), "text");

  // A value read as another kind is not converted: the stored -7 gives the caller's 9.5 here.
  EXPECT_EQ(prefs.GetFloat("i", 9.5f), 9.5f);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_EQ(prefs.GetInt("f", 3), 3);
  EXPECT_EQ(prefs.GetInt("s", 4), 4);
  EXPECT_EQ(prefs.GetInt("missing", 5), 5);
  EXPECT_EQ(prefs.GetString("missing"), "");

  // A set of another kind replaces the key's kind.
  prefs.SetString("i", "now text");
  EXPECT_EQ(prefs.GetInt("i", 1), 1);
  EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST(PreferencesMemoryTest, DeleteKeyAndDeleteAll) {
  Preferences prefs;
  prefs.SetInt("a", 1);
  prefs.SetString("b", "x");
  EXPECT_TRUE(prefs.HasKey("a"));
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 8), 8);
  prefs.DeleteKey("never there");
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(PreferencesMemoryTest, ObserversHearEveryChangeAndSave) {
  Preferences prefs;
  std::vector<std::string> changes;
  std::vector<int> saves;
  const int changeId = prefs.AddChangeObserver([&](const PreferenceChange& c) {
    // A deletion carries no kind, which is written as a dash so the expected lines stay readable.
    const std::string kind = c.kind ? std::string(PreferenceKindName(*c.kind)) : "-";
    changes.push_back(std::to_string(static_cast<int>(c.action)) + " " + std::string(c.key) + " " + kind +
                      " " + std::string(c.value));
  });
  prefs.AddSaveObserver([&](int count) { saves.push_back(count); });

  prefs.SetInt("coin", 1050);
  prefs.SetFloat("delay", 0.1f);
  prefs.SetString("name", "a b");
  prefs.Save();
  prefs.DeleteKey("coin");
  prefs.DeleteAll();
  prefs.Save();
  prefs.Save();
  // Only the change observer is removed, so the set that follows must not add a sixth line to the
  // list.
  prefs.RemoveObserver(changeId);
  prefs.SetInt("unheard", 1);

  // The leading number is the action: 0 for a set, 1 for deleting one key and 2 for deleting all,
  // which names no key. Deletions have an empty value, hence the trailing space.
  const std::vector<std::string> expected = {"0 coin int 1050", "0 delay float 0.1", "0 name string a b",
                                             "1 coin - ", "2  - "};
  EXPECT_EQ(changes, expected);
  // The first save covers three new keys. The second covers the same three, coin deleted by name
  // and the other two by DeleteAll, and the third has nothing left to write.
  EXPECT_EQ(saves, (std::vector<int>{3, 3, 0}));
}

TEST_F(PreferencesTest, ReopenKeepsSavedValuesAndLosesUnsavedOnes) {
  {
    Preferences prefs(folder);
    ASSERT_TRUE(prefs.IsPersistent());
    prefs.SetInt("kept", 42);
    prefs.SetFloat("f", -1.5f);
    // The explicit length of 10 (3 + 1 + 6) keeps the zero byte and what follows; built from the
    // bare literal, the string would end after "nul".
    prefs.SetString("s", std::string("nul\0inside", 10));
    prefs.SetInt("gone", 1);
    ASSERT_TRUE(prefs.Save());
    // These three changes are never saved, and destroying the store must not write them.
    prefs.DeleteKey("gone");
    prefs.SetInt("kept", 43);
    prefs.SetInt("unsaved", 5);
  }
  {
    Preferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("kept"), 42);
    EXPECT_EQ(prefs.GetFloat("f"), -1.5f);
    EXPECT_EQ(prefs.GetString("s"), std::string("nul\0inside", 10));
    EXPECT_TRUE(prefs.HasKey("gone"));
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    prefs.DeleteAll();
    // Set after the wipe but before the save, so one save has to remove the old keys and still
    // keep this one.
    prefs.SetString("after", "wipe");
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs(folder);
  EXPECT_FALSE(prefs.HasKey("kept"));
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetString("after"), "wipe");
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(PreferencesTest, CreatesAMissingDataFolder) {
  const fs::path nested = folder / "a" / "b";
  {
    Preferences prefs(nested);
    prefs.SetInt("n", 1);
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_EQ(Preferences(nested).GetInt("n"), 1);
}

TEST_F(PreferencesTest, UnreadableStoresAreMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [this](const fs::path& f) { WriteFile(f, std::string(8192, '\x5a')); }},
      {"other schema version",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // SQLite creates the file here, so it is a valid database and only its version number is
         // unexpected.
         sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"foreign tables",
       [](const fs::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so exactly one moved file is expected each time. The
    // previous case's store is already closed, as it lived inside the loop body.
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.damage(file);
    // Taken before the store opens, because afterwards a new file stands under this name; the
    // moved copy must have the same size.
    const auto size = fs::file_size(file);

    testsupport::QuietLog log;
    Preferences prefs(folder);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.HasKey("anything"));
    const auto moved = CorruptCopies();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), size);
    ASSERT_EQ(log.Records().size(), 1u);
    const LogRecord& line = log.Records()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(file.string() + " could not be opened"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("moved it to " + moved[0].string()), std::string::npos) << line.text;

    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
    // A second store reads the value while the first is still open, so it comes from the file and
    // not from the first store's memory.
    EXPECT_EQ(Preferences(folder).GetInt("fresh"), 1);
  }
}

TEST_F(PreferencesTest, MovesTheWalAndShmFilesWithTheDatabase) {
  WriteFile(file, "not a database at all, but long enough to have a header of sorts....");
  WriteFile(file.string() + "-wal", "wal bytes");
  WriteFile(file.string() + "-shm", "shm bytes");
  testsupport::QuietLog log;
  Preferences prefs(folder);
  ASSERT_EQ(CorruptCopies().size(), 3u);
  const fs::path moved = CorruptCopies()[0];
  // The text written as the WAL is 9 bytes long, so the file was moved with its contents and under
  // the database's new name.
  EXPECT_EQ(fs::file_size(moved.string() + "-wal"), 9u);
  EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
  EXPECT_EQ(log.Records().size(), 1u);
}

TEST_F(PreferencesTest, AFolderThatCannotBeCreatedLeavesAnInMemoryStore) {
  // A plain file where a parent folder is needed makes creating the folder fail, whatever the
  // user's permissions.
  WriteFile(folder / "plain-file", "x");
  testsupport::QuietLog log;
  Preferences prefs(folder / "plain-file" / "data");
  EXPECT_FALSE(prefs.IsPersistent());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records()[0].text.find("kept in memory only"), std::string::npos);
  prefs.SetInt("n", 3);
  // Save succeeds in a memory-only store as well, so its result does not tell whether anything
  // reached the disk; IsPersistent does.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("n"), 3);
}

TEST_F(PreferencesTest, KeepAsideCopiesAValueIntoANewFileBesideTheStore) {
  Preferences prefs(folder);
  prefs.SetString("a/b", "{broken");
  prefs.SetInt("n", 5);
  std::string error;
  const auto first = prefs.KeepAside("a/b", error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->parent_path(), folder);
  // The slash in the key becomes an underscore, as it would otherwise name a subfolder.
  EXPECT_TRUE(first->filename().string().starts_with("a_b.unreadable-")) << *first;
  const auto number = prefs.KeepAside("n", error);
  ASSERT_TRUE(number) << error;
  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(*first), "{broken");
  EXPECT_EQ(read(*number), "5");
  prefs.SetString("a/b", "{other");
  const auto second = prefs.KeepAside("a/b", error);
  ASSERT_TRUE(second) << error;
  // Keeping the same key aside twice gives two different files, so the first copy still holds the
  // older text.
  EXPECT_NE(*second, *first);
  EXPECT_EQ(read(*first), "{broken") << "an earlier copy is never written over";

  EXPECT_FALSE(prefs.KeepAside("missing", error));
  Preferences memory;
  memory.SetString("a/b", "{broken");
  EXPECT_FALSE(memory.KeepAside("a/b", error)) << "an in-memory store has no place to keep it";
  fs::remove_all(folder);  // the open database stays usable, but no file can be made beside it
  EXPECT_FALSE(prefs.KeepAside("a/b", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  fs::create_directories(folder);
}

// The child commits numbered saves and acknowledges each one after Save returns; a kill at any moment must
// leave a sound file holding at least the last acknowledged number.
[[noreturn]] void CommitNumberedSaves(const fs::path& folder, int ackFd) {
  Preferences prefs(folder);
  // Each failure has its own exit code, which the parent prints. _exit ends the child without
  // running the exit handlers and stream flushes it inherited from the test process.
  if (!prefs.IsPersistent()) _exit(2);
  for (int i = 1;; ++i) {
    prefs.SetInt("n", i);
    // The length changes with each save, from 1 up to 3999 and then back to 0, so the commits
    // differ in size.
    prefs.SetString("padding", std::string(static_cast<size_t>(i % 4000), 'p'));
    if (!prefs.Save()) _exit(3);
    // A pipe write this small is atomic, so the parent never receives half a number.
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

TEST_F(PreferencesTest, AcknowledgedSavesSurviveSigkill) {
  std::mt19937 rng(std::random_device{}());
  // The time limit keeps slow machines from running all five rounds, and the check after the loop
  // still asks for at least two.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  int rounds = 0;
  for (; rounds < 5 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CommitNumberedSaves(folder, fds[1]);
    }
    // The parent must drop its own copy of the write end, or its reads would wait forever once the
    // child is dead instead of reporting the end of the pipe.
    close(fds[1]);
    const int acksBeforeKill = std::uniform_int_distribution<int>(3, 30)(rng);
    int lastAck = 0;
    int value = 0;
    while (lastAck < acksBeforeKill &&
           read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      lastAck = value;
    }
    // A random pause of up to 3 ms lets the kill land at different points of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped no new acknowledgement can arrive, so draining the pipe next yields
    // the last number it confirmed.
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastAck = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    ASSERT_GE(lastAck, acksBeforeKill);

    EXPECT_EQ(IntegrityCheck(file), "ok");
    testsupport::QuietLog log;
    Preferences reopened(folder);
    EXPECT_TRUE(reopened.IsPersistent());
    // The stored number may be higher than the last acknowledged one, since the kill can fall
    // between the commit and its acknowledgement.
    EXPECT_GE(reopened.GetInt("n"), lastAck);
    // An empty log shows that the store opened the file as it was, without moving it aside.
    EXPECT_TRUE(log.Records().empty());
  }
  EXPECT_GE(rounds, 2);
}

TEST(PrefsTest, DefaultsToMemoryAndInstallReplacesTheStore) {
  InstallPrefs(nullptr);
  EXPECT_FALSE(Prefs().IsPersistent());
  Prefs().SetInt("x", 1);
  auto store = std::make_unique<Preferences>();
  store->SetInt("x", 2);
  InstallPrefs(std::move(store));
  EXPECT_EQ(Prefs().GetInt("x"), 2);
  // Installing null puts in a fresh in-memory store, so the earlier value is gone and later tests
  // in the process don't see it.
  InstallPrefs(nullptr);
  EXPECT_FALSE(Prefs().HasKey("x"));
}

}  // namespace
}  // namespace engine
