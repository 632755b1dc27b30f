#include "content/LevelLibrary.h"

#include <variant>
#include <vector>

#include "content/ListedLevels.h"
#include "content/ReadingThreads.h"
#include "content/TextFolder.h"
#include "engine/Resources.h"

namespace content {

std::filesystem::path LevelLibrary::TablePath(const std::string& levelName) {
  return engine::Resources::ContentPath("levels/" + levelName + ".csv");
}

std::optional<std::string> LevelLibrary::LoadLists(const LevelData& lists,
                                                   const content::FloorTemplateCounts& templates) {
  const std::vector<std::string> names =
      ListedLevels::NamesOf(lists, [this](const std::string& name) { return levels_.contains(name); });
  const std::string folder = engine::Resources::ContentPath("levels/").string();
  std::shared_ptr<ListedLevels> read = ListedLevels::Ahead(folder, names, templates);
  if (!read) {
    read = std::make_shared<ListedLevels>(folder, names, templates);
    ReadOnThreads(read->size(), ListedLevels::ThreadsFor(read->size()),
                  [&read](std::size_t i) { read->Read(i); });
  }
  // The first bad file in list order is the one reported; the levels before it are kept.
  const auto checkedAgainst = std::make_shared<const content::FloorTemplateCounts>(templates);
  for (std::size_t i = 0; i < read->size(); ++i) {
    ListedLevels::Outcome outcome = read->Take(i);
    if (auto* error = std::get_if<std::string>(&outcome)) return std::move(*error);
    levels_.insert_or_assign(read->Name(i),
                             Entry{std::get<content::LevelText>(std::move(outcome)), checkedAgainst, {}});
  }
  return std::nullopt;
}

void LevelLibrary::StartReadingAhead(const content::FloorTemplateCounts& templates) {
  ListedLevels::StartAhead(engine::Resources::ContentPath("levels/").string(), templates);
}

std::optional<std::string> LevelLibrary::LoadFile(const std::string& name, const std::filesystem::path& table,
                                                  const content::FloorTemplateCounts& templates) {
  std::filesystem::path sidecar = table;
  sidecar.replace_extension(".json");
  const std::string tableName = table.string();
  ListedLevels::Outcome outcome = ListedLevels::ReadOne(
      TextFolder(tableName.substr(0, tableName.rfind('/') + 1)), tableName, sidecar.string(), templates);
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
