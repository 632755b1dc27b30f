/*
 * Builds a readable dotted type name, which Singleton uses to name the object it creates for a
 * missing instance.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Corvane::detail {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  const std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
  std::string name;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full.substr(i, 2) == "::") {
      name += '.';
      // Skips the second colon, so "Corvane::SDKManager" becomes "Corvane.SDKManager" with a
      // single dot.
      ++i;
    } else {
      name += full[i];
    }
  }
  return name;
}

}  // namespace Corvane::detail
