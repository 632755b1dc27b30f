#include "app/frontend/FrameDrawer.h"

#include "app/frontend/AdOverlay.h"
#include "app/frontend/TutorialHandDrawer.h"

namespace app::frontend {

std::unique_ptr<FrameDrawer> FrameDrawer::Create(SDL_Renderer* renderer, std::string* error) {
  auto text = TextRenderer::Open(renderer, error);
  if (!text) return nullptr;
  return std::unique_ptr<FrameDrawer>(new FrameDrawer(renderer, std::move(text)));
}

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, std::unique_ptr<TextRenderer> text)
    : painter_(renderer), text_(std::move(text)), scene_(*text_), canvas_(*text_) {}

void FrameDrawer::Draw(int width, int height, const UiInput* pointer) {
  SDL_RenderSetClipRect(painter_.renderer(), nullptr);
  scene_.Draw(painter_, width, height);
  canvas_.Draw(painter_, height, pointer,
               [&](const engine::GameObject& object) { DrawTutorialHand(painter_, height, object); });
  scene_.DrawEffects(painter_);
  AdOverlay::Draw(painter_, *text_, width, height);
  text_->EndFrame();
}

}  // namespace app::frontend
