#pragma once

#include <SDL_stdinc.h>

namespace app::frontend {

/// Holds frames to a steady real-time rhythm: each Wait returns one frame length after the one before, so
/// the time spent between the calls (running the frame, drawing) counts towards the frame. After a stall
/// longer than a frame the rhythm restarts from now instead of rushing frames to catch up.
class FramePacer {
 public:
  /// Sleeps until `frameSeconds` after the last deadline (or after now on the first call and after a
  /// stall); returns at once for a length of zero or less, and starts the rhythm over.
  void Wait(double frameSeconds);

 private:
  Uint64 deadline_ = 0;  // performance counter ticks; 0 before the first frame
};

}  // namespace app::frontend
