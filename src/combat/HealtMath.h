#pragma once

#include <vector>

/// Whole-number health arithmetic that never overflows: results beyond the range of int stop at its limits.
namespace healt {

/// a + b, saturated at the limits of int.
int SaturatingAdd(int a, int b);
/// The sum of `values`, saturated at the limits of int (the running sum is exact until the end).
int SaturatingSum(const std::vector<int>& values);
/// `value` truncated towards zero; a value beyond the range of int gives the nearer limit, NaN gives 0.
int TruncateToInt(double value);

}  // namespace healt
