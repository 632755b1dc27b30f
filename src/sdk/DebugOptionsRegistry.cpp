/*
 * Keeps one process-wide list of debug options and answers each query by scanning it, with nothing
 * cached in between. The pointers from InCategory point into that list, so none may be kept past
 * the next Register or Clear.
 */
#include "sdk/DebugOptionsRegistry.h"

#include <algorithm>

namespace sdk {

namespace {
std::vector<DebugOption>& Registered() {
  // Built on first use, so registration does not depend on the order in which static objects are
  // initialised.
  static std::vector<DebugOption> options;
  return options;
}
}  // namespace

void DebugOptionsRegistry::Register(std::vector<DebugOption> options) {
  Registered() = std::move(options);
}

const std::vector<DebugOption>& DebugOptionsRegistry::Options() {
  return Registered();
}

std::vector<std::string> DebugOptionsRegistry::Categories() {
  std::vector<std::string> categories;
  for (const DebugOption& option : Registered())
    if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
      categories.push_back(option.category);
  return categories;
}

std::vector<const DebugOption*> DebugOptionsRegistry::InCategory(const std::string& category) {
  std::vector<const DebugOption*> found;
  for (const DebugOption& option : Registered())
    if (option.category == category) found.push_back(&option);
  // Priorities 2, 0, 2 come out as second, first, third.
  std::stable_sort(found.begin(), found.end(), [](const DebugOption* a, const DebugOption* b) {
    return a->sortPriority < b->sortPriority;
  });
  return found;
}

void DebugOptionsRegistry::Clear() {
  Registered().clear();
}

}  // namespace sdk
