#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "sdk/DesktopRemoteConfig.h"
#include "sdk/RemoteConfig.h"
#include "services/ReportingFixture.h"
#include "support/TestSupport.h"

namespace {

using Brenvik::ADManager;
using Corvane::SDKManager;

class FirebaseControllerTest : public servicestest::ReportingTest {
 protected:
  /// The SDK manager (services running: nothing is stored, no consent manager) and the controller.
  FirebaseController* Launch(const std::vector<std::string>& overrides = {}) {
    UseServices(overrides);
    Make<SDKManager>("SDKManager", false);
    return Make<FirebaseController>("FirebaseController");
  }
  /// A later launch of the same install: a fresh runtime and stand-ins, the store and the data folder kept.
  void Relaunch() {
    // The old runtime is destroyed before the new one is built, so the two never exist together.
    // The service statics are cleared next because they outlive the runtime.
    runtimeOwner.reset();
    runtimeOwner = std::make_unique<engine::Runtime>();
    runtime = runtimeOwner.get();
    testsupport::ResetServiceStatics();
    runtime->Scenes().CreateEmptyScene("Loading");
    // Setting the folder again starts the record files afresh, so later counts cover this launch
    // alone.
    sdk::ServiceRecord::SetFolder(root / "data" / "services");
  }
  static std::string Dimension() { return engine::Prefs().GetString("dimension_name", "<none>"); }
};

TEST_F(FirebaseControllerTest, RemoteValuesReachTheAdManagerAndTheDimensionWithTheDebugOverrides) {
  struct Case {
    const char* name;
    std::vector<std::string> overrides;
    bool debug;
    bool forcedGroup;  // "AssignedGroup_TestA" = "TestA_3", "AssignedGroup_TestA_V" = 20
    int delay;
    const char* dimension;
  };
  // 4294967306 is 2^32 + 10, so its low 32 bits give 10. 7.5 is not converted and leaves 33 in
  // place. The forced group counts only in a debug build, where 20 and TestA_3 replace the served
  // 10 and TestA_1.
  const Case cases[] = {
      {"served values", {}, false, false, 10, "TestA_1"},
      {"debug override", {}, true, true, 20, "TestA_3"},
      {"override ignored in release", {}, false, true, 10, "TestA_1"},
      {"delay cut to 32 bits",
       {"remoteconfig.values.int_ad_delay_android=4294967306"},
       false,
       false,
       10,
       "TestA_1"},
      {"delay not a whole number keeps the stored one",
       {"remoteconfig.values.int_ad_delay_android=7.5"},
       false,
       false,
       33,
       "TestA_1"},
      {"fetch failure applies nothing", {"remoteconfig.fails=true"}, false, false, 33, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(c.debug);
    // 33 differs from the served 10 and the forced 20, so each outcome shows where the delay came
    // from.
    engine::Prefs().SetInt("int_ad_delay", 33);
    if (c.forcedGroup) {
      engine::Prefs().SetString("AssignedGroup_TestA", "TestA_3");
      engine::Prefs().SetInt("AssignedGroup_TestA_V", 20);
    }
    MakeAdManager();
    ASSERT_EQ(ADManager::InterstitialDelay, 33);
    Launch(c.overrides);
    runtime->StepSeconds(2.5);  // dependency check, fetch, activation, then the dimension's second

    EXPECT_EQ(ADManager::InterstitialDelay, c.delay);
    EXPECT_EQ(engine::Prefs().GetInt("int_ad_delay"), c.delay);
    EXPECT_EQ(Dimension(), c.dimension);
    const std::vector<engine::Json> dimensions = ArgsOf("analytics", "SetCustomDimension01");
    if (std::string(c.dimension) == "<none>") {
      EXPECT_TRUE(dimensions.empty());
    } else {
      ASSERT_EQ(dimensions.size(), 1u);
      EXPECT_EQ(dimensions[0]["dimension"], c.dimension);
    }
  }
}

TEST_F(FirebaseControllerTest, TheNextLaunchStartsWithTheAppliedDelayAndServesTheFetchFromTheCache) {
  MakeAdManager();
  Launch();
  runtime->StepSeconds(1.5);
  ASSERT_EQ(ADManager::InterstitialDelay, 10);

  Relaunch();
  // The server changed and is down, but the last fetch is less than an hour old.
  UseServices({"remoteconfig.fails=true", "remoteconfig.values.int_ad_delay_android=40"});
  MakeAdManager();
  EXPECT_EQ(ADManager::InterstitialDelay, 10) << "from the preference, before any fetch";
  Make<SDKManager>("SDKManager", false);
  Make<FirebaseController>("FirebaseController");
  runtime->StepSeconds(0.3);
  EXPECT_EQ(ADManager::InterstitialDelay, 10);
  const std::vector<engine::Json> fetches = ArgsOf("remoteconfig", "OnFetchComplete");
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0]["source"], "cache");

