/*
 * Covers how a GameData record travels to and from the "data" preference as JSON. Save writes the
 * whole record and flushes it, while Load merges what it can read into the record passed in, so
 * the tests start from Sample() and look for values that survived or changed. Unreadable input is
 * logged and left in place, and a disk-backed store also sets a copy aside. Most tests use the
 * preferences that the CleanTest fixture provides, and the last two install a store on a temporary
 * folder.
 */
#include "core/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The complete text for a default record. Key order and the absence of spaces are part of the
// expectation, so adding, renaming or reordering a stored member means changing this string.
constexpr const char* kFresh =
    R"({"level":0,"levelLoop":0,"coin":0,"retryButton":false,"vibration":false,"setABVarient":false,"aBVarient":0})";

using SaveManagerTest = testsupport::CleanTest;

// Each member differs from the default in kFresh, so a value that was kept can be told apart from
// one that was reset.
GameData Sample() {
  GameData d;
  d.level = 7;
  d.levelLoop = 80;
  d.coin = 1234;
  d.retryButton = true;
  d.vibration = true;
  d.setABVarient = true;
  d.aBVarient = ABVarient::Test4_A;
  return d;
}

TEST_F(SaveManagerTest, FreshRecordIsStoredAsCompactJsonInFieldOrderAndFlushed) {
  int saves = 0;
  // Counts flushes, to show that one Save call leads to exactly one.
  engine::Prefs().AddSaveObserver([&](int) { ++saves; });
  SaveManager::Save(GameData{});
  EXPECT_EQ(engine::Prefs().GetString("data"), kFresh);
  EXPECT_EQ(saves, 1);
  SaveManager::Save(Sample());
  EXPECT_EQ(
      engine::Prefs().GetString("data"),
      R"({"level":7,"levelLoop":80,"coin":1234,"retryButton":true,"vibration":true,"setABVarient":true,)"
      R"("aBVarient":1})");
}

// With nothing stored yet, Load works in the other direction: it writes the caller's record to the
// store and leaves the record itself as it was.
TEST_F(SaveManagerTest, LoadWithoutKeySavesTheRecordUnchanged) {
  GameData d = Sample();
  SaveManager::Load(d);
  EXPECT_EQ(engine::Prefs().GetString("data"), engine::ToJson(SaveManager::ToJson(Sample())));
  EXPECT_EQ(d.levelLoop, 80);
}

TEST_F(SaveManagerTest, PartialRecordOverwritesOnlyTheMembersPresent) {
  // The last two members are left out, and the five present all differ from Sample(), so level
  // going from 7 to 3 proves that it was read.
  engine::Prefs().SetString("data",
                            R"({"level":3,"levelLoop":3,"coin":50,"retryButton":false,"vibration":false})");
  GameData d = Sample();
  SaveManager::Load(d);
  EXPECT_EQ(d.level, 3);
  EXPECT_EQ(d.levelLoop, 3);
  EXPECT_EQ(d.coin, 50);
  EXPECT_FALSE(d.retryButton);
  EXPECT_FALSE(d.vibration);
  EXPECT_TRUE(d.setABVarient) << "members missing from the stored record keep the in-memory values";
  EXPECT_EQ(d.aBVarient, ABVarient::Test4_A);
}

TEST_F(SaveManagerTest, ValueThatIsNoJsonObjectKeepsTheWholeRecordAndLogsOneLine) {
  // Some of these do not parse and others are valid JSON of the wrong kind, such as an array or a
  // number. The cut-off object matters most: its level of 1 must not leak into the record, which
  // keeps 7.
  const std::string bad[] = {"", "not json", R"({"level":1,)", "[1,2,3]", R"("text")", "42", "null"};
  for (const std::string& text : bad) {
    engine::Prefs().SetString("data", text);
    GameData d = Sample();
    testsupport::QuietLog log;
    SaveManager::Load(d);
    EXPECT_EQ(engine::ToJson(SaveManager::ToJson(d)), engine::ToJson(SaveManager::ToJson(Sample()))) << text;
    ASSERT_EQ(log.Records().size(), 1u) << text;
    EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Records()[0].text.find("\"data\""), std::string::npos) << log.Records()[0].text;
    EXPECT_EQ(engine::Prefs().GetString("data"), text) << "a load never rewrites what it could not read";
  }
}

