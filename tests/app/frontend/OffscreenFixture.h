#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frontend/OffscreenTarget.h"
#include "app/frontend/SdlContext.h"

namespace app::frontend::testing {

/// SDL on its dummy driver and a software-rendered target of the given size, for tests that look at pixels.
class OffscreenFixture : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    std::string error;
    sdl = SdlContext::Open(true, &error);
    ASSERT_TRUE(sdl) << error;
    target = OffscreenTarget::Create(width, height, &error);
    ASSERT_TRUE(target) << error;
  }
  void TearDown() override {
    target.reset();
    sdl.reset();
  }

  /// True when the pixel is within `tolerance` of the colour on every channel.
  bool Near(SDL_Color pixel, SDL_Color expected, int tolerance = 6) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(pixel.r, expected.r) && close(pixel.g, expected.g) && close(pixel.b, expected.b);
  }

  std::unique_ptr<SdlContext> sdl;
  std::unique_ptr<OffscreenTarget> target;
};

}  // namespace app::frontend::testing
