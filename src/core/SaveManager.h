#pragma once

#include <string>

#include "engine/Json.h"

class GameData;

/// Reads and writes the game record as compact JSON under the preference key "data".
class SaveManager {
 public:
  SaveManager() = delete;

  /// The preference key of the record.
  static constexpr const char* kKey = "data";

  /// Stores the record under "data" and writes the preference store to disk at once.
  static void Save(const GameData& gamedata);
  /// Overwrites the fields of `gameData` with the members stored under "data"; members that are missing keep
  /// their values. Without the key, saves the record unchanged. A stored value that is not a valid record
  /// leaves `gameData` as it was and writes one log line.
  static void Load(GameData& gameData);

  /// The record as the JSON object stored: the seven fields as members, in field order.
  static engine::Json ToJson(const GameData& gameData);
  /// Overwrites the fields named in `json`; false (with `error` set, `gameData` untouched) when `json` is not
  /// an object or one of its members has the wrong type or range.
  static bool FromJsonOverwrite(const engine::Json& json, GameData& gameData, std::string& error);
};
