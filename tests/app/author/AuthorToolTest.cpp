// The level tool end to end: its command line, and the bot's play of small level files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/author/AuthorCommandLine.h"
#include "app/author/LevelPlaythrough.h"

namespace app::author {
namespace {

// A level file that lasts as long as the object. The process id keeps test programs running side
// by side apart, and the counter does the same for levels within one program.
struct TempLevel {
  explicit TempLevel(const std::string& table) {
    path = std::filesystem::temp_directory_path() /
           ("author_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".csv");
    // The temporary stream closes at the end of this statement, so the table is fully written
    // before anything reads it.
    std::ofstream(path) << table;
  }
  ~TempLevel() { std::filesystem::remove(path); }
  std::filesystem::path path;
  static inline int counter = 0;
};

// Turns the result into one number for the table below: the exit status, or -1 when the parser
// returned options to run with.
int ParseStatus(std::vector<const char*> args) {
  args.insert(args.begin(), "stackfall-author");
  const AuthorCommandLineResult parsed = ParseAuthorCommandLine(static_cast<int>(args.size()), args.data());
  const auto* exit = std::get_if<CommandLineExit>(&parsed);
  return exit == nullptr ? -1 : exit->status;
}

TEST(AuthorToolTest, CommandLineStatuses) {
  const struct {
    std::vector<const char*> args;
    int status;  // -1: runs
  } cases[] = {
      {{"--help"}, 0},
      {{"create", "--help"}, 0},
      {{}, 2},
      {{"paint"}, 2},
      {{"create"}, 2},
      {{"create", "--tower", "Start=1", "--op", "sort"}, 2},
      {{"create", "--tower", "Start=1", "--seed", "-1"}, 2},
      {{"validate"}, 2},
      {{"validate", "/no/such/level.csv"}, 2},
      {{"create", "--tower", "Start=1", "--op", "balance", "--op", "base=2", "--seed", "7"}, -1},
      {{"report", "--fps", "30"}, -1},
  };
  // The joined arguments label a failure, as the status alone would not tell which case it was.
  for (const auto& c : cases) {
    std::string joined;
    for (const char* arg : c.args) joined += std::string(arg) + " ";
    EXPECT_EQ(ParseStatus(c.args), c.status) << joined;
  }
}

// A won level with its fights as the hero met them; a level the hero cannot win; a column taken over while
// one of its enemies still stands.
TEST(AuthorToolTest, PlaythroughReportsWinsLossesAndStandingEnemies) {
  const TempLevel won("Tower 0,Tower 1\n,\nPlayer=100,\n,Normal=85\n,Fat=160\n,Muscle=290");
  PlaythroughResult play = PlayLevelFile(won.path, 1);
  ASSERT_EQ(play.error, "");
  EXPECT_TRUE(play.Sound());
  ASSERT_EQ(play.fights.size(), 3u);
  EXPECT_EQ(play.fights[0].healt, 100);
  EXPECT_EQ(play.fights[0].faced, 85);
  // The hero's value on entering the third fight: 100 + 85 + 160 = 345.
  EXPECT_EQ(play.fights[2].healt, 345);
  // The second fight is the tightest: 100/85 is about 1.18, 185/160 about 1.16 and 345/290 about
  // 1.19.
  EXPECT_NEAR(play.SmallestMargin(), 185.0 / 160, 1e-9);  // 100, 185, 345 against 85, 160, 290
  EXPECT_GE(play.moves, 3);
  EXPECT_EQ(play.log.back(), "won");

  // After the 85 the hero has 185, too little for either the 400 or the 290.
  const TempLevel lost("Tower 0,Tower 1\n,\nPlayer=100,\n,Normal=85\n,Fat=400\n,Muscle=290");
  play = PlayLevelFile(lost.path, 1);
  EXPECT_FALSE(play.won);
  EXPECT_FALSE(play.Sound());
  EXPECT_EQ(play.log.back(), "lost");

  // Beating 80 and 150 lifts the hero from 100 to 330, enough for the 300 on Tower 2 while the
  // Fat=1 still stands on Tower 1.
  const TempLevel standing(
      "Tower 0,Tower 1,Tower 2\n,,\nPlayer=100,Normal=80,Normal=300\n,Normal=150,\n,Fat=1,");
  play = PlayLevelFile(standing.path, 1);
  EXPECT_FALSE(play.Sound());
  ASSERT_FALSE(play.standingAtTakeover.empty());
  EXPECT_EQ(play.standingAtTakeover[0], "Tower 1 taken over while 1 enemies still stood on it");

  // A table that cannot be read comes back in `error`, not as an exception: its row has two cells
  // under a header of one tower.
  const TempLevel broken("Tower 0\nPlayer=1,Normal=3");
  EXPECT_NE(PlayLevelFile(broken.path, 1).error.find("2 cells, but the header names 1 tower"),
            std::string::npos);
}

}  // namespace
}  // namespace app::author
