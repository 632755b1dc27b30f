#include "content/LevelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/TowerBuilder.h"
#include "core/LevelData.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace content {
namespace {

namespace fs = std::filesystem;

std::string ShippedTable(const std::string& name) {
  std::ifstream in(fs::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels" / (name + ".csv"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Enough levels that several threads read them: the first bad file in list order is the one named whichever
// thread reaches it first, and the levels listed before it are kept.
TEST(LevelLibraryTest, FirstBadFileInListOrderIsReportedAndTheLevelsBeforeItKept) {
  const testsupport::TempFolder folder("library");
  engine::Resources::SetContentDir(folder.path());
  const std::string good = ShippedTable("level_002");
  LevelData lists;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "level_" + std::to_string(i);
    (i < 20 ? lists.controlVarientLevels : lists.aVarientLevels).push_back(name);
    if (i != 33) folder.Write("levels/" + name + ".csv", i == 27 ? "Tower 0\nNot a cell\n" : good);
  }
  lists.aVarientLevels.push_back("level_3");  // listed twice: read once

  LevelLibrary library;
  const std::optional<std::string> error = library.LoadLists(lists, StandardCatalogueCounts());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find((folder / "levels/level_27.csv").string()), std::string::npos) << *error;
  EXPECT_EQ(library.size(), 27u);
  EXPECT_NE(library.Find("level_26"), nullptr);
  EXPECT_EQ(library.Find("level_28"), nullptr);

  // With the bad file mended, the missing one is the first fault, named as such.
  folder.Write("levels/level_27.csv", good);
  const std::optional<std::string> missing = library.LoadLists(lists, StandardCatalogueCounts());
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->find((folder / "levels/level_33.csv").string() + ": no such file"), std::string::npos)
      << *missing;
  EXPECT_EQ(library.size(), 33u);
  testsupport::ResetProcessState();
}

}  // namespace
}  // namespace content
