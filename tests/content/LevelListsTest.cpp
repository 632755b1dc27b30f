/*
 * Checks how the two level lists are read, first from text with LevelLists::Parse and then from
 * levels/lists.json in the content folder with LevelLists::Load. Parse reports failure through its
 * return value and an error string, while Load writes its reason to the log. Both fill a LevelData
 * that the caller owns. The content folder is a setting of the whole process, so the test that
 * changes it has to reset it at the end.
 */
#include "content/LevelLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace content {

namespace {

namespace fs = std::filesystem;

TEST(LevelListsTest, ParsesBothListsInOrder) {
  LevelData levels;
  std::string error;
  ASSERT_TRUE(content::LevelLists::Parse(
      R"({"controlVarientLevels":["b","a"],"aVarientLevels":["a","b","c"]})", levels, error))
      << error;
  EXPECT_EQ(levels.controlVarientLevels, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(levels.aVarientLevels, (std::vector<std::string>{"a", "b", "c"}));
}

// The shipped spelling is read without the JSON parser; every other spelling of the same lists reads alike.
TEST(LevelListsTest, EverySpellingOfTheListsReadsAlike) {
  struct Case {
    const char* text;
    std::vector<std::string> control;
    std::vector<std::string> variant;
  };
  const Case cases[] = {
      {" {\n\t\"controlVarientLevels\" : [ \"a\" , \"b\" ] ,\r\n \"aVarientLevels\":[ ]}\n", {"a", "b"}, {}},
      {R"({"other":["x"],"aVarientLevels":["c"],"controlVarientLevels":["level 1"]})", {"level 1"}, {"c"}},
      {R"({"controlVarientLevels":["a\u0062","c\/d"],"aVarientLevels":["\u00e9t\u00e9"]})",
       {"ab", "c/d"},
       {"\xC3\xA9t\xC3\xA9"}},
      {"{\"controlVarientLevels\":[\"\xC3\xA9\"],\"aVarientLevels\":[\"a\"],\"note\":\"x\",\"n\":3}",
       {"\xC3\xA9"},
       {"a"}},
  };
  for (const Case& c : cases) {
    LevelData levels;
    std::string error;
    ASSERT_TRUE(content::LevelLists::Parse(c.text, levels, error)) << c.text << ": " << error;
    EXPECT_EQ(levels.controlVarientLevels, c.control) << c.text;
    EXPECT_EQ(levels.aVarientLevels, c.variant) << c.text;
  }
}

TEST(LevelListsTest, RejectsMalformedListsAndKeepsTheOldOnes) {
  // Each text is paired with a part of the message it must give. Entries count from 0, so the
  // number in ["a",3] is entry 1. The last four are syntax faults: text after the object, a comma
  // before a closing bracket or brace, and a raw tab inside a string.
  const std::pair<const char*, const char*> cases[] = {
      {"", "not a JSON object"},
      {"[]", "not a JSON object"},
      {R"({"aVarientLevels":[]})", "\"controlVarientLevels\" is missing"},
      {R"({"controlVarientLevels":"a","aVarientLevels":[]})",
       "\"controlVarientLevels\" is missing or not a list"},
      {R"({"controlVarientLevels":["a",3],"aVarientLevels":[]})", "entry 1 of \"controlVarientLevels\""},
      {R"({"controlVarientLevels":[],"aVarientLevels":[""]})", "entry 0 of \"aVarientLevels\""},
      {R"({"controlVarientLevels":[],"aVarientLevels":[]} [])", "not a JSON object"},
      {R"({"controlVarientLevels":["a",],"aVarientLevels":[]})", "not a JSON object"},
      {R"({"controlVarientLevels":["a"],"aVarientLevels":["b"],})", "not a JSON object"},
      {"{\"controlVarientLevels\":[\"a\tb\"],\"aVarientLevels\":[]}", "not a JSON object"},
  };
  for (const auto& [text, reason] : cases) {
    LevelData levels;
    // Seeded so that a parser which cleared or filled its output before accepting the whole text
    // would be caught.
    levels.aVarientLevels = {"kept"};
    std::string error;
    EXPECT_FALSE(content::LevelLists::Parse(text, levels, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    EXPECT_EQ(levels.aVarientLevels, (std::vector<std::string>{"kept"}));
  }
}

TEST(LevelListsTest, BadOrMissingFileGetsOneLineNamingIt) {
  const testsupport::TempFolder folder("lists");
  const fs::path& dir = folder.path();
  engine::Resources::SetContentDir(dir);
  LevelData levels;
  {
    // Each Load gets a log of its own, so the count of one covers that call alone.
    testsupport::QuietLog log;
    EXPECT_FALSE(content::LevelLists::Load(levels));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_NE(log.Records()[0].text.find((dir / "levels/lists.json").string()), std::string::npos)
        << log.Records()[0].text;
  }
  folder.Write("levels/lists.json", R"({"controlVarientLevels":[1]})");
  {
    testsupport::QuietLog log;
    EXPECT_FALSE(content::LevelLists::Load(levels));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_NE(log.Records()[0].text.find("entry 0"), std::string::npos) << log.Records()[0].text;
  }
  // ShippedListsLoad sets no content folder, so the temporary one must not stay in force after
  // this test.
  testsupport::ResetProcessState();
}

TEST(LevelListsTest, ShippedListsLoad) {
  LevelData levels;
  ASSERT_TRUE(content::LevelLists::Load(levels));
  EXPECT_FALSE(levels.controlVarientLevels.empty());
  EXPECT_FALSE(levels.aVarientLevels.empty());
}

}  // namespace

}  // namespace content
