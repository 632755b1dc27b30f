// The bot plays hundreds of levels in the real binary while advertisements fail to load and to show at high
// rates, the network comes and goes, the remote configuration fails and consent is answered both ways.
// Every level must end in bounded game time, the game must exit cleanly, every completed rewarded view must
// pay exactly once and a level without one must pay the regular claim, and memory must stay flat once the
// first levels have warmed it up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "support/TestSupport.h"
#include "ui/CoinMath.h"
#include "ui/GG_UI_CurrencyPanel.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Whether this build runs under AddressSanitizer (g++ and clang tell it differently).
constexpr bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// Sanitized builds run several times slower, and their allocator holds freed memory in quarantine, so
// they play a fifth of the levels and their memory is recorded, not judged.
constexpr int kLevelDivisor = Sanitized() ? 5 : 1;
constexpr bool kJudgeMemory = !Sanitized();

// A level that has not ended after this many game seconds counts as hung (the longest seen is about 40 s:
// a fight, a rewarded view of 15 s and the count after it).
constexpr double kLevelBoundSeconds = 120.0;
// The warm-up plays every shipped level once (the lists hold 112), so later levels bring no larger scene;
// after it the resident memory may pass the warm-up's peak by this much.
constexpr std::size_t kWarmUpLevels = 120;
constexpr long kMemoryToleranceKiB = 512;

// Faults every launch plays under: most loads and displays fail, and the network switches every 2 to 40 s.
const std::vector<std::string> kFaults = {"ads.banner.fillRate=0.3",
                                          "ads.interstitial.fillRate=0.4",
                                          "ads.interstitial.displayFailureRate=0.5",
                                          "ads.rewarded.fillRate=0.7",
                                          "ads.rewarded.displayFailureRate=0.3",
                                          "network.switchMinSeconds=2",
                                          "network.switchMaxSeconds=40"};

struct Launch {
  std::string name;
  int levels;
  unsigned seed;
  std::vector<std::string> arguments;  // beyond the bot's and the faults
};

struct LevelLine {
  bool won = false;
  double seconds = 0.0;
};

struct ChildRun {
  int status = -1;
  std::vector<LevelLine> levels;
  std::vector<long> rssKiB;  // the child's resident memory as each level ended
  double wallSeconds = 0.0;
};

// "level 3 level_003 won coins 50 time 12.35 s"
std::optional<LevelLine> ReadLevelLine(const std::string& line) {
  std::istringstream in(line);
  std::string word, scene, outcome, coinsWord, timeWord;
  int number = 0, coins = 0;
  LevelLine level;
  if (!(in >> word >> number >> scene >> outcome >> coinsWord >> coins >> timeWord >> level.seconds) ||
      word != "level" || timeWord != "time")
    return std::nullopt;
  level.won = outcome == "won";
  return level;
}

