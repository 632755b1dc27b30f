/*
 * Keeps the skin catalogue in memory and moves it to and from the preference store as JSON.
 * Loading parses the text, reads each usable record and lays it over the authored skin of the same
 * name, then settles which skin is selected. The records are changed in place, so pointers
 * returned by Find stay good as long as the vector itself is not resized.
 */
#include "ui/TowerShopData.h"

#include <fmt/format.h>

#include <limits>
#include <map>
#include <optional>

#include "engine/Debug.h"
#include "engine/Preferences.h"

namespace {

// One stored record, or nullopt when `item` is not a record with a text name.
std::optional<TowerShopData::ItemData> ReadItem(const engine::Json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto name = item.find("towerName");
  if (name == item.end() || !name->is_string()) return std::nullopt;
  // Ownership and price start at false and 0, and stay so when their field is absent or of the
  // wrong type.
  TowerShopData::ItemData record{name->get<std::string>(), false, 0};
  if (const auto purchased = item.find("purchased"); purchased != item.end() && purchased->is_boolean())
    record.purchased = purchased->get<bool>();
  if (const auto price = item.find("price"); price != item.end() && price->is_number_integer()) {
    const auto value = price->get<long long>();
    // The value is checked as a long long before narrowing: -1 to the int maximum is accepted,
    // while 3,000,000,000 leaves the price at 0.
    if (value >= TowerShopData::kStudioPagePrice && value <= std::numeric_limits<int>::max())
      record.price = static_cast<int>(value);
  }
  return record;
}

}  // namespace

engine::Json TowerShopData::ToJson() const {
  // Made an array explicitly, so an empty catalogue is written as [] and still passes the array
  // test in MergeStored.
  engine::Json items = engine::Json::array();
  for (const ItemData& item : itemDatas)
    items.push_back({{"towerName", item.towerName}, {"purchased", item.purchased}, {"price", item.price}});
  return engine::Json{{"itemDatas", items}, {"currentSelectTowerName", currentSelectTowerName}};
}

TowerShopData::ItemData* TowerShopData::Find(const std::string& towerName) {
  for (ItemData& item : itemDatas)
    if (item.towerName == towerName) return &item;
  return nullptr;
}

bool TowerShopData::MergeStored(const engine::Json& stored, std::string& error) {
  const auto items = stored.is_object() ? stored.find("itemDatas") : stored.end();
  if (!stored.is_object() || items == stored.end() || !items->is_array()) {
    error = "is not a shop catalogue (an object with the array \"itemDatas\")";
    return false;
  }
  std::map<std::string, ItemData> known;
  // With duplicate names the first stored record wins, as emplace does not replace an entry.
  for (const engine::Json& item : *items)
    if (auto record = ReadItem(item)) known.emplace(record->towerName, *record);
  // The authored skins and their order stay; each keeps what the player stored for it.
  for (ItemData& item : itemDatas) {
    const auto found = known.find(item.towerName);
    // The whole record is taken over, so a stored price replaces the authored one.
    if (found != known.end()) item = found->second;
  }
  const auto selected = stored.find("currentSelectTowerName");
  if (selected != stored.end() && selected->is_string() && Find(selected->get<std::string>()) != nullptr) {
    currentSelectTowerName = selected->get<std::string>();
  } else if (!itemDatas.empty()) {
    // The fallback skin is also marked as owned, so the selection never rests on an unowned
    // default. With skins A and B and a stored selection D, A becomes owned and selected.
    itemDatas.front().purchased = true;
    currentSelectTowerName = itemDatas.front().towerName;
  }
  return true;
}

void TowerShopData::Load() {
  engine::Preferences& prefs = engine::Prefs();
  if (!prefs.HasKey(name)) {
    Save();
    return;
  }
  const std::optional<engine::Json> stored = engine::ParseJson(prefs.GetString(name));
  // This text stands when parsing fails; MergeStored replaces it when the JSON has the wrong
  // shape.
  std::string error = "is not JSON";
  if (!stored || !MergeStored(*stored, error))
    engine::Debug::LogError(fmt::format(
        "The stored shop data under \"{}\" {}; the shop starts from its catalogue.", name, error));
}

void TowerShopData::Save() const {
  engine::Preferences& prefs = engine::Prefs();
  prefs.SetString(name, engine::ToJson(ToJson()));
  prefs.Save();
}

void TowerShopData::ResetGameData() {
  for (ItemData& item : itemDatas) item.purchased = false;
  // An empty catalogue has no default, so the selected name is left alone.
  if (itemDatas.empty()) return;
  itemDatas.front().purchased = true;
  currentSelectTowerName = itemDatas.front().towerName;
}
