#include "core/SaveManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "core/GameData.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"

namespace {

// Each reader takes a member that is present and valid, leaves the field alone otherwise, and says what was
// wrong with a member that is present but not valid.

void ReadInt(const engine::Json& json, const char* name, int& out, std::vector<std::string>& problems) {
  const auto it = json.find(name);
  if (it == json.end()) return;
  bool fits = false;
  if (it->is_number_unsigned()) {
    fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  } else if (it->is_number_integer()) {
    const std::int64_t v = it->get<std::int64_t>();
    fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  if (!fits) {
    problems.push_back(fmt::format("member \"{}\" is not a whole number of the int range", name));
    return;
  }
  out = static_cast<int>(it->get<std::int64_t>());
}

void ReadBool(const engine::Json& json, const char* name, bool& out, std::vector<std::string>& problems) {
  const auto it = json.find(name);
  if (it == json.end()) return;
  if (!it->is_boolean()) {
    problems.push_back(fmt::format("member \"{}\" is not true or false", name));
    return;
  }
  out = it->get<bool>();
}

}  // namespace

engine::Json SaveManager::ToJson(const GameData& gameData) {
  engine::Json json = engine::Json::object();
  json["level"] = gameData.level;
  json["levelLoop"] = gameData.levelLoop;
  json["coin"] = gameData.coin;
  json["retryButton"] = gameData.retryButton;
  json["vibration"] = gameData.vibration;
  json["setABVarient"] = gameData.setABVarient;
  json["aBVarient"] = static_cast<int>(gameData.aBVarient);
  return json;
}

std::vector<std::string> SaveManager::FromJsonOverwrite(const engine::Json& json, GameData& gameData) {
  if (!json.is_object()) return {"the value is not a JSON object"};
  std::vector<std::string> problems;
  ReadInt(json, "level", gameData.level, problems);
  ReadInt(json, "levelLoop", gameData.levelLoop, problems);
  ReadInt(json, "coin", gameData.coin, problems);
  ReadBool(json, "retryButton", gameData.retryButton, problems);
  ReadBool(json, "vibration", gameData.vibration, problems);
  ReadBool(json, "setABVarient", gameData.setABVarient, problems);
  int variant = static_cast<int>(gameData.aBVarient);
  ReadInt(json, "aBVarient", variant, problems);
  gameData.aBVarient = static_cast<ABVarient>(variant);
  return problems;
}

void SaveManager::Save(const GameData& gamedata) {
  engine::Prefs().SetString(kKey, engine::ToJson(ToJson(gamedata)));
  engine::Prefs().Save();
}

void SaveManager::Load(GameData& gameData) {
  engine::Preferences& prefs = engine::Prefs();
  if (!prefs.HasKey(kKey)) {
    Save(gameData);
    return;
  }
  // A value of another kind reads as the empty string, which is no JSON either.
  const std::optional<engine::Json> json = engine::ParseJson(prefs.GetString(kKey));
  if (!json || !json->is_object()) {
    engine::Debug::LogError(
        fmt::format("SaveManager: the stored game record under \"{}\" is {}; the record in memory is kept.",
                    kKey, json ? "JSON but not an object" : "not valid JSON"));
  } else {
    const std::vector<std::string> problems = FromJsonOverwrite(*json, gameData);
    if (problems.empty()) return;
    for (const std::string& problem : problems) {
      engine::Debug::LogError(fmt::format(
          "SaveManager: {} in the stored game record under \"{}\"; that field keeps its value in memory.",
          problem, kKey));
    }
  }
  // The next save writes over the stored value; a copy of it stays on disk for a person to look at. A store
  // kept in memory only holds nothing that outlives the run, so there is nothing to keep.
  if (!prefs.IsPersistent()) return;
  std::string error;
  if (const std::optional<std::filesystem::path> copy = prefs.KeepAside(kKey, error)) {
    engine::Debug::LogError(fmt::format(
        "SaveManager: kept the stored game record under \"{}\" as it was in {}", kKey, copy->string()));
  } else {
    engine::Debug::LogError(
        fmt::format("SaveManager: cannot keep the stored game record under \"{}\" aside ({}); the next save "
                    "writes over it.",
                    kKey, error));
  }
}
