#pragma once

#include <string>

namespace engine {

/// Appends `value` with `decimals` digits after the point (0 to 6) and returns `out`. The text is exactly
/// what fmt's "{:.Nf}" writes: the float's exact value rounded half to even, a minus sign on every value with
/// its sign bit set (-0 and what rounds to zero included), "inf" and "nan" as fmt spells them. Labels written
/// every frame use it: it neither allocates beyond `out` nor parses a format.
std::string& AppendFixed(std::string& out, float value, int decimals);

}  // namespace engine