long ResidentKiB(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Plays `launch` in the real binary, reading its level lines as they come and sampling its memory at each.
ChildRun Play(const Launch& launch, const fs::path& folder) {
  std::vector<std::string> args = {STACKFALL_BINARY, "--headless",
                                   "--autoplay",     "--claim-rewarded",
                                   "--levels",       std::to_string(launch.levels),
                                   "--seed",         std::to_string(launch.seed),
                                   "--data-dir",     (folder / "data").string(),
                                   "--trace",        (folder / "trace.jsonl").string()};
  for (const std::string& fault : kFaults) args.insert(args.end(), {"--service-setting", fault});
  args.insert(args.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  ChildRun run;
  int pipeEnds[2];
  // Close-on-exec, so that the other launch, started from another thread, does not hold this pipe open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string errors = (folder / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    return run;
  }
  std::FILE* out = fdopen(pipeEnds[0], "r");
  char* text = nullptr;
  std::size_t capacity = 0;
  while (getline(&text, &capacity, out) > 0) {
    if (std::optional<LevelLine> level = ReadLevelLine(text)) {
      run.levels.push_back(*level);
      run.rssKiB.push_back(ResidentKiB(child));
    }
  }
  std::free(text);
  std::fclose(out);
  int status = 0;
  if (waitpid(child, &status, 0) == child) run.status = status;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return run;
}

// What the trace shows of the rewards and of the faults met.
struct Ledger {
  int wonLevels = 0;
  int rewardedPayouts = 0;  // won levels paid by a completed rewarded view
  int regularPayouts = 0;   // won levels paid the regular claim
  int networkSwitches = 0;
  int noNetworkFailures = 0;        // loads refused with -1009
  int otherLoadFailures = 0;        // no fill and the like
  int displayFailures = 0;          // interstitial and rewarded
  int progressionEvents = 0;        // analytics, which runs only under consent
  std::vector<std::string> faults;  // one line per level that paid wrongly
};

// One level from its SetVariable to the next: how its reward was paid.
struct LevelAccount {
  int levelLoop = 0;
  int chestCoins = 0;
  bool ended = false;
  bool won = false;
  int completedViews = 0;
  std::vector<int> payouts;  // coin increases of the stored record
};

void Settle(const LevelAccount& level, Ledger& ledger) {
  if (!level.ended) return;
  const std::string where = "level " + std::to_string(level.levelLoop + 1) + ": ";
  if (!level.won) {
    if (!level.payouts.empty()) ledger.faults.push_back(where + "a lost level paid coins");
    return;
  }
  ++ledger.wonLevels;
  const int base = coins::Add(level.chestCoins, GG_UI_CurrencyPanel::LevelBonus(level.levelLoop));
  if (level.payouts.size() != 1 || level.completedViews > 1) {
    ledger.faults.push_back(where + std::to_string(level.payouts.size()) + " payouts for " +
                            std::to_string(level.completedViews) + " completed rewarded views");
    return;
  }
  const int paid = level.payouts.front();
  if (level.completedViews == 1) {
    // A rewarded claim pays the reward times the indicator's zone, 2 to 5.
    if (paid % base != 0 || paid / base < 2 || paid / base > 5)
      ledger.faults.push_back(where + "a completed rewarded view paid " + std::to_string(paid) +
                              " on a reward of " + std::to_string(base));
    ++ledger.rewardedPayouts;
  } else {
    if (paid != base)
      ledger.faults.push_back(where + "the regular claim paid " + std::to_string(paid) + " on a reward of " +
                              std::to_string(base));
    ++ledger.regularPayouts;
  }
}

Ledger ReadTrace(const fs::path& trace) {
  Ledger ledger;
  LevelAccount level;
  int coins = -1;
  int levelLoop = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const std::optional<Json> record = engine::ParseJson(line);
    if (!record || !record->is_object()) continue;
    const std::string kind = record->value("kind", "");
    if (kind == "event") {
      const std::string event = record->value("event", "");
      if (event == "SetVariable") {
        Settle(level, ledger);
        level = LevelAccount{};
        level.levelLoop = levelLoop;
      } else if (event == "SetChest") {
        level.chestCoins = record->value("coin", 0);
      } else if (event == "GameOver") {
        level.ended = true;
        level.won = record->value("win", false);
      }
    } else if (kind == "pref" && record->value("key", "") == "data" && record->value("action", "") == "set") {
      const std::optional<Json> data = engine::ParseJson(record->value("value", ""));
      if (!data || !data->is_object()) continue;
      const int coin = data->value("coin", 0);
      if (coins >= 0 && coin > coins) {
        if (level.ended) {
          level.payouts.push_back(coin - coins);
        } else {
          ledger.faults.push_back("coins rose by " + std::to_string(coin - coins) + " during a level");
        }
      }
      coins = coin;
      levelLoop = data->value("levelLoop", 0);
    } else if (kind == "service") {
      const std::string call = record->value("call", "");
      const Json& args = (*record)["args"];
      if (call == "OnRewardedAdReceivedRewardEvent" && level.ended) ++level.completedViews;
      if (call == "ReachabilityChanged") ++ledger.networkSwitches;
      if (call == "NewProgressionEvent") ++ledger.progressionEvents;
      if (call.find("FailedToDisplay") != std::string::npos) ++ledger.displayFailures;
      if (call.find("LoadFailed") != std::string::npos) {
        const bool noNetwork = args.contains("error") && args["error"].value("code", 0) == -1009;
        ++(noNetwork ? ledger.noNetworkFailures : ledger.otherLoadFailures);
      }
    }
  }
  Settle(level, ledger);
  return ledger;
}

// The value the store holds for an int preference, read from the last write in the trace.
std::optional<int> LastIntPreference(const fs::path& trace, const std::string& key) {
  std::optional<int> value;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"key\":\"" + key + "\"") == std::string::npos) continue;
    const std::optional<Json> record = engine::ParseJson(line);
    if (record && record->value("action", "") == "set") value = std::stoi(record->value("value", "0"));
  }
  return value;
}

