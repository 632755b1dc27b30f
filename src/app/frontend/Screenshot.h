#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace app::frontend {

/// "WxH" (e.g. "1280x720") as a size, each side 1..8192; none for anything else.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// Draws the current engine runtime offscreen at a fixed size with SDL's software renderer, without a
/// display: SDL starts on its dummy video driver for the life of this object when it is not running yet (a
/// running SDL must have been opened with SdlContext). For the headless runner's screenshots and for
/// benchmarks; includes no SDL header, so any code can hold one.
class OffscreenRenderer {
 public:
  /// None, with a one-line reason in `error`, for a size outside 1..8192 or when SDL or the font fails.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string* error);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Sets the engine's screen to this size and draws the current state (world, then canvases).
  void Draw();
  /// Writes what was drawn last as PNG; false with a message naming the file when it cannot be written.
  bool WritePng(const std::string& path, std::string* error);

 private:
  struct Parts;
  explicit OffscreenRenderer(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

/// Draws the runtime's current state (the main camera's view and every canvas) offscreen into a PNG of
/// `width` by `height` pixels (see OffscreenRenderer). Set the engine's screen to that size before the
/// scene starts too (engine::Screen::SetSize), so that what the game lays out matches the picture. False
/// with a one-line reason in `error` (naming the file when it cannot be written), also when `runtime` is
/// not the current one.
bool WriteScreenshot(engine::Runtime& runtime, const std::string& pngPath, int width, int height,
                     std::string* error);

}  // namespace app::frontend
