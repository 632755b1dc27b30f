#pragma once

#include <memory>
#include <string>

namespace Corvane::BaseSDKs {

/// The settings asset "SDKSettings" of the analytics layer: the services' identifiers as static texts.
/// Nothing reads them; each service takes its identifiers from its own configuration.
class CorvaneSDKSettings {
 public:
  static inline std::string GameAnalyticsAppIdAndroid;
  static inline std::string GameAnalyticsSecretAndroid;
  static inline std::string GameAnalyticsAppIdIOS;
  static inline std::string GameAnalyticsSecretIOS;
  static inline std::string FbAppName;
  static inline std::string FbAppId;
  static inline std::string AdjustAppTokenAndroid;
  static inline std::string AdjustAppTokenIOS;

  /// The asset from `content/settings/SDKSettings.json`, its texts copied into the static fields; nullptr
  /// with one error line naming the file when it is missing or not a JSON object.
  static std::shared_ptr<const CorvaneSDKSettings> Load();
};

}  // namespace Corvane::BaseSDKs
