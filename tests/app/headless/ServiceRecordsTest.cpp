#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/QuietServices.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/ScriptRunner.h"
#include "engine/Json.h"
#include "services/ADManager.h"
#include "support/TestSupport.h"

namespace app::headless {

namespace {

namespace fs = std::filesystem;

// An autoplayed run of the level lists on the shipped service settings: the records under the data folder
// show each level's progression in both analytics services and each paid impression as revenue.
class ServiceRecordsTest : public ::testing::Test {
 protected:
  // Ends the session while the folder it writes into still exists.
  void TearDown() override { session.reset(); }

  void Start(std::vector<std::string> overrides) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = 7;
    options.serviceSettings = std::move(overrides);
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }
  // The bot's output goes to a temporary file and is read back just to explain a failure. The
  // rewind is needed between writing and reading.
  void Autoplay(int levels) {
    Autoplayer bot(session->runtime());
    std::FILE* out = std::tmpfile();
    const int status = bot.Run(levels, out);
    std::rewind(out);
    std::string said;
    // Reads pieces of up to 255 characters and joins them, so longer lines stay whole.
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, out) != nullptr;) said += buffer;
    std::fclose(out);
    ASSERT_EQ(status, 0) << said;
  }
  void Script(const std::string& json) {
    std::string error;
    const auto steps = script::Parse(json, "test script", &error);
    ASSERT_TRUE(steps) << error;
    ScriptRunner runner(session->runtime());
    ASSERT_TRUE(runner.Run(*steps, &error)) << error;
  }
  // A record that does not exist gives an empty list. Each line has to be valid JSON, because the
  // parsed result is used without a check.
  std::vector<engine::Json> Lines(const std::string& service) const {
    std::vector<engine::Json> lines;
    std::ifstream in(dataDir / "services" / (service + ".jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(*engine::ParseJson(line));
    return lines;
  }

  // Has to be declared before dataDir, which refers to the path inside it.
  testsupport::TempFolder folder{"records"};
  const fs::path& dataDir = folder.path();
  std::unique_ptr<GameSession> session;
};

TEST_F(ServiceRecordsTest, AnAutoplayedRunShowsEveryLevelEventAndEveryPaidImpression) {
  // A slow server: the levels go on while the fetch is out.
  std::vector<std::string> overrides = QuietServices();
  // The answer comes after 20 game seconds at the earliest; the time check near the end relies on
  // this number.
  overrides.push_back("remoteconfig.latencySeconds=20");
  overrides.push_back("remoteconfig.values.int_ad_delay_android=10");
  Start(overrides);
  Autoplay(3);
  // The fourth level lost at once with the development key, once the advertisement after the third is over.
  Script(R"([{"wait":8},{"press":"PLAYGAME"},{"key":"l"},{"wait":3},{"press":"LoseGame"},{"wait":1}])");

  std::vector<std::string> progressions, levelEvents;
  // Each progression is reduced to its status and level, such as "Start Level-0001", so the whole
  // course can be compared in order.
  for (const engine::Json& line : Lines("analytics"))
    if (line["call"] == "NewProgressionEvent")
      progressions.push_back(line["args"]["status"].get<std::string>() + " " +
                             line["args"]["progression01"].get<std::string>());
  int impressions = 0;
  std::vector<double> revenues;
  for (const engine::Json& line : Lines("firebase-analytics")) {
    const engine::Json& a = line["args"];
    if (line["call"] != "LogEvent") continue;
    // Impressions are taken out first: the code below reads level_name, which belongs to the level
    // events.
    if (a["name"] == "ad_impression") {
      ++impressions;
      revenues.push_back(a["parameters"]["value"].get<double>());
      EXPECT_EQ(a["parameters"]["currency"], "USD");
      continue;
    }
    std::string event = a["name"].get<std::string>() + " " + a["parameters"]["level_name"].get<std::string>();
    // Added when present, so a start reads "level_start Level-0001" and an end "level_end
    // Level-0001 true".
    if (a["parameters"].contains("success")) event += " " + a["parameters"]["success"].get<std::string>();
    levelEvents.push_back(event);
  }
  const std::vector<std::string> expectedProgressions = {
      "Start Level-0001", "Complete Level-0001", "Start Level-0002", "Complete Level-0002",
      "Start Level-0003", "Complete Level-0003", "Start Level-0004", "Fail Level-0004"};
  const std::vector<std::string> expectedLevelEvents = {
      "level_start Level-0001",    "level_end Level-0001 true", "level_start Level-0002",
      "level_end Level-0002 true", "level_start Level-0003",    "level_end Level-0003 true",
      "level_start Level-0004",    "level_end Level-0004 false"};
  EXPECT_EQ(progressions, expectedProgressions);
  EXPECT_EQ(levelEvents, expectedLevelEvents);

  std::vector<double> paid;
  for (const engine::Json& line : Lines("ads")) {
    const std::string call = line["call"];
    // Matching a part of the name collects the revenue events of different ad formats, banner and
    // interstitial alike, in the order they were paid.
    if (call.find("RevenuePaidEvent") != std::string::npos)
      paid.push_back(line["args"]["revenue"].get<double>());
  }
  // Without this, two empty lists would count as equal and the comparison below would prove
  // nothing.
  EXPECT_FALSE(paid.empty());
  // Same amounts in the same order, so an impression that is lost, doubled or reported late shows
  // up.
  EXPECT_EQ(revenues, paid);
  EXPECT_EQ(impressions, static_cast<int>(paid.size()));

  // The slow fetch arrived while the levels went on, and its delay is in force.
  bool fetched = false;
  // Should there be several fetches, the last one recorded decides.
  for (const engine::Json& line : Lines("remoteconfig"))
    if (line["call"] == "OnFetchComplete") fetched = line["time"].get<double>() >= 20.0;
  EXPECT_TRUE(fetched);
  // The 10 comes from the override above, which shows that the fetched value reached the ad
  // manager.
  EXPECT_EQ(Brenvik::ADManager::InterstitialDelay, 10);
  EXPECT_EQ(Lines("adjust").at(0)["call"], "start") << "both consents count as given where no rules apply";
}

}  // namespace

}  // namespace app::headless
