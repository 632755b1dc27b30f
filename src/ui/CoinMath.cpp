/*
 * Adds in 64 bits before clamping to int: 2147483647 plus 1 gives 2147483647.
 */
#include "ui/CoinMath.h"

#include <algorithm>
#include <limits>

namespace coins {

int Add(int balance, long long amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace coins
