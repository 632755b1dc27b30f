#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace app::web {

/// What the page shows of the game to scripts, as the read-only `window.stackfall`: the level being played,
/// how many fights and levels were won or lost since the page loaded, whether a save reached the browser's
/// store, the number of levels won in the stored record, the game seconds played, and the milliseconds the
/// last animation frame's game and drawing took. Its functions give the
/// canvas point (CSS pixels, top-left origin) a finger would press to pick up the hero, to drop it on the
/// hero's free slot of a floor, or to press a visible button. Nothing on it changes the game.
class PageHook {
 public:
  /// Installs `window.stackfall` and starts counting the game's events and the store's saves.
  PageHook();
  ~PageHook();
  PageHook(const PageHook&) = delete;
  PageHook& operator=(const PageHook&) = delete;

  /// Publishes the state after an animation frame that took `frameMs` milliseconds of work; `cssPerPixel`
  /// turns the canvas' pixels into CSS pixels.
  void Publish(double gameSeconds, float cssPerPixel, double frameMs);

  /// Screen pixels (origin bottom left) as page points of the canvas, as the functions answer them.
  static std::optional<glm::vec2> HeroPoint();
  static std::optional<glm::vec2> DropPoint(int column, int floor);
  static std::optional<glm::vec2> ButtonPoint(const std::string& method);

 private:
  void OnFight() { ++fights_; }
  void OnGameOver(bool won) { ++(won ? wins_ : losses_); }
  void OnSave(int keysWritten);

  int fights_ = 0;
  int wins_ = 0;
  int losses_ = 0;
  bool stored_ = false;
  long frames_ = 0;
  int saveObserver_ = 0;
};

}  // namespace app::web
