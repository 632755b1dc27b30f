#include "app/frontend/FaceBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numeric>

namespace app::frontend {
namespace {

// Clipping at a guard band a few screens wide keeps coordinates small enough for the software rasteriser
// while the cut edges stay off screen.
constexpr float kGuardBand = 4.0f;
constexpr float kCentreWeight = 0.01f;

// Sutherland-Hodgman against one plane: keeps the points p with dot(plane, p) >= 0.
void ClipAgainst(const std::vector<glm::vec4>& in, std::vector<glm::vec4>& out, const glm::vec4& plane) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec4& a = in[i];
    const glm::vec4& b = in[(i + 1) % n];
    const float da = glm::dot(plane, a);
    const float db = glm::dot(plane, b);
    if (da >= 0.0f) out.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
  }
}

}  // namespace

void FaceBatch::Begin(const glm::mat4& projection, float nearPlane, int width, int height) {
  projection_ = projection;
  near_ = nearPlane;
  width_ = static_cast<float>(std::max(1, width));
  height_ = static_cast<float>(std::max(1, height));
  faces_.clear();
  points_.clear();
}

glm::vec2 FaceBatch::ToPixels(const glm::vec4& clip) const {
  const float x = clip.x / clip.w;
  const float y = clip.y / clip.w;
  return {(x + 1.0f) * 0.5f * width_, (1.0f - y) * 0.5f * height_};
}

void FaceBatch::Add(std::span<const glm::vec3> viewPoints, glm::vec4 color, float edgeWidth) {
  if (viewPoints.size() < 3 || color.w <= 0.0f) return;
  float farthest = viewPoints[0].z;
  float centre = 0.0f;
  scratchA_.clear();
  for (const glm::vec3& p : viewPoints) {
    farthest = std::max(farthest, p.z);
    centre += p.z;
    scratchA_.emplace_back(p, 1.0f);
  }
  // Faces that share their farthest point (the hidden top of a floor and the side of the floor standing on
  // it) are told apart by their centres, farther first, well above the rounding of the farthest depths.
  const float depth = farthest + kCentreWeight * centre / static_cast<float>(viewPoints.size());
  // Near plane in view space, then the guard band in clip space; most faces lie wholly inside both.
  const bool nearInside =
      std::all_of(scratchA_.begin(), scratchA_.end(), [this](const glm::vec4& p) { return p.z >= near_; });
  if (nearInside) {
    std::swap(scratchA_, scratchB_);
  } else {
    ClipAgainst(scratchA_, scratchB_, {0.0f, 0.0f, 1.0f, -near_});
    if (scratchB_.size() < 3) return;
  }
  for (glm::vec4& p : scratchB_) p = projection_ * p;
  const bool bandInside = std::all_of(scratchB_.begin(), scratchB_.end(), [](const glm::vec4& p) {
    return std::abs(p.x) <= kGuardBand * p.w && std::abs(p.y) <= kGuardBand * p.w;
  });
  const glm::vec4 planes[] = {
      {-1, 0, 0, kGuardBand}, {1, 0, 0, kGuardBand}, {0, -1, 0, kGuardBand}, {0, 1, 0, kGuardBand}};
  for (const glm::vec4& plane : planes) {
    if (bandInside) break;
    ClipAgainst(scratchB_, scratchA_, plane);
    std::swap(scratchA_, scratchB_);
    if (scratchB_.size() < 3) return;
  }
  const Rgba8 c = ToRgba8(color);
  faces_.push_back(
      {depth, static_cast<int>(points_.size()), static_cast<int>(scratchB_.size()), c, edgeWidth});
  for (const glm::vec4& p : scratchB_) points_.push_back(ToPixels(p));
}

void FaceBatch::AddEdges(const Face& f) {
  glm::vec2 centre{0.0f};
  for (int k = 0; k < f.count; ++k) centre += points_[f.first + k];
  centre /= static_cast<float>(f.count);
  const Rgba8 dark{static_cast<std::uint8_t>(f.color.r * 7 / 10),
                   static_cast<std::uint8_t>(f.color.g * 7 / 10),
                   static_cast<std::uint8_t>(f.color.b * 7 / 10), f.color.a};
  for (int k = 0; k < f.count; ++k) {
    const glm::vec2 a = points_[f.first + k];
    const glm::vec2 b = points_[f.first + (k + 1) % f.count];
    // Each edge becomes a thin quad on the inside of the face, towards its centre.
    auto inward = [&](glm::vec2 p) {
      const glm::vec2 d = centre - p;
      const float len = glm::length(d);
      const float step = len > f.edge ? f.edge / len : 0.5f;
      return p + d * step;
    };
    const int base = static_cast<int>(vertices_.size());
    for (glm::vec2 p : {a, b, inward(b), inward(a)}) vertices_.push_back({p, dark});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

bool FaceBatch::Draw(DrawTarget& target) {
  if (faces_.empty()) return true;
  order_.resize(faces_.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](int a, int b) { return faces_[a].depth > faces_[b].depth; });
  // Blending costs the software renderer dearly, so faces go in runs of one kind, back to front: the
  // opaque runs without blending, the few translucent ones (shadows, glints) with it.
  bool drawn = true;
  bool runOpaque = faces_[static_cast<std::size_t>(order_.front())].color.a == 255;
  auto flush = [&] {
    if (indices_.empty()) return;
    drawn = target.DrawTriangles(vertices_, indices_, !runOpaque) && drawn;
  };
  vertices_.clear();
  indices_.clear();
  for (int i : order_) {
    const Face& f = faces_[static_cast<std::size_t>(i)];
    if ((f.color.a == 255) != runOpaque) {
      flush();
      vertices_.clear();
      indices_.clear();
      runOpaque = f.color.a == 255;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < f.count; ++k) vertices_.push_back({points_[f.first + k], f.color});
    for (int k = 1; k + 1 < f.count; ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
    if (f.edge > 0.0f) AddEdges(f);
  }
  flush();
  return drawn;
}

}  // namespace app::frontend
