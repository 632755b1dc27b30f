#include "content/ListedLevels.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "content/LevelLists.h"
#include "content/ReadingThreads.h"
#include "content/TowerBuilder.h"
#include "content/TutorialBuilder.h"
#include "core/LevelData.h"
#include "engine/Resources.h"

namespace content {

namespace {

constexpr std::size_t kFilesPerThread = 8;
constexpr unsigned kMostThreads = 4;

// Two kinds of name go the long way, through the content folder's check: one with ".." in it, which the check
// refuses when it leaves the folder, and one ending in "/", whose table file name is all extension.
bool GoesTheLongWay(const std::string& name) {
  return name.find("..") != std::string::npos || name.ends_with('/');
}

// The reading ahead of start-up, prepared on a thread of its own, which reads the lists. The launch never
// waits for that thread: it takes the reading only once it has begun, and otherwise reads on its own.
struct ReadAhead {
  enum State : int { kPreparing, kReading, kLeft };

  std::atomic<int> state{kPreparing};
  // Both set before the state turns to kReading.
  std::shared_ptr<ListedLevels> levels;
  std::shared_ptr<BackgroundReads> reads;

  // Leaves the reading to the launch unless it has begun; true when it has.
  bool Begun() {
    int expected = kPreparing;
    return !state.compare_exchange_strong(expected, kLeft) && expected == kReading;
  }
};

// Whatever happens to the launch, nothing is read ahead any more once the program ends.
struct AheadSlot {
  std::shared_ptr<ReadAhead> ahead;
  ~AheadSlot() {
    if (ahead && ahead->Begun()) ahead->reads->Stop();
  }
};

AheadSlot& Slot() {
  static AheadSlot slot;
  return slot;
}

// The levels the lists file in `folder` names, or none when the launch should read them itself.
std::shared_ptr<ListedLevels> ListedIn(const std::string& folder, const FloorTemplateCounts& templates) {
  constexpr std::string_view kListsFile = LevelLists::kFile.substr(LevelLists::kFile.rfind('/') + 1);
  const std::string file = folder + std::string(kListsFile);
  const std::optional<std::string> text = ReadFileAt(AT_FDCWD, file.c_str(), file, false);
  LevelData lists;
  std::string error;
  if (!text || !LevelLists::Parse(*text, lists, error)) return nullptr;
  std::vector<std::string> names = ListedLevels::NamesOf(lists, [](const std::string&) { return false; });
  if (std::any_of(names.begin(), names.end(), GoesTheLongWay)) return nullptr;
  return std::make_shared<ListedLevels>(folder, std::move(names), templates);
}

void ReadAheadOn(ReadAhead& ahead, const std::string& folder, const FloorTemplateCounts& templates) {
  try {
    ahead.levels = ListedIn(folder, templates);
    if (ahead.levels) {
      const std::shared_ptr<ListedLevels> levels = ahead.levels;
      ahead.reads =
          std::make_shared<BackgroundReads>(levels->size(), [levels](std::size_t i) { levels->Read(i); });
    }
  } catch (...) {
    ahead.reads.reset();  // the launch reads the levels itself
  }
  int expected = ReadAhead::kPreparing;
  if (!ahead.reads || !ahead.state.compare_exchange_strong(expected, ReadAhead::kReading)) return;
  // This thread reads too, and so does the launch once it asks for the levels.
  const unsigned threads = ListedLevels::ThreadsFor(ahead.levels->size());
  ahead.reads->Start(threads > 2 ? threads - 2 : 0);
  ahead.reads->Finish();
}

}  // namespace

ListedLevels::ListedLevels(std::string folder, std::vector<std::string> names, FloorTemplateCounts templates)
    : folder_(std::move(folder)),
      names_(std::move(names)),
      templates_(std::move(templates)),
      outcomes_(names_.size()),
      failures_(names_.size()) {
  // Start-up names a hundred levels, so the names are joined to the levels folder as text.
  files_.reserve(names_.size());
  for (const std::string& name : names_) {
    if (GoesTheLongWay(name)) {
      std::filesystem::path table = engine::Resources::ContentPath("levels/" + name + ".csv");
      std::filesystem::path sidecar = table;
      sidecar.replace_extension(".json");
      files_.push_back({table.string(), sidecar.string()});
    } else {
      const std::string stem = folder_.path() + name;
      files_.push_back({stem + ".csv", stem + ".json"});
    }
  }
}

std::vector<std::string> ListedLevels::NamesOf(const LevelData& lists,
                                               const std::function<bool(const std::string&)>& skip) {
  std::vector<std::string> names;
  std::unordered_set<std::string_view> seen;
  seen.reserve(lists.controlVarientLevels.size() + lists.aVarientLevels.size());
  for (const auto* list : {&lists.controlVarientLevels, &lists.aVarientLevels}) {
    for (const std::string& name : *list) {
      if (!skip(name) && seen.insert(name).second) names.push_back(name);
    }
  }
  return names;
}

bool ListedLevels::Match(const std::string& folder, const std::vector<std::string>& names,
                         const FloorTemplateCounts& templates) const {
  return folder_.path() == folder && names_ == names && templates_.perFamily == templates.perFamily;
}

ListedLevels::Outcome ListedLevels::ReadOne(const TextFolder& folder, const std::string& table,
                                            const std::string& sidecar,
                                            const FloorTemplateCounts& templates) {
  try {
    LevelText text = ReadLevelText(folder, table, sidecar);
    const LevelFile level = ReadLevelFile(text, templates);
    // The table may read well and still not fit the floors (an enemy cell where only the hero stands).
    if (std::string misfit = CheckLevelTemplates(level, table); !misfit.empty()) return misfit;
    if (std::string misfit = CheckTutorialPath(level, table); !misfit.empty()) return misfit;
    return text;
  } catch (const LevelFileError& error) {
    return std::string(error.what());
  }
}

void ListedLevels::Read(std::size_t i) {
  try {
    outcomes_[i] = ReadOne(folder_, files_[i].table, files_[i].sidecar, templates_);
  } catch (...) {
    failures_[i] = std::current_exception();  // raised again by Take, on the thread that takes the results
  }
}

ListedLevels::Outcome ListedLevels::Take(std::size_t i) {
  if (failures_[i]) std::rethrow_exception(failures_[i]);
  return std::move(*outcomes_[i]);
}

unsigned ListedLevels::ThreadsFor(std::size_t levels) {
  return static_cast<unsigned>(
      std::min<std::size_t>(std::min(UsableCores(), kMostThreads), levels / kFilesPerThread + 1));
}

void ListedLevels::StartAhead(std::string levelsFolder, FloorTemplateCounts templates) {
  if (Slot().ahead) return;
  auto ahead = std::make_shared<ReadAhead>();
  Slot().ahead = ahead;
  StartThread([ahead, levelsFolder = std::move(levelsFolder), templates = std::move(templates)] {
    ReadAheadOn(*ahead, levelsFolder, templates);
  });
}

std::shared_ptr<ListedLevels> ListedLevels::Ahead(const std::string& folder,
                                                  const std::vector<std::string>& names,
                                                  const FloorTemplateCounts& templates) {
  const std::shared_ptr<ReadAhead> ahead = std::exchange(Slot().ahead, nullptr);
  if (!ahead || !ahead->Begun()) return nullptr;
  if (!ahead->levels->Match(folder, names, templates)) {
    ahead->reads->Stop();
    return nullptr;
  }
  ahead->reads->Finish();
  return ahead->levels;
}

}  // namespace content
