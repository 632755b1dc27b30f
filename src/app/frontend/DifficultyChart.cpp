/*
 * Renders one chart of the levels offscreen and saves it as a PNG. WriteDifficultyChart brings up
 * SDL if needed, then the target, then the text renderer on the target's renderer, and gives up at
 * the first stage that fails. ChartPainter derives the plot area from the canvas size and hands
 * the same two scales to axes, bars and line, so heights agree. Later shapes cover earlier ones:
 * paper, grid, bars and marks, margin line, legend.
 */
#include "app/frontend/DifficultyChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/Painter.h"
#include "app/frontend/SdlContext.h"
#include "app/frontend/SdlTextRenderer.h"
#include "app/frontend/TextRenderer.h"

namespace app::frontend {
namespace {

constexpr glm::vec4 kPaper{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.15f, 0.15f, 0.18f, 1.0f};
constexpr glm::vec4 kGrid{0.88f, 0.88f, 0.9f, 1.0f};
constexpr glm::vec4 kSize{0.62f, 0.74f, 0.86f, 1.0f};
constexpr glm::vec4 kMargin{0.85f, 0.33f, 0.1f, 1.0f};
constexpr glm::vec4 kChest{0.93f, 0.7f, 0.1f, 1.0f};
constexpr glm::vec4 kBoss{0.6f, 0.1f, 0.5f, 1.0f};

// A scale from `low` to `high` drawn over the plot's height, bottom up.
struct Scale {
  double low;
  double high;
  float top;
  float bottom;
  // Window y grows downward, so the fraction is taken off `bottom`: with low 1.0, high 1.5, top 60
  // and bottom 510, a value of 1.25 lands at 510 - 0.5 * 450 = 285. Values outside the scale stick
  // to its ends, and a scale without extent yields the bottom instead of dividing by zero.
  float At(double value) const {
    const double t = high > low ? (value - low) / (high - low) : 0.0;
    return bottom - static_cast<float>(std::clamp(t, 0.0, 1.0)) * (bottom - top);
  }
};

class ChartPainter {
 public:
  ChartPainter(DrawTarget& target, TextRenderer& text, int width, int height)
      : painter_(target),
        text_(text),
        width_(static_cast<float>(width)),
        height_(static_cast<float>(height)) {}

  void Draw(const std::vector<ChartLevel>& levels) {
    painter_.FillRect({0, 0, width_, height_}, kPaper);
    Label("Shipped levels: smallest winning margin and size", {0, 8, width_, 30}, 22, TextAnchor::Center);
    const float left = 80;
    const float right = width_ - 80;
    const float top = 60;
    const float bottom = height_ - 90;
    double maxMargin = 1.0;
    int maxSize = 1;
    for (const ChartLevel& level : levels) {
      maxMargin = std::max(maxMargin, level.margin);
      maxSize = std::max(maxSize, level.floors);
    }
    // The upper end is rounded up to a tenth, so a largest margin of 1.23 ends the scale at 1.3.
    // Margins below 1 are drawn on the bottom line.
    const Scale margin{1.0, std::ceil(maxMargin * 10) / 10, top, bottom};
    const Scale size{0.0, static_cast<double>(maxSize), top, bottom};
    // At least one slot, so an empty list does not divide by zero in `step`.
    const int count = std::max<int>(1, static_cast<int>(levels.size()));
    const float step = (right - left) / static_cast<float>(count);
    Axes(left, right, margin, size);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const float x = left + step * static_cast<float>(i);
      // The bar fills the middle 70% of its slot, with 15% left free on either side.
      painter_.FillRect(
          {x + step * 0.15f, size.At(levels[i].floors), step * 0.7f, bottom - size.At(levels[i].floors)},
          kSize);
      // The radius stays at 3 pixels or more, so the mark remains visible when many levels make
      // the slots narrow.
      if (levels[i].chest)
        painter_.FillCircle({x + step / 2, bottom + 14}, std::max(3.0f, step * 0.35f), kChest);
      if (levels[i].boss) painter_.FillRect({x + step * 0.1f, bottom + 24, step * 0.8f, 10}, kBoss);
      // Zero passes the modulo test too, so unnumbered levels need the second check.
      if (levels[i].number % 10 == 0 && levels[i].number > 0) {
        Label(std::to_string(levels[i].number), {x - 20 + step / 2, bottom + 36, 40, 18}, 14,
              TextAnchor::Center);
      }
    }
    // Segments join slot centres, half a step into each slot, and come after all bars so that no
    // bar hides the line.
    for (std::size_t i = 1; i < levels.size(); ++i) {
      const glm::vec2 from{left + step * (static_cast<float>(i) - 0.5f), margin.At(levels[i - 1].margin)};
      const glm::vec2 to{left + step * (static_cast<float>(i) + 0.5f), margin.At(levels[i].margin)};
      painter_.Line(from, to, 2.5f, kMargin);
    }
    Legend(bottom);
  }

