#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The most characters WriteFixed writes: a sign, the 39 digits of the largest float, a point, 6 decimals.
inline constexpr std::size_t kFixedTextMax = 47;

/// Writes `value` with `decimals` digits after the point (0 to 6) at `out`, which has room for kFixedTextMax
/// characters (what lies past the text's end in that room may be overwritten), and returns the end of the
/// text (no terminating zero). The text is exactly what fmt's
/// "{:.Nf}" writes: the float's exact value rounded half to even, a minus sign on every value with its sign
/// bit set (-0 and what rounds to zero included), "inf" and "nan" as fmt spells them. Labels written every
/// frame use it: it neither allocates nor parses a format.
char* WriteFixed(char* out, float value, int decimals);

/// WriteFixed onto the end of `out`; returns `out`.
std::string& AppendFixed(std::string& out, float value, int decimals);

}  // namespace engine
