#include "content/LevelLists.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace content {

namespace {

bool ReadNames(const engine::Json& json, const char* member, std::vector<std::string>& out,
               std::string& error) {
  const auto it = json.find(member);
  if (it == json.end() || !it->is_array()) {
    error = fmt::format("\"{}\" is missing or not a list", member);
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const engine::Json& name = (*it)[i];
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = fmt::format("entry {} of \"{}\" is not a level name", i, member);
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}

}  // namespace

bool LevelLists::Parse(std::string_view text, LevelData& into, std::string& error) {
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  LevelData read;
  if (!ReadNames(*json, "controlVarientLevels", read.controlVarientLevels, error)) return false;
  if (!ReadNames(*json, "aVarientLevels", read.aVarientLevels, error)) return false;
  into = std::move(read);
  return true;
}

bool LevelLists::Load(LevelData& into, std::string_view file) {
  const std::string path = engine::Resources::ContentPath(file).string();
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  std::string error = "the file cannot be read";
  if (text && Parse(*text, into, error)) return true;
  engine::Debug::LogError(fmt::format("Level lists '{}' cannot be used: {}.", path, error));
  return false;
}

}  // namespace content
