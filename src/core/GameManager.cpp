/*
 * Turns scene starts, game events and the ad service's ready signal into flow states: a handler
 * builds a state and passes it to SetState, and that state's OnStateEnter does the work. A level
 * ends in two steps: GameOver leads to a panel state, and a later WinGame or LoseGame event moves
 * play on. States come back here for LoadRecordedLevel, which picks the scene from the shared
 * record and saves any correction before loading.
 */
#include "core/GameManager.h"

#include <fmt/format.h>

#include <limits>
#include <memory>

#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "core/GameData.h"
#include "core/GameManager_GameOverLose.h"
#include "core/GameManager_GameOverWin.h"
#include "core/GameManager_Loading.h"
#include "core/GameManager_LoseGame.h"
#include "core/GameManager_Main.h"
#include "core/GameManager_Start.h"
#include "core/GameManager_WinGame.h"
#include "core/LevelData.h"
#include "core/SaveManager.h"
#include "engine/Debug.h"
#include "engine/Runtime.h"

void GameManager::Loading() {
  if (HasData()) SetState(std::make_unique<GameManager_Loading>(this));
}

// Needs no HasData check, because the state only writes to the log.
void GameManager::Main() {
  SetState(std::make_unique<GameManager_Main>(this));
}

void GameManager::StartGame() {
  if (HasData()) SetState(std::make_unique<GameManager_Start>(this));
}

void GameManager::WinGame() {
  if (HasData()) SetState(std::make_unique<GameManager_WinGame>(this));
}

void GameManager::LoseGame() {
  if (HasData()) SetState(std::make_unique<GameManager_LoseGame>(this));
}

// Runs without HasData, since both panel states use only the ad service and the panels; the record
// changes later, in GameManager_WinGame.
void GameManager::GameOver(bool win) {
  if (win) {
    SetState(std::make_unique<GameManager_GameOverWin>(this));
  } else {
    SetState(std::make_unique<GameManager_GameOverLose>(this));
  }
}

void GameManager::AppLovinInitialized() {
  // The signal reaches a controller in whatever scene it is enabled, so this test keeps a late
  // signal from reloading a level in play.
  if (sceneType == SceneType::Loading) Loading();
}

void GameManager::LoadLevelFromDebugger(int levelIndex) {
  engine::Debug::Log("LoadLevelFromDebugger called");
  if (!HasData()) return;
  const auto& levels = levelData->aVarientLevels;
  if (levelIndex < 1 || levelIndex > static_cast<int>(levels.size())) {
    engine::Debug::LogWarning(
        fmt::format("LoadLevelFromDebugger: there is no level {} in the Test4_A list ({} "
                    "names); nothing changed.",
                    levelIndex, levels.size()));
    return;
  }
  // Both counters move together so that LevelNumber() returns the requested number: 5 stores 4 in
  // each and is reported as 5. The variant stays as it is, so a Test4_Control record continues in
  // its own list after the next win.
  gameData->level = levelIndex - 1;
  gameData->levelLoop = levelIndex - 1;
  SaveManager::Save(*gameData);
  engine::Runtime::Current().Scenes().LoadScene(levels[static_cast<std::size_t>(levelIndex - 1)]);
}

void GameManager::AddCoinsFromDebugger() {
  engine::Debug::Log("AddCoinsFromDebugger called");
  if (!HasData()) return;
  constexpr int kCoins = 1000;
  const int max = std::numeric_limits<int>::max();
  // Compares before adding, because signed overflow is undefined; a balance above 2147482647
  // becomes 2147483647.
  gameData->coin = gameData->coin > max - kCoins ? max : gameData->coin + kCoins;
  SaveManager::Save(*gameData);
}

void GameManager::LoadRecordedLevel() {
  if (!HasData()) return;
  const std::vector<std::string>* levels = levelData->LevelsFor(gameData->aBVarient);
  // The variant is cast from a stored integer without a range check, so it may match neither list.
  if (levels == nullptr) return;
  const int count = static_cast<int>(levels->size());
  const char* listName = gameData->aBVarient == ABVarient::Test4_A ? "Test4_A" : "Test4_Control";
  if (count == 0) {
    engine::Debug::LogError(
        fmt::format("GameManager: the {} level list is empty; no scene loaded.", listName));
    return;
  }
  const int index = gameData->level;
  // With 80 names, index 90 becomes 72 and -3 becomes 0; with 50 names, 90 becomes 0.
  if (index < 0 || index >= count) {
    // An index from an older, longer list (or a damaged record) must not leave the player without a level.
    const int start = index < 0 ? 0 : LevelData::LoopStartFor(count);
    engine::Debug::LogWarning(fmt::format(
        "GameManager: level index {} is outside the {} level list ({} names); starting at index {}.", index,
        listName, count, start));
    gameData->level = start;
    SaveManager::Save(*gameData);
  }
  // Reads the record again instead of `index`, which still holds the value from before the
  // correction.
  engine::Runtime::Current().Scenes().LoadScene((*levels)[static_cast<std::size_t>(gameData->level)]);
}

bool GameManager::HasData() const {
  if (gameData != nullptr && levelData != nullptr) return true;
  engine::Debug::LogError(fmt::format("GameManager on '{}' has no {}; it does nothing.", name(),
                                      gameData == nullptr ? "game record" : "level lists"));
  return false;
}

void GameManager::Awake() {
  if (!instance) instance = this;
  // With an ad manager present, loading waits for its ready signal; without one, that signal
  // cannot be counted on, so loading begins here.
  if (sceneType == SceneType::Loading && FlowServices::Ads() == nullptr) Loading();
}

void GameManager::Start() {
  if (sceneType == SceneType::Main) Main();
  if (sceneType == SceneType::Game) StartGame();
}

void GameManager::OnEnable() {
  EventManager::WinGame.Add(this, &GameManager::WinGame);
  EventManager::LoseGame.Add(this, &GameManager::LoseGame);
  EventManager::GameOver.Add(this, &GameManager::GameOver);
  FlowServices::AppLovinInitialized.Add(this, &GameManager::AppLovinInitialized);
}

// Has to mirror OnEnable pair by pair, or an event would keep calling a disabled controller.
void GameManager::OnDisable() {
  EventManager::WinGame.Remove(this, &GameManager::WinGame);
  EventManager::LoseGame.Remove(this, &GameManager::LoseGame);
  EventManager::GameOver.Remove(this, &GameManager::GameOver);
  FlowServices::AppLovinInitialized.Remove(this, &GameManager::AppLovinInitialized);
}
