/*
 * Keeps a running deadline in performance-counter ticks and sleeps off what is left of it.
 */
#include "app/frontend/FramePacer.h"

#include <SDL_timer.h>

namespace app::frontend {

void FramePacer::Wait(double frameSeconds) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (frameSeconds <= 0.0) {
    deadline_ = 0;
    return;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto step = static_cast<Uint64>(frameSeconds * frequency);
  // Both branches leave the deadline at or after now, so the unsigned subtraction below cannot
  // wrap.
  deadline_ = deadline_ == 0 || deadline_ + step < now ? now + step : deadline_ + step;
  const double wait = static_cast<double>(deadline_ - now) / frequency;
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

}  // namespace app::frontend
