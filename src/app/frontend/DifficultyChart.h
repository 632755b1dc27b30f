#pragma once

#include <string>
#include <vector>

#include "app/author/DifficultyReport.h"

namespace frontend {

/// Draws the chart of the report's rows offscreen and writes it as PNG: level across, the smallest margin as
/// a line on the left scale and the floors at the start as bars on the right scale, chest and boss levels
/// marked under the axis. False with a message naming the file when it cannot be drawn or written.
bool WriteDifficultyChart(const std::vector<DifficultyRow>& levels, const std::string& pngPath, int width,
                          int height, std::string* error);

}  // namespace frontend
