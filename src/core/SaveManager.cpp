#include "core/SaveManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "core/GameData.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"

namespace {

bool ReadInt(const engine::Json& json, const char* name, int& out, std::string& error) {
  const auto it = json.find(name);
  if (it == json.end()) return true;
  bool fits = false;
  if (it->is_number_unsigned()) {
    fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  } else if (it->is_number_integer()) {
    const std::int64_t v = it->get<std::int64_t>();
    fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  if (!fits) {
    error = fmt::format("member \"{}\" is not a whole number of the int range", name);
    return false;
  }
  out = static_cast<int>(it->get<std::int64_t>());
  return true;
}

bool ReadBool(const engine::Json& json, const char* name, bool& out, std::string& error) {
  const auto it = json.find(name);
  if (it == json.end()) return true;
  if (!it->is_boolean()) {
    error = fmt::format("member \"{}\" is not true or false", name);
    return false;
  }
  out = it->get<bool>();
  return true;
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

bool SaveManager::FromJsonOverwrite(const engine::Json& json, GameData& gameData, std::string& error) {
  if (!json.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  // Read into a copy so that a bad member leaves the whole record as it was.
  GameData read = gameData;
  int variant = static_cast<int>(read.aBVarient);
  const bool ok =
      ReadInt(json, "level", read.level, error) && ReadInt(json, "levelLoop", read.levelLoop, error) &&
      ReadInt(json, "coin", read.coin, error) && ReadBool(json, "retryButton", read.retryButton, error) &&
      ReadBool(json, "vibration", read.vibration, error) &&
      ReadBool(json, "setABVarient", read.setABVarient, error) && ReadInt(json, "aBVarient", variant, error);
  if (!ok) return false;
  read.aBVarient = static_cast<ABVarient>(variant);
  gameData = read;
  return true;
}

void SaveManager::Save(const GameData& gamedata) {
  engine::Prefs().SetString(kKey, engine::ToJson(ToJson(gamedata)));
  engine::Prefs().Save();
}

void SaveManager::Load(GameData& gameData) {
  if (!engine::Prefs().HasKey(kKey)) {
    Save(gameData);
    return;
  }
  const std::string stored = engine::Prefs().GetString(kKey);
  const std::optional<engine::Json> json = engine::ParseJson(stored);
  std::string error = "it is not valid JSON";
  if (json && FromJsonOverwrite(*json, gameData, error)) return;
  engine::Debug::LogError(fmt::format(
      "SaveManager: the stored game record under \"{}\" cannot be read ({}); keeping the record in "
      "memory.",
      kKey, error));
}
