/*
 * Collects large opaque boxes and answers whether a given box lies under them, or which parts of
 * it do not. Add keeps the list sorted by falling area, which lets the queries try the most useful
 * boxes first and stop at a limit. The bounds around all boxes give a quick no before the list is
 * searched. AddFill and Uncovered share one scratch buffer, so even the const Uncovered must not
 * run on two threads at once.
 */
#include "app/frontend/CoverSet.h"

#include <algorithm>

namespace app::frontend {
namespace {

constexpr int kMinSide = 8;
constexpr long kMinArea = 1024;
constexpr std::size_t kMaxBoxes = 16;
constexpr std::size_t kMaxPieces = 64;

long Area(const PixelBox& b) {
  return static_cast<long>(b.x1 - b.x0) * static_cast<long>(b.y1 - b.y0);
}

}  // namespace

void CoverSet::Clear() {
  boxes_.clear();
  bounds_ = {};
}

bool CoverSet::Large(const PixelBox& box) {
  // Both tests matter: 8 by 8 has the sides but not the area, while 8 by 128 just passes.
  return box.x1 - box.x0 >= kMinSide && box.y1 - box.y0 >= kMinSide && Area(box) >= kMinArea;
}

void CoverSet::Add(const PixelBox& box) {
  if (!Large(box)) return;
  if (boxes_.size() == kMaxBoxes) {
    // The last box is the smallest; it gives way only to a strictly larger one. The bounds do not
    // shrink then, which costs some quick rejections but no correctness.
    if (Area(boxes_.back()) >= Area(box)) return;
    boxes_.pop_back();
  }
  const auto at = std::upper_bound(boxes_.begin(), boxes_.end(), box,
                                   [](const PixelBox& a, const PixelBox& b) { return Area(a) > Area(b); });
  boxes_.insert(at, box);
  bounds_ = boxes_.size() == 1 ? box
                               : PixelBox{std::min(bounds_.x0, box.x0), std::min(bounds_.y0, box.y0),
                                          std::max(bounds_.x1, box.x1), std::max(bounds_.y1, box.y1)};
}

void CoverSet::AddFill(std::vector<PixelBox>& boxes) {
  // Rows that follow each other down the fill are joined while their common span stays close to both, so
  // the rows of a rounded panel or a disc become a few large boxes inside it.
  std::sort(boxes.begin(), boxes.end(),
            [](const PixelBox& a, const PixelBox& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
  std::vector<PixelBox>& open = scratch_;
  open.clear();
  for (const PixelBox& row : boxes) {
    if (row.Empty()) continue;
    bool joined = false;
    for (PixelBox& m : open) {
      if (m.y1 != row.y0) continue;
      const int x0 = std::max(m.x0, row.x0), x1 = std::min(m.x1, row.x1);
      const int span = x1 - x0;
      // At least 90% of both widths must be shared, in integers: widths 100 and 95 sharing 92
      // join, sharing 80 they do not. Keeping only the shared span holds the box inside the fill.
      if (span * 10 >= (m.x1 - m.x0) * 9 && span * 10 >= (row.x1 - row.x0) * 9) {
        m = {x0, m.y0, x1, row.y1};
        joined = true;
        break;
      }
    }
    if (!joined) open.push_back(row);
  }
  for (const PixelBox& m : open) Add(m);
}

bool CoverSet::Covers(const PixelBox& box, std::size_t limit) const {
  if (!bounds_.Contains(box)) return false;
  const std::size_t n = std::min(limit, boxes_.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (boxes_[i].Contains(box)) return true;
  }
  return false;
}

bool CoverSet::Touches(const PixelBox& box, std::size_t limit) const {
  if (!bounds_.Overlaps(box)) return false;
  const std::size_t n = std::min(limit, boxes_.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (boxes_[i].Overlaps(box)) return true;
  }
  return false;
}

void CoverSet::Uncovered(const PixelBox& box, std::vector<PixelBox>& out, std::size_t limit) const {
  out.clear();
  if (box.Empty()) return;
  out.push_back(box);
  if (!bounds_.Overlaps(box)) return;
  std::vector<PixelBox>& next = scratch_;
  const std::size_t n = std::min(limit, boxes_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const PixelBox& cover = boxes_[i];
    if (!cover.Overlaps(box)) continue;
    next.clear();
    for (const PixelBox& p : out) {
      if (!p.Overlaps(cover)) {
        next.push_back(p);
        continue;
      }
      // Above and below the cover at full width, then left and right of it between.
      if (cover.y0 > p.y0) next.push_back({p.x0, p.y0, p.x1, cover.y0});
      if (cover.y1 < p.y1) next.push_back({p.x0, cover.y1, p.x1, p.y1});
      const int y0 = std::max(p.y0, cover.y0), y1 = std::min(p.y1, cover.y1);
      if (cover.x0 > p.x0) next.push_back({p.x0, y0, cover.x0, y1});
      if (cover.x1 < p.x1) next.push_back({cover.x1, y0, p.x1, y1});
    }
    out.swap(next);
    if (out.size() > kMaxPieces || out.empty()) break;
  }
}

}  // namespace app::frontend
