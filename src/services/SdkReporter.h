#pragma once

#include <optional>
#include <string>

#include "engine/Json.h"

/// Reports the SDKs built into the application to the analytics service as design events, once per
/// application version, from the text resource "SdkReport-Android".
class SdkReporter {
 public:
  SdkReporter() = delete;

  /// The JSON form of the resource: an object with the single member "sdkDetails".
  template <class T>
  struct Wrapper {
    T sdkDetails;
  };

  /// The once-per-version report: one design event per non-empty ";"-separated entry of the list, then the
  /// version is stored under "GASDKDetailsEntry". Without the resource, or with one that does not read,
  /// nothing is reported and nothing stored.
  static void ReportSdksToGA();

  /// The "sdkDetails" of a Wrapper<T> in `json`; nullopt when `json` is not such an object.
  template <class T>
  static std::optional<T> FromJson(const std::string& json) {
    const std::optional<engine::Json> parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object() || !parsed->contains("sdkDetails")) return std::nullopt;
    try {
      return (*parsed)["sdkDetails"].get<T>();
    } catch (const engine::Json::exception&) {
      return std::nullopt;
    }
  }
  /// `value` wrapped in a Wrapper<T>, as pretty-printed JSON.
  template <class T>
  static std::string ToJson(const T& value) {
    return engine::ToJson(engine::Json{{"sdkDetails", value}}, true);
  }
};
