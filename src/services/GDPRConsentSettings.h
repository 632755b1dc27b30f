#pragma once

namespace Corvane {

/// The consent flow's build settings (`content/settings/GDPRConsentSettings.json`), put into the consent
/// manager's switches before it wakes.
struct GDPRConsentSettings {
  bool enableGDPRConsent = true;
  bool forceGDPRConsent = false;
  bool showFixConsentBanner = false;

  /// The settings file's values; the defaults above, with one error line naming the file, when it cannot be
  /// read or a member is not true or false.
  static GDPRConsentSettings Load();
  /// Sets the consent manager's switches.
  void Apply() const;
};

}  // namespace Corvane