 private:
  void Label(const std::string& text, PixelRect box, float size, TextAnchor anchor, glm::vec4 color = kInk) {
    text_.Draw(text, size, color, box, anchor, false);
  }

  // Both scales share top and bottom, so one y per tick places the grid line and both labels.
  void Axes(float left, float right, const Scale& margin, const Scale& size) {
    for (int tick = 0; tick <= 5; ++tick) {
      const double m = margin.low + (margin.high - margin.low) * tick / 5;
      const float y = margin.At(m);
      painter_.Line({left, y}, {right, y}, 1, kGrid);
      Label(fmt::format("{:.2f}", m), {4, y - 9, left - 10, 18}, 14, TextAnchor::Right, kMargin);
      const double s = size.low + (size.high - size.low) * tick / 5;
      Label(fmt::format("{:.0f}", s), {right + 6, y - 9, 70, 18}, 14, TextAnchor::Left, kInk);
    }
    painter_.Line({left, margin.top}, {left, margin.bottom}, 2, kInk);
    painter_.Line({right, margin.top}, {right, margin.bottom}, 2, kInk);
    painter_.Line({left, margin.bottom}, {right, margin.bottom}, 2, kInk);
    Label("margin", {4, margin.top - 26, 120, 18}, 14, TextAnchor::Left, kMargin);
    Label("floors", {right - 40, margin.top - 26, 120, 18}, 14, TextAnchor::Left, kInk);
  }

  void Legend(float bottom) {
    const float y = bottom + 62;
    painter_.FillRect({100, y, 24, 12}, kSize);
    Label("floors at start", {130, y - 3, 160, 18}, 14, TextAnchor::Left);
    painter_.Line({300, y + 6}, {324, y + 6}, 2.5f, kMargin);
    Label("smallest margin", {330, y - 3, 160, 18}, 14, TextAnchor::Left);
    painter_.FillCircle({512, y + 6}, 6, kChest);
    Label("chest level", {524, y - 3, 120, 18}, 14, TextAnchor::Left);
    painter_.FillRect({650, y + 1, 20, 10}, kBoss);
    Label("boss level", {676, y - 3, 120, 18}, 14, TextAnchor::Left);
    Label("level", {width_ / 2 + 300, y - 3, 100, 18}, 14, TextAnchor::Left);
  }

  Painter painter_;
  TextRenderer& text_;
  float width_;
  float height_;
};

}  // namespace

bool WriteDifficultyChart(const std::vector<ChartLevel>& levels, const std::string& pngPath, int width,
                          int height, std::string* error) {
  std::unique_ptr<SdlContext> sdl;
  // A video subsystem that is already running is reused; otherwise the context opened here lives
  // only for this call.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    sdl = SdlContext::Open(true, error);
    if (!sdl) return false;
  }
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(width, height, error);
  if (!target) return false;
  std::unique_ptr<TextRenderer> text = SdlTextRenderer::Open(target->renderer(), error);
  if (!text) return false;
  ChartPainter(target->backend(), *text, width, height).Draw(levels);
  const bool written = target->WritePng(pngPath, error);
  // The text renderer was opened on the target's renderer, so it has to go before the target; the
  // SDL context, declared first, goes last.
  text.reset();
  target.reset();
  return written;
}

}  // namespace app::frontend
