/*
 * Starts SDL and its font library as a pair and stops them in reverse order when the object goes.
 */
#include "app/frontend/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace app::frontend {

std::unique_ptr<SdlContext> SdlContext::Open(bool offscreen, std::string* error) {
  // Must precede SDL_Init, which picks the driver; the last argument replaces a value already set.
  if (offscreen) setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (TTF_Init() != 0) {
    if (error) *error = std::string("the font library could not start (") + TTF_GetError() + ")";
    // No object exists yet whose destructor would undo the successful SDL_Init.
    SDL_Quit();
    return nullptr;
  }
  return std::unique_ptr<SdlContext>(new SdlContext());
}

SdlContext::~SdlContext() {
  TTF_Quit();
  SDL_Quit();
}

}  // namespace app::frontend
