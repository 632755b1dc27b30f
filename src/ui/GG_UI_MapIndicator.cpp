/*
 * Shows one of nine map marks by turning a status and type pair into an index. LookIndex and Looks
 * share one order, so a change to either must be matched in the other. SetActive clears all looks
 * before it shows one, and ShownLook reads the result back from the objects, as no separate state
 * is kept.
 */
#include "ui/GG_UI_MapIndicator.h"

namespace {

// Index of a pair in field order (type-major: ordinary, boss, chest; status-minor), or -1 for none.
int LookIndex(MapIndicatorStatu statu, MapIndicatorType type) {
  // Stays -1 for Null and for a value outside the enumeration, since the switch has no default.
  int row = -1;
  switch (type) {
    case MapIndicatorType::Empty:
      row = 0;
      break;
    case MapIndicatorType::Boss:
      row = 1;
      break;
    case MapIndicatorType::Chest:
      row = 2;
      break;
    case MapIndicatorType::Null:
      break;
  }
  int column = -1;
  switch (statu) {
    case MapIndicatorStatu::Empty:
      column = 0;
      break;
    case MapIndicatorStatu::Current:
      column = 1;
      break;
    case MapIndicatorStatu::Complate:
      column = 2;
      break;
    case MapIndicatorStatu::Null:
      break;
  }
  // Boss with Current gives 1 * 3 + 1 = 4, the place of bossCurrent in Looks().
  return row < 0 || column < 0 ? -1 : row * 3 + column;
}

}  // namespace

std::array<GG_UI_MapIndicator::Look, 9> GG_UI_MapIndicator::Looks() const {
  return {{{"empty", empty},
           {"current", current},
           {"complate", complate},
           {"bossEmpty", bossEmpty},
           {"bossCurrent", bossCurrent},
           {"bossComplate", bossComplate},
           {"chestEmpty", chestEmpty},
           {"chestCurrent", chestCurrent},
           {"chestComplate", chestComplate}}};
}

void GG_UI_MapIndicator::SetActive(MapIndicatorStatu statu, MapIndicatorType type) {
  AllObjectClose();
  const int index = LookIndex(statu, type);
  if (index < 0) return;
  // Looks() returns a temporary array, but its `object` members refer to the component's own
  // fields, so this reference outlives the array.
  const engine::Ref<engine::GameObject>& look = Looks()[static_cast<std::size_t>(index)].object;
  if (look) look->SetActive(true);
}

void GG_UI_MapIndicator::AllObjectClose() {
  for (const Look& look : Looks()) {
    if (look.object) look.object->SetActive(false);
  }
}

// If several looks are active, the first in field order is named.
std::string_view GG_UI_MapIndicator::ShownLook() const {
  for (const Look& look : Looks()) {
    if (look.object && look.object->activeSelf()) return look.name;
  }
  return "";
}
