#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace sdk {

/// The settings of one SDK stand-in: the JSON object in `content/services/<service>.json`, with the
/// command-line overrides for that service laid over it. An override names a member by its dotted path
/// ("interstitial.fillRate") and gives a value of the same kind the file holds there.
class ServiceSettings {
 public:
  /// The file's path relative to the content folder: "services/<service>.json".
  static std::string FileFor(std::string_view service);

  /// The settings of `service`, overrides applied; nullopt with `error` (one line naming the file) when the
  /// file is missing or not a JSON object.
  static std::optional<engine::Json> Load(std::string_view service, std::string* error);
  /// As Load; on failure logs the error line and answers an empty object, so a stand-in runs on its
  /// defaults rather than stopping the game.
  static engine::Json LoadOrEmpty(std::string_view service);

  /// Replaces the overrides. Each entry reads "service.path.to.member=value"; the value is JSON (a number,
  /// true, false, a quoted text) or, when it does not parse as JSON, a plain text.
  /// False with `error` naming the entry when one lacks the service, the path or the "=".
  static bool SetOverrides(const std::vector<std::string>& entries, std::string* error);
  /// Checks every override against its service's file: the file reads, the member exists and the value is
  /// of the member's kind. False with `error` naming the entry at fault.
  static bool CheckOverrides(std::string* error);
  static void ClearOverrides();

  /// The number at `key` of `settings`, or `fallback` when it is missing or not a number.
  static double Number(const engine::Json& settings, std::string_view key, double fallback);
  static bool Flag(const engine::Json& settings, std::string_view key, bool fallback);
  static std::string Text(const engine::Json& settings, std::string_view key, std::string_view fallback);
};

}  // namespace sdk
