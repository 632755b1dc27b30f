/*
 * Checks the set of opaque boxes used to tell which parts of a box are already covered. Fills go
 * in through AddFill, which may merge rows and drop small shapes, and the queries then answer from
 * the boxes kept. The tests compare those answers with a plain pixel-by-pixel count, so they do
 * not depend on how a box is split.
 */
#include "app/frontend/CoverSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app::frontend {
namespace {

// Boxes are half-open: x1 and y1 lie just outside, so boxes sharing an edge share no pixel.
bool Inside(const PixelBox& b, int x, int y) {
  return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

// Pixel by pixel on a small grid: the uncovered pieces are disjoint, lie inside the box asked about, and
// hold every pixel of it that no cover box holds.
TEST(CoverSetTest, UncoveredPiecesHoldExactlyTheUncoveredPixels) {
  const struct {
    const char* name;
    std::vector<PixelBox> covers;
    PixelBox box;
  } cases[] = {
      {"no cover", {}, {8, 12, 160, 120}},
      {"a hole in the middle", {{40, 40, 80, 80}}, {0, 0, 160, 160}},
      {"over one side", {{-20, -20, 240, 48}}, {0, 0, 160, 160}},
      {"overlapping covers", {{20, 20, 100, 100}, {60, 60, 140, 140}, {0, 120, 160, 160}}, {0, 0, 160, 160}},
      {"all covered", {{-4, -4, 200, 200}}, {0, 0, 160, 160}},
      {"cover beside the box", {{160, 0, 240, 160}}, {0, 0, 160, 160}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoverSet cover;
    for (PixelBox b : c.covers) {
      // Each cover is added as a fill of its own, so it is not merged with the others in one call.
      std::vector<PixelBox> fill{b};
      cover.AddFill(fill);
    }
    std::vector<PixelBox> pieces;
    cover.Uncovered(c.box, pieces);
    int wrong = 0;
    // The grid reaches past the box on every side, so a piece that sticks out is counted as wrong.
    // A pixel held by two pieces gives 2 and fails as well, which proves the pieces disjoint.
    for (int y = -2; y < 170; ++y) {
      for (int x = -2; x < 170; ++x) {
        int holding = 0;
        for (const PixelBox& p : pieces) holding += Inside(p, x, y);
        bool covered = false;
        for (const PixelBox& b : c.covers) covered = covered || Inside(b, x, y);
        const int expected = Inside(c.box, x, y) && !covered ? 1 : 0;
        wrong += holding != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
    bool coveredAll = true;
    for (int y = c.box.y0; y < c.box.y1; ++y)
      for (int x = c.box.x0; x < c.box.x1; ++x) {
        bool covered = false;
        for (const PixelBox& b : c.covers) covered = covered || Inside(b, x, y);
        coveredAll = coveredAll && covered;
      }
    // Covers is expected to hold only when a single cover contains the whole box, not when several
    // do so together.
    EXPECT_EQ(cover.Covers(c.box), coveredAll && c.covers.size() == 1);
    // An untouched box comes back as one piece equal to itself. The cover beside the box starts at
    // x 160, where the box ends, so it does not touch; the fully covered box yields no piece and
    // does.
    EXPECT_EQ(cover.Touches(c.box), pieces.size() != 1 || !(pieces[0] == c.box));
  }
}

// The rows of a rounded panel become a few boxes, every one inside the rows, and together they hold most
// of the panel; slivers and small shapes are not kept.
TEST(CoverSetTest, RowsOfARoundedFillMergeIntoBoxesInsideIt) {
  std::vector<PixelBox> rows;
  const int radius = 30, x0 = 100, x1 = 400, y0 = 50, y1 = 250;
  for (int j = 0; j < radius; ++j) {
    // The distance from the corner circle's centre to the middle of the row gives the inset. For j
    // = 0 it is 29.5, the half chord is about 5.45 and the inset 25, so the first row runs from
    // 125 to 375; for j = 29 the inset is 0.
    const float dy = static_cast<float>(radius) - (static_cast<float>(j) + 0.5f);
    const int inset =
        static_cast<int>(radius - std::sqrt(static_cast<float>(radius * radius) - dy * dy) + 0.5f);
    rows.push_back({x0 + inset, y0 + j, x1 - inset, y0 + j + 1});
    rows.push_back({x0 + inset, y1 - 1 - j, x1 - inset, y1 - j});
  }
  rows.push_back({x0, y0 + radius, x1, y1 - radius});
  // Copied before AddFill gets the rows, so the check below uses the shape as painted whatever the
  // call does to its argument.
  const std::vector<PixelBox> painted = rows;
  CoverSet cover;
  cover.AddFill(rows);
  ASSERT_GE(cover.size(), 1u);
  EXPECT_LE(cover.size(), 12u);
  long held = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const PixelBox pixel{x, y, x + 1, y + 1};
      if (!cover.Covers(pixel)) continue;
      ++held;
      bool inRow = false;
      for (const PixelBox& r : painted) inRow = inRow || r.Contains(pixel);
      EXPECT_TRUE(inRow) << x << "," << y;
    }
  }
  // The panel's bounding box has 300 * 200 = 60000 pixels, so more than 45000 must be held.
  EXPECT_GT(held, (x1 - x0) * (y1 - y0) * 3 / 4);

  CoverSet small;
  std::vector<PixelBox> sliver{{0, 0, 400, 3}, {0, 10, 20, 20}};
  small.AddFill(sliver);
  EXPECT_EQ(small.size(), 0u);
}

}  // namespace
}  // namespace app::frontend
