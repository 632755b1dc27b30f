/*
 * Character tests built on one another by plain range comparisons, so the locale has no influence,
 * plus a check that applies one of them to a whole text of fixed length.
 */
#include "content/CharacterRun.h"

#include <algorithm>

namespace content {

bool IsCharacterRun(std::string_view text, std::size_t length, bool (*allowed)(char)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLowerHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f');
}

bool IsLowerLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z');
}

bool IsKeyCharacter(char c) {
  return IsLowerLetterOrDigit(c) || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

}  // namespace content
