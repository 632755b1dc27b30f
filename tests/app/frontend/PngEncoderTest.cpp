// The screenshot encoder against SDL_image's PNG reader: every pixel must come back as it was written.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/frontend/PngEncoder.h"

namespace app::frontend {
namespace {

// Decodes `png` and compares it with `rgba` (tightly packed); the first differing pixel as a failure.
void ExpectDecodesTo(const std::string& png, const std::vector<std::uint8_t>& rgba, int width, int height) {
  // The stream reads straight from the string's memory, so `png` must outlive it. The loader
  // leaves the stream open, which is why it is closed here.
  SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = IMG_LoadPNG_RW(source);
  SDL_RWclose(source);
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader may pick another pixel format. RGBA32 puts the bytes in the order R, G, B, A on any
  // machine, so they can be compared with `rgba` one by one.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->w, width);
  ASSERT_EQ(image->h, height);
  int wrong = 0;
  // Stops at the first difference; a wrong 720p picture would otherwise report a failure for
  // nearly every row.
  for (int y = 0; y < height && wrong == 0; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
    for (int x = 0; x < width * 4; ++x) {
      if (row[x] != rgba[static_cast<std::size_t>(y * width * 4 + x)]) {
        ADD_FAILURE() << "pixel (" << x / 4 << ", " << y << ") byte " << x % 4 << " differs";
        ++wrong;
        break;
      }
    }
  }
  SDL_FreeSurface(image);
}

TEST(PngEncoderTest, FlatNoisyAndMixedImagesDecodeToTheSamePixels) {
  // A fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(7);
  const struct {
    const char* name;
    int width;
    int height;
  } sizes[] = {
      {"one pixel", 1, 1}, {"odd width", 37, 5}, {"rows longer than a run", 300, 4}, {"720p", 1280, 720}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    const std::size_t bytes = static_cast<std::size_t>(size.width) * size.height * 4;
    std::vector<std::uint8_t> flat(bytes, 0x5A);
    std::vector<std::uint8_t> noise(bytes);
    for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
    // Bands of flat colour, a noisy stripe and a gradient, as a game frame with a sky, labels and faces.
    std::vector<std::uint8_t> mixed(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t pixel = i / 4;
      const int x = static_cast<int>(pixel % static_cast<std::size_t>(size.width));
      const int y = static_cast<int>(pixel / static_cast<std::size_t>(size.width));
      // Three noisy pixels in every 50, the rest a slow gradient. At x 120, y 20 the colour bytes
      // are 20 / 8 * 17 + 120 / 100 = 35, and alpha is 34 + 255 = 289, which wraps to 33.
      mixed[i] = x % 50 < 3 ? static_cast<std::uint8_t>(random())
                            : static_cast<std::uint8_t>(y / 8 * 17 + (i % 4 == 3 ? 255 : x / 100));
    }
    for (const std::vector<std::uint8_t>* image : {&flat, &noise, &mixed}) {
      ExpectDecodesTo(EncodePng(image->data(), size.width, size.height, size.width * 4), *image, size.width,
                      size.height);
    }
  }
}

TEST(PngEncoderTest, RowsAreReadPitchApartAndFlatFramesStaySmall) {
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  constexpr int kPitch = 16;  // 12 bytes of pixels and 4 of padding per row
  // The filler differs from every pixel value written below, so an encoder that read padding as
  // pixels would be noticed.
  std::vector<std::uint8_t> padded(kPitch * kHeight, 0xEE);
  std::vector<std::uint8_t> packed;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth * 4; ++x) {
      // Row 0 holds 0 to 11 and row 1 holds 40 to 51, so swapped or shifted rows cannot match.
      padded[static_cast<std::size_t>(y * kPitch + x)] = static_cast<std::uint8_t>(y * 40 + x);
      packed.push_back(static_cast<std::uint8_t>(y * 40 + x));
    }
  }
  ExpectDecodesTo(EncodePng(padded.data(), kWidth, kHeight, kPitch), packed, kWidth, kHeight);

  const std::vector<std::uint8_t> sky(1280 * 720 * 4, 0x80);
  // The raw frame is 3,686,400 bytes, so storing it uncompressed, or nearly so, fails this limit
  // of 65,536.
  EXPECT_LT(EncodePng(sky.data(), 1280, 720, 1280 * 4).size(), 64u * 1024);
}

}  // namespace
}  // namespace app::frontend
