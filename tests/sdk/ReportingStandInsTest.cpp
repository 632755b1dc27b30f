/*
 * Checks the desktop versions of the remote configuration, the social SDK and the messaging
 * service, whose answers arrive after a configured delay in game time. Tests make a request, step
 * the runtime to just before or just after that delay, and look at the callbacks and at the
 * recorded calls. For the configuration the order is defaults, fetch, then activation, and a
 * fetched value replaces a default only at the last step.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "sdk/DesktopFacebook.h"
#include "sdk/DesktopFirebaseMessaging.h"
#include "sdk/DesktopRemoteConfig.h"
#include "sdk/SdkFixture.h"
#include "support/TestSupport.h"

namespace {

using engine::Json;

class ReportingStandInsTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // `delay` is 10 here and 25 among the defaults the fetch test sets, so the value read tells
    // which source won.
    WriteSettings("remoteconfig", R"({"latencySeconds": 0.5, "fails": false,
                                      "values": {"delay": 10, "name": "TestA_1", "ratio": 0.5}})");
    runtime->Scenes().CreateEmptyScene("test");
  }
};

TEST_F(ReportingStandInsTest, ConfigValuesReadWholeNumbersOnlyFromWholeNumberTexts) {
  struct Case {
    const char* text;
    bool whole;
    long long value;
  };
  // 4294967306 is 2^32 + 10 and would read as 10 if cut to 32 bits; the twenty nines exceed even
  // 64 bits. The leading space matters because the standard number parsers skip it, while here the
  // whole text must be the number. Rejected texts read as 0.
  const Case cases[] = {{"25", true, 25},
                        {"-3", true, -3},
                        {"4294967306", true, 4294967306LL},
                        {"7.5", false, 0},
                        {"", false, 0},
                        {"12abc", false, 0},
                        {" 5", false, 0},
                        {"99999999999999999999", false, 0}};
  for (const Case& c : cases) {
    const sdk::ConfigValue value{c.text, sdk::ValueSource::RemoteValue};
    EXPECT_EQ(value.IsWholeNumber(), c.whole) << c.text;
    EXPECT_EQ(value.LongValue(), c.value) << c.text;
  }
}

TEST_F(ReportingStandInsTest, AFetchAnswersAfterTheLatencyAndActivationMakesItsValuesWin) {
  sdk::DesktopRemoteConfig remote;
  // `other` exists just as a default, to show that it survives the activation.
  remote.SetDefaultsAsync({{"delay", Json(25)}, {"other", Json("x")}});
  EXPECT_EQ(remote.GetValue("delay").StringValue(), "25");
  EXPECT_EQ(remote.GetValue("delay").source, sdk::ValueSource::DefaultValue);
  EXPECT_EQ(remote.GetValue("missing").source, sdk::ValueSource::StaticValue);

  bool done = false;
  remote.FetchAsync(3600, [&done] { done = true; });
  EXPECT_EQ(remote.lastFetchStatus(), sdk::LastFetchStatus::Pending);
  // 0.45 s and then 0.55 s in all lie on either side of the 0.5 s latency.
  runtime->StepSeconds(0.45);
  EXPECT_FALSE(done);
  runtime->StepSeconds(0.1);
  ASSERT_TRUE(done);
  EXPECT_EQ(remote.lastFetchStatus(), sdk::LastFetchStatus::Success);
  EXPECT_EQ(remote.GetValue("delay").StringValue(), "25") << "fetched values wait for the activation";

  std::vector<bool> activations;
  remote.ActivateAsync([&activations](bool activated) { activations.push_back(activated); });
  EXPECT_TRUE(activations.empty()) << "never inside the call";
  runtime->StepFrame();
  // Nothing new was fetched since the first activation, so this one reports false.
  remote.ActivateAsync([&activations](bool activated) { activations.push_back(activated); });
  runtime->StepFrame();
  EXPECT_EQ(activations, (std::vector<bool>{true, false}));
  EXPECT_EQ(remote.GetValue("delay").StringValue(), "10");
  EXPECT_EQ(remote.GetValue("delay").source, sdk::ValueSource::RemoteValue);
  EXPECT_EQ(remote.GetValue("ratio").StringValue(), "0.5");
  // The keys are those of both sources in sorted order, with `delay` listed once though both have
  // it.
  EXPECT_EQ(remote.Keys(), (std::vector<std::string>{"delay", "name", "other", "ratio"}));
}

TEST_F(ReportingStandInsTest, TheFailureSwitchFailsAFetchAndABrokenCacheIsFetchedAfresh) {
  std::string error;
  ASSERT_TRUE(sdk::ServiceSettings::SetOverrides({"remoteconfig.fails=true"}, &error)) << error;
  {
    sdk::DesktopRemoteConfig remote;
    bool done = false;
    remote.FetchAsync(3600, [&done] { done = true; });
    runtime->StepSeconds(0.6);
    ASSERT_TRUE(done);
    EXPECT_EQ(remote.lastFetchStatus(), sdk::LastFetchStatus::Failure);
  }
  // The failure switch would otherwise stay on and fail the fetches below.
  sdk::ServiceSettings::ClearOverrides();
  const testsupport::QuietLog quiet;  // the broken cache is logged as it is fetched afresh
  // Cut short, and whole JSON that lacks a member (reading the missing member once overran the heap).
  for (const char* cache :
       {"{\"fetchedAt\": ", R"({"values": {"delay": 99999999999999999999}})", R"({"fetchedAt": 1.0})"}) {
    // The temporary stream closes at the end of this statement, so the cache is fully written
    // before the fetch reads it.
    std::ofstream(sdk::DesktopRemoteConfig::CachePath()) << cache;
    sdk::DesktopRemoteConfig remote;
    // With so large an accepted age a readable cache would count as fresh, so the source "server"
    // shows that this one was rejected.
    remote.FetchAsync(1e18, [] {});
    runtime->StepSeconds(0.6);
    EXPECT_EQ(remote.lastFetchStatus(), sdk::LastFetchStatus::Success) << cache;
    EXPECT_EQ(RecordOf("remoteconfig").back()["args"]["source"], "server") << cache;
  }
}

TEST_F(ReportingStandInsTest, TheSocialSdkInitialisesOnceAndTheTokenReachesEveryHandlerOnALaterFrame) {
  WriteSettings("facebook", R"({"appId": "42", "appName": "Stackfall", "initializeSeconds": 0.3})");
  WriteSettings("messaging", R"({"token": "token-123", "tokenSeconds": 0.2})");
  sdk::DesktopFacebook facebook;
  int completions = 0;
  facebook.Init([&completions] { ++completions; }, [](bool) {});
  // Called while the first start is still under way; the single completion below shows that it
  // neither starts another nor adds its callback.
  facebook.Init([&completions] { ++completions; }, [](bool) {});
  runtime->StepSeconds(0.35);
  EXPECT_TRUE(facebook.IsInitialized());
  EXPECT_EQ(completions, 1);
  // The record notes that an id was given, not the id itself; the token is treated the same way
  // below.
  EXPECT_EQ(RecordOf("facebook").at(0)["args"]["appId"], "set");

  sdk::DesktopFirebaseMessaging messaging;
  std::vector<std::string> heard;
  messaging.AddTokenReceived([&heard](const std::string& token) { heard.push_back("a " + token); });
  messaging.AddTokenReceived([&heard](const std::string& token) { heard.push_back("b " + token); });
  // Passes the token's 0.2 s. Both handlers hear it, in the order they were added.
  runtime->StepSeconds(0.25);
  EXPECT_EQ(heard, (std::vector<std::string>{"a token-123", "b token-123"}));
  EXPECT_EQ(engine::ToJson(RecordOf("messaging").back()["args"]), R"({"token":"set"})");
}

}  // namespace
