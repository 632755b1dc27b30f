#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

/// One option as the in-game debug options panel lists it: an action to press or a bounded whole number.
struct DebugOption {
  enum class Kind { Action, Number };

  /// The member's name, and the text shown (the name when no display name is given).
  std::string name;
  std::string displayName;
  std::string category;
  /// Lower comes first within a category.
  int sortPriority = 0;
  Kind kind = Kind::Action;
  /// The action's effect.
  std::function<void()> action;
  /// The number's value, read and written through the container.
  std::function<int()> get;
  std::function<void(int)> set;
  double minimum = 0.0;
  double maximum = 0.0;
  double increment = 1.0;

  /// The displayed text.
  const std::string& Label() const { return displayName.empty() ? name : displayName; }
};

/// The registry of the in-game debug options panel: a registered container's options, which the panel lists
/// by category.
class DebugOptionsRegistry {
 public:
  DebugOptionsRegistry() = delete;

  /// Replaces the registered options with `options`.
  static void Register(std::vector<DebugOption> options);
  static const std::vector<DebugOption>& Options();
  /// The categories in the order of their first option.
  static std::vector<std::string> Categories();
  /// The options of `category`, by sort priority, then in registration order.
  static std::vector<const DebugOption*> InCategory(const std::string& category);
  static void Clear();
};

}  // namespace sdk
