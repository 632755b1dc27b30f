#include "ui/GG_UI_FPS.h"

#include <charconv>
#include <cmath>

#include "core/NumberFormat.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace {

/// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

void GG_UI_FPS::Update() {
  const float frame = engine::Time::unscaledDeltaTime();
  // A frame of no measured length has no rate to show; keep the last one.
  if (!fpsDisplay || !(frame > 0.0f)) return;
  fpsDisplay->text = FormatRate(1.0 / static_cast<double>(frame)) + " FPS";
}

std::string GG_UI_FPS::FormatRate(double rate) {
  if (!std::isfinite(rate)) return FormatGeneral(static_cast<float>(rate));
  // Round the shortest decimal text that reads back as `rate`, the number a person would write for it, not
  // its binary value: 0.35 is stored as 0.34999999999999997 and still reads ".4". Largest double: 309 digits.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rate), std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // The rate in tenths, rounded half away from zero.
  std::string tenths = whole + (fraction.empty() ? '0' : fraction[0]);
  if (fraction.size() > 1 && fraction[1] >= '5') Increment(tenths);
  const char tenth = tenths.back();
  tenths.pop_back();
  const std::size_t firstDigit = tenths.find_first_not_of('0');
  std::string out = firstDigit == std::string::npos ? "" : tenths.substr(firstDigit);
  if (tenth != '0') out += std::string(".") + tenth;
  if (rate < 0 && !out.empty()) out.insert(out.begin(), '-');
  return out;
}
