#pragma once

namespace engine {
class Canvas;
}

namespace app::frontend {

class Painter;

/// Draws the hand of every tutorial overlay on `canvas` whose hand is shown, so a window sorted above that
/// canvas covers the hand too: its transform position is a screen point
/// (pixels, origin bottom-left) where the fingertip rests, and its rotation about z turns it (unrotated, the
/// finger points up; −90 turns it to point right). `height` is the target's height in pixels; the hand is
/// sized with it.
void DrawTutorialHands(Painter& painter, int height, const engine::Canvas& canvas);

}  // namespace app::frontend
