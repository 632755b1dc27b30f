#pragma once

#include "app/frontend/DrawTarget.h"

#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace app::frontend {

class Painter;

/// The finish of the interface: soft shadows under panels, buttons that stand on a darker lip and press
/// down into it, and panels that slide in (and dimming backdrops that fade in) as they appear, eased by the
/// engine's tween curves. What shows on the first frame a drawer draws is taken as already there, so a
/// screenshot never catches a panel halfway.
class PanelFinish {
 public:
  /// How far into its entrance an object is.
  struct Entrance {
    float slide = 0.0f;  // window pixels downwards
    float fade = 1.0f;   // alpha factor
  };

  /// Starts a frame at game time `now` (unscaled seconds) on a target `height` pixels high.
  void BeginFrame(double now, float height);
  /// Forgets objects not seen since the last BeginFrame, so that a panel shown again enters again.
  void EndFrame();
  /// The entrance of an object drawn with image `sprite` in `box` this frame; none for other objects.
  Entrance EntranceOf(const engine::GameObject& object, const std::string& sprite, PixelRect box);

  /// A panel's look: a rounded sprite named like a panel, window or frame.
  static bool IsPanel(const std::string& sprite);
  /// A soft shadow under a panel of `box` with corners of `radius`.
  static void DrawShadow(Painter& painter, PixelRect box, float radius, float alpha);
  /// A button face in `color`: raised on its lip, or pressed down into it.
  static void DrawButton(Painter& painter, PixelRect box, glm::vec4 color, bool pressed);
  /// How far a button's face sits above its lip, in pixels.
  static float Lip(PixelRect box) { return std::max(2.0f, box.h * 0.07f); }

  static constexpr float kEntranceSeconds = 0.35f;

 private:
  struct Seen {
    double since;
    long frame;
  };

  std::map<long, Seen> seen_;
  double now_ = 0.0;
  float height_ = 720.0f;
  long frame_ = 0;
};

}  // namespace app::frontend
