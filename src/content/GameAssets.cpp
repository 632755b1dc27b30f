/*
 * Keeps one game record and one set of level lists at file scope; Reset assigns fresh values in
 * place, so references handed out earlier stay valid.
 */
#include "content/GameAssets.h"

#include "core/GameData.h"
#include "core/LevelData.h"

namespace content {

namespace {
GameData record;
LevelData levels;
}  // namespace

GameData& GameAssets::gameData() {
  return record;
}

LevelData& GameAssets::levelData() {
  return levels;
}

void GameAssets::Reset() {
  record = GameData{};
  levels = LevelData{};
}

}  // namespace content
