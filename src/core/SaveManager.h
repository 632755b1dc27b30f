#pragma once

#include <string>
#include <vector>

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
  /// Overwrites the fields of `gameData` with the valid members stored under "data"; members that are
  /// missing or not valid keep their values, and each one that is not valid writes one log line naming it.
  /// Before such a value can be written over, a persistent store keeps a copy of it in a file beside its
  /// database (one more log line names the file). Without the key, saves the record unchanged.
  static void Load(GameData& gameData);

  /// The record as the JSON object stored: the seven fields as members, in field order.
  static engine::Json ToJson(const GameData& gameData);
  /// Overwrites each field whose member in `json` is present and valid. Returns one text per member that is
  /// present but of the wrong type or range (its field is left alone), or one text when `json` is not an
  /// object; empty when the whole value was read.
  static std::vector<std::string> FromJsonOverwrite(const engine::Json& json, GameData& gameData);
};
