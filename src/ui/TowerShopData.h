#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

/// The shop's catalogue of tower skins and the selected one: one object for the whole run, loaded from and
/// saved to the preference store under its own name as compact JSON.
class TowerShopData {
 public:
  /// One skin of the catalogue.
  struct ItemData {
    /// The skin's name; ties record, tile and floor meshes together.
    std::string towerName;
    /// Owned by the player.
    bool purchased = false;
    /// Price in coins; kStudioPagePrice marks the skin unlocked through the studio page.
    int price = 0;
  };

  /// The price that marks a skin unlocked by visiting the studio page.
  static constexpr int kStudioPagePrice = -1;

  /// The catalogue in shop order; element 0 is the default skin.
  std::vector<ItemData> itemDatas;
  /// The selected skin.
  std::string currentSelectTowerName;
  /// The data object's name, which is also its preference key.
  std::string name = "Tower Shop Data";

  /// Overwrites the records from the stored catalogue; without one, saves the catalogue as it is. A stored
  /// catalogue is read tolerantly: skins it names that this catalogue lacks are dropped, skins it lacks keep
  /// their authored record, and a selected skin it cannot name falls back to the default. A stored text
  /// that is no catalogue at all leaves this one as it is and writes one log line.
  void Load();
  /// Writes the catalogue under `name` and flushes the preference store to disk.
  void Save() const;
  /// Every record unowned, then the default owned and selected. Does not save.
  void ResetGameData();

  /// The persisted form: {"itemDatas":[{"towerName","purchased","price"}...],"currentSelectTowerName"}.
  engine::Json ToJson() const;
  /// Lays `stored` over this catalogue as Load does; false (with `error` set, nothing changed) when
  /// `stored` is not a catalogue object.
  bool MergeStored(const engine::Json& stored, std::string& error);
  /// The first record named `towerName`, or nullptr.
  ItemData* Find(const std::string& towerName);
};
