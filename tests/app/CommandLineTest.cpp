/*
 * Checks which command lines are refused and which are accepted, by running the parser on argument
 * lists without starting the game. Parse returns a variant: a CommandLineExit with status and text
 * means refusal here, Options means the program would run. The refused cases form a table compared
 * word for word, while the plain tests below cover overlong input and the accepted combinations.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "support/TestSupport.h"

namespace app {

namespace {

// Names a level of the default content, so a refusal is about the options and not about a file
// that is absent.
const std::string kLevel = std::string(STACKFALL_DEFAULT_CONTENT_DIR) + "/levels/level_001.csv";

// Puts the program name in front, as main receives it. The pointers are taken after the insert,
// which may move the strings, and stay valid through the call because args lives until the return.
CommandLineResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "stackfall");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The first value of each case goes to the NamedCase base, the other two to args and message.
struct RefusedCase : testsupport::NamedCase {
  std::vector<std::string> args;
  const char* message;
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

// The whole text is compared, so an extra line or a changed word fails too. The assertion on
// `exit` has to stop the test first, because accepted arguments leave it null.
TEST_P(RefusedOptionsTest, GiveStatusTwoAndOneLineNamingTheOption) {
  const CommandLineResult result = Parse(GetParam().args);
  const auto* exit = std::get_if<CommandLineExit>(&result);
  ASSERT_NE(exit, nullptr) << "accepted";
  EXPECT_EQ(exit->status, 2);
  EXPECT_EQ(exit->text, GetParam().message);
}

// The size cases separate two refusals: 20000x720 is read and found out of range, while the
// ten-digit 1000000000x720 counts as no size at all, just like a sign or a second cross. In the
// case with control bytes the escape byte must come back as the visible text \x1B and the run of
// nines must be cut with an ellipsis, so that a message cannot steer the terminal or flood it.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedOptionsTest,
    ::testing::Values(
        RefusedCase{"EmptyDataDir", {"--data-dir", ""}, "stackfall: --data-dir: the folder name is empty"},
        RefusedCase{
            "ScriptWithAutoplay",
            {"--headless", "--autoplay", "--script", kLevel},
            "stackfall: --script and --autoplay cannot be used together: the bot plays without a script"},
        RefusedCase{"LevelsWithoutAutoplay",
                    {"--headless", "--levels", "3"},
                    "stackfall: --levels counts the bot's levels: it needs --autoplay"},
        RefusedCase{"ScriptInAWindow",
                    {"--script", kLevel},
                    "stackfall: --script needs --headless or --screenshot: a window is played by hand"},
        RefusedCase{"SecondsNan",
                    {"--headless", "--seconds", "nan"},
                    "stackfall: --seconds: \"nan\" is not a number from 0 to 86400"},
        RefusedCase{"AfterInfinite",
                    {"--screenshot", "x.png", "--after", "inf"},
                    "stackfall: --after: \"inf\" is not a number from 0 to 86400"},
        RefusedCase{"SizeTooLarge",
                    {"--size", "20000x720"},
                    "stackfall: --size: \"20000x720\" is out of range: width and height go from 10 to 8192"},
        RefusedCase{"SizeTooSmall",
                    {"--size", "5x5"},
                    "stackfall: --size: \"5x5\" is out of range: width and height go from 10 to 8192"},
        RefusedCase{"SizeNotASize",
                    {"--size", "wide"},
                    "stackfall: --size: \"wide\" is not WIDTHxHEIGHT (for example 1280x720)"},
        RefusedCase{"SizeWithoutHeight",
                    {"--size", "1280x"},
                    "stackfall: --size: \"1280x\" is not WIDTHxHEIGHT (for example 1280x720)"},
        RefusedCase{"SizeWithTwoCrosses",
                    {"--size", "1280x720x2"},
                    "stackfall: --size: \"1280x720x2\" is not WIDTHxHEIGHT (for example 1280x720)"},
        RefusedCase{"SizeOfTenDigits",
                    {"--size", "1000000000x720"},
                    "stackfall: --size: \"1000000000x720\" is not WIDTHxHEIGHT (for example 1280x720)"},
        RefusedCase{"SizeWithASign",
                    {"--size", "+1280x720"},
                    "stackfall: --size: \"+1280x720\" is not WIDTHxHEIGHT (for example 1280x720)"},
        RefusedCase{
            "SizeWithControlBytes",
            {"--size", "12\x1b[2J" + std::string(100, '9')},
            "stackfall: --size: \"12\\x1B[2J9999999999999999999999999999999999…\" is not WIDTHxHEIGHT "
            "(for example 1280x720)"},
        RefusedCase{"ScreenshotIntoAMissingFolder",
                    {"--screenshot", "/no/such/folder/shot.png"},
                    "stackfall: --screenshot: the folder \"/no/such/folder\" does not exist"},
        RefusedCase{"LevelFileWithScene",
                    {"--level-file", kLevel, "--scene", "level_001"},
                    "stackfall: --level-file and --scene cannot be used together"}),
    testsupport::CaseName{});

TEST(CommandLineTest, LibraryMessagesNeverEchoControlBytesOrMegabytes) {
  // The value is the digit 1, a bell byte and 1,048,576 twos. The twos are a separate string
  // because digits written straight after \x07 would be read as part of the hex escape.
  const CommandLineResult result = Parse({"--seed", "1\x07" + std::string(1 << 20, '2')});
  const auto* exit = std::get_if<CommandLineExit>(&result);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->status, 2);
  // The bound leaves room for the library's own wording around the shortened value, yet is far
  // below the megabyte passed in.
  EXPECT_LT(exit->text.size(), 400u);
  EXPECT_EQ(exit->text.find('\x07'), std::string::npos);
  EXPECT_NE(exit->text.find("1\\x07222"), std::string::npos) << exit->text;
  EXPECT_TRUE(exit->text.ends_with("…")) << exit->text;
}

TEST(CommandLineTest, CombinationsThatDoSomethingAreAccepted) {
  // Counterparts of the refused combinations: --levels is fine beside --autoplay, and --script
  // beside --headless or --screenshot. --autoplay alone is accepted too, without --headless.
  const std::vector<std::vector<std::string>> accepted = {
      {"--headless", "--autoplay", "--levels", "3"},
      {"--headless", "--script", kLevel},
      {"--screenshot", "shot.png", "--script", kLevel, "--size", "10x8192"},
      {"--autoplay"},
      {"--data-dir", "/tmp/somewhere"},
  };
  for (const std::vector<std::string>& args : accepted) {
    const CommandLineResult result = Parse(args);
    const auto* exit = std::get_if<CommandLineExit>(&result);
    EXPECT_EQ(exit, nullptr) << args.front() << ": " << (exit ? exit->text : "");
  }
  // Both ends of the range, 10 and 8192, are allowed values. std::get throws if the size is
  // refused, which fails the test.
  const Options sized = std::get<Options>(Parse({"--size", "10x8192"}));
  EXPECT_EQ(sized.width, 10);
  EXPECT_EQ(sized.height, 8192);
}

}  // namespace

}  // namespace app
