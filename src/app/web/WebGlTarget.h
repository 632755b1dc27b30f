#pragma once

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frontend/DrawTarget.h"

namespace app::web {

/// The drawing path onto the page's canvas through WebGL (2, or 1 with 32-bit indices): triangles with
/// SDL's blending, solid rectangles, clips, and the tinted pictures the canvas text makes.
class WebGlTarget final : public frontend::DrawTarget {
 public:
  /// None, with a one-line reason in `error`, when the canvas (a CSS selector) offers no WebGL.
  static std::unique_ptr<WebGlTarget> Open(const char* canvas, std::string* error);
  ~WebGlTarget() override;
  WebGlTarget(const WebGlTarget&) = delete;
  WebGlTarget& operator=(const WebGlTarget&) = delete;

  /// Starts a frame on a canvas of `width` by `height` pixels, cleared to black.
  void BeginFrame(int width, int height);

  bool DrawTriangles(std::span<const frontend::DrawVertex> vertices, std::span<const int> indices,
                     bool blend) override;
  void FillRects(std::span<const frontend::PixelRect> rects, frontend::Rgba8 color, bool blend) override;
  void SetClip(const frontend::PixelRect* clip) override;
  /// `texture` (white with coverage in alpha, straight alpha) over `at`, multiplied by `tint`.
  void DrawPicture(GLuint texture, const frontend::PixelRect& at, frontend::Rgba8 tint);

 private:
  explicit WebGlTarget(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {}
  bool Build(std::string* error);
  bool Submit(std::span<const frontend::DrawVertex> vertices, std::span<const int> indices, bool blend,
              GLuint texture);

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  std::vector<frontend::DrawVertex> quads_;
  std::vector<int> quadIndices_;
  GLuint program_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint white_ = 0;
  GLint sizeUniform_ = -1;
  int width_ = 1;
  int height_ = 1;
};

}  // namespace app::web
