/*
 * Keeps the output size in two file-local integers shared by all callers.
 */
#include "engine/Screen.h"

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {
namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int Screen::width() {
  return screenWidth;
}

int Screen::height() {
  return screenHeight;
}

void Screen::SetSize(int width, int height) {
  // Both values are checked before either is stored, so 1920 x 0 leaves the width alone too.
  if (width < 1 || height < 1) {
    Debug::LogError(fmt::format("Screen::SetSize: refused {} x {}, both must be at least 1", width, height));
    return;
  }
  screenWidth = width;
  screenHeight = height;
}

}  // namespace engine
