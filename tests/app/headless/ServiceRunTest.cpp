// The services in whole runs: the command line's debug switch and settings overrides, the record of an
// autoplayed run, the script's network step and the consent panels in the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/ScriptRunner.h"
#include "engine/Json.h"
#include "sdk/ServiceSettings.h"
#include "support/TestSupport.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;
using engine::Json;

const std::string kLevel = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";

class ServiceRunTest : public ::testing::Test {
 protected:
  void TearDown() override { session.reset(); }

  // Takes the options by value: the test sets what it cares about, and this adds the folder, trace
  // file and seed. Both output paths lie in the test's own folder.
  void Start(Options options) {
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.traceFile = (dir / "trace.jsonl").string();
    options.seed = 11;
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }
  // Reads one JSON value per line, in file order. A missing file gives an empty list, and a line
  // that does not parse is not allowed for.
  std::vector<Json> Lines(const fs::path& file) const {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(*engine::ParseJson(line));
    return lines;
  }
  std::vector<Json> Record(const std::string& service) const {
    return Lines(dir / "data" / "services" / (service + ".jsonl"));
  }
  // Keeps order and repeats, so the result can be used for counting and for comparing whole
  // sequences.
  static std::vector<std::string> Calls(const std::vector<Json>& lines) {
    std::vector<std::string> calls;
    for (const Json& line : lines) calls.push_back(line["call"]);
    return calls;
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  testsupport::TempFolder folder{"services"};
  // Refers into folder, which therefore has to stay declared above it.
  const fs::path& dir = folder.path();
  std::unique_ptr<GameSession> session;
};

TEST_F(ServiceRunTest, TheCommandLineSetsTheDebugFlagAndTakesServiceSettings) {
  struct Case {
    std::vector<const char*> args;
    bool debug;
  };
#ifdef STACKFALL_DEBUG_BUILD
  // Without a switch the debug flag follows the build type, so the expected default differs
  // between builds; --debug and --release override it either way.
  const bool byBuildType = true;
#else
  const bool byBuildType = false;
#endif
  const Case cases[] = {{{"stackfall"}, byBuildType},
                        {{"stackfall", "--debug"}, true},
                        {{"stackfall", "--release"}, false},
                        {{"stackfall", "--service-setting", "ads.network=false", "--service-setting",
                          "ads.interstitial.fillRate=0"},
                         byBuildType}};
  for (const Case& c : cases) {
    const CommandLineResult result = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data());
    // The parser returns a variant, and a command line it does not run with would hold something
    // other than Options.
    ASSERT_TRUE(std::holds_alternative<Options>(result)) << c.args.back();
    EXPECT_EQ(std::get<Options>(result).debugBuild, c.debug) << c.args.back();
  }
  const char* two[] = {"stackfall", "--service-setting", "ads.network=false", "--service-setting", "ads.x=1"};
  // The option may be repeated, and each use adds a setting: five arguments give two.
  EXPECT_EQ(std::get<Options>(ParseCommandLine(5, two)).serviceSettings.size(), 2u);

  // A setting the stand-in does not have stops the run before it starts, naming the argument.
  Options wrong;
  // Differs from the real name, fillRate, by the case of one letter, so this also shows that
  // setting names are matched exactly.
  wrong.serviceSettings = {"ads.interstitial.fillrate=0"};
  GameSession failing(wrong);
  std::string error;
  EXPECT_FALSE(failing.Prepare(&error));
  EXPECT_NE(error.find("--service-setting ads.interstitial.fillrate=0"), std::string::npos) << error;
}

