/*
 * Checks the shared helpers by disturbing what they manage and looking at what is left afterwards.
 * The reset test changes many globals, calls ResetProcessState once and reads each of them back.
 * The folder and log tests use an inner block instead, because the effect under test happens in a
 * destructor.
 */
#include "support/TestSupport.h"

#include <fstream>
#include <iterator>

#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "engine/Application.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Screen.h"

namespace testsupport {
namespace {

// Still an aggregate although it has a base: in {{"TwoFloors"}, 2} the inner braces fill the
// base's name and the 2 goes to value.
struct SampleCase : NamedCase {
  int value = 0;
};

TEST(TestSupportTest, NamedCasesPrintTheirName) {
  EXPECT_EQ(::testing::PrintToString(SampleCase{{"TwoFloors"}, 2}), "TwoFloors");
  EXPECT_EQ(CaseName{}(::testing::TestParamInfo<SampleCase>(SampleCase{{"TwoFloors"}, 2}, 0)), "TwoFloors");
}

TEST(TestSupportTest, ResetPutsBackWhatATestChanged) {
  EventManager::PlayGame.Add(nullptr, [] {});
  FlowServices::sdkManager = [] { return nullptr; };
  engine::Prefs().SetInt("coins", 5);
  engine::Debug::SetDebugBuild(true);
  engine::Haptics::SetEnabled(false);
  engine::Application::Quit();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  engine::Screen::SetSize(320, 180);
  // Seeding here by hand gives the number that the first draw after a reset must repeat. The
  // second draw moves the generator on, so the later match depends on the reset seeding it again.
  engine::Random::InitState(kSeed);
  const int firstDraw = engine::Random::Range(0, 1 << 30);
  engine::Random::Range(0, 1 << 30);

  ResetProcessState();

  EXPECT_EQ(EventManager::PlayGame.Count(), 0u);
  EXPECT_FALSE(FlowServices::sdkManager);
  EXPECT_FALSE(engine::Prefs().HasKey("coins"));
  EXPECT_FALSE(engine::Debug::IsDebugBuild());
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  EXPECT_FALSE(engine::Application::QuitRequested());
  EXPECT_EQ(engine::Application::InternetReachability(), engine::NetworkReachability::ReachableViaLocalArea);
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), firstDraw);
  EXPECT_FALSE(engine::Application::OpenURL("https://example.org")) << "a test never starts a browser";
}

TEST(TestSupportTest, TempFolderIsFreshAndGoesAwayWithItsFiles) {
  // Declared outside the block, so the path can still be checked once the folder object is gone.
  std::filesystem::path kept;
  {
    const TempFolder first("sample");
    // The same label twice: only the suffix chosen by mkdtemp keeps the two folders apart.
    const TempFolder second("sample");
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(std::filesystem::is_empty(first.path()));
    const std::filesystem::path file = first.Write("deep/inside/note.txt", "hello");
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
    kept = first.path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TestSupportTest, QuietLogRecordsWhatItKeepsOffStderr) {
  ::testing::internal::CaptureStderr();
  {
    // Lives and dies inside the first capture, so output from its destructor would be caught as
    // well as an echoed error.
    QuietLog log;
    engine::Debug::LogError("expected trouble");
    EXPECT_TRUE(log.Contains("expected trouble"));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  // With the QuietLog gone the echo is back at Problems, so the same kind of call now reaches
  // stderr. A new capture was needed because reading the first one ended it.
  engine::Debug::LogError("loud again");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] loud again\n");
}

}  // namespace
}  // namespace testsupport
