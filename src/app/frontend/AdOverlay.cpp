/*
 * Paints the desktop ad service's current state over the frame and decides which pointer events
 * the game may not have. Drawing and hit testing both get their rectangles from LayoutFor, so a
 * control is pressed exactly where it was drawn, provided both are given the same pixel size. The
 * drawing side only reads the service, while TakesPointer also changes it by closing or clicking.
 * Nothing is stored between calls: each one asks the service afresh and gives up at once when
 * there is no desktop service.
 */
#include "app/frontend/AdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/frontend/Painter.h"
#include "app/frontend/TextRenderer.h"
#include "sdk/DesktopAdMediation.h"

namespace app::frontend {
namespace {

const glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.92f};
const glm::vec4 kCard{0.95f, 0.62f, 0.18f, 1.0f};
const glm::vec4 kInk{0.1f, 0.1f, 0.14f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// All four edges count as inside, so a press exactly on the right or bottom border still hits.
bool Inside(const PixelRect& r, glm::vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

void DrawShownAd(Painter& painter, TextRenderer& text, const AdOverlay::Layout& layout, int width, int height,
                 const sdk::DesktopAdMediation& ads) {
  // Shown() is dereferenced without a test, so the caller must have checked that an advertisement
  // is up.
  const sdk::DesktopAdMediation::ShownAd& ad = *ads.Shown();
  painter.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, kShade);
  const PixelRect& card = layout.card;
  painter.FillRoundedRect(card, card.h * 0.06f, kCard);
  const bool rewarded = ad.kind == "rewarded";
  text.Draw("ADVERTISEMENT", card.h * 0.07f, kInk, {card.x, card.y + card.h * 0.08f, card.w, card.h * 0.1f},
            TextAnchor::Center, false);
  text.Draw(rewarded ? "Rewarded video" : "Interstitial", card.h * 0.12f, kWhite,
            {card.x, card.y + card.h * 0.3f, card.w, card.h * 0.2f}, TextAnchor::Center, false, 2);
  // Rounded up so that the countdown reads 1 until the time has really run out: 4.2 seconds left
  // shows as 5.
  const int seconds = static_cast<int>(std::ceil(ads.RemainingSeconds()));
  text.Draw((rewarded ? "Reward in " : "Ends in ") + fmt::format("{} s", seconds), card.h * 0.08f, kInk,
            {card.x, card.y + card.h * 0.62f, card.w, card.h * 0.12f}, TextAnchor::Center, false);
  text.Draw(ad.adUnitId, card.h * 0.05f, kInk, {card.x, card.y + card.h * 0.8f, card.w, card.h * 0.08f},
            TextAnchor::Center, false);
  // The close control is drawn under the same closeControl condition that TakesPointer tests, so
  // an unseen control cannot be pressed.
  if (!ad.closeControl) return;
  const PixelRect& close = layout.closeButton;
  painter.FillCircle({close.x + close.w * 0.5f, close.y + close.h * 0.5f}, close.w * 0.5f, kWhite);
  // The cross keeps 30% of the button free on each side: a 50 pixel button has its strokes running
  // from 15 to 35.
  const float inset = close.w * 0.3f;
  painter.Line({close.x + inset, close.y + inset}, {close.x + close.w - inset, close.y + close.h - inset},
               close.w * 0.1f, kInk);
  painter.Line({close.x + close.w - inset, close.y + inset}, {close.x + inset, close.y + close.h - inset},
               close.w * 0.1f, kInk);
}

void DrawBanner(Painter& painter, TextRenderer& text, const AdOverlay::Layout& layout,
                const sdk::DesktopAdMediation::VisibleBanner& banner) {
  const PixelRect& r = layout.banner;
  // A background with zero alpha counts as not set and falls back to white.
  const glm::vec4 background = banner.backgroundColor.w > 0.0f ? banner.backgroundColor : kWhite;
  painter.FillRect(r, background);
  painter.FillRect({r.x, r.y, r.w, 1.0f}, {0.7f, 0.7f, 0.72f, 1.0f});
  text.Draw("Ad  ·  Stackfall Desktop Network", r.h * 0.45f, kInk, r, TextAnchor::Center, false);
}

void DrawDebugger(Painter& painter, TextRenderer& text, int width, int height,
                  const sdk::DesktopAdMediation& ads) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  painter.FillRect({0, 0, w, h}, kShade);
  // The screen is ruled into 20 lines, 36 pixels each at a height of 720; entries start three
  // lines down, at 108.
  const float line = h / 20.0f;
  text.Draw("Mediation Debugger", line * 1.2f, kWhite, {w * 0.1f, line, w * 0.8f, line * 1.5f},
            TextAnchor::Left, false);
  float y = line * 3.0f;
  for (const std::string& entry : ads.MediationDebuggerLines()) {
    text.Draw(entry, line * 0.7f, kWhite, {w * 0.1f, y, w * 0.8f, line}, TextAnchor::Left, false);
    y += line;
  }
  text.Draw("Press anywhere to close", line * 0.7f, kCard, {w * 0.1f, h - line * 2.0f, w * 0.8f, line},
            TextAnchor::Left, false);
}

}  // namespace

