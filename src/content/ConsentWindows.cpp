/*
 * Builds the privacy consent screens in code and hands them to the manager, which receives
 * references to the windows, their root and the banner. Four windows share a dimmed root that
 * starts hidden, while the banner and the manage-data button hang directly on the canvas and can
 * be seen without it. Clicks either switch windows on and off or report an answer to the manager,
 * after which the windows close if the root has gone inactive. The settings window's toggles go
 * through its ConsentSettingUI component instead.
 */
#include "content/ConsentWindows.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "content/UiElements.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AppNameUpdator.h"
#include "services/ConsentSettingUI.h"
#include "services/GdprConsentManager.h"
#include "services/ManageDataButton.h"
#include "services/URLButton.h"

namespace content {

namespace {

using content::ui_elements::AddText;
using content::ui_elements::Element;
using content::ui_elements::FullElement;
using Corvane::GdprConsentManager;
using engine::GameObject;

const engine::Color kWindow{0.12f, 0.15f, 0.22f, 1.0f};
const engine::Color kAccept{0.16f, 0.62f, 0.25f, 1.0f};
const engine::Color kSecondary{0.3f, 0.36f, 0.48f, 1.0f};
const glm::vec2 kWindowSize{860, 500};
constexpr float kBodySize = 30.0f;

// A button on a rounded face of `color`.
engine::Button* AddButton(engine::Scene& scene, GameObject* parent, const std::string& onClickName,
                          const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          engine::Color color, std::function<void()> onClick) {
  engine::Button* button = content::ui_elements::MakeButton(scene, parent, onClickName, "button", label,
                                                            anchor, position, size, std::move(onClick));
  button->GetComponent<engine::Image>()->color = color;
  return button;
}

// An empty string stands for a missing address, and Link then builds nothing for it.
struct Links {
  std::string privacyPolicy;
  std::string termsOfService;
};

Links LoadLinks() {
  constexpr const char* kFile = "settings/ConsentWindows.json";
  const std::optional<std::string> text = engine::Resources::LoadText(kFile);
  // A missing file, text that does not parse and JSON that is not an object all end the same way,
  // with both links empty, so the windows are still built.
  const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
  Links links;
  if (json && json->is_object()) {
    links.privacyPolicy = json->value("privacyPolicyUrl", "");
    links.termsOfService = json->value("termsOfServiceUrl", "");
  }
  // One missing address is enough for the message, yet the other one is still returned and gets
  // its link.
  if (links.privacyPolicy.empty() || links.termsOfService.empty()) {
    engine::Debug::LogError(
        fmt::format("{} lacks privacyPolicyUrl or termsOfServiceUrl; the links are left out",
                    engine::Resources::ContentPath(kFile).string()));
  }
  return links;
}

// A hidden window: a panel with a title and lines of text, its product name put in by AppNameUpdator.
GameObject* Window(engine::Scene& scene, GameObject* parent, const std::string& name,
                   const std::string& title, const std::vector<std::string>& lines) {
  GameObject* window = Element(scene, name, parent, {0.5f, 0.5f}, {0, 0}, kWindowSize);
  auto* image = window->AddComponent<engine::Image>();
  image->sprite = "window";
  image->color = kWindow;
  AddText(Element(scene, "Title", window, {0.5f, 1.0f}, {0, -60}, {780, 70}), title, 48);
  // Lines run down from the top edge in steps of 46: the first at -140, the second at -186, the
  // third at -232.
  float y = -140;
  for (const std::string& line : lines) {
    GameObject* text = Element(scene, "Line", window, {0.5f, 1.0f}, {0, y}, {800, 44});
    AddText(text, line, kBodySize);
    text->AddComponent<Corvane::GDPR::AppNameUpdator>();
    y -= 46;
  }
  // Hidden only after its contents are in place; each window waits for a click or for the manager
  // to show it.
  window->SetActive(false);
  return window;
}

engine::Button* WindowButton(engine::Scene& scene, GameObject* window, const std::string& onClickName,
                             const std::string& label, float x, engine::Color color,
                             std::function<void()> onClick) {
  // The x offset counts from the middle of the window's lower edge. Buttons are 250 wide, so the
  // offsets -280, 0 and 280 leave 30 between neighbours; a wider button or a closer offset would
  // use up that gap.
  return AddButton(scene, window, onClickName, label, {0.5f, 0.0f}, {x, 70}, {250, 80}, color,
                   std::move(onClick));
}

// A button whose label is the address it opens.
void Link(engine::Scene& scene, GameObject* window, const std::string& address, float y) {
  if (address.empty()) return;
  GameObject* object = Element(scene, "URLButton", window, {0.5f, 0.0f}, {0, y}, {700, 40});
  // The face is fully transparent, so only the address itself shows.
  object->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  object->AddComponent<engine::Button>()->onClickName = "URLButton";
  engine::Text* label = AddText(object, address, 26);
  label->color = {0.55f, 0.75f, 1.0f, 1.0f};
  // No click handler is passed here, unlike the other buttons. The component is added last, when
  // the object already has its Button and its Text.
  object->AddComponent<Corvane::GDPR::URLButton>();
}

// A toggle row: the consent's name and the button whose picture shows it.
engine::Button* ToggleRow(engine::Scene& scene, GameObject* window, const std::string& onClickName,
                          const std::string& name, float y, std::function<void()> onClick) {
  GameObject* row = Element(scene, name + " Row", window, {0.5f, 1.0f}, {0, y}, {700, 80});
  AddText(Element(scene, "Name", row, {0.0f, 0.5f}, {260, 0}, {500, 60}), name, 34)->alignment =
      engine::TextAlign::Left;
  // The button has no label, and its white face leaves the colours of the check and box pictures
  // as they are.
  return AddButton(scene, row, onClickName, "", {1.0f, 0.5f}, {-50, 0}, {76, 76}, {1, 1, 1, 1},
                   std::move(onClick));
}

}  // namespace

void BuildConsentWindows(engine::Scene& scene, GdprConsentManager& manager) {
  // The canvas goes on the manager's own object, so everything built below becomes part of that
  // object's hierarchy.
  GameObject* canvasObject = manager.gameObject();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  canvas->fitReferenceWidth = true;  // whole on an upright screen too
  canvasObject->AddComponent<engine::RectTransform>();
  // The click handlers run long after this function has returned. They hold engine::Ref values and
  // test them before use, so a click does nothing once its target is gone.
  const engine::Ref<GdprConsentManager> m = &manager;
  const Links links = LoadLinks();

  GameObject* root = FullElement(scene, "ConsentUI", canvasObject);
  // Dimmed by exactly a half, which the software renderer blends over the whole screen at twice the speed.
  root->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
  manager.consentUIRoot = root;

  GameObject* consent =
      Window(scene, root, "ConsentWindow", "Your privacy",
             {"THIS APP uses data to improve the game", "and to show you ads that suit you.",
              "Change your choice at any time under Manage Data."});
  GameObject* settings = Window(scene, root, "ConsentSettingWindow", "Privacy settings", {});
  GameObject* explain = Window(
      scene, root, "ConsentExplainWindow", "How we use data",
      {"Analytics: how levels are played, to make them better.",
       "Personalised ads: ads chosen for you by our ad partners.", "This App stays free because of ads."});
  GameObject* alert = Window(scene, root, "ConsentFixAlertWindow", "Some consents are off",
                             {"Without them some features of THIS APP", "may not work as well."});
  manager.consentWindow = consent;
  manager.consentSettingWindow = settings;
  manager.consentExplainWindow = explain;
  manager.consentFixAlertWindow = alert;

  // Once an answer is stored the windows close, so the manage-data button later opens the settings alone.
  const engine::Ref<GameObject> windows[] = {consent, settings, explain, alert};
  // The root's own active flag tells whether the answer was taken. While the root is still active
  // the windows stay as they are, so the player can go on choosing. The windows are captured by
  // value because the local array is gone by the time of a click.
  auto closeIfAnswered = [m, windows] {
    if (!m || (m->consentUIRoot && m->consentUIRoot->activeSelf())) return;
    for (const engine::Ref<GameObject>& window : windows)
      if (window) window->SetActive(false);
  };
  // The manager has to be told first, since closeIfAnswered looks at the state its call leaves
  // behind.
  auto accept = [m, closeIfAnswered] {
    if (m) m->OnConsentAccepted();
    closeIfAnswered();
  };
  // Shared by SAVE CHOICES and CLOSE in the settings and by CONTINUE in the alert, so all three
  // report the same answer.
  auto acceptWithLimitation = [m, closeIfAnswered] {
    if (m) m->OnConsentAcceptedWithLimitation();
    closeIfAnswered();
  };

  auto* settingUI = settings->AddComponent<Corvane::GDPR::ConsentSettingUI>();
  settingUI->sprite_ToggleOn = "toggle check";
  settingUI->sprite_ToggleOff = "toggle box";
  const engine::Ref<Corvane::GDPR::ConsentSettingUI> ui = settingUI;
  const engine::Ref<GameObject> settingsRef = settings;
  const engine::Ref<GameObject> explainRef = explain;
  const engine::Ref<GameObject> alertRef = alert;

  WindowButton(scene, consent, "OnConsentAccepted", "ACCEPT", 280, kAccept, accept);
  // Coming from the consent window, the settings offer BACK and not CLOSE. Both buttons are
  // created further down; the handler reads them through ui at the time of the click, when they
  // exist. The consent window stays active underneath, so BACK has only one window to hide.
  WindowButton(scene, consent, "OPENSETTINGS", "SETTINGS", 0, kSecondary, [settingsRef, ui] {
    if (ui && ui->btnBackButton) ui->btnBackButton->gameObject()->SetActive(true);
    if (ui && ui->btnCloseButton) ui->btnCloseButton->gameObject()->SetActive(false);
    if (settingsRef) settingsRef->SetActive(true);
  });
  WindowButton(scene, consent, "EXPLAIN", "LEARN MORE", -280, kSecondary, [explainRef] {
    if (explainRef) explainRef->SetActive(true);
  });

  // The rows are 80 high and their positions 90 apart, which leaves 10 between them. The buttons
  // are stored in settingUI so that it can reach the pictures it switches.
  settingUI->btnAnalyticsConsentToggle =
      ToggleRow(scene, settings, "OnAnalyticsConsentTogglePressed", "Analytics", -150, [ui] {
        if (ui) ui->OnAnalyticsConsentTogglePressed();
      });
  settingUI->btnAdvertiseConsentToggle =
      ToggleRow(scene, settings, "OnAdvertiseConsentTogglePressed", "Personalised ads", -240, [ui] {
        if (ui) ui->OnAdvertiseConsentTogglePressed();
      });
  // Each link has a fixed height in the window, so leaving one out does not move the other. They
  // are 45 apart and 40 high.
  Link(scene, settings, links.privacyPolicy, 190);
  Link(scene, settings, links.termsOfService, 145);
  // Hides the window without reporting anything to the manager.
  settingUI->btnBackButton = WindowButton(scene, settings, "BACK", "BACK", -280, kSecondary, [settingsRef] {
    if (settingsRef) settingsRef->SetActive(false);
  });
  // CLOSE takes the same place as BACK, so only one of the two may be active at a time. It reports
  // the limited answer just as SAVE CHOICES does, so closing this way also counts as an answer.
  settingUI->btnCloseButton =
      WindowButton(scene, settings, "CLOSE", "CLOSE", -280, kSecondary, acceptWithLimitation);
  // BACK is the one left visible after building, which suits a first visit from the consent
  // window.
  settingUI->btnCloseButton->gameObject()->SetActive(false);
  WindowButton(scene, settings, "OnConsentAcceptedWithLimitation", "SAVE CHOICES", 280, kAccept,
               acceptWithLimitation);

  WindowButton(scene, explain, "BACK", "BACK", 0, kSecondary, [explainRef] {
    if (explainRef) explainRef->SetActive(false);
  });

  // The alert is hidden as the settings open, so the player does not return to it when the
  // settings close.
  WindowButton(scene, alert, "FIXCONSENT", "FIX", -150, kAccept, [alertRef, settingsRef] {
    if (alertRef) alertRef->SetActive(false);
    if (settingsRef) settingsRef->SetActive(true);
  });
  WindowButton(scene, alert, "OnConsentAcceptedWithLimitation", "CONTINUE", 150, kSecondary,
               acceptWithLimitation);

  // Its parent is the canvas and not the root, so the manager can show it while the windows and
  // the dimmed background are hidden.
  GameObject* banner = Element(scene, "ConsentFixBanner", canvasObject, {0.5f, 1.0f}, {0, -150}, {900, 90});
  auto* bannerImage = banner->AddComponent<engine::Image>();
  bannerImage->sprite = "bar";
  bannerImage->color = {0.75f, 0.45f, 0.1f, 0.95f};
  AddText(Element(scene, "Text", banner, {0.0f, 0.5f}, {280, 0}, {520, 60}), "Some consents are off.", 32);
  // Opening goes through the manager, unlike the SETTINGS button, because the root is usually
  // hidden while the banner shows and turning on the settings window alone would display nothing.
  AddButton(scene, banner, "OpenConsentSettings", "REVIEW", {1.0f, 0.5f}, {-200, 0}, {170, 64}, kAccept, [m] {
    if (m) m->OpenConsentSettings();
  });
  AddButton(scene, banner, "HideConsentAlerBanner", "X", {1.0f, 0.5f}, {-60, 0}, {64, 64}, kSecondary, [m] {
    if (m) m->HideConsentAlerBanner();
  });
  banner->SetActive(false);
  manager.consentFixBanner = banner;

  // Left of the settings gear, which shares the top-right corner.
  GameObject* manage = Element(scene, "ManageDataButton", canvasObject, {1.0f, 1.0f}, {-250, -45}, {250, 64});
  auto* manageImage = manage->AddComponent<engine::Image>();
  manageImage->sprite = "button";
  manageImage->color = kSecondary;
  // Only the click name is set on this button; the ManageDataButton component added below
  // accompanies it in place of a handler.
  manage->AddComponent<engine::Button>()->onClickName = "OpenConsentSettings";
  AddText(FullElement(scene, "Label", manage), "MANAGE DATA", 26);
  manage->AddComponent<Corvane::GDPR::ManageDataButton>();

  // Hiding the root comes last and takes all four windows and the dimming with it, whatever their
  // own flags are. A window becomes visible only when both it and the root are active.
  root->SetActive(false);
}

}  // namespace content