  // An hour later the cache has expired and the server's failure shows.
  const std::string cachePath = sdk::DesktopRemoteConfig::CachePath();
  std::optional<engine::Json> cache = [&] {
    std::ifstream in(cachePath);
    return engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
  }();
  // Moving the stored fetch time back by 3600 s expires the cache without waiting; the next launch
  // then has to ask the server. The check comes first because an empty optional may not be read.
  ASSERT_TRUE(cache);
  (*cache)["fetchedAt"] = (*cache)["fetchedAt"].get<double>() - 3600.0;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next launch reads it.
  std::ofstream(cachePath) << engine::ToJson(*cache);
  Relaunch();
  UseServices({"remoteconfig.fails=true"});
  Make<SDKManager>("SDKManager", false);
  Make<FirebaseController>("FirebaseController");
  runtime->StepSeconds(1.0);
  EXPECT_EQ(sdk::Remote().lastFetchStatus(), sdk::LastFetchStatus::Failure);
  EXPECT_EQ(ArgsOf("remoteconfig", "OnFetchComplete").at(0)["source"], "server");
  // A failed fetch must stop the sequence before activation.
  EXPECT_EQ(Calls("remoteconfig", "ActivateAsync").size(), 0u);
}

TEST_F(FirebaseControllerTest, TheFirstInstalledVersionIsWrittenOnceAndAFreshInstallWaitsHalfASecond) {
  struct Case {
    const char* name;
    bool olderInstall;     // "int_ad_delay" stored before
    bool alreadyRecorded;  // "first_installed_version" stored before
    const char* version;
    double setUpAfterAnswer;  // seconds from the dependency answer to the remote defaults
  };
  // Kept in a named string because the table stores only a pointer to its characters.
  const std::string appVersion(engine::Application::Version());
  // A stored delay without a recorded version marks an older install, and that gets 1.56 in place
  // of the current version. Both cases that write the version also wait 0.5 s before the remote
  // defaults; with a version already stored there is no wait.
  const Case cases[] = {
      {"fresh install", false, false, appVersion.c_str(), 0.5},
      {"update of an older install", true, false, "1.56", 0.5},
      {"later launch", true, true, "9.9", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.olderInstall) engine::Prefs().SetInt("int_ad_delay", 25);
    if (c.alreadyRecorded) engine::Prefs().SetString("first_installed_version", "9.9");
    FirebaseController* controller = Launch();
    runtime->StepSeconds(1.5);

    EXPECT_EQ(engine::Prefs().GetString("first_installed_version"), c.version);
    const std::vector<engine::Json> properties = ArgsOf("firebase-analytics", "SetUserProperty");
    if (c.alreadyRecorded) {
      EXPECT_TRUE(properties.empty());
    } else {
      ASSERT_EQ(properties.size(), 1u);
      EXPECT_EQ(engine::ToJson(properties[0]),
                std::string(R"({"name":"first_installed_version","property":")") + c.version + "\"}");
    }
    // The second firebase line is the dependency answer and the first remote config line the
    // defaults; at() throws if either is missing, which fails the test instead of reading past the
    // end.
    const double answered = RecordOf("firebase").at(1)["time"].get<double>();
    const double defaults = RecordOf("remoteconfig").at(0)["time"].get<double>();
    EXPECT_NEAR(defaults - answered, c.setUpAfterAnswer, 0.02);
    EXPECT_TRUE(controller->isFirebaseInitialized);
  }
}

TEST_F(FirebaseControllerTest, UnavailableDependenciesLeaveRemoteValuesAndTokenOutButLevelsStillReported) {
  FirebaseController* controller = Launch({"firebase.dependencyStatus=UnavailableUpdaterequired"});
  runtime->StepSeconds(2.0);
  EXPECT_EQ(controller->dependencyStatus, sdk::DependencyStatus::UnavailableUpdaterequired);
  EXPECT_FALSE(controller->isFirebaseInitialized);
  EXPECT_TRUE(RecordOf("remoteconfig").empty());
  EXPECT_TRUE(RecordOf("messaging").empty());
  // Level reporting goes through the SDK manager and must work although the controller was never
  // initialised; level 2 is written as Level-0002.
  SDKManager::Instance()->OnLevelCompletedEvent(2);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_end Level-0002 true"}));
}

TEST_F(FirebaseControllerTest, TheDebugBuildListsTheRemoteKeysAndThePushTokenReachesAttribution) {
  engine::Debug::SetDebugBuild(true);
  testsupport::QuietLog log;
  Launch();
  runtime->StepSeconds(1.5);
  EXPECT_TRUE(log.Contains("Firebase : App Version :: " + std::string(engine::Application::Version())));
  EXPECT_TRUE(log.Contains("Firebase : Count 2"));
  EXPECT_TRUE(log.Contains("Firebase : dimension_name : Firebase Value : TestA_1"));
  EXPECT_TRUE(log.Contains("Firebase : int_ad_delay_android : Firebase Value : 10"));
  const std::vector<engine::Json> tokens = ArgsOf("adjust", "setDeviceToken");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]["pushToken"], "set") << "the token itself stays out of the record";
}

TEST_F(FirebaseControllerTest, ASecondControllerDestroysItself) {
  FirebaseController* first = Launch();
  Make<FirebaseController>("Later");
  EXPECT_EQ(FirebaseController::Instance.Get(), first);
  // No frame is stepped here, so the duplicate must already be gone when Make returns.
  EXPECT_EQ(engine::World::FindObjectsOfType<FirebaseController>().size(), 1u);
}

}  // namespace
