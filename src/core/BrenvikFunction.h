#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Random.h"

/// Small shared operations: the compact number text, a list shuffle and a list move.
class BrenvikFunction {
 public:
  BrenvikFunction() = delete;

  /// The compact text of a number: up to 9999 in full, above in thousands steps that keep one decimal with
  /// the suffixes k, M, B, T, aa..az, ba..bz (10000 is "10k", 12345 "12.3k", 1250000 "1.2M"). Not-a-number
  /// and the infinities read "NaN", "Infinity" and "-Infinity".
  static std::string ScoreShow(float Score);

  /// The suffix of `steps` thousands steps; empty for 0 and for a count outside the table.
  static std::string_view Suffix(int steps);
  /// The number of suffixes, the empty one included.
  static constexpr int kSuffixCount = 57;

  /// Shuffles in place, forward: for each index i but the last, swaps it with an index drawn from [i, count)
  /// by the engine's random generator.
  template <class List>
  static void Shuffle(List& ts) {
    const int count = static_cast<int>(std::size(ts));
    for (int i = 0; i + 1 < count; ++i) {
      const int j = engine::Random::Range(i, count);
      using std::swap;
      swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
    }
  }

  /// Moves the entry at `oldIndex` so that it lands in front of the entry that stood at `newIndex` (or at
  /// the end for `newIndex` equal to the count). Nothing when an index is outside the list.
  template <class List>
  static void Move(List& list, int oldIndex, int newIndex) {
    const int count = static_cast<int>(std::size(list));
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) return;
    auto item = std::move(list[static_cast<std::size_t>(oldIndex)]);
    list.erase(std::begin(list) + oldIndex);
    const int at = oldIndex < newIndex ? newIndex - 1 : newIndex;
    list.insert(std::begin(list) + at, std::move(item));
  }

  /// The same move from the first position of `item`; nothing when `item` is none or not in the list.
  /// (Lists of whole numbers move by index only, so the two overloads never compete.)
  template <class List, class Item = typename List::value_type>
  requires(!std::is_integral_v<Item>) static void Move(List& list, const Item& item, int newIndex) {
    if constexpr (std::is_constructible_v<bool, const Item&>) {
      if (!static_cast<bool>(item)) return;
    }
    const auto found = std::find(std::begin(list), std::end(list), item);
    if (found == std::end(list)) return;
    Move(list, static_cast<int>(std::distance(std::begin(list), found)), newIndex);
  }
};
