// The meta-game through the runner: the bot's claims and shop errand, and what the state dump shows of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/GameSession.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/MetaStateDump.h"
#include "app/headless/ScriptRunner.h"
#include "content/GameAssets.h"
#include "content/ShopCatalogue.h"
#include "core/GameData.h"
#include "engine/World.h"
#include "ui/TowerShopData.h"

namespace app::headless {
namespace {

const std::string kLevel = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";

class MetaPlayTest : public ::testing::Test {
 protected:
  void Start() {
    Options options;
    options.headless = true;
    options.levelFile = kLevel;
    options.seed = 7;
    session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->Prepare(&error)) << error;
    ASSERT_TRUE(session->Begin(&error)) << error;
  }
  // Runs a new bot for one level and throws its written report away; only the status and the
  // number of results count. In the calls below, the first choice takes the multiplied reward and
  // the third names a skin to buy, while {} takes the regular reward.
  int PlayOneLevel(Autoplayer::Choices choices) {
    Autoplayer bot(session->runtime(), std::move(choices));
    std::FILE* sink = std::tmpfile();
    const int status = bot.Run(1, sink);
    std::fclose(sink);
    EXPECT_EQ(bot.results().size(), 1u);
    return status;
  }
  std::unique_ptr<GameSession> session;
};

TEST_F(MetaPlayTest, TheDumpShowsTheShopBadgesAndTheRewardOfferWithItsZone) {
  Start();
  ScriptRunner runner(session->runtime());
  std::string error;
  // The dump is taken after one second of play but before PLAYGAME is pressed, while the shop is
  // still on view.
  ASSERT_TRUE(runner.Run(*script::Parse(R"([{"wait":1}])", "wait", &error), &error)) << error;
  engine::Json meta = state_dump::DumpMeta();
  ASSERT_TRUE(meta["shop"].is_object());
  EXPECT_EQ(meta["shop"]["selected"], "Classic");
  EXPECT_EQ(meta["shop"]["items"][0]["badges"], engine::Json::array({"in use", "highlighted"}));
  EXPECT_EQ(meta["shop"]["items"][1]["badges"], engine::Json::array({"locked"}));
  EXPECT_EQ(meta["reward"]["offered"], false);
  EXPECT_EQ(meta["helper"]["open"], false);
  EXPECT_EQ(meta["coins"]["text"], "0");

  content::GameAssets::gameData().coin = 0;
  // Three drags to column 1, with a return to column 0 after the first two, win the level. The
  // waits let each move finish before the next drag, and the last one gives the reward offer time
  // to appear.
  ASSERT_TRUE(runner.Run(*script::Parse(R"([{"press":"PLAYGAME"},
    {"drag":{"column":1,"floor":2}},{"wait":2},{"drag":{"column":0,"floor":1}},{"wait":1.5},
    {"drag":{"column":1,"floor":2}},{"wait":2},{"drag":{"column":0,"floor":1}},{"wait":1.5},
    {"drag":{"column":1,"floor":2}},{"wait":3}])",
                                        "win", &error),
                         &error))
      << error;
  meta = state_dump::DumpMeta();
  EXPECT_EQ(meta["reward"]["offered"], true);
  EXPECT_EQ(meta["reward"]["baseReward"], 50);
  EXPECT_EQ(meta["reward"]["regularClaim"], true);
  // The zone depends on where the indicator is at the moment of the dump, so only its range is
  // fixed. The claim text comes from the same dump and must name the same number: zone 3 gives
  // "CLAIM 3X".
  const int zone = meta["reward"]["zone"].get<int>();
  EXPECT_GE(zone, 2);
  EXPECT_LE(zone, 5);
  EXPECT_EQ(meta["reward"]["claimText"], "CLAIM " + std::to_string(zone) + "X")
      << "the zone the indicator is in";
  EXPECT_EQ(meta["shop"]["shown"], false) << "gone once play began";
  EXPECT_EQ(meta["coins"]["shown"], false);
}

TEST_F(MetaPlayTest, TheBotClaimsTheRegularOrTheMultipliedReward) {
  Start();
  ASSERT_EQ(PlayOneLevel({}), 0);
  EXPECT_EQ(content::GameAssets::gameData().coin, 50);
  Start();
  // Clears the 50 coins of the first run, so that the total afterwards is the multiplied claim
  // alone.
  content::GameAssets::gameData().coin = 0;
  ASSERT_EQ(PlayOneLevel({true, false, ""}), 0);
  const int coins = content::GameAssets::gameData().coin;
  // The base reward of 50 times a zone from 2 to 5 gives exactly these four sums; an unmultiplied
  // 50 would fail.
  EXPECT_TRUE(coins == 100 || coins == 150 || coins == 200 || coins == 250) << coins;
}

TEST_F(MetaPlayTest, TheBotBuysAndWearsTheSkinItIsToldBeforePlay) {
  Start();
  // Set after Start and before the bot runs, so the bot finds enough coins for the purchase when
  // it visits the shop ahead of play.
  content::GameAssets::gameData().coin = 1000;
  ASSERT_EQ(PlayOneLevel({false, false, "Frost"}), 0);
  // The skin costs 750 and the regular claim adds 50, which leaves 300. Buying twice or missing
  // the claim would show here.
  EXPECT_EQ(content::GameAssets::gameData().coin, 1000 - 750 + 50);
  TowerShopData& shop = content::ShopCatalogue();
  EXPECT_EQ(shop.currentSelectTowerName, "Frost");
  // Stops the test when the skin is not in the catalogue, since the next line dereferences the
  // result of the same search.
  ASSERT_NE(shop.Find("Frost"), nullptr);
  EXPECT_TRUE(shop.Find("Frost")->purchased);
}

}  // namespace
}  // namespace app::headless
