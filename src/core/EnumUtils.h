#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane {

/// The members of an enum and their names. Each enum that is listed specialises this next to its declaration
/// with `static constexpr std::array<std::pair<T, std::string_view>, N> entries`.
template <class T>
struct EnumInfo;

/// Lists the members of an enum that has an EnumInfo, in ascending numeric order.
template <class T>
class EnumUtils {
 public:
  static_assert(std::is_enum_v<T>, "EnumUtils lists enums only");

  /// Every member, in ascending numeric order.
  static std::vector<T> GetValues() {
    std::vector<T> values;
    for (const auto& entry : Sorted()) values.push_back(entry.first);
    return values;
  }
  /// The same as GetValues.
  static std::vector<T> GetValuesAsList() { return GetValues(); }
  /// The names of the members, in the order of GetValues.
  static std::vector<std::string> GetValuesAsStringArray() {
    std::vector<std::string> names;
    for (const auto& entry : Sorted()) names.emplace_back(entry.second);
    return names;
  }

 private:
  static auto Sorted() {
    auto entries = EnumInfo<T>::entries;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return static_cast<std::underlying_type_t<T>>(a.first) <
             static_cast<std::underlying_type_t<T>>(b.first);
    });
    return entries;
  }
};

}  // namespace Corvane