AdOverlay::Layout AdOverlay::LayoutFor(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float cardH = h * 0.6f;
  // The card is at most 1.4 times as wide as high, and narrower where 80% of the screen width is
  // less. At 1280 by 720 it is 604.8 by 432; at 720 by 1280 the width limit makes it 576 by 768.
  const float cardW = std::min(w * 0.8f, cardH * 1.4f);
  const PixelRect card{(w - cardW) * 0.5f, (h - cardH) * 0.5f, cardW, cardH};
  const float close = h * 0.08f;
  // Sized as the interface is: by height, or by width on a narrow (upright) screen, where the interface
  // scales down to keep its whole width; so the banner covers the same strip of the layout either way.
  const float bannerH = std::max(24.0f, 0.07f * std::min(h, w * 720.0f / 1280.0f));
  return {card, {w - close * 1.4f, close * 0.4f, close, close}, {0.0f, h - bannerH, w, bannerH}};
}

void AdOverlay::Draw(Painter& painter, TextRenderer& text, int width, int height) {
  const sdk::DesktopAdMediation* ads = sdk::DesktopMediation();
  if (ads == nullptr) return;
  const Layout layout = LayoutFor(width, height);
  // Back to front: the debugger covers an advertisement, which covers the banner. TakesPointer
  // tests them in the opposite order, so a press goes to what is on top.
  if (const auto banner = ads->Banner()) DrawBanner(painter, text, layout, *banner);
  if (ads->Shown()) DrawShownAd(painter, text, layout, width, height, *ads);
  if (ads->MediationDebuggerOpen()) DrawDebugger(painter, text, width, height, *ads);
}

bool AdOverlay::TakesPointer(std::optional<glm::vec2> press, const Viewport& viewport) {
  sdk::DesktopAdMediation* ads = sdk::DesktopMediation();
  if (ads == nullptr) return false;
  // Read before the press is handled, because the press may close what covers the game. That
  // closing press must still be kept from the game, so the old answer is returned.
  const bool covered = ads->Shown() || ads->MediationDebuggerOpen();
  if (!press) return covered;
  const Layout layout = LayoutFor(viewport.pixelWidth, viewport.pixelHeight);
  if (ads->MediationDebuggerOpen()) {
    ads->CloseMediationDebugger();
  } else if (ads->Shown()) {
    // CloseShownAd is tried only for a press inside an existing control. If it returns false, the
    // press falls through to a click like one elsewhere on the advertisement.
    if (!(ads->Shown()->closeControl && Inside(layout.closeButton, *press) && ads->CloseShownAd()))
      ads->ClickShownAd();
  } else if (ads->Banner() && Inside(layout.banner, *press)) {
    ads->ClickBanner();
    return true;
  }
  return covered;
}

}  // namespace app::frontend
