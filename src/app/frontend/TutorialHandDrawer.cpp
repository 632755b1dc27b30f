#include "app/frontend/TutorialHandDrawer.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/frontend/Painter.h"
#include "engine/GameObject.h"
#include "ui/GG_UI_Tutorial.h"

namespace app::frontend {
namespace {

/// Height of the hand at the 720-pixel reference height.
constexpr float kHandPixels = 96.0f;

const glm::vec4 kSkin{1.0f, 0.86f, 0.72f, 1.0f};
const glm::vec4 kOutline{0.25f, 0.16f, 0.12f, 0.95f};
const glm::vec4 kCuff{0.22f, 0.5f, 0.92f, 1.0f};

/// A rounded stroke in the hand's own units (fingertip at the origin, finger along +y, hand length 1).
struct Stroke {
  glm::vec2 from;
  glm::vec2 to;
  float width;
};

// Index finger, palm, folded fingers, thumb.
constexpr Stroke kHand[] = {{{0.0f, -0.07f}, {0.0f, -0.5f}, 0.16f},
                            {{0.03f, -0.66f}, {0.12f, -0.66f}, 0.4f},
                            {{0.12f, -0.5f}, {0.14f, -0.56f}, 0.14f},
                            {{0.25f, -0.53f}, {0.26f, -0.6f}, 0.13f},
                            {{-0.14f, -0.66f}, {-0.24f, -0.54f}, 0.12f}};
constexpr Stroke kSleeve{{0.07f, -0.9f}, {0.08f, -1.04f}, 0.38f};

class HandPen {
 public:
  HandPen(Painter& painter, glm::vec2 tip, float degrees, float size, float height)
      : painter_(painter), tip_(tip), size_(size), height_(height) {
    const float radians = degrees * 3.14159265f / 180.0f;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
  }

  void Draw(const Stroke& stroke, float extra, glm::vec4 color) {
    const glm::vec2 a = Window(stroke.from);
    const glm::vec2 b = Window(stroke.to);
    const float width = (stroke.width + extra) * size_;
    painter_.Line(a, b, width, color);
    painter_.FillCircle(a, width * 0.5f, color);
    painter_.FillCircle(b, width * 0.5f, color);
  }

 private:
  // Hand units to window pixels: turn by the hand's z rotation (counter-clockwise on screen), scale, then
  // flip y from the screen's bottom-left origin to the window's top-left one.
  glm::vec2 Window(glm::vec2 local) const {
    const glm::vec2 turned{local.x * cos_ - local.y * sin_, local.x * sin_ + local.y * cos_};
    const glm::vec2 screen = tip_ + turned * size_;
    return {screen.x, height_ - screen.y};
  }

  Painter& painter_;
  glm::vec2 tip_;
  float size_;
  float height_;
  float cos_ = 1.0f;
  float sin_ = 0.0f;
};

void DrawHand(Painter& painter, const engine::Transform& hand, float height) {
  const glm::vec3 position = hand.position();
  HandPen pen(painter, {position.x, position.y}, hand.eulerAngles().z, kHandPixels * height / 720.0f, height);
  constexpr float kOutlineWidth = 0.05f;
  pen.Draw(kSleeve, kOutlineWidth, kOutline);
  for (const Stroke& stroke : kHand) pen.Draw(stroke, kOutlineWidth, kOutline);
  pen.Draw(kSleeve, 0.0f, kCuff);
  for (const Stroke& stroke : kHand) pen.Draw(stroke, 0.0f, kSkin);
}

}  // namespace

void DrawTutorialHand(Painter& painter, int height, const engine::GameObject& object) {
  const auto* tutorial = object.GetComponent<GG_UI_Tutorial>();
  if (tutorial == nullptr) return;
  const engine::Transform* hand = tutorial->hand.Get();
  if (hand != nullptr && hand->gameObject()->activeInHierarchy())
    DrawHand(painter, *hand, static_cast<float>(height));
}

}  // namespace app::frontend
