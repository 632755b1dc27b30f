#pragma once

/// Coin arithmetic for the 32-bit balance: results beyond the range of int stop at its limits, so a long
/// run of rewards never wraps the balance round to a negative number.
namespace coins {

/// balance + amount, saturated at the limits of int; pass a 64-bit product (m × reward) without fear.
int Add(int balance, long long amount);

}  // namespace coins
