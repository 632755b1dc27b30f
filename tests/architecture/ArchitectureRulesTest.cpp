/*
 * Holds the repository's own sources against docs/architecture.md, and checks the checker itself
 * on a small document written out below. The first kind of test reads the real document and the
 * files under src or tests from disk, then expects an empty list of problems. The second kind
 * passes made-up paths and contents, so it needs no files and can show that a broken rule is
 * really reported. Both go through ParseRules and then one of the checking functions.
 */
#include "architecture/ArchitectureRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace architecture {
namespace {

namespace fs = std::filesystem;

// The source folder is fixed when the tests are built, so they find the tree from any working
// directory.
const fs::path kRoot = STACKFALL_SOURCE_DIR;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every header and source under `tree` ("src" or "tests"), by path relative to the repository root.
std::map<std::string, std::string> SourcesUnder(const std::string& tree) {
  // Keyed by paths such as "src/level/Slot.cpp", with forward slashes on each platform, because
  // the rules look files up by exactly that form.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / tree)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    files[entry.path().lexically_relative(kRoot).generic_string()] = ReadFile(entry.path());
  }
  return files;
}

// If the document cannot be read, its text is empty and ParseRules reports three missing tables,
// so the failure shows up as problems in the rules.
ArchitectureRules DocumentRules() {
  return ParseRules(ReadFile(kRoot / "docs/architecture.md"));
}

// One line per violation, so a single failing run lists all that has to be changed.
std::string Report(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& v : violations) text += v.Describe() + "\n";
  return text;
}

void ExpectTreeFollowsRules(const std::string& tree) {
  const ArchitectureRules rules = DocumentRules();
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(rules.problems.empty()) << "docs/architecture.md: " << rules.problems.front();
  const std::map<std::string, std::string> files = SourcesUnder(tree);
  // Without this, a wrong root or an empty tree would pass with nothing checked.
  ASSERT_FALSE(files.empty());
  std::vector<Violation> violations;
  for (const auto& [path, text] : files) {
    for (Violation& v : CheckFile(rules, path, text)) violations.push_back(std::move(v));
  }
  EXPECT_TRUE(violations.empty()) << Report(violations);
}

TEST(IncludeRulesTest, SourcesIncludeOnlyWhatTheDocumentAllows) {
  ExpectTreeFollowsRules("src");
}

TEST(IncludeRulesTest, TestsIncludeOnlyWhatTheDocumentAllows) {
  ExpectTreeFollowsRules("tests");
}

// The reverse of the include check: an entry in the crossings table whose include is gone has to
// be removed, or it would go on permitting that include unnoticed.
TEST(IncludeRulesTest, EveryListedCrossingIsStillMade) {
  const ArchitectureRules rules = DocumentRules();
  // With no crossings read, the list of unused ones would be empty too and the test would prove
  // nothing.
  ASSERT_FALSE(rules.crossings.empty());
  const std::vector<std::string> unused = UnusedCrossings(rules, SourcesUnder("src"));
  std::string text;
  for (const std::string& line : unused) text += line + "\n";
  EXPECT_TRUE(unused.empty()) << "listed in docs/architecture.md but no longer included:\n" << text;
}

// The checker on a small table of its own, so a rule the repository happens to keep still shows it can fail.
const char* const kSmallDocument = R"(# Rules

## Allowed includes

| folder | may include |
|---|---|
| `engine` | `engine` |
| `core` | `core` `engine` |
| `level` | `level` `core` `engine` |
| `combat` | `combat` `core` `engine` |
| `ui` | `ui` `core` `engine` |
| `app` | `app` `core` `engine` |
| `app/frontend` | `app/frontend` `engine` `<SDL>` |
| `tests` | `core` `engine` |

## Files that cross

| file | may include |
|---|---|
| `src/level/Slot.cpp` | `combat/Character.h` |

## Namespaces

| folder | namespace |
|---|---|
| `app` | `app` |
| `app/frontend` | `app::frontend` |

## Something else

| file | may include |
|---|---|
| `src/core/Ignored.cpp` | `ui/UIManager.h` |
)";

