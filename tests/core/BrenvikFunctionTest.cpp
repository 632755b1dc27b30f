/*
 * Pins down the number texts and list helpers of BrenvikFunction by running tables of literal
 * inputs against exact results. The score tests and the suffix test describe one scheme from two
 * sides: a score is scaled down in steps of 1000, and the number of steps picks the suffix. The
 * list tests cover moves by index and by item as well as a shuffle. Only the shuffle depends on
 * shared state, the engine's random generator, so it seeds that itself before each run.
 */
#include "core/BrenvikFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Abbreviation begins above 9999, and the one decimal is cut, not rounded: 9999.5 gives 9.9k and
// 999999 gives 999.9k rather than 1M. 5e20 is 500 after six divisions by 1000, hence ab. Negative
// scores stay unabbreviated at any size shown here.
TEST(BrenvikFunctionTest, ScoreShowExamples) {
  const std::pair<float, std::string> cases[] = {
      {9999.0f, "9999"},   {9999.5f, "9.9k"},     {10000.0f, "10k"}, {10001.0f, "10k"},
      {12345.0f, "12.3k"}, {999999.0f, "999.9k"}, {1e6f, "1M"},      {1250000.0f, "1.2M"},
      {1000.0f, "1000"},   {0.0f, "0"},           {-5.0f, "-5"},     {-123456.0f, "-123456"},
      {2.5f, "2.5"},       {1e9f, "1B"},          {1.5e12f, "1.5T"}, {1e15f, "1aa"},
      {1e18f, "1ab"},      {5e20f, "500ab"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(BrenvikFunction::ScoreShow(score), text) << score;
}

// Numbers that get no suffix keep at most seven significant digits, and the exponent form has a
// capital E, a sign and two digits.
TEST(BrenvikFunctionTest, ScoreShowWritesPlainNumbersInTheGameWideGeneralFormat) {
  const std::pair<float, std::string> cases[] = {{0.12345679f, "0.1234568"},
                                                 {1.0f / 3.0f, "0.3333333"},
                                                 {-12345678.0f, "-1.234568E+07"},
                                                 {1e-5f, "1E-05"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(BrenvikFunction::ScoreShow(score), text) << score;
}

TEST(BrenvikFunctionTest, ScoreShowOfNonFiniteAndHugeValuesIsSane) {
  EXPECT_EQ(BrenvikFunction::ScoreShow(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(BrenvikFunction::ScoreShow(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(BrenvikFunction::ScoreShow(-std::numeric_limits<float>::infinity()), "-Infinity");
  // The largest float is about 3.402e38, which is 340.2 times 1000 to the power 12, and suffix 12
  // is ah.
  const std::string top = BrenvikFunction::ScoreShow(std::numeric_limits<float>::max());
  EXPECT_EQ(top, "340.2ah") << "the largest float takes 12 steps";
}

// Two-letter suffixes fill 5 to 30 with aa to az and 31 to 56 with ba to bz. An index on either
// side of the table gives an empty text instead of failing.
TEST(BrenvikFunctionTest, SuffixTableRunsFromEmptyToBz) {
  EXPECT_EQ(BrenvikFunction::Suffix(0), "");
  EXPECT_EQ(BrenvikFunction::Suffix(4), "T");
  EXPECT_EQ(BrenvikFunction::Suffix(5), "aa");
  EXPECT_EQ(BrenvikFunction::Suffix(30), "az");
  EXPECT_EQ(BrenvikFunction::Suffix(31), "ba");
  EXPECT_EQ(BrenvikFunction::Suffix(56), "bz");
  EXPECT_EQ(BrenvikFunction::Suffix(57), "");
  EXPECT_EQ(BrenvikFunction::Suffix(-1), "");
}

// The target index counts positions before the item is taken out: moving 0 to 2 puts A in front of
// C and gives BACD. An index equal to the size appends. A source or target outside these ranges
// leaves the list as it was.
TEST(BrenvikFunctionTest, MoveLandsInFrontOfTheEntryAtTheNewIndex) {
  struct Case {
    int from, to;
    std::string expected;
  };
  const Case cases[] = {
      {0, 2, "BACD"},  {3, 1, "ADBC"}, {1, 1, "ABCD"}, {0, 4, "BCDA"},  {2, 0, "CABD"},
      {-1, 2, "ABCD"}, {4, 0, "ABCD"}, {0, 5, "ABCD"}, {1, -1, "ABCD"},
  };
  for (const Case& c : cases) {
    std::vector<char> list{'A', 'B', 'C', 'D'};
    BrenvikFunction::Move(list, c.from, c.to);
    EXPECT_EQ(std::string(list.begin(), list.end()), c.expected) << c.from << "->" << c.to;
    // The same cases run on a deque, so Move may not rely on contiguous storage.
    std::deque<char> indexed{'A', 'B', 'C', 'D'};
    BrenvikFunction::Move(indexed, c.from, c.to);
    EXPECT_EQ(std::string(indexed.begin(), indexed.end()), c.expected) << "deque " << c.from << "->" << c.to;
  }
}

TEST(BrenvikFunctionTest, MoveByItemUsesItsFirstPositionAndIgnoresNoneOrAbsent) {
  std::vector<std::string> names{"A", "B", "C", "B"};
  // The first B, at index 1, goes to the end. Had the last B been taken, the list would have
  // stayed A, B, C, B.
  BrenvikFunction::Move(names, std::string("B"), 4);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B", "B"}));
  BrenvikFunction::Move(names, std::string("Z"), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B", "B"}));
  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  std::vector<std::shared_ptr<int>> ptrs{a, nullptr, b};
  // The list does hold a null at index 1, so a plain search would find it and move it to the
  // front.
  BrenvikFunction::Move(ptrs, std::shared_ptr<int>(), 0);
  EXPECT_EQ(ptrs[1], nullptr) << "none is never moved";
  BrenvikFunction::Move(ptrs, b, 0);
  EXPECT_EQ(ptrs, (std::vector<std::shared_ptr<int>>{b, a, nullptr}));
}

// Equal seeds must replay the same order, and sorting the result must give back the input, which
// shows that no element is lost or doubled.
TEST(BrenvikFunctionTest, ShuffleIsAPermutationDrivenByTheEngineGenerator) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[static_cast<std::size_t>(i)] = i;
  engine::Random::InitState(7);
  std::vector<int> first = base;
  BrenvikFunction::Shuffle(first);
  engine::Random::InitState(7);
  std::vector<int> again = base;
  BrenvikFunction::Shuffle(again);
  EXPECT_EQ(first, again) << "same seed, same order";
  EXPECT_NE(first, base);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, base);
  std::vector<int> empty;
  BrenvikFunction::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
