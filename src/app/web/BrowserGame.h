#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/frontend/PointerMapper.h"
#include "app/frontend/UiInput.h"
#include "app/web/PageHook.h"
#include "app/web/PageOptions.h"

namespace app::web {

/// A pointer event of the page's canvas, in canvas pixels (top-left origin).
struct PagePointer {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind;
  frontend::PointerSource source;
  std::int64_t id;
  float x;
  float y;
};

/// The game as the page plays it: one session, run on the engine's deterministic clock, a fixed step of
/// game time per engine frame, as many frames per animation frame as the real time asks (at most a few),
/// so a script or a replay gives the same result as on the desktop; the canvas' pointer events go through
/// the window's pointer mapping and the widgets' input; the picture is drawn once per animation frame.
class BrowserGame {
 public:
  /// Draws the engine's current state onto the canvas of `width` by `height` pixels.
  using Drawer = std::function<void(int width, int height, const frontend::UiInput& pointer)>;

  explicit BrowserGame(PageOptions options) : options_(std::move(options)), session_(options_.game) {}

  /// Prepares and begins the session for a canvas of that size; false with `error` as the desktop says it.
  bool Start(int width, int height, std::string* error);
  void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }

  /// Queues a pointer event for the coming frames.
  void Queue(const PagePointer& pointer) { pointers_.push_back(pointer); }
  /// One animation frame at `nowSeconds` of page time on a canvas of that size (pixels) shown at
  /// `cssPerPixel` CSS pixels per pixel.
  void AnimationFrame(double nowSeconds, int width, int height, float cssPerPixel);

  engine::Runtime& runtime() { return session_.runtime(); }

 private:
  void ApplyPointers();
  void EngineFrame(bool draw);

  PageOptions options_;
  GameSession session_;
  std::unique_ptr<PageHook> hook_;
  frontend::PointerMapper mapper_;
  frontend::UiInput ui_;
  std::deque<PagePointer> pointers_;
  Drawer drawer_;
  frontend::Viewport viewport_;
  std::optional<double> lastNow_;
  double owed_ = 0.0;
  bool stopped_ = false;
};

}  // namespace app::web
