// The developer panel's tools and the debug options container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/DevPanelBuilder.h"
#include "content/GameScenes.h"
#include "content/RewardPanelsBuilder.h"
#include "core/GameFlowFixture.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/DebugOptions.h"
#include "ui/DevTool.h"
#include "ui/DevTool_LevelSelect.h"
#include "ui/DevTool_RetryButton.h"
#include "ui/DevTool_Transform.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyPanel.h"

namespace flowtest {
namespace {

/// Level scenes with the flow, the reward panels and the developer panel over the fixture's small lists.
class DevToolTest : public GameFlowTest {
 protected:
  // The options object and the quit request are cleared before the base fixture takes down what
  // they were used with.
  void TearDown() override {
    DebugOptions::Destroy();
    engine::Application::ClearQuitRequest();
    GameFlowTest::TearDown();
  }
  // Fills the lists with C0 to C4 and A0 to A9, so the number in a scene's name is its index in
  // the list. The callback runs for a level scene being built and overwrites flow, rewards, target
  // and devTool, so after a scene change these members refer to the new scene's objects and
  // pointers copied earlier do not.
  void RegisterWithPanels() {
    LevelData& levels = content::GameAssets::levelData();
    for (int i = 0; i < 5; ++i) levels.controlVarientLevels.push_back(fmt::format("C{}", i));
    for (int i = 0; i < 10; ++i) levels.aVarientLevels.push_back(fmt::format("A{}", i));
    content::RegisterGameScenes(runtime.Scenes().Registry(), levels,
                                [this](engine::Scene& scene, const std::string&) {
                                  flow = content::BuildLevelFlow(scene, content::GameAssets::gameData(),
                                                                 content::GameAssets::levelData());
                                  rewards = content::BuildRewardPanels(scene, flow);
                                  target = scene.CreateGameObject("Target")->transform();
                                  devTool = content::BuildDevPanel(scene, flow, target);
                                });
  }
  // Finds the first tool of the panel with the wanted type by dynamic_cast. It gives null when the
  // panel has no such tool, so callers assert before using the result.
  template <class Tool>
  Tool* ToolOf() const {
    for (const engine::Ref<DevToolMain>& tool : devTool->tools)
      if (auto* found = dynamic_cast<Tool*>(tool.Get())) return found;
    return nullptr;
  }

  content::RewardPanels rewards;
  DevTool* devTool = nullptr;
  engine::Transform* target = nullptr;
};

// The choice has to reach three places: the record in memory, the store, and, after a delay, the
// active scene.
TEST_F(DevToolTest, SavingALevelChoiceLoadsItATenthOfASecondLater) {
  RegisterWithPanels();
  StoreRecord(2, 2, ABVarient::Test4_A);
  Launch();
  PlayStart();
  devTool->OpenDevTool();
  auto* select = ToolOf<DevTool_LevelSelect>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->dropdown->value(), 2) << "opens on the record's level";
  select->dropdown->SetValue(7);
  devTool->SAVEBUTTON();
  EXPECT_EQ(Record().level, 7);
  EXPECT_EQ(Record().levelLoop, 7);
  // Loading into a separate GameData shows that the level was really written and not just changed
  // in memory.
  GameData stored;
  SaveManager::Load(stored);
  EXPECT_EQ(stored.level, 7);
  // The two steps stand on either side of the tenth of a second: at 0.08 s the old scene A2 is
  // still active, at 0.12 s A7 has been loaded.
  runtime.StepSeconds(0.08);
  EXPECT_EQ(ActiveName(), "A2");
  runtime.StepSeconds(0.04);
  EXPECT_EQ(ActiveName(), "A7");
}

// The setting is read when a level scene starts showing its end, so the test needs two scenes: one
// that was already running when the switch was saved and one loaded after it.
TEST_F(DevToolTest, ARetryButtonSwitchedOffIsHiddenFromTheNextLevelScene) {
  RegisterWithPanels();
  GameData record;
  record.setABVarient = true;
  record.retryButton = true;
  SaveManager::Save(record);
  Launch();
  PlayStart();
  devTool->OpenDevTool();
  auto* retry = ToolOf<DevTool_RetryButton>();
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->toggle->isOn());
  retry->toggle->SetIsOn(false);
  devTool->SAVEBUTTON();
  devTool->CloseDevTool();
  EventManager::GameOver.Invoke(false);
  EXPECT_TRUE(flow.retryButton->gameObject()->activeSelf()) << "this scene keeps what it showed";
  // Pressing the lose button leads to another level scene on the next frame. The callback then
  // refills flow, so the last check looks at the new scene's retry button and not the old one.
  ASSERT_TRUE(flow.loseButton->Press());
  runtime.StepFrame();
  PlayStart();
  EventManager::GameOver.Invoke(false);
  EXPECT_FALSE(flow.retryButton->gameObject()->activeSelf());
}

