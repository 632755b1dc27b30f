/*
 * Holds a level model in towerDatas, a list of towers with their floor entries in row order, and
 * turns it into comma separated text. A running health total fills in the enemies' values,
 * upgrades can be handed to the tower before, and floors can be reordered. The steps change the
 * same entries in place, so the labels and the text show whatever the values are at the time of
 * the call. Enemy values and enemy looks come from random draws, so two runs on one model can
 * differ.
 */
#include "content/CSVCreator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/LevelFile.h"
#include "core/BrenvikFunction.h"
#include "core/NumberFormat.h"
#include "engine/Random.h"

namespace content {

namespace {

using ItemType = CSVCreator::ItemType;
using FloorData = CSVCreator::CSV_FloorData;

// The integer part of `value`, held to the range of int: a model may carry numbers no int can.
int IntegerPart(double value) {
  // NaN fails every comparison, so without this test it would slip past both limits below and
  // reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(value);
  // The limits are tested before the cast because converting a double outside the range of int is
  // undefined; 1e12 becomes the largest int.
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

// Two-enemy cells show round figures: a number of 3 to 5 digits loses its last two.
int TrimHundreds(int value) {
  const std::string text = std::to_string(value);
  // 1234 loses 34 and becomes 1200, while 99 is too short and 123456 too long to be changed.
  if (text.size() < 3 || text.size() > 5) return value;
  return value - std::stoi(text.substr(text.size() - 2));
}

std::string EnemyCell(float value) {
  constexpr const char* kSingleLabels[] = {"Normal=", "Fat=", "Muscle="};
  // About four cells in five hold a single enemy. The upper bound of Range is exclusive here, so
  // the index stays within the three labels.
  if (engine::Random::Value() < 0.8f) {
    return kSingleLabels[engine::Random::Range(0, 3)] + FormatGeneral(value);
  }
  const float s = engine::Random::Value();
  const float t = engine::Random::Value();
  // The draw s picks the first enemy's kind and t the split of the health; the second enemy is a
  // Fat one in either case.
  const auto [p, q] = CSVCreator::TwoEnemyHealts(value, t);
  return std::string(s < 0.5f ? "Normal=" : "Muscle=") + std::to_string(p) + "/Fat=" + std::to_string(q);
}

std::string EntryCell(const FloorData& entry, bool boss) {
  // The boss test comes before the switch, so it overrides the type of the entry.
  if (boss) return "Boss=" + FormatGeneral(entry.value);
  switch (entry.upgradeType) {
    case ItemType::Null:
      return EnemyCell(entry.value);
    case ItemType::Start:
      return "Player=" + FormatGeneral(entry.value);
    case ItemType::Add:
      return "Upgrade=+=" + FormatGeneral(entry.value);
    case ItemType::Multiple:
      return "Upgrade=x=" + FormatGeneral(entry.value);
    case ItemType::Percent:
      return "Upgrade=%=" + FormatGeneral(entry.value);
    case ItemType::End:
      break;
  }
  return "";
}

}  // namespace

// An enemy's health is added to the hero's, just as an Add upgrade is. With a total of 200,
// Percent 25 gives 25 * 200 / 100 + 200 = 250, and End leaves 200.
float CSVCreator::CalculateItemType(ItemType type, float value, float total) {
  switch (type) {
    case ItemType::Null:
    case ItemType::Start:
    case ItemType::Add:
      return value + total;
    case ItemType::Multiple:
      return value * total;
    case ItemType::Percent:
      return value * total / 100 + total;
    case ItemType::End:
      break;
  }
  return total;
}

void CSVCreator::CalculateItems(const std::vector<FloorData*>& data) {
  float a = 0.0f;
  for (std::size_t i = 0; i < data.size(); ++i) {
    FloorData& entry = *data[i];
    a = CalculateItemType(entry.upgradeType, entry.value, a);
    entry.totalValue = i + 1 == data.size() ? entry.value + a : a;
    // The next enemy gets its value before the loop reaches it, so the following pass already adds
    // the new number. With a = 200 the draw is 20 to 39 and the enemy gets 161 to 180. An enemy in
    // entry 0 keeps the value it has, as nothing precedes it.
    if (i + 1 < data.size() && data[i + 1]->upgradeType == ItemType::Null) {
      const int from = IntegerPart(a / 100 * 10);
      const int to = IntegerPart(a / 100 * 20);
      const int drawn = engine::Random::Range(from, to);
      data[i + 1]->value = static_cast<float>(static_cast<double>(IntegerPart(a)) - drawn);
    }
  }
}

void CSVCreator::ClearItems(const std::vector<FloorData*>& data) {
  for (FloorData* entry : data) {
    // Enemy values are results of CalculateItems; the starting health and the upgrade operands are
    // the author's input and stay.
    if (entry->upgradeType == ItemType::Null) entry->value = 0.0f;
    entry->totalValue = 0.0f;
  }
}

bool CSVCreator::IsUpgrade(ItemType type) {
  return type == ItemType::Add || type == ItemType::Multiple || type == ItemType::Percent;
}

void CSVCreator::CalculateUpgrade() {
  for (std::size_t t = 1; t < towerDatas.size(); ++t) {
    std::vector<FloorData>& floors = towerDatas[t].floorDatas;
    // Index at which the closing run of upgrades starts. It stops at 1, so entry 0 never belongs
    // to the run and a tower of nothing but upgrades still hands its first one over.
    std::size_t topRun = floors.size();
    while (topRun >= 2 && IsUpgrade(floors[topRun - 1].upgradeType)) --topRun;
    std::vector<FloorData> kept;
    for (std::size_t i = 0; i < floors.size(); ++i) {
      if (i < topRun && IsUpgrade(floors[i].upgradeType)) {
        // From Add, Null, Multiple, Null, Add the first and third entries leave, and Null, Null,
        // Add stay. Tower t - 1 has already been handled, so an entry moves by one tower at most
        // per call.
        towerDatas[t - 1].floorDatas.push_back(floors[i]);
      } else {
        kept.push_back(floors[i]);
      }
    }
    floors = std::move(kept);
  }
}

void CSVCreator::ShuffleFloor() {
  for (std::size_t t = 0; t < towerDatas.size(); ++t) {
    std::vector<FloorData> fighters;
    std::vector<FloorData> others;
    for (const FloorData& entry : towerDatas[t].floorDatas) {
      const bool fighter = entry.upgradeType == ItemType::Null || entry.upgradeType == ItemType::Start;
      (fighter ? fighters : others).push_back(entry);
    }
    BrenvikFunction::Shuffle(fighters);
    BrenvikFunction::Shuffle(others);
    if (t + 1 == towerDatas.size() && !fighters.empty()) {
      std::size_t strongest = 0;
      float best = 0.0f;
      for (std::size_t i = 0; i < fighters.size(); ++i) {
        // The strict comparison keeps the first of equal values, and index 0 is taken when no
        // value is above 0.
        if (fighters[i].value > best) {
          best = fighters[i].value;
          strongest = i;
        }
      }
      BrenvikFunction::Move(fighters, static_cast<int>(strongest), static_cast<int>(fighters.size()));
    }
    fighters.insert(fighters.end(), others.begin(), others.end());
    towerDatas[t].floorDatas = std::move(fighters);
  }
}

std::string CSVCreator::CSVDataString() const {
  std::string text;
  std::size_t rows = 0;
  for (std::size_t t = 0; t < towerDatas.size(); ++t) {
    if (t > 0) text += ',';
    text += content::ColumnName(static_cast<int>(t));
    rows = std::max(rows, towerDatas[t].floorDatas.size());
  }
  text += '\n';
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t t = 0; t < towerDatas.size(); ++t) {
      const std::vector<FloorData>& floors = towerDatas[t].floorDatas;
      if (r < floors.size()) {
        const bool boss = t + 1 == towerDatas.size() && r + 1 == floors.size();
        text += EntryCell(floors[r], boss);
      }
      // A tower with no entry in this row still gets its comma, which keeps the later cells under
      // their own headers.
      if (t + 1 < towerDatas.size()) text += ',';
    }
    if (r + 1 < rows) text += '\n';
  }
  return text;
}

std::pair<int, int> CSVCreator::TwoEnemyHealts(float value, float t) {
  // 1000 split at 0.25 gives 250 and 750, trimmed to 200 and 700, so the pair can add up to less
  // than the value.
  return {TrimHundreds(IntegerPart(static_cast<double>(t * value))),
          TrimHundreds(IntegerPart(static_cast<double>((1 - t) * value)))};
}

std::string CSVCreator::ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Null:
      return "Null";
    case ItemType::Start:
      return "Start";
    case ItemType::End:
      return "End";
    case ItemType::Add:
      return "Add";
    case ItemType::Multiple:
      return "Multiple";
    case ItemType::Percent:
      return "Percent";
  }
  return "";
}

void CSVCreator::WriteDataInformation() {
  if (towerDatas.empty()) return;
  for (std::size_t t = 0; t < towerDatas.size(); ++t) {
    towerDatas[t].className = "Tower " + std::to_string(t + 1);
    for (FloorData& entry : towerDatas[t].floorDatas) {
      entry.className = ItemTypeName(entry.upgradeType) + " " + FormatGeneral(entry.value) +
                        " Total: " + FormatGeneral(entry.totalValue);
    }
  }
}

}  // namespace content
