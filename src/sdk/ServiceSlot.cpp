/*
 * Keeps the reset callbacks that slots register and runs them in that order; they stay registered,
 * so a reset can be repeated.
 */
#include "sdk/ServiceSlot.h"

#include <utility>
#include <vector>

namespace sdk {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void ResetServiceSlots() {
  for (const std::function<void()>& reset : Resets()) reset();
}

namespace detail {
void RegisterSlotReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}
}  // namespace detail

}  // namespace sdk
