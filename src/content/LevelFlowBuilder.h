#pragma once

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
class Text;
}  // namespace engine
class GameData;
class GameManager;
class GG_UI_FPS;
class GG_UI_LosePanel;
class GG_UI_WinPanel;
class LevelData;
class UIManager;

namespace content {

/// What BuildLevelFlow made, for the level scene builder and the builders of other level parts to wire up.
/// The pointers are meant for building; keep engine::Ref handles in components.
struct LevelFlow {
  /// The game-flow controller of the Game kind.
  GameManager* gameManager = nullptr;
  /// The interface root; its Canvas is on the same object.
  UIManager* uiManager = nullptr;
  engine::Canvas* canvas = nullptr;
  /// The level number text.
  engine::Text* levelText = nullptr;
  /// The play button ("PLAYGAME").
  engine::Button* playButton = nullptr;
  /// The win panel component (on an object that stays active) and its panel's button ("WinGame").
  GG_UI_WinPanel* winPanel = nullptr;
  engine::Button* winButton = nullptr;
  /// The lose panel component, its main button ("LoseGame") and its retry button ("RestartLevel").
  GG_UI_LosePanel* losePanel = nullptr;
  engine::Button* loseButton = nullptr;
  engine::Button* retryButton = nullptr;
  /// The frame-rate readout; its object is active in debug builds only.
  GG_UI_FPS* fps = nullptr;
};

/// Builds the game flow of a level scene into `scene`: the controller of the Game kind holding `gameData` and
/// `levelData` (both must outlive the scene), the interface root with its canvas, level text and play
/// button, the hidden win and lose panels with their buttons, and the frame-rate readout. Call it while the
/// scene is being built, so that fields are set before the components wake.
LevelFlow BuildLevelFlow(engine::Scene& scene, GameData& gameData, const LevelData& levelData);

}  // namespace content
