/*
 * Records a frame's drawing as commands and makes it at the end with the hidden parts left out.
 * Triangles, Rects and Copy append commands that carry the clip of that moment and point by index
 * into shared arrays, which Begin empties. Finish plans the commands from last to first, so the
 * cover set holds only fills drawn later, then makes them from first to last to keep the painting
 * order. Planning draws nothing: it fills emits_ and the made arrays, which Make then reads.
 */
#include "app/frontend/SdlFrameQueue.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace app::frontend {
namespace {

// Coordinates beyond this are left to the renderer whole.
constexpr float kFar = 1.0e7f;
// Covers that cut a batch of triangles into pieces.
constexpr std::size_t kTriangleCovers = 2;

// The range test comes first and also turns away infinity and NaN, so the casts to int in ExactBox
// stay in range.
bool Whole(float v) {
  return std::abs(v) < kFar && std::floor(v) == v;
}

// The pixels of a rectangle with whole-pixel sides, exactly as the renderer fills or copies them.
bool ExactBox(const SDL_FRect& r, PixelBox* box) {
  // Sides under one pixel are refused, so a box from here is never empty. Its far sides are
  // exclusive: x 10, y 20, w 30, h 5 gives {10, 20, 40, 25}.
  if (!Whole(r.x) || !Whole(r.y) || !Whole(r.w) || !Whole(r.h) || r.w < 1.0f || r.h < 1.0f) return false;
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  *box = {x, y, x + static_cast<int>(r.w), y + static_cast<int>(r.h)};
  return true;
}

// A box holding every pixel drawn for a shape spanning these coordinates, whichever way the renderer
// rounds them; everything for coordinates it cannot hold.
PixelBox Around(float x0, float y0, float x1, float y1) {
  // A NaN fails these comparisons too and ends up with the box for everything.
  const bool usable =
      std::abs(x0) < kFar && std::abs(y0) < kFar && std::abs(x1) < kFar && std::abs(y1) < kFar;
  if (!usable) return {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  // The margin is a pixel or more on each side: x from 2.3 to 5.5 gives 1 to 8, the 8 being
  // exclusive.
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
}

// A side shorter than a pixel counts as one pixel, so a very thin or empty rectangle still gets a
// box with room around it.
PixelBox Around(const SDL_FRect& r) {
  return Around(r.x, r.y, r.x + std::max(r.w, 1.0f), r.y + std::max(r.h, 1.0f));
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox BoxOf(const SDL_Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

SDL_Rect RectOf(const PixelBox& b) {
  return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

SDL_FRect FRectOf(const PixelBox& b) {
  return {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
          static_cast<float>(b.y1 - b.y0)};
}

// With neither clip set, !a answers before either is dereferenced.
bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Counts the corners of `a` that `b` also uses, by index and not by position: {0, 1, 2} and {2, 1,
// 3} share two, while equal points under different indices share none.
int Shared(const int* a, const int* b) {
  int shared = 0;
  for (int i = 0; i < 3; ++i) shared += a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
  return shared;
}

// Whether two triangles sharing an edge might make an upright rectangle (within half a pixel, wider than
// any test the renderer could make).
bool MayBeRectangle(std::span<const DrawVertex> vertices, const int* a, const int* b) {
  glm::vec2 points[6];
  for (int k = 0; k < 3; ++k) {
    points[k] = vertices[static_cast<std::size_t>(a[k])].position;
    points[k + 3] = vertices[static_cast<std::size_t>(b[k])].position;
  }
  // Takes the box around all six corners and asks that each lies near one of its upright sides and
  // one of its level ones. A corner halfway along the top of a 10 pixel box fails. A wrong yes
  // only makes the planner keep more triangles than needed.
  glm::vec2 low = points[0], high = points[0];
  for (const glm::vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return std::all_of(std::begin(points), std::end(points), [&](const glm::vec2& p) {
    const bool onSide = std::abs(p.x - low.x) < 0.5f || std::abs(p.x - high.x) < 0.5f;
    const bool onEnd = std::abs(p.y - low.y) < 0.5f || std::abs(p.y - high.y) < 0.5f;
    return onSide && onEnd;
  });
}

}  // namespace

void SdlFrameQueue::Begin(int width, int height) {
  active_ = true;
  screen_ = {0, 0, std::max(0, width), std::max(0, height)};
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  groups_.clear();
  rects_.clear();
  // Calls made before the frame's first Clip must obey the clip the renderer already has, so it is
  // read back here.
  clip_.reset();
  if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
    SDL_Rect r;
    SDL_RenderGetClipRect(renderer_, &r);
    clip_ = r;
  }
  // Mirrors the clip set in the renderer, which lets SetClip skip repeated calls. This holds only
  // while nothing else changes the renderer's clip before Finish is through.
  madeClip_ = clip_;
}

bool SdlFrameQueue::Triangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                              bool blend) {
  // Nothing to draw counts as success. Past this line there is at least one triangle, which the
  // groups_.back() after the loop depends on.
  if (vertices.size() < 3 || indices.size() < 3) return true;
  if (indices.size() % 3 != 0) return false;
  const int n = static_cast<int>(vertices.size());
  // Checked before anything is stored, so a refused call leaves no trace in the queue. The
  // unchecked subscripts below rely on it.
  if (std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) return false;
  Command c = Start(Kind::Triangles, blend, {});
  c.first = static_cast<int>(groups_.size());
  // All calls share one vertex array, so each index is shifted by what is already held: after 10
  // vertices, a call's index 2 becomes 12.
  const int base = static_cast<int>(vertices_.size());
  for (const DrawVertex& v : vertices) {
    vertices_.push_back(
        {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
  }
  // After a pair it drew as a rectangle, the renderer blends the rest of an unblended call; which only
  // shows on translucent corners.
  const bool blendMayChange = !blend && std::any_of(vertices.begin(), vertices.end(),
                                                    [](const DrawVertex& v) { return v.color.a != 255; });
  // -1 means that no such pair was found yet; after the loop it turns into the group count, so
  // that no group is kept.
  c.keptFrom = -1;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    const int* tri = indices.data() + t;
    // Only the triangle just before is compared. Indices 0 1 2, 0 2 3, 4 5 6, 4 6 7 make two
    // groups, one per quad, while a strip or fan stays one group however long it is.
    const int shared = t > 0 ? Shared(tri, tri - 3) : 0;
    const bool joined = shared > 0;
    if (!joined) {
      // The running extent still belongs to the group before, so it is stored before the new group
      // resets it; the last group gets its bounds after the loop.
      if (t > 0) groups_.back().bounds = Around(x0, y0, x1, y1);
      groups_.push_back({static_cast<int>(indices_.size()), 0, {}});
      x0 = x1 = vertices[static_cast<std::size_t>(tri[0])].position.x;
      y0 = y1 = vertices[static_cast<std::size_t>(tri[0])].position.y;
    }
    for (int k = 0; k < 3; ++k) {
      const glm::vec2 p = vertices[static_cast<std::size_t>(tri[k])].position;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
      indices_.push_back(base + tri[k]);
    }
    groups_.back().indexCount += 3;
    // Only the first such pair counts. The group holding the pair is itself kept, numbered from
    // the command's first group.
    if (blendMayChange && c.keptFrom < 0 && shared == 2 && MayBeRectangle(vertices, tri - 3, tri))
      c.keptFrom = static_cast<int>(groups_.size()) - 1 - c.first;
  }
  groups_.back().bounds = Around(x0, y0, x1, y1);
  c.count = static_cast<int>(groups_.size()) - c.first;
  c.bounds = groups_[static_cast<std::size_t>(c.first)].bounds;
  for (int g = c.first + 1; g < c.first + c.count; ++g)
    c.bounds = Union(c.bounds, groups_[static_cast<std::size_t>(g)].bounds);
  if (c.keptFrom < 0) c.keptFrom = c.count;
  commands_.push_back(c);
  return true;
}

void SdlFrameQueue::Rects(std::span<const SDL_FRect> rects, Rgba8 color, bool blend) {
  if (rects.empty()) return;
  Command c = Start(Kind::Rects, blend, color);
  c.first = static_cast<int>(rects_.size());
  c.count = static_cast<int>(rects.size());
  rects_.insert(rects_.end(), rects.begin(), rects.end());
  float x0 = rects[0].x, y0 = rects[0].y, x1 = x0, y1 = y0;
  for (const SDL_FRect& r : rects) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    // Widens thin sides to a pixel as Around does for a single rectangle, so these bounds contain
    // the box of each rectangle.
    x1 = std::max(x1, r.x + std::max(r.w, 1.0f));
    y1 = std::max(y1, r.y + std::max(r.h, 1.0f));
  }
  c.bounds = Around(x0, y0, x1, y1);
  commands_.push_back(c);
}

void SdlFrameQueue::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Rgba8 tint) {
  // The blend flag is not read for copies: the texture's own blend mode decides. Only the pointer
  // is held, so the texture must live until Finish has run.
  Command c = Start(Kind::Copy, true, tint);
  c.texture = texture;
  if (source != nullptr) c.source = *source;
  c.target = target;
  c.bounds = Around(target);
  commands_.push_back(c);
}

// Affects later calls only, since Start has already copied the clip into each held command.
void SdlFrameQueue::Clip(const SDL_Rect* clip) {
  clip_.reset();
  if (clip != nullptr) clip_ = *clip;
}

SdlFrameQueue::Command SdlFrameQueue::Start(Kind kind, bool blend, Rgba8 color) const {
  Command c;
  c.kind = kind;
  c.blend = blend;
  c.color = color;
  c.clip = clip_;
  return c;
}

PixelBox SdlFrameQueue::Region(const Command& c) const {
  return c.clip ? screen_.Intersect(BoxOf(*c.clip)) : screen_;
}

void SdlFrameQueue::Plan(Command& c) {
  // Commands are planned one at a time, so what a command adds to emits_ is one unbroken run,
  // given by emitFirst and emitCount.
  c.emitFirst = static_cast<int>(emits_.size());
  const PixelBox region = Region(c);
  if (region.Empty()) {
    // Left to the renderer as it came (it draws nothing there).
    if (c.kind == Kind::Rects) {
      emits_.push_back({std::nullopt, static_cast<int>(madeRects_.size()), c.count});
      madeRects_.insert(madeRects_.end(), rects_.begin() + c.first, rects_.begin() + c.first + c.count);
    } else if (c.kind == Kind::Triangles) {
      const int first = static_cast<int>(madeIndices_.size());
      for (int g = c.first; g < c.first + c.count; ++g) {
        const Group& group = groups_[static_cast<std::size_t>(g)];
        madeIndices_.insert(madeIndices_.end(), indices_.begin() + group.firstIndex,
                            indices_.begin() + group.firstIndex + group.indexCount);
      }
      emits_.push_back({std::nullopt, first, static_cast<int>(madeIndices_.size()) - first});
    } else {
      emits_.push_back({std::nullopt, 0, 0});
    }
  } else {
    switch (c.kind) {
      case Kind::Triangles:
        PlanTriangles(c, region);
        break;
      case Kind::Rects:
        PlanRects(c, region);
        break;
      case Kind::Copy:
        PlanCopy(c, region);
        break;
    }
    // Comes after the command's own planning, as an opaque fill added earlier would find itself
    // covered and vanish.
    AddCover(c, region);
  }
  c.emitCount = static_cast<int>(emits_.size()) - c.emitFirst;
}

void SdlFrameQueue::PlanTriangles(const Command& c, const PixelBox& region) {
  // Cut by the largest covers only: each piece draws the triangles that reach into it, and every piece
  // costs a pass over them.
  cover_.Uncovered(region, pieces_, kTriangleCovers);
  // A single piece equal to the region means that no cover cuts the batch; it then goes out as one
  // call under the command's own clip.
  const bool whole = pieces_.size() == 1 && pieces_.front() == region;
  seen_.clear();
  for (int g = c.first; g < c.first + c.count; ++g) {
    const PixelBox seen = groups_[static_cast<std::size_t>(g)].bounds.Intersect(region);
    const bool kept = g - c.first >= c.keptFrom;
    const bool hidden = !kept && (seen.Empty() || (!whole && cover_.Covers(seen, kTriangleCovers)));
    // A hidden group gets an empty box and so joins no piece. A kept group gets the whole region,
    // so it joins every piece and the blending change happens in each of them.
    seen_.push_back(hidden ? PixelBox{} : kept ? region : seen);
  }
  for (const PixelBox& piece : pieces_) {
    Emit e{whole ? std::nullopt : std::optional<SDL_Rect>(RectOf(piece)),
           static_cast<int>(madeIndices_.size()), 0};
    // Groups are copied in their first order, so overlapping triangles still paint in turn. One
    // that reaches into two pieces has its indices copied for both.
    for (int g = c.first; g < c.first + c.count; ++g) {
      if (!seen_[static_cast<std::size_t>(g - c.first)].Overlaps(piece)) continue;
      const Group& group = groups_[static_cast<std::size_t>(g)];
      madeIndices_.insert(madeIndices_.end(), indices_.begin() + group.firstIndex,
                          indices_.begin() + group.firstIndex + group.indexCount);
    }
    e.count = static_cast<int>(madeIndices_.size()) - e.first;
    if (e.count > 0) emits_.push_back(e);
  }
}

void SdlFrameQueue::PlanRects(const Command& c, const PixelBox& region) {
  const int plainFirst = static_cast<int>(madeRects_.size());
  const PixelBox seen = c.bounds.Intersect(region);
  if (seen.Empty() || cover_.Covers(seen)) return;
  // Both tests are needed: the bounds must lie wholly inside the region and meet no cover for the
  // rectangles to go out without a look at each.
  if (region.Contains(c.bounds) && !cover_.Touches(c.bounds)) {
    // Nothing of it is covered or cut off: drawn as it came.
    madeRects_.insert(madeRects_.end(), rects_.begin() + c.first, rects_.begin() + c.first + c.count);
    emits_.push_back({std::nullopt, plainFirst, c.count});
    return;
  }
  clipped_.clear();
  for (int i = c.first; i < c.first + c.count; ++i) {
    const SDL_FRect& r = rects_[static_cast<std::size_t>(i)];
    PixelBox box;
    const bool exact = ExactBox(r, &box);
    // This box may be larger than what the renderer fills, so it serves to ask what is covered but
    // must not be filled itself.
    if (!exact) box = Around(r);
    box = box.Intersect(region);
    if (box.Empty() || cover_.Covers(box)) continue;
    if (!cover_.Touches(box)) {
      // The rectangle goes out uncut, even where it leaves the region; the command's clip trims
      // it.
      madeRects_.push_back(r);
      continue;
    }
    cover_.Uncovered(box, visible_);
    for (const PixelBox& piece : visible_) {
      // An exact rectangle can be replaced by its visible pieces as smaller rectangles. Any other
      // keeps its own coordinates, and so its rounding, and is drawn through a clip box per piece.
      if (exact) {
        madeRects_.push_back(FRectOf(piece));
      } else {
        clipped_.push_back({piece, r});
      }
    }
  }
  const int plainCount = static_cast<int>(madeRects_.size()) - plainFirst;
  // The clipped rectangles were set aside so that the plain ones lie in one run and need one call.
  // Drawing them last changes nothing, as the whole command has one colour.
  if (plainCount > 0) emits_.push_back({std::nullopt, plainFirst, plainCount});
  for (const auto& [clip, rect] : clipped_) {
    emits_.push_back({RectOf(clip), static_cast<int>(madeRects_.size()), 1});
    madeRects_.push_back(rect);
  }
}

void SdlFrameQueue::PlanCopy(const Command& c, const PixelBox& region) {
  PixelBox box;
  const bool exact = ExactBox(c.target, &box);
  if (!exact) box = Around(c.target);
  box = box.Intersect(region);
  if (box.Empty() || cover_.Covers(box)) return;
  // Only a copy pixel for pixel is cut: a stretched one samples its source by the size it is drawn at.
  bool unscaled = false;
  // Without a source rectangle the texture's size is not known here, so the copy counts as scaled.
  // A 64 by 32 source on a 64 by 32 target may be cut; on 128 by 32 it is drawn whole.
  if (exact && c.source) {
    unscaled = c.source->w == static_cast<int>(c.target.w) && c.source->h == static_cast<int>(c.target.h);
  }
  if (!unscaled || !cover_.Touches(box)) {
    emits_.push_back({std::nullopt, 0, 0});
    return;
  }
  cover_.Uncovered(box, visible_);
  // The clip box does the cutting while source and target stay as they were; Make reads no range
  // for a copy.
  for (const PixelBox& piece : visible_) emits_.push_back({RectOf(piece), 0, 0});
}

void SdlFrameQueue::AddCover(const Command& c, const PixelBox& region) {
  // An unblended fill writes its colour whatever lies under it.
  if (c.kind != Kind::Rects || c.blend || !CoverSet::Large(c.bounds.Intersect(region))) return;
  boxes_.clear();
  for (int i = c.first; i < c.first + c.count; ++i) {
    PixelBox box;
    // Only whole-pixel rectangles count as cover, because for others the pixels really written are
    // not known.
    if (!ExactBox(rects_[static_cast<std::size_t>(i)], &box)) continue;
    // A fill leaves pixels outside its clip alone, so it must not hide anything there.
    box = box.Intersect(region);
    if (!box.Empty()) boxes_.push_back(box);
  }
  cover_.AddFill(boxes_);
}

void SdlFrameQueue::SetClip(const std::optional<SDL_Rect>& clip) {
  if (SameClip(clip, madeClip_)) return;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
  madeClip_ = clip;
}

void SdlFrameQueue::Make(const Command& c, const Emit& e) {
  // The emit's clip replaces the command's and needs no joining with it: the pieces were cut from
  // the region, which already lies within that clip.
  SetClip(e.clip ? e.clip : c.clip);
  switch (c.kind) {
    case Kind::Triangles:
      SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                         madeIndices_.data() + e.first, e.count);
      break;
    case Kind::Rects:
      // Direct writing stores 32-bit pixels without locking, so the surface must have four bytes a
      // pixel and need no lock.
      if (!c.blend && surface_ != nullptr && !SDL_MUSTLOCK(surface_) &&
          surface_->format->BytesPerPixel == 4) {
        FillDirectly(c, e);
        break;
      }
      SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectsF(renderer_, madeRects_.data() + e.first, e.count);
      break;
    case Kind::Copy:
      // The tint is state of the texture, so it is set anew for each copy; one texture may be held
      // several times with different tints.
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_RenderCopyF(renderer_, c.texture, c.source ? &*c.source : nullptr, &c.target);
      break;
  }
}

void SdlFrameQueue::FillDirectly(const Command& c, const Emit& e) {
  const std::optional<SDL_Rect>& clip = e.clip ? e.clip : c.clip;
  // Plain stores pass by the renderer's clip, so clip, screen and surface size all have to be
  // applied here.
  const PixelBox limit =
      screen_.Intersect(clip ? BoxOf(*clip) : screen_).Intersect({0, 0, surface_->w, surface_->h});
  // What the renderer holds must reach the surface first.
  SDL_RenderFlush(renderer_);
  const Uint32 pixel = SDL_MapRGBA(surface_->format, c.color.r, c.color.g, c.color.b, c.color.a);
  auto* pixels = static_cast<Uint8*>(surface_->pixels);
  madeOther_.clear();
  for (int i = e.first; i < e.first + e.count; ++i) {
    const SDL_FRect& r = madeRects_[static_cast<std::size_t>(i)];
    PixelBox box;
    if (!ExactBox(r, &box)) {
      madeOther_.push_back(r);
      continue;
    }
    box = box.Intersect(limit);
    for (int y = box.y0; y < box.y1; ++y) {
      // Pitch counts bytes, so the row is found on the byte pointer: with a pitch of 2560, row 3
      // starts 7680 bytes in.
      auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
      std::fill(row + box.x0, row + box.x1, pixel);
    }
  }
  if (madeOther_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
  SDL_RenderFillRectsF(renderer_, madeOther_.data(), static_cast<int>(madeOther_.size()));
}

void SdlFrameQueue::Finish() {
  // A Finish without a Begin, or a second one, does nothing.
  if (!active_) return;
  active_ = false;
  cover_.Clear();
  emits_.clear();
  madeIndices_.clear();
  madeRects_.clear();
  // Planned from the last call back, so each call knows what is drawn over it.
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) Plan(*it);
  for (const Command& c : commands_) {
    for (int i = c.emitFirst; i < c.emitFirst + c.emitCount; ++i)
      Make(c, emits_[static_cast<std::size_t>(i)]);
  }
  // Leaves the renderer with the clip last asked for, not that of the last piece drawn.
  SetClip(clip_);
  commands_.clear();
}

}  // namespace app::frontend
