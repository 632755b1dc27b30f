#pragma once

#include <string>
#include <vector>

namespace app::frontend {

/// One level on the difficulty chart.
struct ChartLevel {
  /// Position in the control list, from 1; 0 for a level only the other list has.
  int number = 0;
  /// The smallest margin of a won fight (the hero's health over what it faced).
  double margin = 0.0;
  /// The floors of the level at its start.
  int floors = 0;
  bool chest = false;
  bool boss = false;
};

/// Draws the chart of `levels` offscreen and writes it as PNG: level across, the smallest margin as
/// a line on the left scale and the floors at the start as bars on the right scale, chest and boss levels
/// marked under the axis. False with a message naming the file when it cannot be drawn or written.
bool WriteDifficultyChart(const std::vector<ChartLevel>& levels, const std::string& pngPath, int width,
                          int height, std::string* error);

}  // namespace app::frontend
