#pragma once

/// The operation of an upgrade pick-up.
enum class UpgradeType : int {
  Null = 0,      ///< no operation: the health stays
  Add = 1,       ///< adds the value
  Multiple = 2,  ///< multiplies by the value
  Percent = 3,   ///< adds the value per cent
};

/// "Null", "Add", "Multiple" or "Percent"; "Null" for a value outside the enumeration.
const char* UpgradeTypeName(UpgradeType type);