TEST_F(ServiceRunTest, AnAutoplayedRunRecordsEveryRequestLoadDisplayAndFailure) {
  Options options;
  // A display failure rate of 0 makes the interstitials show reliably, while the error code makes
  // the rewarded loads fail. That is why the list below expects a displayed interstitial but a
  // failed rewarded load.
  options.serviceSettings = {"ads.interstitial.displayFailureRate=0", "ads.rewarded.loadErrorCode=-5001"};
  Start(options);
  Autoplayer bot(session->runtime());
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(bot.Run(4, out), 0) << "the bot answers the consent window and waits out the advertisement";
  std::fclose(out);
  ASSERT_EQ(bot.results().size(), 4u);
  // Copied first, as the options go away with the session in the next step.
  const std::string dataDir = session->options().dataDir;
  session.reset();  // the trace is complete once the run has ended

  const std::vector<Json> ads = Record("ads");
  const std::vector<std::string> calls = Calls(ads);
  // Checks presence alone; the order of the calls is covered by the comparison with the trace.
  for (const char* call : {"InitializeSdk", "OnSdkInitializedEvent", "SetHasUserConsent", "CreateBanner",
                           "OnBannerAdLoadedEvent", "ShowBanner", "OnBannerAdRevenuePaidEvent",
                           "LoadInterstitial", "OnInterstitialLoadedEvent", "ShowInterstitial",
                           "OnInterstitialDisplayedEvent", "OnInterstitialAdRevenuePaidEvent",
                           "OnInterstitialHiddenEvent", "LoadRewardedAd", "OnRewardedAdLoadFailedEvent"})
    EXPECT_TRUE(Has(calls, call)) << call;
  // More than three requests for an ad that keeps failing to load means that the service is asked
  // again after a failure.
  EXPECT_GT(std::count(calls.begin(), calls.end(), "LoadRewardedAd"), 3) << "failed loads are retried";
  // Records must not contain the path of the data folder, which differs from run to run.
  for (const Json& line : ads) EXPECT_EQ(engine::ToJson(line).find(dataDir), std::string::npos);

  // Every record line is a service record of the trace, in the same order.
  std::vector<std::string> traced;
  // The trace mixes several kinds of record, so it is narrowed to the ad service before the two
  // sequences are compared.
  for (const Json& r : Lines(dir / "trace.jsonl"))
    if (r["kind"] == "service" && r["service"] == "ads") traced.push_back(r["call"]);
  EXPECT_EQ(traced, calls);
  const std::vector<std::string> analytics = Calls(Record("analytics"));
  // Beside the ad events the analytics service hears the SDK manager's start and progression.
  EXPECT_TRUE(Has(analytics, "NewAdEvent"));
}

// Goes offline before the consent window is answered and back online afterwards, so the first
// interstitial load fails and a later try succeeds. The dump is taken between these, with the
// window still open.
TEST_F(ServiceRunTest, TheScriptsNetworkStepReachesTheAdServiceAndTheDumpShowsTheConsentWindow) {
  Options options;
  options.levelFile = kLevel;
  Start(options);
  std::vector<Json> dumps;
  ScriptRunner runner(session->runtime());
  std::string error;
  const auto steps = script::Parse(
      R"([{"network": false}, {"wait": 1}, {"dump": "asked"}, {"press": "OnConsentAccepted"}, {"wait": 3},
          {"network": true}, {"wait": 3}])",
      "test", &error);
  ASSERT_TRUE(steps) << error;
  // Sends the script's dump step to the session, which writes the state into the trace file.
  runner.onDump = [this](const std::string& label) { session->Dump(label); };
  ASSERT_TRUE(runner.Run(*steps, &error)) << error;
  // Ends the run before the files are read, so that the trace is complete.
  session.reset();

  int offline = 0;
  // Filters by the error code, so a load that failed for another reason is not counted as offline.
  for (const Json& line : Record("ads"))
    if (line["call"] == "OnInterstitialLoadFailedEvent" && line["args"]["error"]["code"] == -1009) ++offline;
  // The number of tries made while offline is left open; one is enough.
  EXPECT_GE(offline, 1);
  EXPECT_TRUE(Has(Calls(Record("ads")), "OnInterstitialLoadedEvent")) << "the retry loads once back online";

  const std::vector<Json> trace = Lines(dir / "trace.jsonl");
  // The script has a single dump step, so the first dump in the trace is the one labelled "asked".
  const auto dump =
      std::find_if(trace.begin(), trace.end(), [](const Json& r) { return r["kind"] == "dump"; });
  ASSERT_NE(dump, trace.end());
  const Json& consent = (*dump)["services"]["consent"];
  // One second in, the window is open and waits for OnConsentAccepted, which the script presses
  // right after the dump.
  EXPECT_EQ(consent["window"], true);
  EXPECT_EQ(consent["manageData"], "hidden");
  EXPECT_EQ(consent["state"], "Applies");
  EXPECT_EQ((*dump)["services"]["banner"], nullptr) << "no banner before consent";
}

}  // namespace

}  // namespace app::headless
