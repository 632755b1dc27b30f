/*
 * Checks that EnumUtils lists enum members by numeric value, whatever order their EnumInfo table
 * has, and that the values and names line up.
 */
#include "core/EnumUtils.h"

#include <gtest/gtest.h>

#include <array>

#include "core/ABVarient.h"

enum class Shuffled { High = 9, Low = -2, Mid = 4 };

// The table order is 9, -2, 4, so copying it unsorted would fail. The specialization must precede
// the first use of EnumUtils with this enum.
template <>
struct Corvane::EnumInfo<Shuffled> {
  static constexpr std::array<std::pair<Shuffled, std::string_view>, 3> entries{{
      {Shuffled::High, "High"},
      {Shuffled::Low, "Low"},
      {Shuffled::Mid, "Mid"},
  }};
};

namespace {

TEST(EnumUtilsTest, ListsMembersInAscendingNumericOrder) {
  EXPECT_EQ(Corvane::EnumUtils<Shuffled>::GetValues(),
            (std::vector<Shuffled>{Shuffled::Low, Shuffled::Mid, Shuffled::High}));
  EXPECT_EQ(Corvane::EnumUtils<Shuffled>::GetValuesAsList(), Corvane::EnumUtils<Shuffled>::GetValues());
  EXPECT_EQ(Corvane::EnumUtils<Shuffled>::GetValuesAsStringArray(),
            (std::vector<std::string>{"Low", "Mid", "High"}));
  EXPECT_EQ(Corvane::EnumUtils<ABVarient>::GetValuesAsStringArray(),
            (std::vector<std::string>{"Test4_Control", "Test4_A"}));
}

}  // namespace
