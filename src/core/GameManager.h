#pragma once

#include <functional>
#include <string>

#include "core/StatedBehaviour.h"
#include "engine/Ref.h"

class CameraManager;
class FlowPanels;
class GameData;
class LevelData;
class LevelManager;
class UIManager;

/// The game-flow controller: one in every scene. In the loading scene it loads the record, settles the
/// variant of the level order and loads the level; in a level scene it runs the start sequence and answers
/// the end of the level. Its seven states do the work; the controller only creates them.
class GameManager : public StatedBehaviour {
 public:
  /// What kind of scene the controller stands in.
  enum class SceneType : int { Game = 0, Loading = 1, Main = 2 };

  /// The kind of this controller's scene.
  SceneType sceneType = SceneType::Game;
  /// The progress record, shared by all scenes.
  GameData* gameData = nullptr;
  /// The two level lists, shared by all scenes.
  const LevelData* levelData = nullptr;
  /// The scene's camera controller, handed on through SetVariable.
  engine::Ref<CameraManager> cameraManager;
  /// The scene's interface root, handed on through SetVariable; the flow itself reaches the panels through
  /// `panels`.
  engine::Ref<UIManager> uIManager;
  /// Answers the scene's end-of-level panels, or none; set by the scene builder.
  std::function<FlowPanels*()> panels;
  /// The scene's level controller.
  engine::Ref<LevelManager> levelManager;

  /// The live controller: the first one created while no other lived.
  static inline engine::Ref<GameManager> instance;

  /// Enters GameManager_Loading.
  void Loading();
  /// Enters GameManager_Main.
  void Main();
  /// Enters GameManager_Start.
  void StartGame();
  /// Enters GameManager_WinGame; handler of the event WinGame.
  void WinGame();
  /// Enters GameManager_LoseGame; handler of the event LoseGame.
  void LoseGame();
  /// Enters GameManager_GameOverWin or GameManager_GameOverLose; handler of the event GameOver.
  void GameOver(bool win);
  /// Enters the loading state in the loading scene; handler of the ad service's ready signal.
  void AppLovinInitialized();

  /// Debug hook: jumps to level number `levelIndex` (from 1) of the Test4_A list, whatever the variant.
  void LoadLevelFromDebugger(int levelIndex);
  /// Debug hook: adds 1000 coins and saves.
  void AddCoinsFromDebugger();

  /// Loads the scene named at the record's `level` in the list of its variant; nothing for a variant that is
  /// no member or an empty list. An index outside the list is moved into it first, past the end where a win
  /// past the last name goes on and below 0 to 0, saved, and reported in one log line.
  void LoadRecordedLevel();
  /// True when the record and the level lists are assigned; otherwise writes one log line.
  bool HasData() const;
  /// The scene's end-of-level panels, or nullptr when the scene has none.
  FlowPanels* Panels() const { return panels ? panels() : nullptr; }

  /// Takes `instance` when it is free; a loading controller without an ad manager enters the loading state.
  void Awake() override;
  /// A menu controller enters GameManager_Main, a level controller GameManager_Start.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};
