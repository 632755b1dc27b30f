/*
 * Writes the chosen index into the record, saves it and schedules the scene load. OpenLevel reads
 * the record again when it runs, so a variant stored during the delay decides which list is used.
 */
#include "ui/DevTool_LevelSelect.h"

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/SaveManager.h"
#include "engine/Runtime.h"

void DevTool_LevelSelect::Open() {
  if (!dropdown || !gameManager || gameManager->gameData == nullptr) return;
  dropdown->SetValueWithoutNotify(gameManager->gameData->level);
}

void DevTool_LevelSelect::Save() {
  if (!dropdown || !gameManager || gameManager->gameData == nullptr) return;
  GameData& record = *gameManager->gameData;
  record.level = dropdown->value();
  // GG_UI_CurrencyPanel picks its win bonus from levelLoop, so a jump to 30 also raises the bonus
  // to 75.
  record.levelLoop = dropdown->value();
  SaveManager::Save(record);
  Invoke("OpenLevel", kOpenDelay, [this] { OpenLevel(); });
}

void DevTool_LevelSelect::OpenLevel() {
  if (!gameManager || gameManager->gameData == nullptr || gameManager->levelData == nullptr) return;
  const GameData& record = *gameManager->gameData;
  const LevelData& levels = *gameManager->levelData;
  const std::vector<std::string>* list = nullptr;
  if (record.aBVarient == ABVarient::Test4_A) list = &levels.aVarientLevels;
  if (record.aBVarient == ABVarient::Test4_Control) list = &levels.controlVarientLevels;
  // With 60 scenes, indices 0 to 59 load and 60 does nothing.
  if (list == nullptr || record.level < 0 || record.level >= static_cast<int>(list->size())) return;
  engine::Runtime::Current().Scenes().LoadScene((*list)[static_cast<std::size_t>(record.level)]);
}