TEST_F(SaveManagerTest, RecordWithBadMembersTakesTheValidOnesAndNamesEachBadOne) {
  // The names in bad stand in the order in which their log lines are expected.
  struct Case {
    std::string stored;
    std::string loaded;  // the record after the load, over Sample()
    std::vector<std::string> bad;
  };
  // Members are judged one by one. A number is not accepted for a bool, nor a string for a number.
  // For the integers, 2.5 has a fraction and 3000000000 lies above the 32-bit limit of 2147483647,
  // so both are refused, while -5 coins are accepted. Refused and absent members alike keep the
  // value from Sample(), as level does when "5" is stored and 7 remains.
  const Case cases[] = {
      {R"({"level":2,"levelLoop":2,"coin":300,"vibration":1,"setABVarient":true,"aBVarient":1})",
       R"({"level":2,"levelLoop":2,"coin":300,"retryButton":true,"vibration":true,"setABVarient":true,)"
       R"("aBVarient":1})",
       {"vibration"}},
      {R"({"level":"5","coin":40})",
       R"({"level":7,"levelLoop":80,"coin":40,"retryButton":true,"vibration":true,"setABVarient":true,)"
       R"("aBVarient":1})",
       {"level"}},
      {R"({"level":2.5,"levelLoop":-3000000000,"coin":3000000000,"retryButton":false})",
       R"({"level":7,"levelLoop":80,"coin":1234,"retryButton":false,"vibration":true,"setABVarient":true,)"
       R"("aBVarient":1})",
       {"level", "levelLoop", "coin"}},
      {R"({"level":1e40,"retryButton":null,"setABVarient":"true","aBVarient":true,"coin":-5})",
       R"({"level":7,"levelLoop":80,"coin":-5,"retryButton":true,"vibration":true,"setABVarient":true,)"
       R"("aBVarient":1})",
       {"level", "retryButton", "setABVarient", "aBVarient"}},
      {R"({"level":9,"aBVarient":[0]})",
       R"({"level":9,"levelLoop":80,"coin":1234,"retryButton":true,"vibration":true,"setABVarient":true,)"
       R"("aBVarient":1})",
       {"aBVarient"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs().SetString("data", c.stored);
    GameData d = Sample();
    testsupport::QuietLog log;
    SaveManager::Load(d);
    EXPECT_EQ(engine::ToJson(SaveManager::ToJson(d)), c.loaded);
    ASSERT_EQ(log.Records().size(), c.bad.size()) << "one line per bad member; nothing set aside in memory";
    for (std::size_t i = 0; i < c.bad.size(); ++i) {
      EXPECT_EQ(log.Records()[i].level, engine::LogLevel::Error);
      EXPECT_NE(log.Records()[i].text.find("member \"" + c.bad[i] + "\""), std::string::npos)
          << log.Records()[i].text;
    }
    EXPECT_EQ(engine::Prefs().GetString("data"), c.stored) << "a load never rewrites what it could not read";
  }
}

// The key exists but holds an integer preference instead of a string. Load must not treat this as
// a missing key; it reports one line and keeps the record.
TEST_F(SaveManagerTest, StoredValueOfAnotherKindCountsAsUnreadable) {
  engine::Prefs().SetInt("data", 5);
  GameData d = Sample();
  testsupport::QuietLog log;
  SaveManager::Load(d);
  EXPECT_EQ(d.coin, 1234);
  EXPECT_EQ(log.Records().size(), 1u);
}

TEST_F(SaveManagerTest, ExtremeButValidValuesRoundTrip) {
  GameData d;
  d.level = -1;
  d.levelLoop = 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  d.coin = -2147483647 - 1;
  // The cast sets the raw number 7, so the round trip checks that the enum is stored and restored
  // by its number.
  d.aBVarient = static_cast<ABVarient>(7);
  SaveManager::Save(d);
  GameData back;
  SaveManager::Load(back);
  EXPECT_EQ(back.level, -1);
  EXPECT_EQ(back.levelLoop, 2147483647);
  // levelLoop is already at the largest int, so LevelNumber has to stay there instead of wrapping
  // to a negative number.
  EXPECT_EQ(back.LevelNumber(), 2147483647) << "the shown number holds at the top of the range";
  EXPECT_EQ(back.coin, -2147483647 - 1);
  EXPECT_EQ(static_cast<int>(back.aBVarient), 7);
}

// Only coin, level and levelLoop go back to zero. The settings stay, and the missing key shows
// that storing the reset record is left to the caller.
TEST_F(SaveManagerTest, ResetGameDataClearsProgressOnlyAndDoesNotSave) {
  GameData d = Sample();
  d.ResetGameData();
  EXPECT_EQ(d.coin, 0);
  EXPECT_EQ(d.level, 0);
  EXPECT_EQ(d.levelLoop, 0);
  EXPECT_TRUE(d.retryButton);
  EXPECT_TRUE(d.vibration);
  EXPECT_TRUE(d.setABVarient);
  EXPECT_EQ(d.aBVarient, ABVarient::Test4_A);
  EXPECT_FALSE(engine::Prefs().HasKey("data"));
}

TEST_F(SaveManagerTest, RecordSurvivesReopeningTheStoreOnDisk) {
  const testsupport::TempFolder temp("save");
  const fs::path& folder = temp.path();
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
  SaveManager::Save(Sample());
  // A second Preferences object on the same folder has no memory of the first, so the record can
  // only come from disk.
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
  GameData d;
  SaveManager::Load(d);
  EXPECT_EQ(engine::ToJson(SaveManager::ToJson(d)), engine::ToJson(SaveManager::ToJson(Sample())));
  // The store is taken out while temp still exists, since temp leaves scope after this statement.
  engine::InstallPrefs(nullptr);
}

// A persistent store keeps a copy of a value it could not read whole, so the save that follows loses
// nothing a person could still recover by hand.
TEST_F(SaveManagerTest, UnreadableRecordOnDiskIsKeptAsideBeforeItIsWrittenOver) {
  const testsupport::TempFolder temp("save");
  const fs::path& folder = temp.path();
  // Scans the folder anew on each call, so the result reflects the copies present at that moment.
  const auto copies = [&folder] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("data.unreadable-")) found.push_back(entry.path());
    }
    return found;
  };
  // Binary mode keeps line endings untranslated, so the copy can be compared byte for byte with
  // the stored text.
  const auto contents = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));

  SaveManager::Save(Sample());
  GameData d;
  SaveManager::Load(d);
  EXPECT_TRUE(copies().empty()) << "a record read whole is not copied";

  const std::string stored = R"({"level":2,"coin":300,"vibration":1})";
  // The same d passes through both rounds. The first text is readable in part and sets level to 2
  // and coin to 300, while its vibration is refused. The second is cut off and changes nothing, so
  // those values remain for the checks after the loop.
  for (const std::string& text : {stored, std::string("{\"level\":")}) {
    engine::Prefs().SetString("data", text);
    engine::Prefs().Save();
    testsupport::QuietLog log;
    SaveManager::Load(d);
    // On disk an unreadable record gives two lines, first the fault and then the place of the
    // copy; the in-memory tests above expect no second line.
    ASSERT_EQ(log.Records().size(), 2u);
    const std::vector<fs::path> found = copies();
    ASSERT_FALSE(found.empty());
    // Directory order is unspecified and the second round finds two copies, so the right one is
    // picked by the path in the log line.
    const auto copy = std::find_if(found.begin(), found.end(), [&](const fs::path& p) {
      return log.Records()[1].text.find(p.string()) != std::string::npos;
    });
    ASSERT_NE(copy, found.end()) << "the second line names the copy: " << log.Records()[1].text;
    EXPECT_EQ(contents(*copy), text);
  }
  EXPECT_EQ(copies().size(), 2u) << "a later copy never replaces an earlier one";
  EXPECT_EQ(d.coin, 300);

  // Overwrites the cut-off text with the merged record, and reopening the folder shows that the
  // partly recovered values reached the disk.
  SaveManager::Save(d);
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
  GameData back;
  SaveManager::Load(back);
  EXPECT_EQ(back.coin, 300);
  EXPECT_EQ(back.level, 2);
  engine::InstallPrefs(nullptr);
}

}  // namespace
