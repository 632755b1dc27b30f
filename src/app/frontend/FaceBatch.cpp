#include "app/frontend/FaceBatch.h"

#include "app/frontend/SdlColor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numeric>

namespace frontend {
namespace {

// Clipping at a guard band a few screens wide keeps coordinates small enough for the software rasteriser
// while the cut edges stay off screen.
constexpr float kGuardBand = 4.0f;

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

SDL_FPoint FaceBatch::ToPixels(const glm::vec4& clip) const {
  const float x = clip.x / clip.w;
  const float y = clip.y / clip.w;
  return {(x + 1.0f) * 0.5f * width_, (1.0f - y) * 0.5f * height_};
}

void FaceBatch::Add(std::span<const glm::vec3> viewPoints, glm::vec4 color) {
  if (viewPoints.size() < 3 || color.w <= 0.0f) return;
  float depth = viewPoints[0].z;
  scratchA_.clear();
  for (const glm::vec3& p : viewPoints) {
    depth = std::max(depth, p.z);
    scratchA_.emplace_back(p, 1.0f);
  }
  // Near plane in view space, then the guard band in clip space.
  ClipAgainst(scratchA_, scratchB_, {0.0f, 0.0f, 1.0f, -near_});
  if (scratchB_.size() < 3) return;
  for (glm::vec4& p : scratchB_) p = projection_ * p;
  const glm::vec4 planes[] = {
      {-1, 0, 0, kGuardBand}, {1, 0, 0, kGuardBand}, {0, -1, 0, kGuardBand}, {0, 1, 0, kGuardBand}};
  for (const glm::vec4& plane : planes) {
    ClipAgainst(scratchB_, scratchA_, plane);
    std::swap(scratchA_, scratchB_);
    if (scratchB_.size() < 3) return;
  }
  const SDL_Color c = ToSdl(color);
  faces_.push_back({depth, static_cast<int>(points_.size()), static_cast<int>(scratchB_.size()), c});
  for (const glm::vec4& p : scratchB_) points_.push_back(ToPixels(p));
}

bool FaceBatch::Draw(SDL_Renderer* renderer) {
  if (faces_.empty()) return true;
  std::vector<int> order(faces_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](int a, int b) { return faces_[a].depth > faces_[b].depth; });
  vertices_.clear();
  indices_.clear();
  for (int i : order) {
    const Face& f = faces_[i];
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < f.count; ++k) vertices_.push_back({points_[f.first + k], f.color, {0.0f, 0.0f}});
    for (int k = 1; k + 1 < f.count; ++k) indices_.insert(indices_.end(), {base, base + k, base + k + 1});
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size())) == 0;
}

}  // namespace frontend
