/*
 * Carries out the chosen command of the level tool, one function for each, and turns the outcome
 * into the exit status. Create fills a LevelDraft from a description or from tower arguments, runs
 * its operations, then writes or prints the table and its optional sidecar. Print shows the cells
 * as read, while Validate and Report let the bot play and judge each play by Sound(). Helpers
 * report trouble by returning false with an error text, content readers by throwing
 * LevelFileError; the commands turn both into Fail.
 */
#include "app/author/AuthorRun.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/author/LevelDraft.h"
#include "content/CSVReader.h"
#include "content/LevelFile.h"
#include "content/LevelLists.h"
#include "content/TableText.h"
#include "core/LevelData.h"
#include "engine/Resources.h"

namespace app::author {

namespace {

// Returns the status it was given, so a caller can print the reason and leave in one statement.
// Messages go to stderr, which keeps stdout clear for a table printed by create.
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "stackfall-author: %s\n", message.c_str());
  return status;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test that follows also catches a write that fails only at
  // the end, as on a full disk. A file that never opened fails the same test.
  out.close();
  if (!out) {
    *error = fmt::format("cannot write {}", path.string());
    return false;
  }
  return true;
}

// "COLUMN:NUMBER" of --lock and --chest.
bool ParsePair(const std::string& text, const char* option, int& first, int& second, std::string* error) {
  // %n stores how many characters were read and is not counted in sscanf's result. Comparing it
  // with the length refuses trailing text: "2:5x" yields two numbers but used is 3 against a size
  // of 4. The sign and range of the numbers are not checked here, and first and second may be
  // changed even when false is returned.
  int used = 0;
  if (std::sscanf(text.c_str(), "%d:%d%n", &first, &second, &used) != 2 ||
      used != static_cast<int>(text.size())) {
    *error = fmt::format("{} '{}' is not COLUMN:NUMBER", option, text);
    return false;
  }
  return true;
}

// Layers the command line over the description, which must therefore be read first. Towers, locks,
// tutorial slots and chests are appended to what the draft holds, while operations and seed
// replace it. The two flags work one way: --no-boss can only switch the boss off and --tutorial
// can only switch the tutorial on.
bool BuildDraft(const AuthorOptions& options, LevelDraft& draft, std::string* error) {
  if (!options.modelFile.empty()) {
    std::string why;
    std::string text;
    try {
      text = content::ReadTextFile(options.modelFile);
    } catch (const content::LevelFileError& bad) {
      *error = bad.what();
      return false;
    }
    if (!ParseDraftJson(text, draft, &why)) {
      *error = fmt::format("{}: {}", options.modelFile, why);
      return false;
    }
  }
  for (std::size_t t = 0; t < options.towers.size(); ++t) {
    std::string why;
    auto tower = ParseDraftTower(options.towers[t], &why);
    if (!tower) {
      *error = fmt::format("--tower {} ({}): {}", t, options.towers[t], why);
      return false;
    }
    draft.creator.towerDatas.push_back(std::move(*tower));
  }
  // The list is replaced as a whole: a single --op drops the description's operations instead of
  // adding to them.
  if (!options.ops.empty()) draft.ops = options.ops;
  if (options.seed) draft.seed = *options.seed;
  if (options.noBoss) draft.boss = false;
  if (options.tutorial) draft.tutorial = true;
  for (const std::string& lock : options.locks) {
    DraftLock read;
    if (!ParsePair(lock, "--lock", read.column, read.step, error)) return false;
    draft.locks.push_back(read);
  }
  for (const std::string& text : options.tutorialPath) {
    DraftSlot slot;
    int used = 0;
    // Same whole-text test as in ParsePair, with three numbers: "0:1:2" gives 3 conversions and
    // used 5, equal to its size.
    if (std::sscanf(text.c_str(), "%d:%d:%d%n", &slot.column, &slot.floor, &slot.slot, &used) != 3 ||
        used != static_cast<int>(text.size())) {
      *error = fmt::format("--tutorial-path '{}' is not COLUMN:FLOOR:SLOT", text);
      return false;
    }
    draft.tutorialPath.push_back(slot);
  }
  for (const std::string& chest : options.chests) {
    DraftChest read;
    if (!ParsePair(chest, "--chest", read.column, read.coin, error)) return false;
    draft.chests.push_back(read);
  }
  return true;
}

void ShowLabels(const LevelDraft& draft) {
  for (const auto& tower : draft.creator.towerDatas) {
    std::printf("%s\n", tower.className.c_str());
    for (const auto& entry : tower.floorDatas) std::printf("  %s\n", entry.className.c_str());
  }
}

