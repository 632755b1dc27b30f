#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "services/ABManager.h"
#include "services/LogDisplay.h"
#include "services/ReportingFixture.h"
#include "services/SdkReporter.h"
#include "support/TestSupport.h"

namespace {

using Corvane::ConsentInfo;
using Corvane::ConsentState;
using Corvane::GdprConsentManager;

class ReportersTest : public servicestest::ReportingTest {
 protected:
  void WriteSdkList(const std::string& json) {
    std::ofstream(root / "content" / "SdkReport-Android.json") << json;
  }
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> events;
    for (const engine::Json& a : ArgsOf("analytics", "NewDesignEvent")) events.push_back(a["eventId"]);
    return events;
  }
};

TEST_F(ReportersTest, AttributionStartsOnceUnderBothConsentsInTheBuildsEnvironment) {
  struct Case {
    const char* name;
    bool stored;
    bool analytics;
    bool advertising;
    bool debug;
    bool startsAtOnce;
    const char* environment;
  };
  const Case cases[] = {
      {"both stored", true, true, true, false, true, "production"},
      {"both stored, debug build", true, true, true, true, true, "sandbox"},
      {"advertising refused", true, true, false, false, false, "production"},
      {"nothing stored", false, false, false, true, false, "sandbox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp before the body and runs TearDown after it, so
    // tearing down first and setting up again keeps the pairs balanced while giving each case a
    // fresh launch.
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(c.debug);
    if (c.stored) StoreConsent(ConsentState::Applies, c.analytics, c.advertising);
    testsupport::QuietLog log;
    // Created without a frame, so that the token can be assigned before StepFrame starts the
    // component.
    auto* adjust = Make<AdjustController>("AdjustController", false);
    adjust->appTokenAndroid = "abcdefabcdef";
    runtime->StepFrame();
    EXPECT_EQ(AdjustController::sdkInitialized, c.startsAtOnce);

    // The last two arguments are analytics and advertising. This answer grants only analytics, so
    // a controller that has not started must stay idle, and one that has started stays
    // initialized.
    GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, false));
    EXPECT_EQ(AdjustController::sdkInitialized, c.startsAtOnce) << "one consent is not enough";
    GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, true));
    // Repeating the full grant shows that starting is idempotent: even a case that started from
    // the stored answer and then heard three events records a single start.
    GdprConsentManager::OnGdprConsentVerified.Invoke(ConsentInfo(ConsentState::Applies, true, true, true));
    const std::vector<engine::Json> starts = ArgsOf("adjust", "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(
        engine::ToJson(starts[0]),
        std::string(R"({"appToken":"set","environment":")") + c.environment +
            R"(","allowSuppressLogLevel":true,"logLevel":"info","sendInBackground":true,"ignored":false})");
    EXPECT_NE(engine::World::FindObjectOfType<sdk::AdjustBehaviour>(), nullptr) << "on its object \"Adjust\"";
    EXPECT_EQ(log.Count("[Adjust] : SDK Initialized"), c.debug ? 1 : 0);
  }
}

TEST_F(ReportersTest, PaidImpressionsBecomeAdImpressionEventsInReleaseAndOneLineInDebug) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(debug);
    testsupport::QuietLog log;
    Make<AdRevenueTrackerStartup>("AdRevenueTracker");
    AdRevenueTracker::Initialize();  // a second registration adds nothing
    const sdk::AdInfo ad{"unit-7", "INTER", "Desk Network", "creative-9", 0.0125};
    // Two ad formats raise separate events with the same data. Two impressions must give two
    // reports; if the repeated Initialize had subscribed a second handler, there would be four.
    sdk::Mediation().OnInterstitialAdRevenuePaidEvent.Invoke("unit-7", ad);
    sdk::Mediation().OnMRecAdRevenuePaidEvent.Invoke("unit-7", ad);

    const std::vector<engine::Json> events = ArgsOf("firebase-analytics", "LogEvent");
    if (debug) {
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(log.Count("Firebase Ads :: Desk Network : unit-7 : INTER : 0.0125 :: creative-9"), 2);
    } else {
      ASSERT_EQ(events.size(), 2u) << "one per paid impression";
      EXPECT_EQ(
          engine::ToJson(events[0]),
          R"({"name":"ad_impression","parameters":{"ad_platform":"AppLovin","ad_source":"Desk Network",)"
          R"("ad_unit_name":"unit-7","ad_format":"INTER","value":0.0125,"currency":"USD",)"
          R"("ad_creative_id":"creative-9"}})");
      EXPECT_TRUE(log.Records().empty());
    }
  }
}

