// The game on a disk that is full from the start or fills during play, and on a data folder it may not
// write: it plays on, says so in one line naming the file or folder, and leaves what the player saved as
// it was. A full disk is a file-size limit in the child (no root needed); a read-only folder is one the
// child may not write, as an unprivileged user when the tests run as root.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveManager.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropPrivileges = 126;

struct ChildLimits {
  std::optional<rlim_t> fileSizeBytes;  // a disk with no room beyond this size for any file
  bool unprivileged = false;            // run as nobody (when the tests run as root)
};

struct GameRun {
  int status = -1;
  std::string out;
  std::vector<std::string> errorLines;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Plays `levels` levels with the bot on `folder` in a child under `limits`.
GameRun PlayLevels(const fs::path& folder, int levels, const ChildLimits& limits = {}) {
  std::vector<std::string> args = {STACKFALL_BINARY,       "--headless", "--autoplay", "--levels",
                                   std::to_string(levels), "--seed",     "1",          "--data-dir",
                                   folder.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  GameRun run;
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    if (limits.fileSizeBytes) {
      // A full disk refuses the write; it sends no signal.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*limits.fileSizeBytes, *limits.fileSizeBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (limits.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotDropPrivileges);
    execv(argv[0], argv.data());
    _exit(kCannotDropPrivileges);
  }
  close(out[1]);
  close(err[1]);
  run.out = ReadAll(out[0]);
  std::istringstream errors(ReadAll(err[0]));
  for (std::string line; std::getline(errors, line);)
    if (line.rfind("[error]", 0) == 0) run.errorLines.push_back(line);
  if (child > 0) waitpid(child, &run.status, 0);
  return run;
}

bool ExitedCleanly(const GameRun& run) {
  return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Files beside the store that say it was moved aside or that a value was kept aside.
std::vector<std::string> SetAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos || name.find(".unreadable-") != std::string::npos)
      names.push_back(name);
  }
  return names;
}

// The stored record, opened as the next launch would.
std::optional<GameData> StoredRecord(const fs::path& folder) {
  testsupport::QuietLog log;
  engine::Preferences store(folder);
  const std::optional<engine::Json> json = engine::ParseJson(store.GetString(SaveManager::kKey));
  GameData record;
  if (!store.IsPersistent() || !json || !SaveManager::FromJsonOverwrite(*json, record).empty())
    return std::nullopt;
  return record;
}

class DiskFaultTest : public testsupport::CleanTest {
 protected:
  void SetUp() override {
    CleanTest::SetUp();
    data = temp.path() / "data";
    const GameRun first = PlayLevels(data, 2);
    ASSERT_TRUE(ExitedCleanly(first)) << first.out;
    store = data / engine::Preferences::kFileName;
    before = StoredRecord(data);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->levelLoop, 2);
  }

  testsupport::TempFolder temp{"disk-fault"};
  fs::path data;
  fs::path store;
  std::optional<GameData> before;
};

TEST_F(DiskFaultTest, AFullDiskLeavesTheStoreWholeAndSaysSoOnce) {
  struct Case {
    const char* name;
    rlim_t room;          // bytes any one file may grow to
    const char* logLine;  // the one error line
    bool storeUntouched;  // the store's bytes stay as they were
  };
  // No file may grow: the store cannot even start its journal. Room for a few saves: the disk fills while
  // the bot plays on.
  const Case cases[] = {
      {"full at launch", 0, "Preferences: cannot open ", true},
      {"fills during play", 40000, "Preferences: cannot save to ", false},
  };
  const std::string saved = Bytes(store);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::TempFolder copy("disk-fault-copy");
    const fs::path folder = copy.path() / "data";
    fs::copy(data, folder, fs::copy_options::recursive);
    const GameRun run = PlayLevels(folder, 12, {c.room, false});
    ASSERT_TRUE(ExitedCleanly(run)) << run.out;
    EXPECT_NE(run.out.find("total 12 levels 12 won"), std::string::npos) << run.out;
    ASSERT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
    EXPECT_NE(run.errorLines[0].find(c.logLine + (folder / engine::Preferences::kFileName).string()),
              std::string::npos)
        << run.errorLines[0];
    EXPECT_TRUE(SetAside(folder).empty()) << ::testing::PrintToString(SetAside(folder));
    if (c.storeUntouched) {
      EXPECT_EQ(Bytes(folder / engine::Preferences::kFileName), saved);
    }
    const std::optional<GameData> after = StoredRecord(folder);
    ASSERT_TRUE(after.has_value()) << "the store no longer opens whole";
    EXPECT_GE(after->levelLoop, before->levelLoop);
    EXPECT_GE(after->coin, before->coin);

    // With room again the next launch goes on from there and saves.
    const GameRun later = PlayLevels(folder, 1);
    ASSERT_TRUE(ExitedCleanly(later)) << later.out;
    EXPECT_TRUE(later.errorLines.empty()) << ::testing::PrintToString(later.errorLines);
    EXPECT_EQ(StoredRecord(folder)->levelLoop, after->levelLoop + 1);
  }
}

TEST_F(DiskFaultTest, AReadOnlyDataFolderPlaysInMemoryWithOneLineNamingIt) {
  const std::string saved = Bytes(store);
  fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const GameRun run = PlayLevels(data, 3, {std::nullopt, true});
  fs::permissions(data, fs::perms::owner_all);
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kCannotDropPrivileges)
    GTEST_SKIP() << "the game cannot be run here as a user who may not write the folder";
  ASSERT_TRUE(ExitedCleanly(run)) << run.out;
  EXPECT_NE(run.out.find("total 3 levels 3 won"), std::string::npos) << run.out;
  ASSERT_EQ(run.errorLines.size(), 1u) << ::testing::PrintToString(run.errorLines);
  EXPECT_NE(run.errorLines[0].find("the data folder " + data.string() + " cannot be written"),
            std::string::npos)
      << run.errorLines[0];
  EXPECT_EQ(Bytes(store), saved);
  EXPECT_EQ(StoredRecord(data)->levelLoop, before->levelLoop);
}

}  // namespace
