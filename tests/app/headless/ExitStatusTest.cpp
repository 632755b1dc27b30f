// The runner as a user meets it: the binary's exit status and its one line on stderr, and the player's data
// folder left alone by the bot.
#include <elf.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;

const std::string kLevel = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";

class ExitStatusTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  /// Runs `env` (variables for the shell) and the binary with `args` (shell words), its standard output
  /// into `stdoutTo` (by default a file read into `out`); returns the exit status and fills `err`.
  int Run(const std::string& args, std::string* out, std::string* err, const std::string& env = "",
          const std::string& stdoutTo = "") {
    const std::string command = env + " " + STACKFALL_BINARY + " " + args + " >" +
                                (stdoutTo.empty() ? (dir / "out").string() : stdoutTo) + " 2>" +
                                (dir / "err").string();
    const int raw = std::system(command.c_str());
    *out = Read(dir / "out");
    *err = Read(dir / "err");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  testsupport::TempFolder folder{"exit"};
  const fs::path& dir = folder.path();
};

// True when the executable names a program interpreter (the dynamic loader): a statically linked one has
// none, so it neither reports loading nor can load any shared library.
bool IsDynamic(const fs::path& executable) {
  std::ifstream in(executable, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return true;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    in.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<Elf64_Off>(i) * header.e_phentsize));
    if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return true;
    if (segment.p_type == PT_INTERP) return true;
  }
  return false;
}

struct ExitCase {
  std::string args;
  int status;
  std::string error;          // the one line on stderr; empty for none
  std::string stdoutTo = {};  // where the standard output goes, when not into a file of the test
};

TEST_F(ExitStatusTest, EachOutcomeHasItsStatusAndOneLine) {
  const std::string badButton = File("button.json", R"([{"wait":0.5},{"press":"NOSUCHBUTTON"}])");
  const std::string badKey = File("key.json", R"([{"key":"Hyper"}])");
  const std::string dump = File("dump.json", R"([{"wait":0.5},{"dump":"here"}])");
  const std::string empty = File("empty.csv", "");
  const std::string level = "--headless --level-file " + kLevel;
  const std::vector<ExitCase> cases = {
    {level + " --seconds 1", 0, ""},
    {level + " --script " + dump + " --trace " + (dir / "t.jsonl").string(), 0, ""},
    {"--headless --scene \"$(printf 'a\\033b')\"", 2,
     "stackfall: --scene: no scene named \"a\\x1Bb\" (see --list-scenes)\n"},
    {"--no-such-flag", 2, "stackfall: The following argument was not expected: --no-such-flag\n"},
    {"--data-dir ''", 2, "stackfall: --data-dir: the folder name is empty\n"},
    {level + " --script " + badKey, 2,
     "stackfall: --script " + badKey +
         ": step 1: unknown key \"Hyper\" (keys are a to z, 0 to 9, escape, space, return, f11, left, right, "
         "up, down)\n"},
    {"--headless --level-file " + empty, 2,
     "stackfall: " + empty + ": the table is empty (its first line names the towers: Tower 0,Tower 1,...)\n"},
    {level + " --script " + badButton, 1,
     "stackfall: " + badButton +
         ": step 2 (press NOSUCHBUTTON): no visible button is bound to NOSUCHBUTTON within 10 game "
         "seconds\n"},
    {level + " --seconds 1 --trace /dev/full", 1,
     "stackfall: the trace file '/dev/full' could not be written whole: No space left on device\n"},
    {level + " --script " + dump, 1,
     "stackfall: the standard output cannot be written: No space left on device\n", "/dev/full"},
#if STACKFALL_HAS_FRONTEND
    {"--screenshot /dev/full --after 0.1 --level-file " + kLevel, 1,
     "stackfall: cannot write /dev/full whole: No space left on device\n"},
#endif
  };
  for (const ExitCase& c : cases) {
    std::string out, err;
    EXPECT_EQ(Run(c.args, &out, &err, "", c.stdoutTo), c.status) << c.args;
    EXPECT_EQ(err, c.error) << c.args;
  }
}

TEST_F(ExitStatusTest, TheBotNeverPlaysIntoThePlayersOwnProgress) {
  const std::string home = "XDG_DATA_HOME=" + (dir / "xdg").string() + " HOME=" + (dir / "home").string();
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + home;
  std::string out, err;
  ASSERT_EQ(Run("--headless --autoplay --levels 1", &out, &err, home), 0) << err;
  EXPECT_NE(out.find("level 1 level_001 won"), std::string::npos) << out;
  ASSERT_EQ(Run("", &out, &err, noDisplay), 0) << err;
#if STACKFALL_HAS_FRONTEND
  const std::string why = "stackfall: no window (no display";
#else
  const std::string why = "stackfall: no window (this build has no front end)";
#endif
  EXPECT_TRUE(out.starts_with(why)) << out;
  EXPECT_NE(out.find("total 10 levels 10 won"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / "xdg")) << "nothing of the player's data folder was created or written";
  EXPECT_FALSE(fs::exists(dir / "home"));

  ASSERT_EQ(Run("--headless --autoplay --levels 1 --data-dir " + (dir / "named").string(), &out, &err, home),
            0);
  EXPECT_TRUE(fs::exists(dir / "named" / "preferences.sqlite3")) << "a named folder keeps the bot's record";
}

}  // namespace

// The headless game, and these tests of it, never load a window, audio or display library; only a run that
// draws does, in the front-end executable the game hands it to.
TEST_F(ExitStatusTest, OnlyARunThatDrawsLoadsDisplayLibraries) {
  const std::vector<std::string> displayLibraries = {"libSDL2", "libX11", "libwayland", "libasound",
                                                     "libpulse"};
  const auto loaded = [](const std::string& text, const std::string& library) {
    return text.find("file=" + library) != std::string::npos;
  };
  struct LoadCase {
    std::string args;
    bool draws;
  };
  std::vector<LoadCase> cases = {
      {"--headless --seconds 0.2 --level-file " + kLevel, false},
      {"--headless --autoplay --levels 1", false},
      {"--headless --list-scenes", false},
  };
#if STACKFALL_HAS_FRONTEND
  cases.push_back(
      {"--screenshot " + (dir / "shot.png").string() + " --after 0.1 --level-file " + kLevel, true});
#endif
  const std::string home = "XDG_DATA_HOME=" + (dir / "xdg").string() + " HOME=" + (dir / "home").string();
  // A run that draws goes on in the front-end executable, which is dynamic and reports its loading even when
  // the game binary itself is static.
  const bool staticGame = !IsDynamic(STACKFALL_BINARY);
  for (const LoadCase& c : cases) {
    std::string out, err;
    ASSERT_EQ(Run(c.args, &out, &err, "LD_DEBUG=files " + home), 0) << c.args << "\n" << err;
    ASSERT_TRUE(loaded(err, "libc.so") || (staticGame && !c.draws))
        << "the loader's report is missing: " << err.substr(0, 400);
    EXPECT_EQ(loaded(err, "libSDL2"), c.draws) << c.args;
    if (!c.draws) {
      for (const std::string& library : displayLibraries)
        EXPECT_FALSE(loaded(err, library)) << c.args << library;
    }
  }

  std::ifstream maps("/proc/self/maps");
  const std::string ownMaps{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
  for (const std::string& library : displayLibraries)
    EXPECT_EQ(ownMaps.find(library), std::string::npos) << library;
}

}  // namespace app::headless
