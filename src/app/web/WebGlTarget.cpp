/*
 * Draws coloured triangles, rectangles and text pictures onto a canvas with a single WebGL
 * program. Open makes the context, and Build sets up the program, buffers, white texture and blend
 * mode once; later draws rely on that state staying bound. BeginFrame comes before a frame's
 * draws, because it clears the canvas and gives the shader the size it divides by. The drawing
 * methods end in Submit, which uploads the vertices and indices afresh for each call. A clip from
 * SetClip holds until the next SetClip or BeginFrame.
 */
#include "app/web/WebGlTarget.h"

#include <cstddef>

namespace app::web {
namespace {

// Maps pixels counted from the top left to GL's range of -1 to 1 with y upwards. On a canvas of
// 800 by 600, the point (200, 150) becomes (-0.5, 0.5).
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 uv;
uniform vec2 size;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
  vColor = color;
  vUv = uv;
}
)";

// Multiplies texel and vertex colour: a white texel leaves the vertex colour as it is, and a white
// text picture takes the tint while keeping its own alpha.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_FragColor = vColor * texture2D(picture, vUv);
}
)";

// Returns 0 on failure, a name GL does not give to a shader, with the compiler's log in `error`,
// cut to fit 511 characters.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  *error = std::string("WebGL refused a shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<WebGlTarget> WebGlTarget::Open(const char* canvas, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // An opaque canvas, no smoothing of edges: the picture matches the desktop's software renderer.
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.majorVersion = 2;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
  if (context <= 0) {
    // Second try with WebGL 1. Submit draws with 32-bit indices, which WebGL 2 has built in and
    // WebGL 1 offers only through the extension asked for below.
    attributes.majorVersion = 1;
    context = emscripten_webgl_create_context(canvas, &attributes);
    if (context > 0) {
      emscripten_webgl_make_context_current(context);
      if (!emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
        *error = "the browser's WebGL has no 32-bit indices (OES_element_index_uint)";
        emscripten_webgl_destroy_context(context);
        return nullptr;
      }
    }
  }
  if (context <= 0) {
    *error = "the browser offers no WebGL on the canvas";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  // From here the target owns the context, so a failed Build destroys it through the unique_ptr.
  std::unique_ptr<WebGlTarget> target(new WebGlTarget(context));
  if (!target->Build(error)) return nullptr;
  return target;
}

bool WebGlTarget::Build(std::string* error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  // The second shader is compiled only if the first succeeded, so one test covers both failures
  // and `error` keeps the first message.
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (fragment == 0) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Locations take effect at linking, so they are bound before it. They must match the numbers 0,
  // 1 and 2 in the attribute calls below.
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "color");
  glBindAttribLocation(program_, 2, "uv");
  glLinkProgram(program_);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    *error = "WebGL refused to link the drawing program";
    return false;
  }
  glUseProgram(program_);
  sizeUniform_ = glGetUniformLocation(program_, "size");
  // glUniform sets values on the program in use, so this follows glUseProgram. Unit 0 is the
  // active unit by default, the one glBindTexture fills.
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Flat shapes sample one white texel, so one program draws shapes and pictures alike.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default filter expects mipmaps, and without them the texture would sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Both buffers stay bound from here on: the attribute pointers below record the vertex buffer,
  // and Submit fills whatever is bound.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(frontend::DrawVertex));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(frontend::DrawVertex, position)));
  // The colour's four bytes are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(frontend::DrawVertex, color)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(frontend::DrawVertex, uv)));
  // SDL's blend mode: colour over what is there by the source's alpha, alpha accumulating.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return true;
}

WebGlTarget::~WebGlTarget() {
  // The program, buffers and textures go with their context, so they are not deleted one by one.
  emscripten_webgl_destroy_context(context_);
}

void WebGlTarget::BeginFrame(int width, int height) {
  // At least 1, because the vertex shader divides by the size.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  glViewport(0, 0, width_, height_);
  // Scissoring limits glClear too, so a clip left from the previous frame would keep old pixels
  // outside it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
}

bool WebGlTarget::Submit(std::span<const frontend::DrawVertex> vertices, std::span<const int> indices,
                         bool blend, GLuint texture) {
  // Nothing to draw counts as success and leaves the GL state alone.
  if (vertices.empty() || indices.empty()) return true;
  if (blend) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  // glBufferData copies the vertices, so the caller may reuse its memory right after the call.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
               GL_STREAM_DRAW);
  // With an index buffer bound, the null pointer means offset 0 in that buffer. The ints are read
  // as unsigned, so indices must not be negative.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  return true;
}

bool WebGlTarget::DrawTriangles(std::span<const frontend::DrawVertex> vertices, std::span<const int> indices,
                                bool blend) {
  return Submit(vertices, indices, blend, white_);
}

void WebGlTarget::FillRects(std::span<const frontend::PixelRect> rects, frontend::Rgba8 color, bool blend) {
  // clear keeps the capacity, so later calls can often fill the lists without allocating.
  quads_.clear();
  quadIndices_.clear();
  for (const frontend::PixelRect& r : rects) {
    // Indices count from the rectangle's first corner: the second rectangle has base 4 and gives
    // 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(quads_.size());
    quads_.insert(quads_.end(), {{{r.x, r.y}, color},
                                 {{r.x + r.w, r.y}, color},
                                 {{r.x + r.w, r.y + r.h}, color},
                                 {{r.x, r.y + r.h}, color}});
    quadIndices_.insert(quadIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Submit(quads_, quadIndices_, blend, white_);
}

void WebGlTarget::DrawPicture(GLuint texture, const frontend::PixelRect& r, frontend::Rgba8 tint) {
  // The canvas is uploaded top row first, so v = 0 belongs to the upper corners.
  const frontend::DrawVertex corners[] = {{{r.x, r.y}, tint, {0, 0}},
                                          {{r.x + r.w, r.y}, tint, {1, 0}},
                                          {{r.x + r.w, r.y + r.h}, tint, {1, 1}},
                                          {{r.x, r.y + r.h}, tint, {0, 1}}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Submit(corners, indices, true, texture);
}

void WebGlTarget::SetClip(const frontend::PixelRect* clip) {
  if (clip == nullptr) {
    // No clip means that the whole canvas can be drawn on again.
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // GL counts rows from the bottom.
  const auto x = static_cast<GLint>(clip->x);
  const auto y = static_cast<GLint>(clip->y);
  const auto w = static_cast<GLsizei>(clip->w);
  const auto h = static_cast<GLsizei>(clip->h);
  glEnable(GL_SCISSOR_TEST);
  // On a canvas 600 high, a clip at y 50 with height 100 starts at row 600 - 150 = 450. Negative
  // sizes become 0, because glScissor rejects them and would keep the previous box. The height is
  // the one BeginFrame stored.
  glScissor(x, height_ - (y + h), w < 0 ? 0 : w, h < 0 ? 0 : h);
}

}  // namespace app::web
