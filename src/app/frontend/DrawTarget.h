#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>

namespace app::frontend {

/// A rectangle in window pixels, top-left origin.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

/// A colour as four bytes.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

/// One 0..1 colour channel as a byte, clamped.
inline std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// An engine colour (RGBA in x, y, z, w, 0..1) as bytes.
inline Rgba8 ToRgba8(const glm::vec4& c) {
  return {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
}

/// A corner of a flat-coloured triangle (texture coordinates unused by the drawing path).
struct DrawVertex {
  glm::vec2 position;  // window pixels, top-left origin
  Rgba8 color;
  glm::vec2 uv{0.0f, 0.0f};
};

/// Where the drawing path puts its shapes: the SDL renderer on the desktop, WebGL in the browser. Everything
/// the scene and the widgets show comes through these calls (text aside, which each backend's TextRenderer
/// draws).
class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  /// Triangles, three indices into `vertices` each, blended over what is there by their alpha when `blend`,
  /// written as they are otherwise; false when the backend refused them.
  virtual bool DrawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                             bool blend) = 0;
  /// Solid axis-aligned rectangles of one colour (the cheapest shape for a software renderer), blended as
  /// DrawTriangles does.
  virtual void FillRects(std::span<const PixelRect> rects, Rgba8 color, bool blend) = 0;
  void FillRect(const PixelRect& rect, Rgba8 color, bool blend) { FillRects({&rect, 1}, color, blend); }
  /// Limits drawing to `clip` (whole pixels), or lifts the limit when null.
  virtual void SetClip(const PixelRect* clip) = 0;
  /// Starts a frame over an output of `width` by `height` pixels: a backend may hold what is drawn until
  /// EndFrame, to draw it in one pass.
  virtual void BeginFrame(int /*width*/, int /*height*/) {}
  /// Ends the frame: everything drawn since BeginFrame is on the output.
  virtual void EndFrame() {}
};

}  // namespace app::frontend
