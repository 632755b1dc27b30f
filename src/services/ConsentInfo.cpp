/*
 * Turns consent states into names and stored numbers into states, throwing for values outside the
 * enum.
 */
#include "services/ConsentInfo.h"

#include <stdexcept>
#include <string>

namespace Corvane {

std::string_view ConsentStateName(ConsentState state) {
  switch (state) {
    case ConsentState::Unknown:
      return "Unknown";
    case ConsentState::Applies:
      return "Applies";
    case ConsentState::DoesNotApply:
      return "DoesNotApply";
  }
  // Reached only when a number without an enumerator was cast to the type.
  throw std::out_of_range("consent state " + std::to_string(static_cast<int>(state)) + " is out of range");
}

ConsentState ConsentStateFromInt(int value) {
  // Checked before the cast, which would accept 3 without complaint.
  if (value < 0 || value > 2)
    throw std::out_of_range("consent state " + std::to_string(value) + " is out of range");
  return static_cast<ConsentState>(value);
}

}  // namespace Corvane
