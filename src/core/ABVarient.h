#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/EnumUtils.h"

/// The variant of the level order; stored as its number.
enum class ABVarient : int { Test4_Control = 0, Test4_A = 1 };

template <>
struct Corvane::EnumInfo<ABVarient> {
  static constexpr std::array<std::pair<ABVarient, std::string_view>, 2> entries{{
      {ABVarient::Test4_Control, "Test4_Control"},
      {ABVarient::Test4_A, "Test4_A"},
  }};
};
