#pragma once

namespace engine {
class GameObject;
}

namespace app::frontend {

class Painter;

/// Draws the hand of the tutorial overlay on `object` (if it is one and its hand is shown), meant to be
/// called once the overlay's tree is drawn: so the hand is over the overlay's hints and under everything
/// drawn after the overlay, a panel opened above it or a window sorted above its canvas. The hand's
/// transform position is a screen point (pixels, origin bottom-left) where the fingertip rests, and its
/// rotation about z turns it (unrotated, the finger points up; −90 turns it to point right). `height` is
/// the target's height in pixels; the hand is sized with it.
void DrawTutorialHand(Painter& painter, int height, const engine::GameObject& object);

}  // namespace app::frontend
