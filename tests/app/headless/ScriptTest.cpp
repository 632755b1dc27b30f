/*
 * Checks how script text becomes steps, without running a game. Parse takes the text and a source
 * name and gives either the list of steps or nothing plus an error message. The tests read the
 * steps back through Describe or as a particular kind, and compare refusals word for word, so a
 * change to the wording in the parser has to be made here too.
 */
#include <gtest/gtest.h>

#include "app/headless/Script.h"

namespace app::headless {

namespace {

// std::get throws when a step holds another kind, so reading a field also checks which kind was
// parsed.
TEST(ScriptTest, ReadsEveryKindOfStep) {
  std::string error;
  const auto steps = script::Parse(
      R"([{"wait":1.5},{"frames":3},{"press":"PLAYGAME"},{"drag":{"column":1,"floor":2}},
          {"drag":{"column":1,"floor":0,"slot":1}},{"dragTo":[1,2,-3]},{"key":"w"},{"network":false},
          {"dump":"after"}])",
      "s.json", &error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 9u);
  EXPECT_EQ(script::Describe((*steps)[0]), "wait 1.5 s");
  EXPECT_EQ(script::Describe((*steps)[3]), "drag to column 1 floor 2");
  // The slot appears in the description when the script names one; the drag above leaves it out.
  EXPECT_EQ(script::Describe((*steps)[4]), "drag to column 1 floor 0 slot 1");
  EXPECT_EQ(std::get<script::DragTo>((*steps)[5]).point.z, -3.0f);
  EXPECT_FALSE(std::get<script::Network>((*steps)[7]).reachable);
}

// Names are stored in lower case whatever the script's spelling, so Escape is kept as escape.
TEST(ScriptTest, KeyNamesAreReadWithoutRegardToCase) {
  std::string error;
  const auto steps =
      script::Parse(R"([{"key":"W"},{"key":"Escape"},{"key":"F11"},{"key":"7"}])", "s", &error);
  ASSERT_TRUE(steps) << error;
  const char* expected[] = {"w", "escape", "f11", "7"};
  for (std::size_t i = 0; i < steps->size(); ++i)
    EXPECT_EQ(std::get<script::Key>((*steps)[i]).key, expected[i]);
}

TEST(ScriptTest, BadStepsAreRefusedNamingFileAndStep) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Steps are counted from 1 in the messages, so the bad second entry is step 2, while text that
  // is no list gets no step number. An unknown key is quoted as the script spelled it. The escape
  // character in an action name comes back as the visible text \x1B, so a message cannot send
  // control codes to a terminal.
  const Case cases[] = {
      {R"({"wait":1})", "s.json: not a JSON list of steps"},
      {R"([{"wait":1},{"jump":2}])", "s.json: step 2: unknown action \"jump\""},
      {R"([{"wait":-1}])", "s.json: step 1: \"wait\" takes seconds from 0 to 86400"},
      {R"([{"wait":1,"frames":2}])", "s.json: step 1: a step is an object with exactly one action"},
      {R"([{"drag":{"column":1}}])", "s.json: step 1: \"drag\" needs \"column\" and \"floor\""},
      {R"([{"drag":{"column":1,"floor":1.5}}])",
       "s.json: step 1: \"floor\" must be a whole number from 0 to 999"},
      {R"([{"dragTo":[1,2]}])", "s.json: step 1: \"dragTo\" takes a point [x, y, z]"},
      {R"([{"press":""}])", "s.json: step 1: \"press\" takes a text"},
      {"[{", "s.json: not a JSON list of steps"},
      {R"([{"key":"w"},{"key":"F12"}])",
       "s.json: step 2: unknown key \"F12\" (keys are a to z, 0 to 9, escape, space, return, f11, left, "
       "right, "
       "up, down)"},
      {R"([{"key":"ww"}])",
       "s.json: step 1: unknown key \"ww\" (keys are a to z, 0 to 9, escape, space, return, f11, left, "
       "right, "
       "up, down)"},
      {R"([{"dr\u001b[2Jag":1}])", "s.json: step 1: unknown action \"dr\\x1B[2Jag\""},
      {R"([{"drag":{"column":1,"floor":1,"height":2}}])",
       "s.json: step 1: \"drag\" has no member \"height\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(script::Parse(c.text, "s.json", &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

}  // namespace

}  // namespace app::headless
