/*
 * Sends a stored list of SDK entries to GameAnalytics, one event each, and remembers the
 * application version so that later runs of that version skip it.
 */
#include "services/SdkReporter.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "sdk/GameAnalytics.h"

namespace {

constexpr const char* kResource = "SdkReport-Android";
constexpr const char* kReportedVersionKey = "GASDKDetailsEntry";

// For "a;;b" the ranges are 0 to 1, the empty 2 to 2, which is skipped, and 3 to 4, giving "a" and
// "b"; start then becomes 5, past the size of 4, and the loop ends.
std::vector<std::string> Entries(std::string_view list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) entries.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace

void SdkReporter::ReportSdksToGA() {
  const std::string version(engine::Application::Version());
  engine::Preferences& prefs = engine::Prefs();
  if (prefs.GetString(kReportedVersionKey) == version) return;
  const std::optional<std::string> text = engine::Resources::LoadText(kResource);
  if (!text) return;
  const std::optional<std::string> list = FromJson<std::string>(*text);
  if (!list) {
    engine::Debug::LogError(
        fmt::format("{} is not JSON with a text \"sdkDetails\"; no SDK list is reported",
                    engine::Resources::ContentPath(std::string(kResource) + ".json").string()));
    return;
  }
  for (const std::string& entry : Entries(*list)) sdk::Analytics().NewDesignEvent(entry);
  // Stored only after the events were handed over, so a missing or unreadable resource is tried
  // again on the next call.
  prefs.SetString(kReportedVersionKey, version);
  prefs.Save();
}
