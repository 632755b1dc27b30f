#pragma once

#include <string_view>

namespace Corvane {

/// Whether data-protection consent rules apply to the player; stored as its number.
enum class ConsentState : int { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// "Unknown", "Applies" or "DoesNotApply".
std::string_view ConsentStateName(ConsentState state);
/// The state with this number; throws std::out_of_range for any other number.
ConsentState ConsentStateFromInt(int value);

/// The consent record every service reads: whether the rules apply, whether the answer is settled, and the
/// two consents.
struct ConsentInfo {
  Corvane::ConsentState ConsentState = Corvane::ConsentState::Unknown;
  bool ConsentVerified = false;
  bool AnalyticsConsentGiven = true;
  bool AdvertiseConsentGiven = true;

  /// (Unknown, not verified, both consents given).
  ConsentInfo() = default;
  /// (`consentState`, not verified, both consents given).
  explicit ConsentInfo(Corvane::ConsentState consentState) : ConsentState(consentState) {}
  ConsentInfo(Corvane::ConsentState consentState, bool consentVerified, bool analyticsConsentGiven,
              bool advertiseConsentGiven)
      : ConsentState(consentState),
        ConsentVerified(consentVerified),
        AnalyticsConsentGiven(analyticsConsentGiven),
        AdvertiseConsentGiven(advertiseConsentGiven) {}

  friend bool operator==(const ConsentInfo&, const ConsentInfo&) = default;
};

}  // namespace Corvane
