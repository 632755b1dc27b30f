#pragma once

#include <memory>

#include "app/frontend/TextRenderer.h"
#include "app/web/WebGlTarget.h"

namespace app::web {

/// Text in the browser: each picture is drawn with the canvas' own text drawing in DejaVu Sans Bold (the
/// page loads the font file under the name "StackfallText" before the game starts) and becomes a WebGL
/// texture that the target shows tinted.
class CanvasTextRenderer final : public frontend::TextRenderer {
 public:
  explicit CanvasTextRenderer(WebGlTarget& target);
  ~CanvasTextRenderer() override;

 private:
  std::optional<Picture> Make(const Key& key) override;
  void Show(const Picture& picture, const frontend::PixelRect& at, frontend::Rgba8 tint) override;
  void Free(const Picture& picture) override;

  WebGlTarget& target_;
};

}  // namespace app::web
