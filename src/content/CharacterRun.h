#pragma once

#include <cstddef>
#include <string_view>

namespace content {

/// Whether `text` is exactly `length` characters, each of which `allowed` takes: the form of the services'
/// keys and identifiers in the settings files (a fixed count of letters, digits and a few marks).
bool IsCharacterRun(std::string_view text, std::size_t length, bool (*allowed)(char));

/// The character tests the settings' forms are made of.
bool IsDigit(char c);
bool IsLowerHexDigit(char c);
bool IsLowerLetterOrDigit(char c);
/// A letter of either case, a digit, '-' or '_'.
bool IsKeyCharacter(char c);

}  // namespace content