TEST_F(ReportersTest, TheSdkListIsReportedOncePerVersionWithoutEmptyEntries) {
  struct Case {
    const char* name;
    const char* resource;  // nullptr: none
    const char* storedVersion;
    std::vector<std::string> events;
    // Whether the stored version equals the running one afterwards. It is true for a repeated
    // version although nothing is sent, since the key was already seeded with it.
    bool stores;
  };
  const std::string version(engine::Application::Version());
  // Splitting on semicolons drops empty pieces, so "Alpha;;Beta;" gives two events, not four. A
  // missing or unreadable list leaves the version unstored, so a later launch can still report.
  const Case cases[] = {
      {"empty entries and a trailing separator",
       R"({"sdkDetails": "Alpha;;Beta;"})",
       "",
       {"Alpha", "Beta"},
       true},
      {"same version again", R"({"sdkDetails": "Alpha;Beta"})", version.c_str(), {}, true},
      {"an update reports again", R"({"sdkDetails": "Alpha"})", "0.0.1", {"Alpha"}, true},
      {"no resource", nullptr, "", {}, false},
      {"a resource that does not read", R"({"sdkDetails": 5})", "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const testsupport::QuietLog quiet;  // a resource that does not read is logged
    if (c.resource) WriteSdkList(c.resource);
    if (*c.storedVersion) engine::Prefs().SetString("GASDKDetailsEntry", c.storedVersion);
    SdkReporter::ReportSdksToGA();
    EXPECT_EQ(DesignEvents(), c.events);
    EXPECT_EQ(engine::Prefs().GetString("GASDKDetailsEntry") == version, c.stores);
  }
}

TEST_F(ReportersTest, TheSdkListGoesOutThreeSecondsAfterTheAnalyticsServiceStarts) {
  WriteSdkList(R"({"sdkDetails": "Alpha"})");
  Make<Corvane::SDKManager>("SDKManager");
  // The two steps bracket the delay: nothing after 2.9 s, the event by 3.1 s. No consent manager
  // exists and no answer is stored, so the services start without waiting.
  runtime->StepSeconds(2.9);
  EXPECT_TRUE(DesignEvents().empty());
  runtime->StepSeconds(0.2);
  EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Alpha"}));
}

TEST_F(ReportersTest, TheWrapperReadsAndWritesItsOneMember) {
  EXPECT_EQ(SdkReporter::FromJson<std::string>(SdkReporter::ToJson(std::string("A;B"))), "A;B");
  EXPECT_EQ(SdkReporter::ToJson(3), "{\n    \"sdkDetails\": 3\n}");
  // A missing member and text that is not JSON both give an empty result rather than an exception,
  // so callers must test it before use.
  EXPECT_FALSE(SdkReporter::FromJson<std::string>("{\"other\": \"A\"}"));
  EXPECT_FALSE(SdkReporter::FromJson<std::string>("not json"));
}

class ABManagerTest : public servicestest::ReportingTest {
 protected:
  // Names count from 1 while values are ten times the index: weights {1, 0, 3} give TestA_1 with
  // value 0, TestA_2 with 10 and TestA_3 with 20.
  ABManager* MakeWithGroup(std::vector<int> weights) {
    auto* ab = Make<ABManager>("ABManager");
    ABGroup group{"TestA", {}};
    for (std::size_t i = 0; i < weights.size(); ++i)
      group.abVariants.push_back(
          ABVariant{"TestA_" + std::to_string(i + 1), weights[i], 10 * static_cast<int>(i)});
    ab->abGroups = {group};
    return ab;
  }
};

TEST_F(ABManagerTest, TheWeightedDrawFollowsTheWeightsOnceAndIsKept) {
  ABManager* ab = MakeWithGroup({1, 0, 3});
  std::map<std::string, int> counts;
  // Weights 1 and 3 give expected shares of 1/4 and 3/4. Over 4000 draws the standard deviation of
  // a share is about 0.007, so a tolerance of 0.03 spans more than four deviations.
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    // Forgetting the stored choice forces a new draw; without this the first result would come
    // back on every pass.
    engine::Prefs().DeleteKey("AssignedGroup_TestA");
    const ABVariant* variant = ab->GetCurrentABVariant("TestA");
    ASSERT_NE(variant, nullptr);
    ++counts[variant->variantName];
    EXPECT_EQ(engine::Prefs().GetString("AssignedGroup_TestA"), variant->variantName);
    EXPECT_EQ(ab->GetCurrentABVariant("TestA"), variant) << "a second call returns the stored choice";
  }
  EXPECT_EQ(counts["TestA_2"], 0) << "weight 0 is never drawn";
  EXPECT_NEAR(counts["TestA_1"] / double(kDraws), 0.25, 0.03);
  EXPECT_NEAR(counts["TestA_3"] / double(kDraws), 0.75, 0.03);
}

