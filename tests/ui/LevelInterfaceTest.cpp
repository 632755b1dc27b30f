/*
 * Runs the level scenes with their full interface and checks that the map, the haptics switch, the
 * sound switch and the settings panel follow stored state and game events. The fixture registers a
 * builder that puts the interface into each level scene, and StartLevel saves a record, launches
 * the game and steps it to the start of play. Vibration lives in the game record while sound has a
 * preference key of its own, so the tests read each from its own place.
 */
#include <gtest/gtest.h>

#include "content/LevelInterfaceBuilder.h"
#include "core/GameFlowFixture.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/SoundSwitch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "ui/GG_UI_MapIndicator.h"
#include "ui/GG_UI_MapPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

// The game flow's level scenes with the map, the tutorial overlay and the settings panel.
class LevelInterfaceTest : public GameFlowTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the steps below fill the shared level data and register
    // scenes on top of it.
    GameFlowTest::SetUp();
    LevelData& levels = content::GameAssets::levelData();
    for (int i = 0; i < 3; ++i) levels.aVarientLevels.push_back(fmt::format("A{}", i));
    levels.controlVarientLevels = levels.aVarientLevels;
    // The callback overwrites flow with the objects of the scene just built. Pointers taken from
    // an earlier level are therefore stale after another StartLevel, and the tests ask Map() and
    // Settings() again.
    content::RegisterGameScenes(runtime.Scenes().Registry(), levels,
                                [this](engine::Scene& scene, const std::string&) {
                                  flow = content::BuildLevelFlow(scene, content::GameAssets::gameData(),
                                                                 content::GameAssets::levelData());
                                  content::BuildLevelInterface(scene, flow);
                                });
  }

  void StartLevel(int levelLoop, bool vibration) {
    GameData stored;
    stored.levelLoop = levelLoop;
    stored.vibration = vibration;
    stored.setABVarient = true;
    // Saved before Launch, because the launched game takes its level and vibration choice from
    // storage.
    SaveManager::Save(stored);
    Launch();
    PlayStart();
  }
  // Searches the running scene on every call and uses the result unchecked, so a level must have
  // been started first.
  static SettingsPanel& Settings() { return *engine::World::FindObjectOfType<SettingsPanel>(); }
  GG_UI_MapPanel& Map() const { return *flow.uiManager->mapPanel; }
};

TEST_F(LevelInterfaceTest, TheMapOpensOnTheRecordsStretchAndClosesOnPlay) {
  StartLevel(14, false);
  EXPECT_TRUE(Map().panel->activeInHierarchy());
  EXPECT_EQ(Map().mapIndicators.size(), 10u);
  EXPECT_EQ(Map().mapImages.size(), 3u);
  // Level 14 on ten marks is stretch 1, position 4: the second picture pair, mark 3 done, the
  // chest at mark 4 current and the boss at mark 9 still ahead.
  EXPECT_EQ(Map().img_currentMap->activeSprite(), Map().mapImages[1].current);
  EXPECT_EQ(Map().img_nextMap->activeSprite(), Map().mapImages[1].next);
  EXPECT_EQ(Map().mapIndicators[3]->ShownLook(), "complate");
  EXPECT_EQ(Map().mapIndicators[4]->ShownLook(), "chestCurrent");
  EXPECT_EQ(Map().mapIndicators[9]->ShownLook(), "bossEmpty");
  ASSERT_TRUE(engine::UI::FindVisibleButton("PLAYGAME")->Press());
  EXPECT_FALSE(Map().panel->activeInHierarchy());
  EventManager::GameOver.Invoke(false);
  EXPECT_FALSE(Map().panel->activeInHierarchy()) << "not shown again during the level";
}

TEST_F(LevelInterfaceTest, HapticsFollowTheRecordAndTheSwitchSavesAtOnce) {
  for (const bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "on" : "off");
    // Sets the opposite of the stored choice first, so the expected state can only come from the
    // level start applying the record.
    engine::Haptics::SetEnabled(!vibration);
    StartLevel(0, vibration);
    EXPECT_EQ(engine::Haptics::IsEnabled(), vibration);
    EXPECT_EQ(Settings().on->activeSelf(), vibration);
    EXPECT_EQ(Settings().off->activeSelf(), !vibration);
    EXPECT_EQ(Settings().vibrationToggle->isOn(), vibration);
  }
  // The loop's last pass left vibration off, so switching the toggle on is a real change.
  Settings().vibrationToggle->SetIsOn(true);
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  GameData saved;
  // Reads the record back from storage without stepping a frame, so a save put off to a later
  // frame would fail here.
  SaveManager::Load(saved);
  EXPECT_TRUE(saved.vibration) << "saved before the next frame";
  Settings().VIBRATIONONOFF(false);
  SaveManager::Load(saved);
  EXPECT_FALSE(saved.vibration);
  EXPECT_FALSE(engine::Haptics::IsEnabled());
}

TEST_F(LevelInterfaceTest, TheSoundSwitchIsStoredOnItsOwnAndAppliedAtEveryLevelStart) {
  StartLevel(0, false);
  EXPECT_TRUE(engine::SoundSwitch::IsEnabled()) << "on when never chosen";
  EXPECT_TRUE(Settings().soundToggle->isOn());
  Settings().soundToggle->SetIsOn(false);
  EXPECT_FALSE(engine::SoundSwitch::IsEnabled());
  EXPECT_TRUE(Settings().soundOff->activeSelf());
  // The fallback is the opposite of the expected value, here 1 against 0, so a missing key can't
  // pass for a stored choice. The last check of this test does the same the other way round.
  EXPECT_EQ(engine::Prefs().GetInt(SettingsPanel::kSoundKey, 1), 0) << "stored before the next frame";
  // Turned on behind the panel's back, so the next level start has to bring back the stored off
  // state by itself.
  engine::SoundSwitch::SetEnabled(true);
  // Starts with vibration on while sound is stored as off, so one switch driving the other would
  // be noticed.
  StartLevel(0, true);
  EXPECT_FALSE(engine::SoundSwitch::IsEnabled()) << "the stored choice wins at the next level";
  EXPECT_FALSE(Settings().soundToggle->isOn());
  EXPECT_TRUE(engine::Haptics::IsEnabled()) << "the two switches are apart";
  GameData saved;
  SaveManager::Load(saved);
  EXPECT_EQ(SaveManager::ToJson(saved).count("sound"), 0u) << "the record keeps its shape";
  Settings().SOUNDONOFF(true);
  EXPECT_EQ(engine::Prefs().GetInt(SettingsPanel::kSoundKey, 0), 1);
}

TEST_F(LevelInterfaceTest, TheLevelsEndClosesTheSettingsAndShowsTheOpenButton) {
  for (const bool win : {true, false}) {
    StartLevel(0, false);
    EXPECT_FALSE(Settings().panel->activeInHierarchy());
    ASSERT_TRUE(engine::UI::FindVisibleButton("SettingsOpen")->Press());
    EXPECT_TRUE(Settings().panel->activeInHierarchy());
    EXPECT_EQ(engine::UI::FindVisibleButton("SettingsOpen"), nullptr);
    // The panel is still open at this point. The event alone has to close it and bring back the
    // open button, after a win as well as after a loss.
    EventManager::GameOver.Invoke(win);
    EXPECT_FALSE(Settings().panel->activeInHierarchy());
    EXPECT_NE(engine::UI::FindVisibleButton("SettingsOpen"), nullptr);
  }
}

}  // namespace
}  // namespace flowtest
