#pragma once

#include "engine/Screen.h"

namespace engine {

/// Sets the screen size for one test and puts the previous size back afterwards.
class ScreenSizeScope {
 public:
  ScreenSizeScope(int width, int height) : width_(Screen::width()), height_(Screen::height()) {
    Screen::SetSize(width, height);
  }
  ~ScreenSizeScope() { Screen::SetSize(width_, height_); }
  ScreenSizeScope(const ScreenSizeScope&) = delete;
  ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

 private:
  int width_;
  int height_;
};

}  // namespace engine
