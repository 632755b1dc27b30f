#include "ui/GG_UI_FPS.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/ui/Text.h"

void GG_UI_FPS::Update() {
  const float frame = engine::Time::unscaledDeltaTime();
  // A frame of no measured length has no rate to show; keep the last one.
  if (!fpsDisplay || !(frame > 0.0f)) return;
  fpsDisplay->text = FormatRate(1.0 / static_cast<double>(frame)) + " FPS";
}

std::string GG_UI_FPS::FormatRate(double rate) {
  std::string text = fmt::format("{:.1f}", rate);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text == "0") text.clear();
  return text;
}
