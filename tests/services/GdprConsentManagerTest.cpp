/*
 * Plays the consent flow as a player would: the ad service reports whether consent rules apply,
 * windows open or stay shut, buttons are pressed by name, and the answer ends up in the
 * preferences and in the consent event. Launch must follow any preferences or flags a case needs,
 * since the manager goes by them as it starts. The flow tests then compare views of the same
 * answer: visible windows, stored numbers and raised events. The last tests cover two helpers, one
 * that puts in the product name and one that opens links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ConsentWindows.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "services/AppNameUpdator.h"
#include "services/GdprConsentManager.h"
#include "services/ServicesFixture.h"
#include "services/URLButton.h"
#include "support/TestSupport.h"

namespace {

using Corvane::ConsentInfo;
using Corvane::ConsentState;
using Corvane::GdprConsentManager;

class GdprConsentManagerTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Table tests call SetUp again on the same fixture object, so answers of the previous case
    // would otherwise remain.
    raised.clear();
    std::filesystem::create_directories(root / "content" / "settings");
    std::ofstream(root / "content" / "settings" / "ConsentWindows.json")
        << R"({"privacyPolicyUrl": "https://example.org/privacy", "termsOfServiceUrl": "https://example.org/terms"})";
  }

  /// Launches: the consent manager with its windows, then the ad service's initialisation reporting
  /// `dialogState`. Every raise of the consent event lands in `raised`.
  GdprConsentManager* Launch(const std::string& dialogState) {
    UseServices({"ads.consentDialogState=" + dialogState});
    engine::Scene& scene = *runtime->Scenes().ActiveScene();
    GdprConsentManager* manager = nullptr;
    {
      engine::Scene::BuildScope scope(scene);
      manager = scene.CreateGameObject("GdprConsentManager")->AddComponent<GdprConsentManager>();
      content::BuildConsentWindows(scene, *manager);
    }
    // Added ahead of the first frame and the initialisation, so that raises from either are
    // caught.
    GdprConsentManager::OnGdprConsentVerified.Add(
        this, [this](const ConsentInfo& info) { raised.push_back(info); });
    runtime->StepFrame();
    Ads().InitializeSdk();
    runtime->StepSeconds(0.6);
    return manager;
  }
  static bool Press(const std::string& onClickName) {
    // A hidden button counts as missing, so a false result can also mean that the window with it
    // is not showing.
    engine::Button* button = engine::UI::FindVisibleButton(onClickName);
    return button != nullptr && button->Press();
  }
  static std::vector<int> Stored() {
    engine::Preferences& p = engine::Prefs();
    // -1 stands for a missing key, which keeps it apart from a stored 0, such as a consent that
    // was switched off.
    return {p.HasKey("consentVerified") ? p.GetInt("consentVerified") : -1, p.GetInt("consentState", -1),
            p.GetInt("hasAnalyticsConsent", -1), p.GetInt("hasAdvertisementConsent", -1)};
  }
  static bool Shown(const engine::Ref<engine::GameObject>& window) {
    // activeInHierarchy takes the parents into account: a window left active under a hidden root
    // does not count as shown. An empty reference gives false.
    return window && window->activeInHierarchy();
  }

  std::vector<ConsentInfo> raised;
};

TEST_F(GdprConsentManagerTest, ConsentFlowsByTheReportedDialogState) {
  struct Case {
    const char* name;
    bool debugBuild;
    const char* dialogState;
    std::vector<std::string> presses;  // buttons the player presses, in order
    bool windowOpen;                   // a consent window is still open at the end
    std::vector<int> stored;           // consentVerified (-1 missing), state, analytics, advertising
    std::vector<ConsentInfo> raised;
  };
  const ConsentInfo accepted(ConsentState::Applies, true, true, true);
  // The stored state is 0 for unknown, 1 for applies and 2 for does not apply. Unknown leaves
  // consentVerified missing, so nothing is settled, though the event is still raised. In the
  // second case the press on accept itself works, but with analytics off it opens the fix alert
  // and stores nothing; only the limited accept in the third stores 1, 1, 0, 1.
  const Case cases[] = {
      {"applies, accepted", false, "applies", {"OnConsentAccepted"}, false, {1, 1, 1, 1}, {accepted}},
      {"applies, analytics off, plain accept refused",
       false,
       "applies",
       {"OPENSETTINGS", "OnAnalyticsConsentTogglePressed", "BACK", "OnConsentAccepted"},
       true,
       {-1, -1, -1, -1},
       {}},
      {"applies, analytics off, accepted with limitation",
       false,
       "applies",
       {"OPENSETTINGS", "OnAnalyticsConsentTogglePressed", "BACK", "OnConsentAccepted",
        "OnConsentAcceptedWithLimitation"},
       false,
       {1, 1, 0, 1},
       {ConsentInfo(ConsentState::Applies, true, false, true)}},
      {"applies, advertising off in the settings",
       false,
       "applies",
       {"OPENSETTINGS", "OnAdvertiseConsentTogglePressed", "OnConsentAcceptedWithLimitation"},
       false,
       {1, 1, 1, 0},
       {ConsentInfo(ConsentState::Applies, true, true, false)}},
      {"unknown",
       false,
       "unknown",
       {},
       false,
       {-1, 0, 0, 0},
       {ConsentInfo(ConsentState::Unknown, false, false, false)}},
      {"does not apply",
       false,
       "doesNotApply",
       {},
       false,
       {1, 2, 1, 1},
       {ConsentInfo(ConsentState::DoesNotApply, true, true, true)}},
      {"a debug build asks whatever the service says",
       true,
       "doesNotApply",
       {"OnConsentAccepted"},
       false,
       {1, 1, 1, 1},
       {accepted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::Debug::SetDebugBuild(c.debugBuild);
    GdprConsentManager* manager = Launch(c.dialogState);
    const bool applies = std::string(c.dialogState) == "applies" || c.debugBuild;
    EXPECT_EQ(Shown(manager->consentWindow), applies);
    if (applies) {
      EXPECT_TRUE(GdprConsentManager::GdprConsentInfo.AnalyticsConsentGiven) << "both toggles start on";
      EXPECT_TRUE(GdprConsentManager::GdprConsentInfo.AdvertiseConsentGiven);
    }
    for (const std::string& press : c.presses) EXPECT_TRUE(Press(press)) << press;
    EXPECT_EQ(Shown(manager->consentUIRoot), c.windowOpen);
    if (c.windowOpen) {
      EXPECT_TRUE(Shown(manager->consentFixAlertWindow)) << "the fix alert tells why";
    }
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(raised, c.raised);
  }
}

TEST_F(GdprConsentManagerTest, TheSettingsTogglesShowTheirConsent) {
  GdprConsentManager* manager = Launch("applies");
  ASSERT_TRUE(Press("OPENSETTINGS"));
  // The button is looked up anew on each call and used without a null check, so call this only
  // while the settings window is open.
  auto sprite = [](const char* toggle) {
    return engine::UI::FindVisibleButton(toggle)->GetComponent<engine::Image>()->sprite;
  };
  EXPECT_EQ(sprite("OnAnalyticsConsentTogglePressed"), "toggle check");
  ASSERT_TRUE(Press("OnAnalyticsConsentTogglePressed"));
  EXPECT_EQ(sprite("OnAnalyticsConsentTogglePressed"), "toggle box");
  EXPECT_EQ(sprite("OnAdvertiseConsentTogglePressed"), "toggle check");
  EXPECT_NE(engine::UI::FindVisibleButton("BACK"), nullptr);
  EXPECT_EQ(engine::UI::FindVisibleButton("CLOSE"), nullptr);
  EXPECT_TRUE(engine::Prefs().HasKey("consentVerified") == false) << "a toggle stores nothing";

  // Opened from the manage-data button once settled, the window offers its close button instead.
  ASSERT_TRUE(Press("OnConsentAcceptedWithLimitation"));
  // The limited accept above stored analytics as 0. Switching it back on and pressing CLOSE counts
  // as a second accept, which is why the stored value ends at 1 and the event was raised twice.
  manager->OpenConsentSettings();
  EXPECT_FALSE(Shown(manager->consentWindow));
  EXPECT_TRUE(Shown(manager->consentSettingWindow));
  EXPECT_EQ(engine::UI::FindVisibleButton("BACK"), nullptr);
  ASSERT_TRUE(Press("OnAnalyticsConsentTogglePressed"));
  ASSERT_TRUE(Press("CLOSE"));
  EXPECT_EQ(Stored(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(raised.size(), 2u) << "each accept raises the event again";
}

TEST_F(GdprConsentManagerTest, AnAnswerSettledEarlierOpensNothingAndRaisesNothing) {
  engine::Prefs().SetInt("consentVerified", 1);
  engine::Prefs().SetInt("consentState", 1);
  // Analytics is stored as 0 because both toggles start on: a 0 found after launch can only have
  // come from the preferences.
  engine::Prefs().SetInt("hasAnalyticsConsent", 0);
  engine::Prefs().SetInt("hasAdvertisementConsent", 1);
  GdprConsentManager* manager = Launch("applies");
  EXPECT_FALSE(Shown(manager->consentUIRoot));
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(GdprConsentManager::GdprConsentInfo, ConsentInfo(ConsentState::Applies, true, false, true));
}

TEST_F(GdprConsentManagerTest, WithTheFlowSwitchedOffEveryConsentCountsAsGiven) {
  GdprConsentManager::enableGDPRConsent = false;
  GdprConsentManager* manager = Launch("applies");
  EXPECT_FALSE(Shown(manager->consentUIRoot));
  EXPECT_TRUE(GdprConsentManager::HasAnalyticsConsent());
  EXPECT_TRUE(GdprConsentManager::HasAdvertisementConsent());
  EXPECT_EQ(GdprConsentManager::GetConsentInfo(), ConsentInfo(ConsentState::Unknown, true, true, true));
}

TEST_F(GdprConsentManagerTest, AStoredStateOutOfRangeIsAnError) {
  // The known states run from 0 to 2; 7 must throw and not pass as a state.
  engine::Prefs().SetInt("consentState", 7);
  EXPECT_THROW(GdprConsentManager::GetConsentInfo(), std::out_of_range);
}

// An unsettled answer hides the button by scale 0 and leaves the object active; where consent
// rules do not apply, the object itself is switched off.
TEST_F(GdprConsentManagerTest, TheManageDataButtonHasThreeLooks) {
  struct Case {
    const char* dialogState;
    bool accept;
    bool active;
    float scale;
  };
  const Case cases[] = {
      {"applies", false, true, 0.0f},  // nothing settled yet: invisible but there
      {"applies", true, true, 1.0f},
      {"doesNotApply", false, false, 1.0f},
      {"unknown", false, true, 0.0f},  // unknown is never settled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialogState) + (c.accept ? " accepted" : ""));
    TearDown();
    SetUp();
    GdprConsentManager* manager = Launch(c.dialogState);
    if (c.accept) {
      ASSERT_TRUE(Press("OnConsentAccepted"));
    }
    runtime->StepSeconds(0.2);
    engine::Transform* button = manager->transform()->Find("ManageDataButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.active);
    if (c.active) {
      EXPECT_FLOAT_EQ(button->localScale().x, c.scale);
    }
  }
}

TEST(AppNameUpdatorTest, PutsTheProductNameInPlaceOfThisApp) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Matching depends on case: the upper-case phrase takes the upper-case name, the mixed one the
  // name as given. The fourth case shows that they are not both handled in one text: once the
  // upper-case phrase is found, the mixed one stays.
  const Case cases[] = {
      {"THIS APP uses data", "STACKFALL uses data"},
      {"THIS APP and THIS APP", "STACKFALL and STACKFALL"},
      {"This App stays free", "Stackfall stays free"},
      {"THIS APP, or This App", "STACKFALL, or This App"},
      {"this app in small letters", "this app in small letters"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Corvane::GDPR::AppNameUpdator::WithProductName(c.text, "Stackfall"), c.expected) << c.text;
}

TEST_F(GdprConsentManagerTest, AUrlButtonOpensOnlyWebAddressesOncePerPress) {
  std::vector<std::string> opened;
  // Links go to this list and not to a browser; the opener holds a reference to a local, so it is
  // removed at the end of the test.
  engine::Application::SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* label;
    const char* expected;  // nullptr: refused
  };
  // The scheme decides: http and https pass once surrounding blanks are trimmed, while file,
  // javascript and empty text are refused.
  const Case cases[] = {{"  https://example.org/privacy \n", "https://example.org/privacy"},
                        {"http://example.org", "http://example.org"},
                        {"file:///etc/passwd", nullptr},
                        {"javascript:alert(1)", nullptr},
                        {"", nullptr}};
  engine::Scene& scene = *runtime->Scenes().ActiveScene();
  const testsupport::QuietLog quiet;  // each refused address is logged
  for (const Case& c : cases) {
    opened.clear();
    engine::GameObject* object = scene.CreateGameObject("Link");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<engine::Text>()->text = c.label;
    object->AddComponent<Corvane::GDPR::URLButton>();
    // Enabling a second time must not add a second press handler, or one press would open the
    // address twice.
    object->SetActive(false);
    object->SetActive(true);  // enabled twice
    button->Press();
    EXPECT_EQ(opened.size(), c.expected ? 1u : 0u) << c.label;
    // A failed expectation does not end the test, so the list is checked before its first entry is
    // read.
    if (c.expected && !opened.empty()) {
      EXPECT_EQ(opened[0], c.expected);
    }
  }
  engine::Application::SetUrlOpener(nullptr);
}

}  // namespace
