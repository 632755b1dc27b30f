#include "core/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFresh =
    R"({"level":0,"levelLoop":0,"coin":0,"retryButton":false,"vibration":false,"setABVarient":false,"aBVarient":0})";

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetProcessState(); }
  void TearDown() override { testsupport::ResetProcessState(); }
};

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

TEST_F(SaveManagerTest, LoadWithoutKeySavesTheRecordUnchanged) {
  GameData d = Sample();
  SaveManager::Load(d);
  EXPECT_EQ(engine::Prefs().GetString("data"), engine::ToJson(SaveManager::ToJson(Sample())));
  EXPECT_EQ(d.levelLoop, 80);
}

TEST_F(SaveManagerTest, PartialRecordOverwritesOnlyTheMembersPresent) {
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

TEST_F(SaveManagerTest, UnreadableStoredValueKeepsTheRecordAndLogsOneLine) {
  const std::string bad[] = {
      "",
      "not json",
      R"({"level":1,)",
      "[1,2,3]",
      R"("text")",
      R"({"level":"5"})",
      R"({"level":2.5})",
      R"({"coin":3000000000})",
      R"({"levelLoop":-3000000000})",
      R"({"level":1e40})",
      R"({"vibration":1})",
      R"({"level":9,"aBVarient":true})",
  };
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
  d.coin = -2147483647 - 1;
  d.aBVarient = static_cast<ABVarient>(7);
  SaveManager::Save(d);
  GameData back;
  SaveManager::Load(back);
  EXPECT_EQ(back.level, -1);
  EXPECT_EQ(back.levelLoop, 2147483647);
  EXPECT_EQ(back.LevelNumber(), 2147483647) << "the shown number holds at the top of the range";
  EXPECT_EQ(back.coin, -2147483647 - 1);
  EXPECT_EQ(static_cast<int>(back.aBVarient), 7);
}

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
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
  GameData d;
  SaveManager::Load(d);
  EXPECT_EQ(engine::ToJson(SaveManager::ToJson(d)), engine::ToJson(SaveManager::ToJson(Sample())));
  engine::InstallPrefs(nullptr);
}

}  // namespace
