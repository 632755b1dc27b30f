/*
 * Paints one frame back to front between BeginFrame and EndFrame: the scene, the canvases, the
 * scene's effects, then the ad overlay, so each later step covers the earlier ones.
 */
#include "app/frontend/FrameDrawer.h"

#include "app/frontend/AdOverlay.h"
#include "app/frontend/TutorialHandDrawer.h"

namespace app::frontend {

FrameDrawer::FrameDrawer(std::unique_ptr<DrawTarget> target, std::unique_ptr<TextRenderer> text)
    : target_(std::move(target)),
      painter_(*target_),
      text_(std::move(text)),
      scene_(*text_),
      canvas_(*text_) {}

void FrameDrawer::Draw(int width, int height, const UiInput* pointer) {
  target_->BeginFrame(width, height);
  // Starts unclipped, whatever clip the previous frame ended with.
  painter_.SetClip(nullptr);
  scene_.Draw(painter_, width, height);
  canvas_.Draw(painter_, height, pointer,
               [&](const engine::GameObject& object) { DrawTutorialHand(painter_, height, object); });
  scene_.DrawEffects(painter_);
  AdOverlay::Draw(painter_, *text_, width, height);
  target_->EndFrame();
  text_->EndFrame();
}

}  // namespace app::frontend
