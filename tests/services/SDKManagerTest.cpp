#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FlowServices.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "services/ReportingFixture.h"
#include "services/SDKManager.h"
#include "support/TestSupport.h"

namespace {

using Corvane::ConsentInfo;
using Corvane::ConsentState;
using Corvane::GdprConsentManager;
using Corvane::SDKManager;

class SDKManagerTest : public servicestest::ReportingTest {
 protected:
  /// The SDK manager and the app-platform controller, started; the controller's remote set-up has run.
  SDKManager* Launch() {
    // No frame runs here, so the frame stepped when the controller is made starts both components
    // together.
    auto* sdkManager = Make<SDKManager>("SDKManager", false);
    Make<FirebaseController>("FirebaseController");
    runtime->StepSeconds(0.5);
    return sdkManager;
  }
};

TEST_F(SDKManagerTest, TheServicesStartOnlyUnderASettledAnswerThatAllowsAnalytics) {
  struct Case {
    const char* name;
    bool consentManager;
    bool enableGDPRConsent;
    bool stored;
    ConsentState state;
    bool analytics;
    bool starts;
  };
  // With a consent manager, an unsettled answer holds the services back; without one, a missing
  // answer lets them start, but a stored refusal still blocks them. Analytics consent matters only
  // when the rules apply, so "does not apply" starts with it false.
  const Case cases[] = {
      {"applies without analytics", true, true, true, ConsentState::Applies, false, false},
      {"applies with analytics", true, true, true, ConsentState::Applies, true, true},
      {"does not apply", true, true, true, ConsentState::DoesNotApply, false, true},
      {"nothing stored yet", true, true, false, ConsentState::Unknown, false, false},
      {"no consent manager, nothing stored", false, true, false, ConsentState::Unknown, false, true},
      {"no consent manager, applies without analytics", false, true, true, ConsentState::Applies, false,
       false},
      {"consent switched off", true, false, false, ConsentState::Unknown, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // SetUp restores this static to its default, so it is changed after SetUp and before the
    // managers are made.
    GdprConsentManager::enableGDPRConsent = c.enableGDPRConsent;
    if (c.stored) StoreConsent(c.state, c.analytics, true);
    if (c.consentManager) MakeConsentManager();
    SDKManager* sdkManager = Launch();
    sdkManager->OnLevelStartedEvent(3);

    EXPECT_EQ(sdkManager->sdkInitialized, c.starts);
    EXPECT_EQ(Calls("analytics", "Initialize").size(), c.starts ? 1u : 0u);
    EXPECT_EQ(Calls("facebook", "Init").size(), c.starts ? 1u : 0u);
    EXPECT_EQ(Progressions(),
              c.starts ? std::vector<std::string>{"Start Level-0003"} : std::vector<std::string>{});
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start Level-0003"})) << "always reported";
    // The manager registers itself as the flow's analytics even when consent keeps its services
    // stopped, so level events still have a receiver.
    EXPECT_EQ(FlowServices::Analytics(), sdkManager);
  }
}

TEST_F(SDKManagerTest, WithdrawnAnalyticsConsentEndsTheSessionAndAGrantAgainOnlyReactivatesTheSocialSdk) {
  StoreConsent(ConsentState::Applies, true, true);
  MakeConsentManager();
  SDKManager* sdkManager = Launch();
  runtime->StepSeconds(0.5);  // the social SDK has initialised
  ASSERT_TRUE(sdkManager->sdkInitialized);

  GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, false, true));
  EXPECT_FALSE(sdkManager->sdkInitialized);
  EXPECT_EQ(Calls("analytics", "EndSession").size(), 1u);
  sdkManager->OnLevelStartedEvent(4);
  EXPECT_TRUE(Progressions().empty());
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start Level-0004"}));

  GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, true));
  EXPECT_TRUE(sdkManager->sdkInitialized);
  // The new grant initializes the analytics service a second time, while the social SDK keeps its
  // single Init and gets a second ActivateApp, the first having come from its start-up.
  EXPECT_EQ(Calls("analytics", "Initialize").size(), 2u);
  EXPECT_EQ(Calls("facebook", "Init").size(), 1u);
  EXPECT_EQ(Calls("facebook", "ActivateApp").size(), 2u);
  // An unsettled answer changes nothing.
  GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, false, false, false));
  EXPECT_TRUE(sdkManager->sdkInitialized);
}

TEST_F(SDKManagerTest, LevelNamesHaveAtLeastFourDigitsInBothServices) {
  struct Case {
    int level;
    const char* name;
  };
  // Digits are padded to four without counting the sign: -5 becomes "-0005", giving "Level--0005",
  // where printf's %04d would give "-005". Longer numbers are not cut, so 10000 keeps its five
  // digits.
  const Case cases[] = {
      {0, "Level-0000"}, {7, "Level-0007"}, {123, "Level-0123"}, {10000, "Level-10000"}, {-5, "Level--0005"}};
  SDKManager* sdkManager = Launch();
  std::vector<std::string> progressions, levelEvents;
  for (const Case& c : cases) {
    sdkManager->OnLevelStartedEvent(c.level);
    sdkManager->OnLevelCompletedEvent(c.level);
    sdkManager->OnLevelFailEvent(c.level);
    progressions.insert(
        progressions.end(),
        {std::string("Start ") + c.name, std::string("Complete ") + c.name, std::string("Fail ") + c.name});
    levelEvents.insert(levelEvents.end(),
                       {std::string("level_start ") + c.name, std::string("level_end ") + c.name + " true",
                        std::string("level_end ") + c.name + " false"});
  }
  EXPECT_EQ(Progressions(), progressions);
  EXPECT_EQ(LevelEvents(), levelEvents);
}

