/*
 * Boots the game inside a web page and then hands control to the browser. Startup runs in a fixed
 * chain: query options, WebGL target, text renderer, drawer, game; a failed step shows its reason
 * on the page and ends main with 2. After that the browser drives everything through two
 * callbacks, one that advances and draws a frame and one that queues pointer input. Both reach the
 * game through file-level pointers, because main has already returned by then.
 */
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/frontend/FrameDrawer.h"
#include "app/web/BrowserGame.h"
#include "app/web/CanvasTextRenderer.h"
#include "app/web/PageOptions.h"
#include "app/web/WebGlTarget.h"
#include "engine/Debug.h"
#include "sdk/ServiceRecord.h"

namespace app::web {
namespace {

// clang-format off
EM_JS(int, QueryLength, (), { return lengthBytesUTF8(location.search.substring(1)); });
// `size` counts the terminating zero, which stringToUTF8 writes within that limit.
EM_JS(void, QueryCopy, (char* buffer, int size), { stringToUTF8(location.search.substring(1), buffer, size); });
// The canvas' pointer events (mouse, pen and finger in one stream) go to the game in canvas pixels.
EM_JS(void, ListenToPointer, (), {
  const canvas = Module.canvas;
  const send = (kind, e) => {
    const rect = canvas.getBoundingClientRect();
    const x = (e.clientX - rect.left) * canvas.width / Math.max(1, rect.width);
    const y = (e.clientY - rect.top) * canvas.height / Math.max(1, rect.height);
    Module._stackfall_pointer(kind, e.pointerType === "mouse" ? 0 : 1, e.pointerId, x, y);
  };
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
    send(0, e);
  });
  canvas.addEventListener("pointermove", (e) => { e.preventDefault(); send(1, e); });
  canvas.addEventListener("pointerup", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    send(2, e);
  });
  canvas.addEventListener("pointercancel", (e) => send(3, e));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
});
EM_JS(void, ShowFailure, (const char* text), { Module.showFailure(UTF8ToString(text)); });
// clang-format on

std::unique_ptr<BrowserGame> g_game;
// Owns the WebGL target and the text renderer. The draw callback set in main keeps a raw pointer
// to that target, so the drawer must stay in place while frames are drawn.
std::unique_ptr<frontend::FrameDrawer> g_drawer;

// The buffer has one byte more than the text for the terminator, which is then cut off: "a=1"
// needs 4 bytes and ends as 3; an empty query gives an empty string.
std::string Query() {
  std::string text(static_cast<std::size_t>(QueryLength()) + 1, '\0');
  QueryCopy(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

struct CanvasSize {
  int width = 0;
  int height = 0;
  // CSS pixels per canvas pixel: a canvas 1600 wide shown at 800 CSS pixels gives 0.5. It stays 1
  // while the canvas has no width, which avoids dividing by zero.
  float cssPerPixel = 1.0f;
};

CanvasSize ReadCanvas() {
  CanvasSize size;
  emscripten_get_canvas_element_size("#canvas", &size.width, &size.height);
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (size.width > 0) size.cssPerPixel = static_cast<float>(cssWidth / size.width);
  return size;
}

// The size is read anew for each frame, so a resized canvas takes effect on the next one. The
// clock is converted from milliseconds to seconds.
void Frame() {
  const CanvasSize canvas = ReadCanvas();
  g_game->AnimationFrame(emscripten_get_now() / 1000.0, canvas.width, canvas.height, canvas.cssPerPixel);
}

void Fail(const std::string& why) {
  std::fprintf(stderr, "stackfall: %s\n", why.c_str());
  ShowFailure(why.c_str());
}

}  // namespace
}  // namespace app::web

// Called from the page's script, hence the C name and the keep-alive mark. `kind` is cast
// unchecked, so PagePointer::Kind must keep the order the listeners send: 0 down, 1 move, 2 up, 3
// cancel. A pen arrives with source 1 and counts as a finger.
extern "C" EMSCRIPTEN_KEEPALIVE void stackfall_pointer(int kind, int source, int id, float x, float y) {
  using app::web::PagePointer;
  if (!app::web::g_game) return;
  app::web::g_game->Queue(
      {static_cast<PagePointer::Kind>(kind),
       source == 0 ? app::frontend::PointerSource::Mouse : app::frontend::PointerSource::Finger, id, x, y});
}

int main() {
  using namespace app::web;
  std::string error;
  std::optional<PageOptions> options = ParsePageOptions(Query(), &error);
  if (!options) {
    Fail(error);
    return 2;
  }
  // Read now because the options are moved into the game below.
  const bool debug = options->game.debugBuild;
  std::unique_ptr<WebGlTarget> target = WebGlTarget::Open("#canvas", &error);
  if (!target) {
    Fail(error);
    return 2;
  }
  // Taken before ownership passes to the drawer, which leaves `target` empty.
  WebGlTarget* gl = target.get();
  auto text = std::make_unique<CanvasTextRenderer>(*gl);
  g_drawer = std::make_unique<app::frontend::FrameDrawer>(std::move(target), std::move(text));
  g_game = std::make_unique<BrowserGame>(std::move(*options));
  g_game->SetDrawer([gl](int width, int height, const app::frontend::UiInput& pointer) {
    gl->BeginFrame(width, height);
    g_drawer->Draw(width, height, &pointer);
  });
  const CanvasSize canvas = ReadCanvas();
  if (!g_game->Start(canvas.width, canvas.height, &error)) {
    Fail(error);
    return 2;
  }
  // The stand-ins' records go to the console in debug builds, as their files do on the desktop.
  if (debug) {
    sdk::ServiceRecord::SetObserver(
        [](std::string_view service, std::string_view call, const engine::Json& args) {
          engine::Debug::Log(std::string(service) + " " + std::string(call) + " " + engine::ToJson(args));
        });
  }
  ListenToPointer();
  // A rate of 0 follows the browser's animation frames; false lets this call return instead of
  // unwinding main.
  emscripten_set_main_loop(&Frame, 0, false);
  return 0;
}
