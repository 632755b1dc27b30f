#pragma once

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

namespace app::frontend {

/// The in-game debug options panel: lists the options of the registered debug options container by
/// category (actions as buttons, whole numbers as bounded sliders) in a Dear ImGui window over the game.
/// F1 opens and closes it; while open it takes the pointer and keys it is over or typing into.
class DebugOptionsPanel {
 public:
  /// The key that opens and closes the panel.
  static constexpr SDL_Keycode kToggleKey = SDLK_F1;

  DebugOptionsPanel(SDL_Window* window, SDL_Renderer* renderer);
  ~DebugOptionsPanel();
  DebugOptionsPanel(const DebugOptionsPanel&) = delete;
  DebugOptionsPanel& operator=(const DebugOptionsPanel&) = delete;

  /// Handles the toggle key and, while open, hands the event to the panel; true when the game must not see
  /// the event (the toggle key, or input the panel wants).
  bool TakesEvent(const SDL_Event& event);
  /// Draws the panel over what the renderer holds, when open.
  void Draw();
  bool IsOpen() const { return open_; }

 private:
  /// One row per option of the category, in the registry's order.
  static void DrawCategory(const char* category);
  bool open_ = false;
};

}  // namespace app::frontend