long MaxOf(const std::vector<long>& values, std::size_t from, std::size_t to) {
  return *std::max_element(values.begin() + static_cast<long>(from), values.begin() + static_cast<long>(to));
}

TEST(SoakTest, HundredsOfLevelsUnderFailingServicesEndPayEachRewardOnceAndKeepMemoryFlat) {
  const std::vector<Launch> launches = {
      {"accepted", 300 / kLevelDivisor, 11, {"--service-setting", "remoteconfig.fails=true"}},
      {"refused",
       150 / kLevelDivisor,
       12,
       {"--refuse-consent", "--service-setting", "remoteconfig.latencySeconds=20", "--service-setting",
        "ads.interstitial.loadErrorCode=-5001"}},
  };
  std::vector<std::unique_ptr<testsupport::TempFolder>> folders;
  std::vector<std::future<ChildRun>> running;
  for (const Launch& launch : launches) {
    folders.push_back(std::make_unique<testsupport::TempFolder>("soak-" + launch.name));
    running.push_back(std::async(std::launch::async, Play, launch, folders.back()->path()));
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const Launch& launch = launches[i];
    const ChildRun run = running[i].get();
    const fs::path trace = folders[i]->path() / "trace.jsonl";
    SCOPED_TRACE(launch.name);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << "the game did not exit cleanly (status " << run.status << "); its errors are in "
        << (folders[i]->path() / "stderr.txt");
    ASSERT_EQ(static_cast<int>(run.levels.size()), launch.levels);
    double longest = 0.0;
    for (std::size_t n = 0; n < run.levels.size(); ++n) {
      longest = std::max(longest, run.levels[n].seconds);
      EXPECT_LE(run.levels[n].seconds, kLevelBoundSeconds) << "level " << n + 1 << " took too long";
    }

    const Ledger ledger = ReadTrace(trace);
    for (const std::string& fault : ledger.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(ledger.wonLevels,
              std::count_if(run.levels.begin(), run.levels.end(), [](const LevelLine& l) { return l.won; }));
    // The faults were met and both kinds of claim were paid, or the run proved nothing.
    EXPECT_GT(ledger.rewardedPayouts, 0);
    EXPECT_GT(ledger.regularPayouts, 0);
    EXPECT_GT(ledger.networkSwitches, 10);
    EXPECT_GT(ledger.noNetworkFailures, 0);
    EXPECT_GT(ledger.otherLoadFailures, 0);
    EXPECT_GT(ledger.displayFailures, 0);

    // Consent was answered as asked, and analytics ran only under it.
    const bool accepted = launch.name == "accepted";
    EXPECT_EQ(LastIntPreference(trace, "consentVerified"), 1);
    EXPECT_EQ(LastIntPreference(trace, "hasAnalyticsConsent"), accepted ? 1 : 0);
    EXPECT_EQ(LastIntPreference(trace, "hasAdvertisementConsent"), accepted ? 1 : 0);
    EXPECT_EQ(ledger.progressionEvents > 0, accepted);

    // Memory: flat once every level has been played.
    const std::size_t warmUp = std::min(kWarmUpLevels, run.rssKiB.size());
    const long warm = MaxOf(run.rssKiB, 0, warmUp);
    const long late = warmUp < run.rssKiB.size() ? MaxOf(run.rssKiB, warmUp, run.rssKiB.size()) : warm;
    if (kJudgeMemory && warmUp < run.rssKiB.size()) {
      EXPECT_LE(late - warm, kMemoryToleranceKiB) << "resident memory grew after the warm-up";
    }
    std::printf(
        "soak %s: %d levels (%d won) in %.1f s, longest %.1f game s; %d rewarded and %d regular payouts; "
        "%d network switches, %d loads failed offline and %d otherwise, %d displays failed; resident memory "
        "%ld KiB after the first level, peak %ld KiB in the warm-up (%zu levels), %ld KiB after it\n",
        launch.name.c_str(), launch.levels, ledger.wonLevels, run.wallSeconds, longest,
        ledger.rewardedPayouts, ledger.regularPayouts, ledger.networkSwitches, ledger.noNetworkFailures,
        ledger.otherLoadFailures, ledger.displayFailures, run.rssKiB.front(), warm, warmUp, late);
  }
}

}  // namespace
