#pragma once

#include <cstddef>
#include <vector>

namespace app::frontend {

/// A box of whole pixels: columns x0 to x1 and rows y0 to y1, the far sides excluded.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool Contains(const PixelBox& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  bool Overlaps(const PixelBox& b) const { return b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1; }
  PixelBox Intersect(const PixelBox& b) const {
    return {x0 > b.x0 ? x0 : b.x0, y0 > b.y0 ? y0 : b.y0, x1 < b.x1 ? x1 : b.x1, y1 < b.y1 ? y1 : b.y1};
  }
  bool operator==(const PixelBox&) const = default;
};

/// The parts of a frame that opaque fills drawn later paint over completely, so that what lies under them
/// need not be drawn. Only large boxes are kept, and a bounded number of them, largest first: a smaller
/// cover only means that less is skipped. Each question can be limited to the `limit` largest boxes.
class CoverSet {
 public:
  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

  /// Whether a box is large enough to be kept.
  static bool Large(const PixelBox& box);

  void Clear();
  /// Adds the boxes of one opaque fill (rows of a rounded shape are merged into larger boxes first); sorts
  /// `boxes` in place.
  void AddFill(std::vector<PixelBox>& boxes);
  /// Whether every pixel of `box` is covered by one box.
  bool Covers(const PixelBox& box, std::size_t limit = kAll) const;
  /// Whether any pixel of `box` is covered.
  bool Touches(const PixelBox& box, std::size_t limit = kAll) const;
  /// `box` minus the cover as disjoint boxes, into `out`; where the cut would make too many pieces, some
  /// covered pixels stay in them.
  void Uncovered(const PixelBox& box, std::vector<PixelBox>& out, std::size_t limit = kAll) const;
  std::size_t size() const { return boxes_.size(); }

 private:
  void Add(const PixelBox& box);

  std::vector<PixelBox> boxes_;
  PixelBox bounds_;  // around every box
  mutable std::vector<PixelBox> scratch_;
};

}  // namespace app::frontend