int Create(const AuthorOptions& options) {
  LevelDraft draft;
  std::string error;
  if (!BuildDraft(options, draft, &error)) return Fail(2, "create: " + error);
  // The labels shown and the level written below both come from the draft as the operations leave
  // it, so this has to run before either.
  RunOperations(draft);
  draft.creator.WriteDataInformation();
  if (options.show) ShowLabels(draft);
  // Without --out the default path is never opened; it only supplies the stem "level" as the
  // level's name. With --out levels/Foo.csv the name is Foo.
  const std::filesystem::path table = options.out.empty() ? "level.csv" : options.out;
  WrittenLevel written;
  try {
    // The level is made in full before a file is opened, so a model that makes no level leaves
    // existing files untouched.
    written = WriteDraft(draft, table.stem().string());
  } catch (const content::LevelFileError& bad) {
    return Fail(2, fmt::format("create: the model makes no level: {}", bad.what()));
  }
  if (options.out.empty()) {
    std::printf("%s\n", written.table.c_str());
    if (written.sidecar) std::printf("%s", written.sidecar->c_str());
    return 0;
  }
  std::filesystem::path sidecar = table;
  // levels/Foo.csv gets its sidecar at levels/Foo.json.
  sidecar.replace_extension(".json");
  if (!WriteFile(table, written.table, &error)) return Fail(2, error);
  if (written.sidecar) {
    if (!WriteFile(sidecar, *written.sidecar, &error)) return Fail(2, error);
  } else {
    // A sidecar left from an earlier version of the level would change what the new table says.
    std::error_code ignored;
    std::filesystem::remove(sidecar, ignored);
  }
  // The joined " and ..." string is a temporary that lives until the end of the whole printf
  // statement, so its c_str() stays valid for the call.
  std::printf("wrote %s%s (seed %u)\n", table.string().c_str(),
              written.sidecar ? (" and " + sidecar.string()).c_str() : "", draft.seed);
  return 0;
}

// Stops at the first table that cannot be read; the tables before it have been printed by then.
int Print(const AuthorOptions& options) {
  for (const std::string& file : options.files) {
    content::CSVReader reader;
    try {
      reader.Read(file);
    } catch (const content::LevelFileError& bad) {
      return Fail(2, bad.what());
    }
    std::printf("%s\n", file.c_str());
    for (const auto& tower : reader.cSVTowerDatas) {
      std::string cells;
      for (const auto& floor : tower.flourDatas) cells += (cells.empty() ? "" : " | ") + floor.data;
      std::printf("  %s: %s\n", tower.towerName.c_str(), cells.c_str());
    }
  }
  return 0;
}

// An error hides the other fields, and stuck is tested before won. Of the enemies still standing
// at the takeover only the first is named.
std::string Summary(const PlaythroughResult& play) {
  if (!play.error.empty()) return play.error;
  std::string outcome = play.stuck ? "stuck" : play.won ? "won" : "lost";
  if (!play.standingAtTakeover.empty()) outcome += ", " + play.standingAtTakeover.front();
  return fmt::format("{}, {} moves, {} fights, smallest margin {:.3f}, {:.2f} game seconds", outcome,
                     play.moves, play.fights.size(), play.SmallestMargin(), play.seconds);
}

// An unreadable level ends the run with 2, but an unsound play only sets the status to 1 and the
// next files are still played. With three files of which the second is lost, all three get their
// line and the result is 1.
int Validate(const AuthorOptions& options) {
  int status = 0;
  for (const std::string& file : options.files) {
    const PlaythroughResult play = PlayLevelFile(file, options.seed.value_or(1), options.framesPerSecond);
    if (!play.error.empty()) return Fail(2, play.error);
    if (!options.quiet) {
      for (const std::string& line : play.log) std::printf("  %s\n", line.c_str());
    }
    std::printf("%s: %s\n", file.c_str(), Summary(play).c_str());
    if (!play.Sound()) status = 1;
  }
  return status;
}

int Report(const AuthorOptions& options, const ChartWriter& writeChart) {
  // Tested before any level is played, so a build that cannot draw fails at once instead of after
  // the long part.
  if (!writeChart) return Fail(2, "report: this build has no front end to draw the chart");
  // Must come before the lists are loaded, so that they are looked up in the folder that was
  // named.
  if (!options.contentDir.empty()) engine::Resources::SetContentDir(options.contentDir);
  LevelData lists;
  if (!content::LevelLists::Load(lists))
    return Fail(2, "report: the level lists cannot be read (see the line above)");
  const std::uint32_t seed = options.seed.value_or(1);
  const std::vector<DifficultyRow> rows = PlayListedLevels(lists, seed, options.framesPerSecond);
  int status = 0;
  // Unlike in Validate, a play with an error does not end the loop: its row is printed and goes
  // into the table and chart too.
  for (const DifficultyRow& row : rows) {
    std::printf("%3d %s: %s\n", row.number, row.name.c_str(), Summary(row.play).c_str());
    if (!row.play.Sound()) status = 1;
  }
  std::string error;
  if (!WriteFile(options.markdown, DifficultyMarkdown(rows, seed), &error)) return Fail(2, error);
  if (!writeChart(rows, options.chart, &error)) return Fail(2, error);
  std::printf("wrote %s and %s (%zu levels)\n", options.markdown.c_str(), options.chart.c_str(), rows.size());
  // Can be 1 although both files were written: the report is complete, but some level in it was
  // not sound.
  return status;
}

}  // namespace

int RunAuthor(const AuthorOptions& options, const ChartWriter& writeChart) {
  switch (options.command) {
    case AuthorOptions::Command::Create:
      return Create(options);
    case AuthorOptions::Command::Print:
      return Print(options);
    case AuthorOptions::Command::Validate:
      return Validate(options);
    case AuthorOptions::Command::Report:
      return Report(options, writeChart);
  }
  // Reached only if command holds a value outside the enumeration.
  return 2;
}

}  // namespace app::author
