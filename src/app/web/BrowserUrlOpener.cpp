#include <emscripten/emscripten.h>

#include "engine/Debug.h"
#include "engine/SystemUrlOpener.h"

// The browser build opens a web address in a new tab of the page's browser.
namespace app::web {
namespace {
// With "noopener" the browser answers null whether or not the tab opened, so only a throw is a refusal.
// clang-format off
EM_JS(int, OpenTab, (const char* url), {
  try { window.open(UTF8ToString(url), "_blank", "noopener"); return 1; } catch (e) { return 0; }
});
// clang-format on
}  // namespace
}  // namespace app::web

namespace engine {

bool OpenUrlWithSystem(const std::string& url) {
  if (app::web::OpenTab(url.c_str()) != 0) return true;
  Debug::LogError("Application.OpenURL: the browser refused to open " + url);
  return false;
}

}  // namespace engine
