/*
 * Plays the levels named in the two level lists and renders the results as a Markdown page.
 * PlayListedLevels makes one DifficultyRow for each distinct name: CountLevel fills in what the
 * level file contains, then PlayLevelFile supplies how the bot fared. DifficultyMarkdown turns
 * those rows into text in the order given and touches no file itself. A level that cannot be
 * loaded still gets a row, with its counts left as they were and "unreadable" as its outcome.
 */
#include "app/author/DifficultyReport.h"

#include <fmt/format.h>

#include <set>

#include "content/LevelFileReader.h"
#include "content/LevelLibrary.h"
#include "content/TowerBuilder.h"
#include "core/LevelData.h"

namespace app::author {

namespace {

// Adds to the counts already in row, so it expects a fresh one. Loading comes before the first
// change, so a level that fails to load leaves row untouched.
void CountLevel(const std::string& name, DifficultyRow& row) {
  try {
    const content::LevelFile level =
        content::LoadLevelFile(content::LevelLibrary::TablePath(name), content::StandardCatalogueCounts());
    row.columns = static_cast<int>(level.columns.size());
    for (const content::LevelColumn& column : level.columns) {
      row.floors += static_cast<int>(column.floors.size());
      for (const content::LevelFloor& floor : column.floors) {
        // A boss counts as an enemy floor as well: a column of one Enemy and one Boss cell adds 2
        // to enemyFloors and sets boss.
        if (floor.cell == content::CellKind::Enemy || floor.cell == content::CellKind::Boss)
          ++row.enemyFloors;
        row.boss = row.boss || floor.cell == content::CellKind::Boss;
        for (const content::LevelFigure& figure : floor.figures) row.chest = row.chest || figure.chestCoin;
      }
    }
  } catch (const content::LevelFileError&) {
    // The play that follows reports the same fault.
  }
}

// The order of the tests decides: an error outranks stuck, and stuck outranks a loss. A win with
// an enemy left standing is told apart from a plain one.
std::string Outcome(const PlaythroughResult& play) {
  if (!play.error.empty()) return "unreadable";
  if (play.stuck) return "stuck";
  if (!play.won) return "lost";
  return play.standingAtTakeover.empty() ? "won" : "won, enemy left standing";
}

}  // namespace

std::vector<DifficultyRow> PlayListedLevels(const LevelData& lists, std::uint32_t seed, int framesPerSecond) {
  std::vector<DifficultyRow> rows;
  std::set<std::string> seen;
  int number = 0;
  for (const std::vector<std::string>* list : {&lists.controlVarientLevels, &lists.aVarientLevels}) {
    for (const std::string& name : *list) {
      // Counted before the duplicate test, so a number is the place in the first list, repeats
      // included. With lists A, B, A, C and B, D the rows are A 1, B 2, C 4 and D 0.
      if (list == &lists.controlVarientLevels) ++number;
      if (!seen.insert(name).second) continue;
      DifficultyRow row;
      row.number = list == &lists.controlVarientLevels ? number : 0;
      row.name = name;
      CountLevel(name, row);
      row.play = PlayLevelFile(content::LevelLibrary::TablePath(name), seed, framesPerSecond);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The header, the alignment row and the format string below each hold eleven columns and must be
// changed together.
std::string DifficultyMarkdown(const std::vector<DifficultyRow>& rows, std::uint32_t seed) {
  std::string text =
      "# Shipped levels\n\n"
      "Made by `scripts/make-levels.sh` with `stackfall-author`; written by\n"
      "`build/src/app/stackfall-author report` (the bot plays every listed level headless, seed " +
      std::to_string(seed) +
      ").\n\n"
      "Margin: the hero's health over the sum of the enemies it faced, for the closest won fight of the "
      "level.\n"
      "Chest and boss: the level file has a chest or a boss (the level map marks the fifth level of every "
      "ten\n"
      "as a chest level and the tenth as a boss level).\n\n"
      "![difficulty](difficulty.png)\n\n"
      "| # | level | columns | floors | enemy floors | moves | fights | smallest margin | chest | boss | "
      "outcome |\n"
      "|---:|---|---:|---:|---:|---:|---:|---:|:---:|:---:|---|\n";
  for (const DifficultyRow& row : rows) {
    // Number 0 marks a level found only in the second list and is shown as "-".
    text += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {:.3f} | {} | {} | {} |\n",
                        row.number == 0 ? std::string("-") : std::to_string(row.number), row.name,
                        row.columns, row.floors, row.enemyFloors, row.play.moves, row.play.fights.size(),
                        row.play.SmallestMargin(), row.chest ? "chest" : "", row.boss ? "boss" : "",
                        Outcome(row.play));
  }
  return text;
}

}  // namespace app::author
