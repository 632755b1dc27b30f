// A store's file read ahead of the store: taken over whole when it is a returning player's healthy file, and
// every other file left exactly as it was found.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "engine/Preferences.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // The map orders files by name, so two snapshots compare equal whatever order the directory is
  // listed in.
  std::map<std::string, std::string> files;
  // A missing folder gives the same empty map as an empty folder, so a caller that must tell them
  // apart has to check for existence itself.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

void SaveStore(const fs::path& folder, int coins) {
  // The store is closed when this function returns, so callers can reopen or damage the file
  // without an open connection in the way.
  Preferences prefs(folder);
  prefs.SetInt("coins", coins);
  ASSERT_TRUE(prefs.Save());
}

// A store whose table page is overwritten: its header and schema read, its quick_check fails.
void SaveDamagedStore(const fs::path& folder) {
  SaveStore(folder, 5);
  // Opening for both input and output keeps the existing bytes; output alone would truncate the
  // file.
  std::fstream file(folder / Preferences::kFileName, std::ios::binary | std::ios::in | std::ios::out);
  // With pages of 4096 bytes this lands 8 bytes into the second page, so the first page, with the
  // file header and schema, stays whole.
  file.seekp(4096 + 8);
  file << std::string(64, '\xff');
}

TEST(PreferenceFileReadingTest, TheStoreTakesOverAReturningPlayersFile) {
  const testsupport::TempFolder folder("reading");
  SaveStore(folder.path(), 42);
  PreferenceFileReading reading(folder.path());
  reading.Read();
  ASSERT_TRUE(reading.HasFile());
  {
    // Building the store from the reading hands the file over, so the reading no longer has one
    // afterwards.
    Preferences prefs(folder.path(), reading);
    EXPECT_FALSE(reading.HasFile());
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("coins"), 42);
    prefs.SetInt("coins", 43);
    ASSERT_TRUE(prefs.Save());
  }
  // A store opened the ordinary way sees 43, which shows that the save made over the taken
  // connection reached the file.
  EXPECT_EQ(Preferences(folder.path()).GetInt("coins"), 43);
  // Only the store's own file stays: the taken connection closed as any store's does.
  EXPECT_EQ(Snapshot(folder.path()).size(), 1u);
}

// The case name comes from the base struct, which is why each initialiser starts with its own
// inner braces.
struct DroppedCase : testsupport::NamedCase {
  std::function<void(const fs::path& folder)> make;
  bool read;  // whether the reading takes the file
};

class DroppedReadingTest : public ::testing::TestWithParam<DroppedCase> {};

// A reading dropped untaken (the levels were bad) leaves the folder as it was, whatever it found there.
TEST_P(DroppedReadingTest, LeavesTheFolderAsItWas) {
  const testsupport::TempFolder temp("dropped");
  // The data folder is a child of the temporary one and does not exist yet, so each case decides
  // whether it gets created.
  const fs::path folder = temp / "data";
  GetParam().make(folder);
  const auto before = Snapshot(folder);
  const bool existed = fs::exists(folder);
  {
    // The inner scope ends the reading before the second snapshot, so whatever its destructor does
    // to the folder is compared too.
    PreferenceFileReading reading(folder);
    reading.Read();
    EXPECT_EQ(reading.HasFile(), GetParam().read);
  }
  // Existence is compared separately because the snapshots of a missing and of an empty folder are
  // equal.
  EXPECT_EQ(fs::exists(folder), existed);
  EXPECT_EQ(Snapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DroppedReadingTest,
    ::testing::Values(
        DroppedCase{{"Healthy"}, [](const fs::path& f) { SaveStore(f, 7); }, true},
        DroppedCase{{"NoFolder"}, [](const fs::path&) {}, false},
        DroppedCase{{"NoStore"}, [](const fs::path& f) { fs::create_directories(f); }, false},
        DroppedCase{{"Empty"},
                    [](const fs::path& f) {
                      fs::create_directories(f);
                      // Opening the stream and dropping it at once leaves a file of zero bytes.
                      std::ofstream(f / Preferences::kFileName);
                    },
                    false},
        DroppedCase{{"Garbage"},
                    [](const fs::path& f) {
                      fs::create_directories(f);
                      // Two pages' worth of one repeated byte, so the file does not begin with an
                      // SQLite header.
                      std::ofstream(f / Preferences::kFileName) << std::string(8192, '\x5a');
                    },
                    false},
        DroppedCase{{"DamagedPage"}, [](const fs::path& f) { SaveDamagedStore(f); }, false},
        DroppedCase{{"NotInWalMode"},
                    [](const fs::path& f) {
                      fs::create_directories(f);
                      sqlite3* db = nullptr;
                      // This file has a table and a version number but keeps SQLite's default
                      // rollback journal, and the reading must leave it alone.
                      sqlite3_open((f / Preferences::kFileName).c_str(), &db);
                      sqlite3_exec(
                          db,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value "
                          "NOT NULL); PRAGMA user_version = 1;",
                          nullptr, nullptr, nullptr);
                      sqlite3_close(db);
                    },
                    false},
        DroppedCase{{"CrashLeftAWal"},
                    [](const fs::path& f) {
                      SaveStore(f, 3);
                      // The database itself was saved properly; an empty -wal file beside it is
                      // enough for the reading to decline.
                      std::ofstream(f / (std::string(Preferences::kFileName) + "-wal")) << "";
                    },
                    false}),
    testsupport::CaseName());

TEST(PreferenceFileReadingTest, ADamagedFileIsStillMovedAsideByTheStore) {
  const testsupport::TempFolder folder("damaged");
  SaveDamagedStore(folder.path());
  PreferenceFileReading reading(folder.path());
  reading.Read();
  ASSERT_FALSE(reading.HasFile());
  // The log is captured only after the reading is done, so the single record expected below comes
  // from the store's own opening.
  testsupport::QuietLog log;
  // A reading without a file can still be passed in: the store then opens the folder itself, moves
  // the damaged file aside and starts empty but persistent.
  Preferences prefs(folder.path(), reading);
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_FALSE(prefs.HasKey("coins"));
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records()[0].text.find("could not be opened (quick_check"), std::string::npos)
      << log.Records()[0].text;
}

}  // namespace
}  // namespace engine
