#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "sdk/NotificationPump.h"
#include "sdk/SdkFixture.h"
#include "sdk/StandIn.h"
#include "support/TestSupport.h"

namespace {

using engine::Json;

// A stand-in whose one call answers with a notification after `delay` seconds.
class EchoStandIn : public sdk::StandIn {
 public:
  EchoStandIn() : StandIn("echo") {}
  void Ask(int n, double delay) {
    // The call is recorded before its answer is posted, which keeps the record in call order; the
    // key passes through Secret so that only "set" is written.
    Record("Ask", Json{{"n", n}, {"key", sdk::ServiceRecord::Secret("s3cr3t")}});
    Notify(delay, "OnAnswer", Json{{"n", n}}, [this, n] { answers.push_back(n); });
  }
  // The fallback of -1 lies outside the file's values, so a test can tell a missing setting from
  // the 0.5 in the file.
  double Latency() const { return Setting("latency.seconds", -1.0); }
  std::vector<int> answers;
};

class StandInTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    WriteSettings("echo", R"({"latency": {"seconds": 0.5}, "network": true, "name": "echo"})");
    runtime->Scenes().CreateEmptyScene("test");
  }
};

TEST_F(StandInTest, OverridesReplaceMembersOfTheSameKindAndWrongOnesAreNamed) {
  std::string error;
  ASSERT_TRUE(sdk::ServiceSettings::SetOverrides({"echo.latency.seconds=2", "echo.network=false"}, &error));
  ASSERT_TRUE(sdk::ServiceSettings::CheckOverrides(&error)) << error;
  EchoStandIn echo;
  EXPECT_DOUBLE_EQ(echo.Latency(), 2.0);
  EXPECT_FALSE(echo.settings()["network"].get<bool>());

  struct Case {
    const char* entry;
    const char* message;  // a part of the one error line
  };
  const Case cases[] = {
      {"echo.latency.second=2", "has no setting 'latency.second'"},
      {"echo.network=maybe", "the value must be boolean"},
      {"echo.latency=3", "has no setting 'latency'"},
      {"nowhere.x=1", "services/nowhere.json' cannot be read"},
      {"echo=1", "is not SERVICE.MEMBER=VALUE"},
      {"echo.latency.seconds", "is not SERVICE.MEMBER=VALUE"},
  };
  for (const Case& c : cases) {
    error.clear();
    // The && stops at the first step that fails, so the error checked below comes from that step
    // alone. Each entry fails for its own reason: echo.latency=3, for one, names a group rather
    // than a single value.
    const bool ok =
        sdk::ServiceSettings::SetOverrides({c.entry}, &error) && sdk::ServiceSettings::CheckOverrides(&error);
    EXPECT_FALSE(ok) << c.entry;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.entry << ": " << error;
  }
}

TEST_F(StandInTest, ABrokenSettingsFileIsNamedAndTheStandInRunsOnDefaults) {
  WriteSettings("echo", "{\"latency\": ");
  const testsupport::QuietLog quiet;  // the stand-in logs the broken file as it starts on defaults
  std::string error;
  EXPECT_FALSE(sdk::ServiceSettings::Load("echo", &error));
  EXPECT_NE(error.find("services/echo.json' are not a JSON object"), std::string::npos) << error;
  EchoStandIn echo;
  EXPECT_DOUBLE_EQ(echo.Latency(), -1.0);
}

TEST_F(StandInTest, NotificationsArriveOnALaterFrameInTimeOrderNeverInsideTheCall) {
  EchoStandIn echo;
  echo.Ask(1, 0.0);
  echo.Ask(2, 0.1);
  echo.Ask(3, 0.0);
  EXPECT_TRUE(echo.answers.empty()) << "nothing arrives inside the call";
  runtime->StepFrame();
  EXPECT_EQ(echo.answers, (std::vector<int>{1, 3}));
  // Frames last 1/60 s: five of them make 0.083 s, short of 0.1, and seven make 0.117 s.
  runtime->StepFrames(4);
  EXPECT_EQ(echo.answers, (std::vector<int>{1, 3})) << "0.1 s has not passed after five frames";
  runtime->StepFrames(2);
  EXPECT_EQ(echo.answers, (std::vector<int>{1, 3, 2}));
}

TEST_F(StandInTest, ANotificationPostedWhileOneIsDeliveredWaitsForTheNextFrame) {
  EchoStandIn echo;
  std::vector<long> frames;
  echo.Ask(1, 0.0);
  runtime->StepFrame();
  echo.answers.clear();
  // Asked from inside a delivery, as a handler that reloads an advertisement does.
  sdk::NotificationPump::Post(std::make_shared<int>(0), 0.0, [] {});
  EchoStandIn* self = &echo;
  auto keep = std::make_shared<int>(0);
  sdk::NotificationPump::Post(keep, 0.0, [self, &frames] {
    frames.push_back(engine::Time::frameCount());
    self->Ask(2, 0.0);
  });
  // The outer notification runs in this frame and asks with zero delay; taking up new entries in
  // the same pass would let a handler that keeps asking hold the frame forever.
  runtime->StepFrame();
  EXPECT_TRUE(echo.answers.empty());
  runtime->StepFrame();
  EXPECT_EQ(echo.answers, (std::vector<int>{2}));
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(StandInTest, ANotificationOfAStandInThatIsGoneIsDropped) {
  auto echo = std::make_unique<EchoStandIn>();
  echo->Ask(1, 0.0);
  echo.reset();
  runtime->StepFrame();
  EXPECT_EQ(sdk::NotificationPump::Pending(), 0u);
}

TEST_F(StandInTest, TheRecordHoldsCallsAndNotificationsInOrderWithoutSecretsAndFeedsTheObserver) {
  std::vector<std::string> heard;
  sdk::ServiceRecord::SetObserver([&heard](std::string_view service, std::string_view call, const Json&) {
    heard.push_back(std::string(service) + " " + std::string(call));
  });
  {
    EchoStandIn echo;
    echo.Ask(7, 0.0);
    runtime->StepFrames(2);
  }
  const std::vector<Json> lines = RecordOf("echo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(engine::ToJson(lines[0]), R"({"frame":0,"time":0.0,"call":"Ask","args":{"n":7,"key":"set"}})");
  EXPECT_EQ(engine::ToJson(lines[1]), R"({"frame":1,"time":0.016667,"call":"OnAnswer","args":{"n":7}})");
  EXPECT_EQ(heard, (std::vector<std::string>{"echo Ask", "echo OnAnswer"}));

  // A new run starts the file afresh.
  sdk::ServiceRecord::SetFolder(root / "data" / "services");
  // No frame is stepped after this Ask, so its answer is not recorded; a file carried over would
  // still list the first run's two calls before it.
  EchoStandIn again;
  again.Ask(8, 0.0);
  EXPECT_EQ(CallsOf("echo"), (std::vector<std::string>{"Ask"}));
}

}  // namespace