TEST_F(SDKManagerTest, TheProgressionOverloadsSendTheirPartsOnlyWhileTheServicesRun) {
  StoreConsent(ConsentState::Applies, false, false);
  MakeConsentManager();
  SDKManager* sdkManager = Launch();
  // An event sent while the services are stopped is dropped, not queued: the count of three after
  // the grant leaves no room for this one.
  sdkManager->OnLevelFailEvent("World1");
  EXPECT_TRUE(Calls("analytics", "NewProgressionEvent").empty());

  GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, true));
  sdkManager->OnLevelStartedEvent("World1", 5);
  sdkManager->OnLevelCompletedEvent("World1", "Stage2", "Part3", 9);
  sdkManager->OnLevelFailEvent("World1", "Stage2");
  const std::vector<engine::Json> events = ArgsOf("analytics", "NewProgressionEvent");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(engine::ToJson(events[0]), R"({"status":"Start","progression01":"World1","score":5})");
  EXPECT_EQ(
      engine::ToJson(events[1]),
      R"({"status":"Complete","progression01":"World1","progression02":"Stage2","progression03":"Part3","score":9})");
  EXPECT_EQ(engine::ToJson(events[2]),
            R"({"status":"Fail","progression01":"World1","progression02":"Stage2"})");
  EXPECT_TRUE(LevelEvents().empty()) << "the overloads reach the analytics service only";
}

TEST_F(SDKManagerTest, TheCustomDimensionNeedsRunningServicesASecondAndFiveCharactersAfterTrimming) {
  struct Case {
    const char* variant;
    bool set;
  };
  // Length is judged after trimming: "  TestA_1 " has seven characters left and passes, while " ab
  // " has two and "abcd" four, so both miss the minimum of five.
  const Case cases[] = {
      {"N/A", false}, {"TestA_1", true}, {" ab ", false}, {"  TestA_1 ", true}, {"abcd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(true);
    StoreConsent(ConsentState::Applies, false, false);
    MakeConsentManager();
    // Without the app-platform controller, whose own remote values would start a second routine.
    auto* sdkManager = Make<SDKManager>("SDKManager");
    testsupport::QuietLog log;
    sdkManager->StartRoutine(sdkManager->CheckGACustomDimension(c.variant));
    // Three seconds is well past the one-second delay, so silence here shows that the delay starts
    // only once the services run.
    runtime->StepSeconds(3.0);
    EXPECT_TRUE(Calls("analytics", "SetCustomDimension01").empty()) << "waits for the services";

    GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, true));
    // Steps of 0.95 s and 0.1 s bracket the one-second wait and end at 1.05 s. The SDK list goes
    // out only three seconds after the services start, so its design events cannot mix with the
    // dimension's.
    runtime->StepSeconds(0.95);
    EXPECT_TRUE(Calls("analytics", "SetCustomDimension01").empty()) << "then a second";
    runtime->StepSeconds(0.1);
    const std::vector<engine::Json> dimensions = ArgsOf("analytics", "SetCustomDimension01");
    std::vector<std::string> designs;
    for (const engine::Json& a : ArgsOf("analytics", "NewDesignEvent")) designs.push_back(a["eventId"]);
    if (c.set) {
      ASSERT_EQ(dimensions.size(), 1u);
      EXPECT_EQ(dimensions[0]["dimension"], c.variant) << "set untrimmed";
      EXPECT_EQ(designs, (std::vector<std::string>{std::string("SetCustomDimension:") + c.variant}));
    } else {
      EXPECT_TRUE(dimensions.empty());
      EXPECT_TRUE(designs.empty());
    }
    // The numbered lines trace the routine: False shows that the services were not running when it
    // began, and a rejected value gets past 3 but does not reach 6.
    EXPECT_TRUE(log.Contains("Firebase : GA :: 1 :: False"));
    EXPECT_TRUE(log.Contains(std::string("Firebase : GA :: 2 :: ") + c.variant));
    EXPECT_TRUE(log.Contains("Firebase : GA :: 3 "));
    EXPECT_EQ(log.Contains("Firebase : GA :: 6"), c.set);
  }
}

TEST_F(SDKManagerTest, ServiceLinesOnlyInADebugBuildAndTheReviewLevelIsStored) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(debug);
    // The capture must exist before Launch, because the line checked below is written while the
    // manager starts.
    testsupport::QuietLog log;
    SDKManager* sdkManager = Launch();
    EXPECT_EQ(log.Contains("Initial Plagin is called in SDK manager "), debug);
    EXPECT_EQ(Calls("analytics", "SetEnabledVerboseLog").size(), debug ? 2u : 0u);
    sdkManager->ShowReviewNag(21);
    EXPECT_EQ(engine::Prefs().GetInt("lastReviewLevel"), 21);
  }
}

}  // namespace
