#pragma once

#include <cstdint>
#include <string>

namespace app::frontend {

/// Encodes 8-bit RGBA pixels (rows `pitch` bytes apart, top row first) as a PNG file's bytes, chosen for
/// speed over size: each row is filtered against its left neighbour and the data is deflated with the fixed
/// codes, repeated bytes as runs. Game frames are mostly flat colour, so the files stay small; noise costs
/// about an eighth more than the raw pixels.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitch);

}  // namespace app::frontend