// Starts from 50 coins, so the expected 1050 proves an addition and not a plain assignment. The
// record, the panel's text and the store are each checked, with no frame stepped in between.
TEST_F(DevToolTest, AddCoinsGivesAThousandShownAndSavedAtOnce) {
  RegisterWithPanels();
  GameData record;
  record.setABVarient = true;
  record.coin = 50;
  SaveManager::Save(record);
  Launch();
  PlayStart();
  DebugOptions::Create();
  DebugOptions::Current()->AddCoins();
  EXPECT_EQ(Record().coin, 1050);
  EXPECT_EQ(rewards.currencyPanel->coinPanel->coinText->text, "1050");
  GameData stored;
  SaveManager::Load(stored);
  EXPECT_EQ(stored.coin, 1050);
}

// Needs no level scene, since the option works on the store and the application alone. The three
// old keys must be gone while the group's two keys are there, so the group has to be written after
// the wipe.
TEST_F(DevToolTest, AnABGroupOptionWipesTheStoreAndQuits) {
  engine::Prefs().SetString("data", "{}");
  engine::Prefs().SetString("Tower Shop Data", "{}");
  engine::Prefs().SetInt("isPlayedFirstTime", 0);
  DebugOptions::Create();
  DebugOptions::Current()->TestA_3();
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_FALSE(engine::Prefs().HasKey("data"));
  EXPECT_FALSE(engine::Prefs().HasKey("Tower Shop Data"));
  EXPECT_FALSE(engine::Prefs().HasKey("isPlayedFirstTime"));
  EXPECT_EQ(engine::Prefs().GetString("AssignedGroup_TestA"), "TestA_3");
  EXPECT_EQ(engine::Prefs().GetInt("AssignedGroup_TestA_V"), 20);
}

