/*
 * Makes text pictures for the browser: a script draws the string in white on a 2D canvas, uploads
 * the canvas into a WebGL texture and reports its size, and the target later shows that texture as
 * a tinted rectangle. The script keeps one canvas and resizes it for each picture, so a picture
 * lives on only in its texture. Textures are made and deleted in the target's WebGL context, which
 * therefore has to outlive the renderer.
 */
#include "app/web/CanvasTextRenderer.h"

#include <emscripten/emscripten.h>

namespace app::web {
namespace {

// The font's line distance at 16 points, in pixels, over 16, rounded up as the desktop's font library does.
// clang-format off
EM_JS(float, LineSkipPerPoint, (), {
  const g = document.createElement("canvas").getContext("2d");
  g.font = "bold 16px StackfallText, sans-serif";
  const m = g.measureText("Mg");
  return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 16;
});

// Draws `text` in white at `size` pixels per em, lines broken at "\n" and, with `wrap` > 0, between words
// to stay within `wrap` pixels, aligned by `anchor` (0 left, 1 centre, 2 right), grown by an `outline`
// stroke; uploads it into GL texture `texture` and writes its width and height to `size_out`.
EM_JS(int, DrawTextPicture, (int texture, const char* text, int size, int wrap, int outline, int anchor, int* size_out), {
  const canvas = Module.textCanvas || (Module.textCanvas = document.createElement("canvas"));
  let g = canvas.getContext("2d");
  const font = "bold " + size + "px StackfallText, sans-serif";
  g.font = font;
  const lines = [];
  for (const paragraph of UTF8ToString(text).split("\n")) {
    if (wrap <= 0) { lines.push(paragraph); continue; }
    let line = "";
    for (const word of paragraph.split(" ")) {
      const tried = line === "" ? word : line + " " + word;
      // Breaks greedily. With `wrap` 100, spaces of 5 and words of 60, 30 and 40 pixels, the first
      // two share a line (95) and the third starts a new one (140 would not fit). A single word
      // wider than `wrap` is not split.
      if (line !== "" && g.measureText(tried).width > wrap) { lines.push(line); line = word; } else { line = tried; }
    }
    // Pushes the unfinished last line. An empty paragraph pushes an empty string, so a blank line
    // keeps its height.
    lines.push(line);
  }
  const m = g.measureText("Mg");
  const ascent = Math.ceil(m.fontBoundingBoxAscent);
  const height = ascent + Math.ceil(m.fontBoundingBoxDescent);
  const skip = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
  const widths = lines.map((l) => Math.ceil(g.measureText(l).width));
  const inner = Math.max(1, wrap > 0 ? Math.min(wrap, Math.max(...widths)) : Math.max(...widths));
  const w = inner + 2 * outline;
  const h = height + (lines.length - 1) * skip + 2 * outline;
  canvas.width = w;
  canvas.height = h;
  g = canvas.getContext("2d");
  g.clearRect(0, 0, w, h);
  g.font = font;
  g.fillStyle = "white";
  g.strokeStyle = "white";
  g.lineJoin = "round";
  g.lineWidth = 2 * outline;
  g.textBaseline = "alphabetic";
  lines.forEach((line, i) => {
    const x = anchor === 0 ? outline : anchor === 2 ? w - outline - widths[i] : (w - widths[i]) / 2;
    const y = outline + i * skip + ascent;
    if (outline > 0) g.strokeText(line, x, y);
    g.fillText(line, x, y);
  });
  const gl = GLctx;
  gl.bindTexture(gl.TEXTURE_2D, GL.textures[texture]);
  gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  HEAP32[size_out >> 2] = w;
  HEAP32[(size_out >> 2) + 1] = h;
  return 1;
});
// clang-format on

}  // namespace

// The font is measured before the base class is built, so the page must have loaded StackfallText
// by then; otherwise the fallback sans-serif sets the line distance.
CanvasTextRenderer::CanvasTextRenderer(WebGlTarget& target)
    : TextRenderer(LineSkipPerPoint()), target_(target) {}

CanvasTextRenderer::~CanvasTextRenderer() {
  // Has to run here: in the base destructor a virtual call would no longer reach this class's
  // Free.
  FreeAll();
}

std::optional<CanvasTextRenderer::Picture> CanvasTextRenderer::Make(const Key& key) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // The script writes the width and height through HEAP32, so this must be two adjacent 32-bit
  // ints.
  int size[2] = {0, 0};
  // The anchor's enum values must stay 0 left, 1 centre and 2 right, as the script compares them
  // as numbers.
  if (texture == 0 || DrawTextPicture(static_cast<int>(texture), key.text.c_str(), key.size, key.wrap,
                                      key.outline, static_cast<int>(key.anchor), size) == 0) {
    // GL ignores the name 0 here, so one clean-up serves both failures.
    glDeleteTextures(1, &texture);
    return std::nullopt;
  }
  return Picture{texture, size[0], size[1]};
}

void CanvasTextRenderer::Show(const Picture& picture, const frontend::PixelRect& at, frontend::Rgba8 tint) {
  // The text is white, so multiplying by the tint gives it the tint's colour.
  target_.DrawPicture(static_cast<GLuint>(picture.handle), at, tint);
}

void CanvasTextRenderer::Free(const Picture& picture) {
  const auto texture = static_cast<GLuint>(picture.handle);
  glDeleteTextures(1, &texture);
}

}  // namespace app::web
