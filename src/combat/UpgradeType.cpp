/*
 * Names an operation through a switch without a default, so compilers can warn about an enumerator
 * that has no case.
 */
#include "combat/UpgradeType.h"

const char* UpgradeTypeName(UpgradeType type) {
  switch (type) {
    case UpgradeType::Add:
      return "Add";
    case UpgradeType::Multiple:
      return "Multiple";
    case UpgradeType::Percent:
      return "Percent";
    case UpgradeType::Null:
      break;
  }
  return "Null";
}
