/*
 * Carries the variant between the record and the drop-down by casting between entry index and enum
 * value, and does nothing while the drop-down, controller or record is missing.
 */
#include "ui/DevTool_ABSelect.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"

void DevTool_ABSelect::Open() {
  if (!dropdown || !gameManager || gameManager->gameData == nullptr) return;
  dropdown->SetValueWithoutNotify(static_cast<int>(gameManager->gameData->aBVarient));
}

void DevTool_ABSelect::Save() {
  if (!dropdown || !gameManager || gameManager->gameData == nullptr) return;
  GameData& record = *gameManager->gameData;
  record.aBVarient = static_cast<ABVarient>(dropdown->value());
  SaveManager::Save(record);
}
