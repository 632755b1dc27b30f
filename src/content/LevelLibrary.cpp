#include "content/LevelLibrary.h"

#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"
#include "content/TutorialBuilder.h"
#include "core/LevelData.h"
#include "engine/Resources.h"

namespace content {

std::filesystem::path LevelLibrary::TablePath(const std::string& levelName) {
  return engine::Resources::ContentPath("levels/" + levelName + ".csv");
}

std::optional<std::string> LevelLibrary::LoadLists(const LevelData& lists,
                                                   const content::FloorTemplateCounts& templates) {
  for (const auto* list : {&lists.controlVarientLevels, &lists.aVarientLevels}) {
    for (const std::string& name : *list) {
      if (levels_.contains(name)) continue;
      if (auto error = LoadFile(name, TablePath(name), templates)) return error;
    }
  }
  return std::nullopt;
}

std::optional<std::string> LevelLibrary::LoadFile(const std::string& name, const std::filesystem::path& table,
                                                  const content::FloorTemplateCounts& templates) {
  try {
    content::LevelFile level = content::LoadLevelFile(table, templates);
    // The table may read well and still not fit the floors (an enemy cell where only the hero stands).
    if (std::string misfit = content::CheckLevelTemplates(level, table.string()); !misfit.empty())
      return misfit;
    if (std::string misfit = content::CheckTutorialPath(level, table.string()); !misfit.empty())
      return misfit;
    levels_.insert_or_assign(name, std::move(level));
  } catch (const content::LevelFileError& error) {
    return error.what();
  }
  return std::nullopt;
}

const content::LevelFile* LevelLibrary::Find(const std::string& name) const {
  const auto it = levels_.find(name);
  return it == levels_.end() ? nullptr : &it->second;
}

}  // namespace content
