#include "content/TutorialBuilder.h"

#include <gtest/gtest.h>

#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"

namespace content {
namespace {

// The hero on floor 1 of Tower 0 (two slots of its side); Tower 1 with an enemy on floor 1 (slot 0 the
// hero's side, slot 1 the enemy's).
LevelFile Level(std::vector<LevelSlotRef> path) {
  LevelFile level =
      ReadLevelFile({"lvl.csv", "Tower 0,Tower 1\n,\nPlayer=100,Normal=80\n,Fat=100", "lvl.json", {}},
                    StandardCatalogueCounts());
  level.tutorial = true;
  level.tutorialPath = std::move(path);
  return level;
}

TEST(TutorialBuilderTest, ThePathNamesSlotsOfTheHerosSide) {
  const struct {
    std::vector<LevelSlotRef> path;
    std::string fault;
  } cases[] = {
      {{{0, 1, 0}, {1, 1, 0}, {1, 2, 0}}, ""},
      {{{0, 1, 1}, {1, 1, 0}}, ""},
      {{{0, 1, 0}, {1, 1, 1}}, "lvl.csv: tutorialPath[1]: Tower 1 floor 1 has no slot 1 of the hero's side"},
      {{{0, 1, 2}, {1, 1, 0}}, "lvl.csv: tutorialPath[0]: Tower 0 floor 1 has no slot 2 of the hero's side"},
      {{{0, 1, 0}, {1, 3, 0}}, "lvl.csv: tutorialPath[1]: no such floor"},
      {{{2, 0, 0}, {1, 1, 0}}, "lvl.csv: tutorialPath[0]: no such floor"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckTutorialPath(Level(c.path), "lvl.csv"), c.fault);
}

}  // namespace
}  // namespace content
