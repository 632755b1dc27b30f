#include "ui/GG_UI_MapPanel.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "ui/GG_UI_MapIndicator.h"

namespace {

// A remainder in 0 .. divisor - 1 also for a negative level, so that a damaged record cannot index outside
// the lists.
int Wrap(int value, int divisor) {
  const int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -1 - (-(value + 1)) / divisor;
}

}  // namespace

MapIndicatorStatu GG_UI_MapPanel::StatuOf(int i, int position) {
  if (i < position) return MapIndicatorStatu::Complate;
  if (i == position) return MapIndicatorStatu::Current;
  return MapIndicatorStatu::Empty;
}

MapIndicatorType GG_UI_MapPanel::TypeOf(int i, int count) {
  // Compared in floating point: an odd count has no whole middle index, hence no chest.
  if (static_cast<double>(i) == count * 0.5 - 1.0) return MapIndicatorType::Chest;
  if (i == count - 1) return MapIndicatorType::Boss;
  return MapIndicatorType::Empty;
}

void GG_UI_MapPanel::SetVariable(GameManager* gm) {
  if (gm == nullptr || gm->gameData == nullptr) return;
  // PLAY may be pressed in the level's first frames, before the flow announces the level.
  SetActive(!played_, gm->gameData->levelLoop);
}

void GG_UI_MapPanel::SetActive(bool value, int level) {
  const int count = static_cast<int>(mapIndicators.size());
  if (count == 0) return;
  if (!mapImages.empty()) {
    const MapImage& pair =
        mapImages[static_cast<std::size_t>(Wrap(FloorDiv(level, count), static_cast<int>(mapImages.size())))];
    if (img_currentMap) img_currentMap->overrideSprite = pair.current;
    if (img_nextMap) img_nextMap->overrideSprite = pair.next;
  }
  if (panel) panel->SetActive(value);
  const int position = Wrap(level, count);
  for (int i = 0; i < count; ++i) {
    if (const engine::Ref<GG_UI_MapIndicator>& mark = mapIndicators[static_cast<std::size_t>(i)]) {
      mark->SetActive(StatuOf(i, position), TypeOf(i, count));
    }
  }
}

void GG_UI_MapPanel::PlayGame() {
  played_ = true;
  if (panel) panel->SetActive(false);
}

void GG_UI_MapPanel::OnEnable() {
  EventManager::SetVariable.Add(this, &GG_UI_MapPanel::SetVariable);
  EventManager::PlayGame.Add(this, &GG_UI_MapPanel::PlayGame);
}

void GG_UI_MapPanel::OnDisable() {
  EventManager::SetVariable.Remove(this, &GG_UI_MapPanel::SetVariable);
  EventManager::PlayGame.Remove(this, &GG_UI_MapPanel::PlayGame);
}
