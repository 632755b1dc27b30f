#include "content/LevelLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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

// A launch begins reading the shipped levels before it asks for them. The reading it finds is taken only
// for the same folder and the same names, and then gives what its own would have given when it was begun:
// here a file mended after the reading began is still named. Any other reading is left, and the launch reads
// the files as they are now.
TEST(LevelLibraryTest, LevelsReadAheadAreTakenOnlyForTheSameFolderAndNames) {
  const testsupport::TempFolder folder("library-ahead");
  const testsupport::TempFolder other("library-ahead-other");
  const std::string good = ShippedTable("level_002");
  LevelData lists;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "level_" + std::to_string(i);
    (i < 20 ? lists.controlVarientLevels : lists.aVarientLevels).push_back(name);
  }
  const auto json = [](const std::vector<std::string>& names) {
    std::string text = "[";
    for (const std::string& name : names) text += (text.size() > 1 ? ",\"" : "\"") + name + "\"";
    return text + "]";
  };
  const std::string listsFile = "{\"controlVarientLevels\": " + json(lists.controlVarientLevels) +
                                ", \"aVarientLevels\": " + json(lists.aVarientLevels) + "}";
  folder.Write("levels/lists.json", listsFile);
  other.Write("levels/lists.json", listsFile);
  LevelData fewer = lists;
  fewer.aVarientLevels.pop_back();

  struct Case {
    const char* name;
    const testsupport::TempFolder* aheadIn;
    const LevelData* asked;
    const char* named;  // the level the message names
  };
  const Case cases[] = {
      {"the same folder and names", &folder, &lists, "level_27.csv"},
      {"another folder", &other, &lists, "level_33.csv: no such file"},
      {"other names", &folder, &fewer, "level_33.csv: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 40; ++i) {
      const std::string file = "levels/level_" + std::to_string(i) + ".csv";
      if (i != 33) folder.Write(file, i == 27 ? "Tower 0\nNot a cell\n" : good);
    }
    engine::Resources::SetContentDir(c.aheadIn->path());
    LevelLibrary::StartReadingAhead(StandardCatalogueCounts());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // long done reading forty files
    folder.Write("levels/level_27.csv", good);

    engine::Resources::SetContentDir(folder.path());
    LevelLibrary library;
    const std::optional<std::string> error = library.LoadLists(*c.asked, StandardCatalogueCounts());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find((folder / "levels" / c.named).string()), std::string::npos) << *error;
  }
  testsupport::ResetProcessState();
}

}  // namespace
}  // namespace content