// An aggregate with a base: in the cases below the first string fills the base and becomes the
// name of the case, then come path, text and the expected messages.
struct CheckCase : testsupport::NamedCase {
  std::string path;
  std::string text;
  std::vector<std::string> violations;  // Describe() of each, in order
};

class IncludeCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(IncludeCheckTest, ReportsEachEdgeTheTableDoesNotAllow) {
  const ArchitectureRules rules = ParseRules(kSmallDocument);
  // A mistake in the small document would otherwise surface as confusing differences in the cases.
  ASSERT_TRUE(rules.problems.empty());
  std::vector<std::string> found;
  for (const Violation& v : CheckFile(rules, GetParam().path, GetParam().text)) found.push_back(v.Describe());
  // Compares the full list, so a missing, additional or reordered message fails.
  EXPECT_EQ(found, GetParam().violations);
}

// The shared ending of the messages for a forbidden include. The message for a folder without a
// row ends differently and is written out in its case.
const std::string kNotAllowed = " is not allowed by docs/architecture.md";

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeCheckTest,
    ::testing::Values(
        CheckCase{"LowerLayersAndNeighboursPass",
                  "src/ui/Panel.cpp",
                  "#include \"ui/Panel.h\"\n#include <vector>\n#include \"Local.h\"\n#include "
                  "\"engine/ui/Text.h\"\n"
                  "#include \"core/GameData.h\"\n",
                  {}},
        CheckCase{
            "CoreIncludingUiIsNamedWithItsLine",
            "src/core/GameManager_WinGame.cpp",
            "#include \"core/GameManager.h\"\n\n  #  include \"ui/UIManager.h\"\n",
            {"src/core/GameManager_WinGame.cpp:3: core -> ui (#include \"ui/UIManager.h\")" + kNotAllowed}},
        CheckCase{"GameFolderIncludingSdlOrAppFails",
                  "src/combat/Character.cpp",
                  "#include <SDL.h>\n#include \"app/Options.h\"\n",
                  {"src/combat/Character.cpp:1: combat -> <SDL> (#include <SDL.h>)" + kNotAllowed,
                   "src/combat/Character.cpp:2: combat -> app (#include \"app/Options.h\")" + kNotAllowed}},
        CheckCase{"FrontEndMayIncludeSdl", "src/app/frontend/Window.cpp", "#include <SDL_ttf.h>\n", {}},
        CheckCase{"RestOfAppMayNotIncludeSdl",
                  "src/app/GameRun.cpp",
                  "#include <SDL_ttf.h>\n#include \"app/frontend/Window.h\"\n",
                  {"src/app/GameRun.cpp:1: app -> <SDL> (#include <SDL_ttf.h>)" + kNotAllowed,
                   "src/app/GameRun.cpp:2: app -> app/frontend (#include \"app/frontend/Window.h\")" +
                       kNotAllowed}},
        CheckCase{"ListedCrossingPassesOnlyForItsFileAndHeader",
                  "src/level/Slot.cpp",
                  "#include \"combat/Character.h\"\n#include \"combat/Lock.h\"\n",
                  {"src/level/Slot.cpp:2: level -> combat (#include \"combat/Lock.h\")" + kNotAllowed}},
        CheckCase{"UnlistedFileMayNotCross",
                  "src/level/Tower.cpp",
                  "#include \"combat/Character.h\"\n",
                  {"src/level/Tower.cpp:1: level -> combat (#include \"combat/Character.h\")" + kNotAllowed}},
        CheckCase{"OnlyTheCrossingsTableCounts",
                  "src/core/Ignored.cpp",
                  "#include \"ui/UIManager.h\"\n",
                  {"src/core/Ignored.cpp:1: core -> ui (#include \"ui/UIManager.h\")" + kNotAllowed}},
        CheckCase{
            "TestsUseTheirOwnRowAndRelativePaths",
            "tests/engine/ui/ButtonTest.cpp",
            "#include \"../UiFixture.h\"\n#include \"level/Slot.h\"\n",
            {"tests/engine/ui/ButtonTest.cpp:2: tests -> level (#include \"level/Slot.h\")" + kNotAllowed}},
        CheckCase{"FolderWithoutRowIsReported",
                  "src/services/AdManager.cpp",
                  "#include \"core/FlowServices.h\"\n",
                  {"src/services/AdManager.cpp: folder services has no row in docs/architecture.md"}}),
    testsupport::CaseName{});

