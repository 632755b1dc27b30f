/*
 * Pins down which addresses OpenURL accepts, how it passes them on, and how the quit and
 * reachability flags behave. The fixture swaps the opener for a lambda that records addresses, so
 * nothing is launched; the spawn test clears that override and lets a script found through PATH
 * receive the address. This state belongs to the process, so tests that change it put it back.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Debug.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The spawn test looks for a file called pwned, which the embedded touch could create only if a
// shell read this text.
constexpr const char* kAwkwardUrl = "https://example.com/a b?q=1;rm -rf x&y=$(touch pwned)`id`|'\"";

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this fixture's address, so it must not stay installed once the test object
    // is gone.
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { testsupport::ResetProcessState(); }
  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, RefusesEverythingButWebAddresses) {
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/x", "https://", "http:/x",
                          "", "xdg-open", "-https://x", " https://x"}) {
    SCOPED_TRACE(url);
    // A new log for each address, so that the count of one covers this refusal alone.
    testsupport::QuietLog log;
    EXPECT_FALSE(Application::OpenURL(url));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Records()[0].text, std::string("Application.OpenURL: refused \"") + url +
                                         "\": only http and https addresses are opened");
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(ApplicationTest, HandsWebAddressesToTheOpenerUnchanged) {
  EXPECT_TRUE(Application::OpenURL("http://example.com"));
  // The scheme is matched without regard to case, but the address is passed on as written.
  EXPECT_TRUE(Application::OpenURL("HTTPS://Example.com/Path"));
  EXPECT_TRUE(Application::OpenURL(kAwkwardUrl));
  EXPECT_EQ(opened,
            (std::vector<std::string>{"http://example.com", "HTTPS://Example.com/Path", kAwkwardUrl}));
}

// The real opener, with a stand-in xdg-open first on PATH that writes down the arguments it received.
TEST(ApplicationSpawnTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  Application::SetUrlOpener(nullptr);
  const testsupport::TempFolder folder("open");
  const fs::path& dir = folder.path();
  const fs::path script = dir / "xdg-open";
  // The script renames args.tmp when it is complete, so the polling loop cannot see a half-written
  // args.txt. It records the argument count, then the first argument.
  std::ofstream(script) << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$#\" \"$1\" > args.tmp\n"
                           "mv args.tmp args.txt\n";
  fs::permissions(script, fs::perms::owner_all);
  // Copied into a string, because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  const fs::path cwd = fs::current_path();
  // A stray touch would write to the working directory, so it is moved to the folder checked for
  // pwned.
  fs::current_path(dir);

  const bool started = Application::OpenURL(kAwkwardUrl);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // OpenURL may return before the script has finished; after five seconds the comparison below
  // fails instead of the test hanging.
  while (!fs::exists(dir / "args.txt") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  fs::current_path(cwd);
  setenv("PATH", oldPath.c_str(), 1);

  EXPECT_TRUE(started);
  std::stringstream args;
  args << std::ifstream(dir / "args.txt").rdbuf();
  EXPECT_EQ(args.str(), std::string("1\n") + kAwkwardUrl + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  testsupport::ResetProcessState();
}

TEST(ApplicationStateTest, QuitAndReachabilityAreFlagsTheLoopReads) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());

  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalArea);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
  // Back to the value expected at the start, since the setting outlives this test.
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
}

}  // namespace
}  // namespace engine
