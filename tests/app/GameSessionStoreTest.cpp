// The player's store as a launch meets it beside the level files: read while the levels are read, and left
// as it was found when a level file is bad, whatever state the store is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/GameSession.h"
#include "engine/Preferences.h"
#include "support/TestSupport.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its bytes, by path inside it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

enum class Store { None, Healthy, Damaged };

class GameSessionStoreTest : public testsupport::CleanTest {
 protected:
  void SetUp() override {
    CleanTest::SetUp();
    fs::copy(STACKFALL_DEFAULT_CONTENT_DIR, content, fs::copy_options::recursive);
  }

  void MakeStore(Store store) const {
    if (store == Store::None) return;
    {
      engine::Preferences prefs(data);
      prefs.SetInt("coins", 42);
      ASSERT_TRUE(prefs.Save());
    }
    if (store == Store::Damaged) {
      std::fstream file(data / engine::Preferences::kFileName,
                        std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(4096 + 8);
      file << std::string(64, '\xff');
    }
  }

  bool Prepare(std::string* error) const {
    Options options;
    options.headless = true;
    options.contentDir = content.string();
    options.dataDir = data.string();
    GameSession session(options);
    return session.Prepare(error);
  }

  testsupport::TempFolder temp{"session-store"};
  const fs::path content = temp / "content";
  const fs::path data = temp / "data";
};

TEST_F(GameSessionStoreTest, ABadLevelFileLeavesTheStoreAsItWas) {
  // A level late in the lists, so the store has long been read when the bad file is found.
  const fs::path bad = content / "levels" / "level_090.csv";
  std::ofstream(bad) << "Tower 0\nNot a cell\n";
  for (const Store store : {Store::None, Store::Healthy, Store::Damaged}) {
    SCOPED_TRACE(static_cast<int>(store));
    fs::remove_all(data);
    MakeStore(store);
    const auto before = Snapshot(data);
    const bool existed = fs::exists(data);

    testsupport::QuietLog log;
    std::string error;
    EXPECT_FALSE(Prepare(&error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(fs::exists(data), existed);
    EXPECT_EQ(Snapshot(data), before);
  }
}

TEST_F(GameSessionStoreTest, GoodLevelsOpenTheStoreReadBesideThemOrRepairIt) {
  MakeStore(Store::Healthy);
  {
    std::string error;
    ASSERT_TRUE(Prepare(&error)) << error;
    EXPECT_EQ(engine::Prefs().GetInt("coins"), 42);
    EXPECT_TRUE(engine::Prefs().IsPersistent());
  }
  testsupport::ResetProcessState();
  fs::remove_all(data);
  MakeStore(Store::Damaged);
  testsupport::QuietLog log;
  std::string error;
  ASSERT_TRUE(Prepare(&error)) << error;
  EXPECT_FALSE(engine::Prefs().HasKey("coins"));
  EXPECT_TRUE(engine::Prefs().IsPersistent());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records()[0].text.find("could not be opened"), std::string::npos) << log.Records()[0].text;
  int moved = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    moved += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(moved, 1);
}

}  // namespace
}  // namespace app
