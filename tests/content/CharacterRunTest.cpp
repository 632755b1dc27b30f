/*
 * Checks that a text is accepted only if it has exactly the given length and every character
 * passes the given test, with one table of cases for all the character classes.
 */
#include "content/CharacterRun.h"

#include <gtest/gtest.h>

#include <string>

namespace content {
namespace {

// The settings' forms at their edges: the characters next to each allowed range, and one character too few
// or too many.
TEST(CharacterRunTest, FormsTakeExactlyTheirCountOfTheirCharacters) {
  // 40 + 40 + 6 = 86 characters, with both ends of the letter and digit ranges. Dropping the first
  // leaves 85, so a case that appends one has the right length again and only that character
  // decides.
  const std::string key = std::string(40, 'A') + std::string(40, 'z') + "09-_Zq";
  const struct {
    std::string text;
    std::size_t length;
    bool (*allowed)(char);
    bool taken;
  } cases[] = {
      {key, 86, &IsKeyCharacter, true},
      {key.substr(1), 86, &IsKeyCharacter, false},
      {key + "a", 86, &IsKeyCharacter, false},
      {key.substr(1) + "/", 86, &IsKeyCharacter, false},
      {key.substr(1) + ":", 86, &IsKeyCharacter, false},
      {key.substr(1) + "@", 86, &IsKeyCharacter, false},
      {key.substr(1) + "[", 86, &IsKeyCharacter, false},
      {key.substr(1) + "`", 86, &IsKeyCharacter, false},
      {key.substr(1) + "{", 86, &IsKeyCharacter, false},
      {"0123456789abcdef", 16, &IsLowerHexDigit, true},
      {"0123456789abcdeg", 16, &IsLowerHexDigit, false},
      {"0123456789ABCDEF", 16, &IsLowerHexDigit, false},
      {"0123456789abcde", 16, &IsLowerHexDigit, false},
      {"s7kf4ll0z9a1", 12, &IsLowerLetterOrDigit, true},
      {"s7kf4ll0z9a-", 12, &IsLowerLetterOrDigit, false},
      {"S7kf4ll0z9a1", 12, &IsLowerLetterOrDigit, false},
      {"", 0, &IsDigit, true},
      {std::string("12\0", 3), 3, &IsDigit, false},
  };
  // The last case contains a zero byte, which counts towards the length of 3 and is refused as a
  // character.
  for (const auto& c : cases) {
    EXPECT_EQ(IsCharacterRun(c.text, c.length, c.allowed), c.taken) << '"' << c.text << "\" of " << c.length;
  }
}

}  // namespace
}  // namespace content
