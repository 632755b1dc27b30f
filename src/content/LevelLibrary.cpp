#include "content/LevelLibrary.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <thread>
#include <variant>
#include <vector>

#include "content/LevelFileReader.h"
#include "content/ReadingThreads.h"
#include "content/TextFolder.h"
#include "content/TowerBuilder.h"
#include "content/TutorialBuilder.h"
#include "core/LevelData.h"
#include "engine/Resources.h"

namespace content {

std::filesystem::path LevelLibrary::TablePath(const std::string& levelName) {
  return engine::Resources::ContentPath("levels/" + levelName + ".csv");
}

namespace {

// The texts of a level that reads and passes the checks, or the message saying why it does not.
using Outcome = std::variant<content::LevelText, std::string>;

// Where a listed level's files are: `table` and, beside it, its sidecar.
struct LevelFiles {
  std::string table;
  std::string sidecar;
};

LevelFiles FilesOf(const std::string& tablePath) {
  std::filesystem::path sidecar = tablePath;
  sidecar.replace_extension(".json");
  return {tablePath, sidecar.string()};
}

// The files of every listed name. Start-up names a hundred levels, so the names are joined to the levels
// folder as text. Two kinds of name go the long way: one with ".." in it, which the content folder's check
// refuses when it leaves the folder, and one ending in "/", whose table file name is all extension.
std::vector<LevelFiles> FilesOfNames(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<LevelFiles> files;
  files.reserve(names.size());
  for (const std::string& name : names) {
    if (name.find("..") != std::string::npos || name.ends_with('/')) {
      files.push_back(FilesOf(LevelLibrary::TablePath(name).string()));
    } else {
      const std::string stem = folder + name;
      files.push_back({stem + ".csv", stem + ".json"});
    }
  }
  return files;
}

Outcome ReadChecked(const TextFolder& folder, const LevelFiles& files,
                    const content::FloorTemplateCounts& templates) {
  try {
    content::LevelText text = content::ReadLevelText(folder, files.table, files.sidecar);
    const content::LevelFile level = content::ReadLevelFile(text, templates);
    // The table may read well and still not fit the floors (an enemy cell where only the hero stands).
    if (std::string misfit = content::CheckLevelTemplates(level, files.table); !misfit.empty()) return misfit;
    if (std::string misfit = content::CheckTutorialPath(level, files.table); !misfit.empty()) return misfit;
    return text;
  } catch (const content::LevelFileError& error) {
    return std::string(error.what());
  }
}

// Files per reading thread below which another thread costs more than it saves.
constexpr std::size_t kFilesPerThread = 8;
constexpr unsigned kMostThreads = 4;

// Runs read(i) for every i below `count` on a few threads, and `first` on this one before its reads; each
// file is read on its own, so the order of reading does not matter, only the order the results are taken in.
void ReadAll(std::size_t count, const std::function<void(std::size_t)>& read,
             const std::function<void()>& first) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto threads = static_cast<unsigned>(
      std::min<std::size_t>(std::min(cores, kMostThreads), count / kFilesPerThread + 1));
  ReadOnThreads(count, threads, read, first);
}

}  // namespace

std::optional<std::string> LevelLibrary::LoadLists(const LevelData& lists,
                                                   const content::FloorTemplateCounts& templates,
                                                   const std::function<void()>& alongside) {
  std::vector<std::string> names;  // each once, in the order of the lists
  std::set<std::string, std::less<>> seen;
  for (const auto* list : {&lists.controlVarientLevels, &lists.aVarientLevels}) {
    for (const std::string& name : *list) {
      if (!levels_.contains(name) && seen.insert(name).second) names.push_back(name);
    }
  }
  const TextFolder folder(engine::Resources::ContentPath("levels/").string());
  const std::vector<LevelFiles> files = FilesOfNames(folder.path(), names);
  std::vector<std::optional<Outcome>> outcomes(names.size());
  std::vector<std::exception_ptr> failures(names.size());
  std::exception_ptr alongsideFailure;
  const auto runAlongside = [&] {
    try {
      alongside();
    } catch (...) {
      alongsideFailure = std::current_exception();  // raised once the helpers' reads have ended
    }
  };
  ReadAll(
      names.size(),
      [&](std::size_t i) {
        try {
          outcomes[i] = ReadChecked(folder, files[i], templates);
        } catch (...) {
          failures[i] = std::current_exception();  // raised again below, on this thread, in list order
        }
      },
      alongside ? std::function<void()>(runAlongside) : nullptr);
  if (alongsideFailure) std::rethrow_exception(alongsideFailure);
  // The first bad file in list order is the one reported; the levels before it are kept.
  const auto checkedAgainst = std::make_shared<const content::FloorTemplateCounts>(templates);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (failures[i]) std::rethrow_exception(failures[i]);
    if (auto* error = std::get_if<std::string>(&*outcomes[i])) return std::move(*error);
    levels_.insert_or_assign(
        names[i], Entry{std::get<content::LevelText>(std::move(*outcomes[i])), checkedAgainst, {}});
  }
  return std::nullopt;
}

std::optional<std::string> LevelLibrary::LoadFile(const std::string& name, const std::filesystem::path& table,
                                                  const content::FloorTemplateCounts& templates) {
  const LevelFiles files = FilesOf(table.string());
  Outcome outcome =
      ReadChecked(TextFolder(files.table.substr(0, files.table.rfind('/') + 1)), files, templates);
  if (auto* error = std::get_if<std::string>(&outcome)) return std::move(*error);
  levels_.insert_or_assign(name, Entry{std::get<content::LevelText>(std::move(outcome)),
                                       std::make_shared<const content::FloorTemplateCounts>(templates),
                                       {}});
  return std::nullopt;
}

const content::LevelFile* LevelLibrary::Find(const std::string& name) const {
  const auto it = levels_.find(name);
  if (it == levels_.end()) return nullptr;
  const Entry& entry = it->second;
  // The texts read well at start-up, so they read to the same level now.
  if (!entry.level) entry.level = content::ReadLevelFile(entry.text, *entry.templates);
  return &*entry.level;
}

}  // namespace content
