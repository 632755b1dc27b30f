// The game autoplaying in child processes is killed with SIGKILL at random moments; after every kill the
// store must open clean and hold a record that was saved whole and that never goes back, and a shop
// catalogue that still holds every purchase.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "core/LevelData.h"
#include "core/SaveManager.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFolders = 5;           // children alive at once, each on its own data folder
constexpr int kRounds = 24;           // kills per folder
constexpr int kFirstFrameRounds = 5;  // rounds killed within the first frames
// Kills land within the time the launches take to win two levels (measured first, as sanitizer builds and
// small machines are slower), held between these bounds.
constexpr int kMinWindowMs = 600;
constexpr int kMaxWindowMs = 6000;
constexpr const char* kShopKey = "Tower Shop Data";

pid_t Spawn(const fs::path& dataFolder, int levels = 100000) {
  std::vector<std::string> args = {STACKFALL_BINARY,       "--headless", "--autoplay",       "--levels",
                                   std::to_string(levels), "--data-dir", dataFolder.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// The number of level names of the variant `record` plays, from the shipped lists.
int ListLength(const GameData& record) {
  std::ifstream in(fs::path(STACKFALL_SOURCE_DIR) / "content" / "levels" / "lists.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<engine::Json> lists = engine::ParseJson(text.str());
  const char* key = record.aBVarient == ABVarient::Test4_A ? "aVarientLevels" : "controlVarientLevels";
  return lists && lists->contains(key) ? static_cast<int>((*lists)[key].size()) : 0;
}

// The level index after `won` wins from a fresh record, by the game's own loop rule.
int LevelAfterWins(int won, int count) {
  int level = 0;
  for (int i = 0; i < won; ++i) {
    ++level;
    if (level >= count) level = LevelData::LoopStartFor(count);
  }
  return level;
}

// The skins the stored shop catalogue marks purchased, with their prices; empty without a catalogue.
std::map<std::string, int> Purchases(const engine::Preferences& store) {
  std::map<std::string, int> purchases;
  const std::optional<engine::Json> json = engine::ParseJson(store.GetString(kShopKey));
  if (!json || !json->is_object() || !json->contains("itemDatas")) return purchases;
  for (const engine::Json& item : (*json)["itemDatas"])
    if (item.value("purchased", false)) purchases[item.value("towerName", "")] = item.value("price", 0);
  return purchases;
}

// Coins and the coins spent on what the catalogue holds: a purchase moves coins from one to the other, so
// the sum never goes back. Coins paid for a skin the catalogue lost would lower it.
long long Worth(const GameData& record, const std::map<std::string, int>& purchases) {
  long long worth = record.coin;
  for (const auto& [skin, price] : purchases) worth += std::max(price, 0);
  return worth;
}

struct Folder {
  std::unique_ptr<testsupport::TempFolder> temp = std::make_unique<testsupport::TempFolder>("kill");
  pid_t child = -1;
  int killAfterMs = 0;
  GameData last;  // the last record seen after a kill, and the purchases then
  std::map<std::string, int> lastPurchases;
  bool seen = false;
};

struct Figures {
  int kills = 0;
  int firstFrameKills = 0;
  int exitedBeforeKill = 0;
  int killsWithWalToRecover = 0;  // commits, or a commit on its way, still only in the write-ahead log
  int recordsChanged = 0;
  int maxLevelLoop = 0;
  int purchases = 0;  // skins bought between kills
};

// Opens the store as the next launch would and checks its record against the last one seen.
void CheckAfterKill(Folder& folder, Figures& figures, const std::string& context) {
  const fs::path base = folder.temp->path();
  const fs::path db = base / engine::Preferences::kFileName;
  std::error_code noWal;
  if (fs::file_size(db.string() + "-wal", noWal) > 0 && !noWal) ++figures.killsWithWalToRecover;
  testsupport::QuietLog log;
  engine::Preferences store(base);
  ASSERT_TRUE(store.IsPersistent()) << context;
  for (const engine::LogRecord& line : log.Records())
    ASSERT_NE(line.level, engine::LogLevel::Error) << context << ": " << line.text;
  for (const fs::directory_entry& entry : fs::directory_iterator(base))
    ASSERT_EQ(entry.path().filename().string().find(".unreadable-"), std::string::npos)
        << context << ": a value was kept aside: " << entry.path();
  if (!store.HasKey(SaveManager::kKey)) {
    ASSERT_FALSE(folder.seen) << context << ": the record vanished";
    return;
  }
  const std::optional<engine::Json> json = engine::ParseJson(store.GetString(SaveManager::kKey));
  ASSERT_TRUE(json && json->is_object()) << context << ": " << store.GetString(SaveManager::kKey);
  ASSERT_EQ(json->size(), 7u) << context << ": " << store.GetString(SaveManager::kKey);
  GameData record;
  ASSERT_TRUE(SaveManager::FromJsonOverwrite(*json, record).empty()) << context;
  const std::map<std::string, int> purchases = Purchases(store);
  if (folder.seen) {
    for (const auto& [skin, price] : folder.lastPurchases)
      EXPECT_TRUE(purchases.contains(skin)) << context << ": the catalogue lost the purchase of " << skin;
    EXPECT_GE(Worth(record, purchases), Worth(folder.last, folder.lastPurchases))
        << context << ": coins went backwards by more than the purchases (" << folder.last.coin << " -> "
        << record.coin << ")";
    EXPECT_GE(record.levelLoop, folder.last.levelLoop) << context << ": levels won went backwards";
    figures.purchases += static_cast<int>(purchases.size() - folder.lastPurchases.size());
  }
  EXPECT_EQ(record.level, LevelAfterWins(record.levelLoop, ListLength(record)))
      << context << ": level index " << record.level << " disagrees with " << record.levelLoop << " wins";
  if (folder.seen && (record.coin != folder.last.coin || record.levelLoop != folder.last.levelLoop))
    ++figures.recordsChanged;
  figures.maxLevelLoop = std::max(figures.maxLevelLoop, record.levelLoop);
  folder.last = record;
  folder.lastPurchases = purchases;
  folder.seen = true;
}

// Milliseconds from launch until every one of kFolders launches started together has won two levels on a
// fresh folder, within the window bounds: the kills fall on that many children at once, and on a small
// machine one launch alone is several times faster than each of them.
int KillWindowMs() {
  std::vector<std::unique_ptr<testsupport::TempFolder>> temps;
  std::vector<pid_t> children;
  const Clock::time_point started = Clock::now();
  for (int i = 0; i < kFolders; ++i) {
    temps.push_back(std::make_unique<testsupport::TempFolder>("kill-calibrate"));
    children.push_back(Spawn(temps.back()->path(), 2));
  }
  for (const pid_t child : children) {
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  return std::clamp(static_cast<int>(ms), kMinWindowMs, kMaxWindowMs);
}

TEST(KillTest, StoreHoldsAWholeRecordThatNeverGoesBackAfterEverySigkill) {
  testsupport::ResetProcessState();
  const int windowMs = KillWindowMs();
  std::mt19937 random(20261223);
  std::vector<Folder> folders(kFolders);
  Figures figures;
  const Clock::time_point started = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    const int maxDelay = round < kFirstFrameRounds ? 40 : windowMs;
    const Clock::time_point spawned = Clock::now();
    for (Folder& folder : folders) {
      folder.killAfterMs = std::uniform_int_distribution<int>(0, maxDelay)(random);
      folder.child = Spawn(folder.temp->path());
      ASSERT_GT(folder.child, 0) << "cannot start " << STACKFALL_BINARY;
    }
    for (Folder& folder : folders) {
      std::this_thread::sleep_until(spawned + std::chrono::milliseconds(folder.killAfterMs));
      kill(folder.child, SIGKILL);
    }
    for (int i = 0; i < kFolders; ++i) {
      Folder& folder = folders[i];
      int status = 0;
      ASSERT_EQ(waitpid(folder.child, &status, 0), folder.child);
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        ++figures.kills;
        if (round < kFirstFrameRounds) ++figures.firstFrameKills;
      } else {
        ++figures.exitedBeforeKill;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed on its own";
      }
      CheckAfterKill(folder, figures,
                     "folder " + std::to_string(i) + ", round " + std::to_string(round) + ", killed after " +
                         std::to_string(folder.killAfterMs) + " ms");
      if (HasFatalFailure()) return;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf(
      "kill test: %d kills (%d in the first 40 ms), %d exits before the kill, %d kills left a write-ahead "
      "log to recover, %d records changed between kills, %d skins bought, up to %d levels won in one "
      "folder, kills within %d ms, %.1f s\n",
      figures.kills, figures.firstFrameKills, figures.exitedBeforeKill, figures.killsWithWalToRecover,
      figures.recordsChanged, figures.purchases, figures.maxLevelLoop, windowMs, seconds);
  EXPECT_GE(figures.kills, 100);
  EXPECT_GT(figures.recordsChanged, 0) << "no kill came after progress was saved: the test proved nothing";
  testsupport::ResetProcessState();
}

}  // namespace
