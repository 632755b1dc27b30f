/*
 * Adds the reward interface to a level whose flow is already built: a coin counter, a summary and
 * multiplier claim on the win panel, and a helper offer at the bottom of the canvas.
 * BuildRewardPanels creates the currency panel first, because the other pieces are stored in its
 * fields and the claim buttons call back into it. The finished panels are then registered with the
 * UI manager, and the buttons and managers go back to the caller in one struct. The visible parts
 * hang under the canvas and the win panel, not under the currency panel's own object.
 */
#include "content/RewardPanelsBuilder.h"

#include "combat/HelperManager.h"
#include "content/LevelFlowBuilder.h"
#include "content/TintedButton.h"
#include "content/UiElements.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinFlight.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyLevelEnd.h"
#include "ui/GG_UI_CurrencyPanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/HelperPanel.h"
#include "ui/IndicatorNeedle.h"
#include "ui/UIManager.h"

namespace content {

using ui_elements::AddText;
using ui_elements::Element;

namespace {

constexpr engine::Color kGold{0.96f, 0.77f, 0.19f, 1.0f};
constexpr engine::Color kGreen{0.16f, 0.62f, 0.25f, 1.0f};
constexpr engine::Color kGrey{0.35f, 0.38f, 0.42f, 1.0f};
constexpr engine::Color kPurple{0.55f, 0.3f, 0.85f, 1.0f};

engine::GameObject* Panel(engine::Scene& scene, const char* name, engine::GameObject* parent,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, engine::Color color) {
  engine::GameObject* object = Element(scene, name, parent, anchor, position, size);
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = "panel";
  image->color = color;
  return object;
}

GG_UI_CoinPanel* BuildCoinCounter(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* counter =
      Panel(scene, "CoinPanel", canvas, {1.0f, 1.0f}, {-140, -150}, {240, 70}, {0, 0, 0, 0.45f});
  auto* coins = counter->AddComponent<GG_UI_CoinPanel>();
  coins->coinPanel = counter;
  engine::GameObject* icon = Element(scene, "Coin", counter, {0.0f, 0.5f}, {36, 0}, {46, 46});
  auto* coin = icon->AddComponent<engine::Image>();
  coin->sprite = "coin";
  coin->color = kGold;
  coins->coinText = AddText(Element(scene, "CoinText", counter, {0.5f, 0.5f}, {24, 0}, {160, 60}), "0", 40);
  // The flight is given the coin icon as its target, not the whole counter. Its canvas is looked
  // up on the object passed in, so that object must itself carry the Canvas component.
  auto* flight = counter->AddComponent<CoinFlight>();
  flight->canvas = canvas->GetComponent<engine::Canvas>();
  flight->target = icon->GetComponent<engine::RectTransform>();
  return coins;
}

GG_UI_CurrencyLevelEnd* BuildSummary(engine::Scene& scene, engine::GameObject* winPanel) {
  engine::GameObject* summary =
      Element(scene, "CurrencyLevelEnd", winPanel, {0.5f, 0.56f}, {0, 0}, {420, 150});
  auto* end = summary->AddComponent<GG_UI_CurrencyLevelEnd>();
  end->panel = summary;
  end->coinPanel = Element(scene, "CoinRow", summary, {0.5f, 0.75f}, {0, 0}, {420, 70});
  end->coinText = AddText(end->coinPanel.Get(), "0", 52);
  end->coinText->color = kGold;
  // Rows are placed by fractions of the summary's height of 150: the coins are centred at 112.5
  // and the chest at 30, so the 70 and 56 high rows do not overlap. The chest row starts hidden,
  // and the coin row keeps its place either way.
  end->chestPanel = Element(scene, "ChestRow", summary, {0.5f, 0.2f}, {0, 0}, {420, 56});
  AddText(Element(scene, "ChestLabel", end->chestPanel.Get(), {0.3f, 0.5f}, {0, 0}, {200, 50}), "CHEST", 34);
  end->chestText =
      AddText(Element(scene, "ChestText", end->chestPanel.Get(), {0.72f, 0.5f}, {0, 0}, {200, 50}), "+0", 34);
  end->chestPanel->SetActive(false);
  return end;
}

void BuildMultiplier(engine::Scene& scene, engine::GameObject* winPanel, GG_UI_CurrencyPanel& currency,
                     RewardPanels& built) {
  engine::GameObject* multi = Element(scene, "MultiRevenuePanel", winPanel, {0.5f, 0.3f}, {0, 0}, {760, 260});
  currency.multiRevenuePanel = multi;
  // The scale's four zones, 2x at the ends, 5x in the middle.
  engine::GameObject* scale = Element(scene, "Scale", multi, {0.5f, 0.9f}, {0, 0}, {520, 36});
  // Seven strips, because three of the four zones appear on both sides of the middle one. The
  // widths are shares of their sum, 34, so they fill the scale exactly: the gold strip is 5 / 34 *
  // 520 = 76.5 wide and runs from 221.8 to 298.2, around the centre at 260. They are not passed on
  // to the currency panel, so a change here moves the colours alone. Both arrays need an entry for
  // each strip.
  const float widths[] = {3.7f, 5.45f, 5.35f, 5.0f, 5.35f, 5.45f, 3.7f};
  const engine::Color zones[] = {kGrey, kGreen, kPurple, kGold, kPurple, kGreen, kGrey};
  float x = 0.0f;
  for (int i = 0; i < 7; ++i) {
    const float w = widths[i] / 34.0f * 520.0f;
    Element(scene, "Zone", scale, {0.0f, 0.5f}, {x + w / 2, 0}, {w, 36})
        ->AddComponent<engine::Image>()
        ->color = zones[i];
    x += w;
  }
  engine::GameObject* needle = Element(scene, "Indicator", scale, {0.5f, 0.5f}, {0, 0}, {34, 60});
  auto* arrow = needle->AddComponent<engine::Image>();
  arrow->sprite = "indicator";
  arrow->color = {1, 1, 1, 1};
  // Half of the scale's 520 units, measured from the needle's anchor in the middle; it has to
  // change together with the scale's width.
  needle->AddComponent<IndicatorNeedle>()->halfWidth = 260.0f;
  currency.indicator = needle->transform();
  // The click handlers keep this reference and test it before the call, so a click does nothing
  // once the panel is gone.
  const engine::Ref<GG_UI_CurrencyPanel> panel = &currency;
  built.claimButton =
      TintedButton(scene, multi, "APPLYCLAIM", "", {0.5f, 0.55f}, {0, 0}, {380, 110}, kGreen, [panel] {
        if (panel) panel->APPLYCLAIM();
      });
  engine::GameObject* claim = built.claimButton->gameObject();
  // The caption and the amount are separate texts because the currency panel holds a pointer to
  // each. On the 110 high button they are centred at 74.8 and 27.5, one above the other.
  currency.claimText =
      AddText(Element(scene, "ClaimText", claim, {0.5f, 0.68f}, {0, 0}, {360, 50}), "CLAIM 5X", 40);
  currency.claimCoinText =
      AddText(Element(scene, "ClaimCoinText", claim, {0.5f, 0.25f}, {0, 0}, {360, 40}), "", 32);
  built.regularClaimButton =
      TintedButton(scene, multi, "GETBUTTON", "", {0.5f, 0.08f}, {0, 0}, {300, 64}, kGrey, [panel] {
        if (panel) panel->GETBUTTON();
      });
  engine::GameObject* regular = built.regularClaimButton->gameObject();
  AddText(Element(scene, "Label", regular, {0.36f, 0.5f}, {0, 0}, {180, 50}), "CLAIM", 30);
  currency.getCoinText =
      AddText(Element(scene, "GetCoinText", regular, {0.75f, 0.5f}, {0, 0}, {120, 50}), "", 30);
  currency.regularClaimButton = regular;
}

void BuildHelper(engine::Scene& scene, engine::GameObject* canvas, RewardPanels& built) {
  engine::GameObject* root = Element(scene, "HelperPanel", canvas, {0.5f, 0.0f}, {0, 130}, {520, 170});
  // The component sits on the root and not on the inner panel, so hiding that panel leaves the
  // component active and able to show it again.
  built.helperPanel = root->AddComponent<HelperPanel>();
  engine::GameObject* panel = Panel(scene, "Panel", root, {0.5f, 0.5f}, {0, 0}, {520, 170}, {0, 0, 0, 0.6f});
  AddText(Element(scene, "Title", panel, {0.5f, 0.8f}, {0, 0}, {500, 44}), "STUCK? TAKE FIVE TIMES THE POWER",
          28);
  const engine::Ref<HelperPanel> helper = built.helperPanel;
  built.helperButton =
      TintedButton(scene, panel, "X5BUTTON", "x5 (AD)", {0.5f, 0.35f}, {0, 0}, {300, 80}, kPurple, [helper] {
        if (helper) helper->X5BUTTON();
      });
  panel->SetActive(false);
  built.helperPanel->panel = panel;
}

}  // namespace

RewardPanels BuildRewardPanels(engine::Scene& scene, const LevelFlow& flow) {
  engine::Scene::BuildScope scope(scene);
  RewardPanels built;
  // The UI manager's object doubles as the canvas, so the flow must come with its UI manager and
  // win panel set. The win button may be null.
  engine::GameObject* canvas = flow.uiManager->gameObject();
  engine::GameObject* currencyObject = scene.CreateGameObject("GG_UI_CurrencyPanel", canvas->transform());
  built.currencyPanel = currencyObject->AddComponent<GG_UI_CurrencyPanel>();
  built.currencyPanel->coinPanel = BuildCoinCounter(scene, canvas);
  engine::GameObject* winPanel = flow.winPanel->winPanel.Get();
  built.currencyPanel->levelEnd = BuildSummary(scene, winPanel);
  // Needs the currency panel to exist already: it fills that panel's fields and ties both claim
  // buttons to it.
  BuildMultiplier(scene, winPanel, *built.currencyPanel, built);
  // Hidden until the claim is offered; both claim buttons lie inside this panel and disappear with
  // it.
  built.currencyPanel->multiRevenuePanel->SetActive(false);
  // The claims end the level in place of the win panel's plain button, which would pay nothing.
  if (flow.winButton != nullptr) flow.winButton->gameObject()->SetActive(false);
  BuildHelper(scene, canvas, built);
  built.helperManager = scene.CreateGameObject("HelperManager")->AddComponent<HelperManager>();
  // The UI manager reaches the two panels through these fields, which are set before the build
  // scope closes on return.
  flow.uiManager->currencyPanel = built.currencyPanel;
  flow.uiManager->helperPanel = built.helperPanel;
  return built;
}

}  // namespace content