// Three problems from one text: the row whose folder lacks its backquotes, then one for each of
// the two absent tables. The `engine` row below the bad one is still read, so no fourth message
// claims that the first table is missing.
TEST(IncludeRulesTest, RowsThatCannotBeReadAreReported) {
  const ArchitectureRules rules = ParseRules(
      "## Allowed includes\n\n| folder | may include |\n|---|---|\n| core | `engine` |\n| `engine` | "
      "`engine` |\n");
  ASSERT_EQ(rules.problems.size(), 3u);
  EXPECT_EQ(rules.problems[0], "| core | `engine` |");
  EXPECT_EQ(rules.problems[1], "no table under \"## Files that cross\"");
  EXPECT_EQ(rules.problems[2], "no table under \"## Namespaces\"");
}

// Gathers the messages of all files before comparing with the empty string, so a failure names
// each file concerned. Folders without a row give no message.
TEST(NamespaceRuleTest, SourcesOpenTheirFoldersNamespace) {
  const ArchitectureRules rules = DocumentRules();
  ASSERT_FALSE(rules.namespaces.empty());
  std::string missing;
  for (const auto& [path, text] : SourcesUnder("src")) {
    if (const std::string problem = CheckNamespace(rules, path, text); !problem.empty())
      missing += problem + "\n";
  }
  EXPECT_EQ(missing, "");
}

TEST(NamespaceRuleTest, TheFoldersOwnNamespaceOrAGroupInsideIt) {
  const ArchitectureRules rules = ParseRules(kSmallDocument);
  // The namespace may open on a later line, after the includes.
  EXPECT_EQ(CheckNamespace(rules, "src/app/GameRun.cpp", "#include \"x.h\"\n\nnamespace app {\n}\n"), "");
  // One further level inside the folder's namespace is accepted, here Pictures.
  EXPECT_EQ(CheckNamespace(rules, "src/app/frontend/Pictures.cpp", "namespace app::frontend::Pictures {\n"),
            "");
  // Opening the two levels on separate lines is refused, because the pattern looks for the full
  // name app::frontend on one line.
  EXPECT_EQ(CheckNamespace(rules, "src/app/frontend/Window.cpp", "namespace app {\nnamespace frontend {\n"),
            "src/app/frontend/Window.cpp: does not open namespace app::frontend (docs/architecture.md, "
            "Namespaces)");
  EXPECT_EQ(CheckNamespace(rules, "src/app/frontend/Window.cpp", "namespace frontend {\n"),
            "src/app/frontend/Window.cpp: does not open namespace app::frontend (docs/architecture.md, "
            "Namespaces)");
  // Neither line counts: the first begins with a comment sign, and in the second the name goes on
  // after "app".
  EXPECT_EQ(CheckNamespace(rules, "src/app/Run.cpp", "// namespace app {\nnamespace application {\n"),
            "src/app/Run.cpp: does not open namespace app (docs/architecture.md, Namespaces)");
  EXPECT_EQ(CheckNamespace(rules, "src/core/GameManager.cpp", "void GameManager::Start() {}\n"), "")
      << "a folder without a row keeps the global names";
}

// The same file twice: without the listed header the crossing is reported as "file -> header",
// with it the result is empty.
TEST(IncludeRulesTest, CrossingsNoLongerMadeAreListed) {
  const ArchitectureRules rules = ParseRules(kSmallDocument);
  EXPECT_EQ(UnusedCrossings(rules, {{"src/level/Slot.cpp", "#include \"level/Slot.h\"\n"}}),
            (std::vector<std::string>{"src/level/Slot.cpp -> combat/Character.h"}));
  EXPECT_TRUE(UnusedCrossings(rules, {{"src/level/Slot.cpp", "#include \"combat/Character.h\"\n"}}).empty());
}

}  // namespace
}  // namespace architecture