TEST_F(ABManagerTest, GroupsAndStoredChoicesWithoutAVariantAnswerNone) {
  ABManager* ab = MakeWithGroup({0, -2});
  EXPECT_EQ(ab->GetCurrentABVariant("TestA"), nullptr) << "no positive weight";
  EXPECT_FALSE(engine::Prefs().HasKey("AssignedGroup_TestA"));
  EXPECT_EQ(ab->GetCurrentABVariant("testa"), nullptr) << "names match exactly";
  // A stored name that matches no variant also yields null, so callers must handle null even when
  // a choice is saved.
  engine::Prefs().SetString("AssignedGroup_TestA", "TestA_9");
  EXPECT_EQ(ab->GetCurrentABVariant("TestA"), nullptr);
  // TestA_2 has weight -2 and could not be drawn, yet a stored choice is looked up by name without
  // regard to its weight.
  engine::Prefs().SetString("AssignedGroup_TestA", "TestA_2");
  ASSERT_NE(ab->GetCurrentABVariant("TestA"), nullptr);
  EXPECT_EQ(ab->GetCurrentABVariant("TestA")->variantValue, 10);
}

TEST(LogDisplayTest, TheTitleIsColouredByKindAndAnUndefinedKindIsRefused) {
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Demo");
  engine::GameObject* line = engine::World::NewGameObject("Line");
  auto* display = line->AddComponent<Corvane::LogDisplay>();
  display->txtLogTitle = engine::World::NewGameObject("Title")->AddComponent<engine::Text>();
  display->txtLogContent = engine::World::NewGameObject("Content")->AddComponent<engine::Text>();
  // Differs from all three title colours, so the later check would notice ShowLog tinting the
  // content as well.
  display->txtLogContent->color = {0.2f, 0.2f, 0.2f, 1.0f};
  struct Case {
    Corvane::LogType type;
    engine::Color colour;
  };
  const Case cases[] = {{Corvane::LogType::Log, {0, 1, 0, 1}},
                        {Corvane::LogType::Warning, {1, 0.92156863f, 0.015686275f, 1}},
                        {Corvane::LogType::Error, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    display->ShowLog(c.type, "Progression", "Reporting Level 3 Start");
    EXPECT_EQ(display->txtLogTitle->color, c.colour);
    EXPECT_EQ(display->txtLogTitle->text, "Progression");
    EXPECT_EQ(display->txtLogContent->text, "Reporting Level 3 Start");
    EXPECT_EQ(display->txtLogContent->color, engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
  }
  // Catching by hand gives access to the exception's message, which must name the argument;
  // ADD_FAILURE is reached only when nothing is thrown.
  try {
    display->ShowLog(static_cast<Corvane::LogType>(3), "x", "y");
    ADD_FAILURE() << "an undefined kind must be refused";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "logType");
  }
}

}  // namespace