TEST_F(DevToolTest, DebugOptionsListTheirMembersByCategoryAndKeepTheLevelInReach) {
  RegisterWithPanels();
  StoreRecord(0, 0, ABVarient::Test4_A);
  Launch();
  PlayStart();
  DebugOptions::Create();
  const std::vector<std::string> categories = sdk::DebugOptionsRegistry::Categories();
  EXPECT_EQ(categories, (std::vector<std::string>{"Debug Menu", "AB Group"}));
  std::vector<std::string> labels;
  for (const sdk::DebugOption* option : sdk::DebugOptionsRegistry::InCategory("Debug Menu"))
    labels.push_back(option->Label());
  EXPECT_EQ(labels, (std::vector<std::string>{"ShowMediationDebugger", "Add 1000 Coins", "LevelToUnlocked",
                                              "Load Level"}));
  // Options are picked by position in the order checked above: index 2 is LevelToUnlocked and
  // index 3 is Load Level. Reordering the menu would break both uses.
  const sdk::DebugOption* level = sdk::DebugOptionsRegistry::InCategory("Debug Menu")[2];
  EXPECT_EQ(level->kind, sdk::DebugOption::Kind::Number);
  EXPECT_EQ(level->minimum, 1.0);
  EXPECT_EQ(level->maximum, 63.0);
  DebugOptions& options = *DebugOptions::Current();
  // The option advertises 1 to 63, but the setter also holds the value within the level list. With
  // ten levels 63 and 11 become 10, while 0 and -5 become 1.
  const struct {
    int set;
    int kept;
  } cases[] = {{0, 1}, {-5, 1}, {4, 4}, {10, 10}, {11, 10}, {63, 10}};
  for (const auto& c : cases) {
    level->set(c.set);
    EXPECT_EQ(options.LevelToUnlocked(), c.kept) << c.set << " with ten levels in the list";
  }
  // The menu counts levels from 1 and the list from 0, so choosing 4 loads A3 and leaves levelLoop
  // at 3.
  level->set(4);
  sdk::DebugOptionsRegistry::InCategory("Debug Menu")[3]->action();
  runtime.StepFrame();
  EXPECT_EQ(ActiveName(), "A3");
  EXPECT_EQ(Record().levelLoop, 3);

  std::vector<std::string> heard;
  // Two separate events report the same change, the own one first. Both are registered under this
  // as the key, yet Remove is called on PropertyChanged alone, so the later "X" is heard by the
  // standard listener only.
  options.PropertyChanged.Add(
      this, [&heard](const DebugOptions*, const std::string& name) { heard.push_back("own " + name); });
  options.StandardPropertyChanged.Add(
      this, [&heard](const DebugOptions*, const DebugOptions::PropertyChangedEventArgs& e) {
        heard.push_back("standard " + e.PropertyName);
      });
  options.OnPropertyChanged("LevelToUnlocked");
  options.PropertyChanged.Remove(this);
  options.OnPropertyChanged("X");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"own LevelToUnlocked", "standard LevelToUnlocked", "standard X"}));
}

TEST_F(DevToolTest, TheTransformToolDrivesItsTargetAndShowsTheValues) {
  // Values are rounded to two decimals, then lose trailing zeros and the zero before the point. So
  // 2.999 becomes "3", -0.5 becomes "-.5", and 0.004 rounds to nothing and gives an empty text
  // just as 0 does.
  const struct {
    float value;
    const char* text;
  } formats[] = {{1.5f, "1.5"},  {0.25f, ".25"},  {0.0f, ""},   {2.999f, "3"},
                 {-0.5f, "-.5"}, {10.1f, "10.1"}, {0.004f, ""}, {-12.0f, "-12"}};
  for (const auto& f : formats) EXPECT_EQ(DevTool_Transform::FormatValue(f.value), f.text) << f.value;

  RegisterWithPanels();
  StoreRecord(0, 0, ABVarient::Test4_A);
  Launch();
  PlayStart();
  // Set before the panel opens, because opening copies the target's values into the sliders: x is
  // 0 and shows nothing, y shows 2.5.
  target->SetPosition({0.0f, 2.5f, -1.0f});
  devTool->OpenDevTool();
  auto* tool = ToolOf<DevTool_Transform>();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->devSliders[0].valueText->text, "") << "a slider at 0 shows an empty text";
  EXPECT_EQ(tool->devSliders[1].valueText->text, "2.5");
  // Slider 0 drives the x position and slider 4 the turn about y. The target is read only after a
  // frame has passed.
  tool->devSliders[0].slider->SetValue(3.0f);
  tool->devSliders[4].slider->SetValue(90.0f);
  runtime.StepFrame();
  EXPECT_NEAR(target->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(target->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(tool->devSliders[0].valueText->text, "3");
  devTool->CloseDevTool();
  // A slider can still be moved by code when the panel is closed; the frame that follows must not
  // carry -3 over to the target.
  tool->devSliders[0].slider->SetValue(-3.0f);
  runtime.StepFrame();
  EXPECT_NEAR(target->position().x, 3.0f, 1e-4f) << "closed, the target keeps what the sliders set";

  engine::MemoryLog log;
  // Opening a tool without a target must end in a logged error, not in a crash of the test
  // process.
  tool->target = nullptr;
  tool->Open();
  EXPECT_TRUE(log.Contains("NullReferenceException: Object reference not set to an instance of an object"));
}

}  // namespace
}  // namespace flowtest
