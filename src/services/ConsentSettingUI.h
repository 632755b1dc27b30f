#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Corvane::GDPR {

/// The consent settings window's two toggles: each shows the "on" or "off" picture of its consent, and a
/// press flips that consent in the current record (nothing is stored until the player accepts).
class ConsentSettingUI : public engine::Component {
 public:
  engine::Ref<engine::Button> btnBackButton;
  engine::Ref<engine::Button> btnCloseButton;
  engine::Ref<engine::Button> btnAnalyticsConsentToggle;
  engine::Ref<engine::Button> btnAdvertiseConsentToggle;
  /// Picture names of a toggle's two looks.
  std::string sprite_ToggleOn;
  std::string sprite_ToggleOff;

  void OnEnable() override;
  /// Hides the fix banner and shows each toggle's consent.
  void UpdateConsentUI();
  void OnAnalyticsConsentTogglePressed();
  void OnAdvertiseConsentTogglePressed();
  /// Offers the close button instead of the back button (the window opened from the manage-data button).
  void OpenConsentSettingsExplicitly();

 private:
  void ShowToggle(const engine::Ref<engine::Button>& toggle, bool on) const;
};

}  // namespace Corvane::GDPR
