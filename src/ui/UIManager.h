#pragma once

#include "core/FlowPanels.h"
#include "core/StatedBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GameManager;
class GG_UI_CurrencyPanel;
class GG_UI_LosePanel;
class GG_UI_MapPanel;
class GG_UI_Tutorial;
class GG_UI_WinPanel;
class HelperPanel;

/// The interface root of a level: where the rest of the game finds the level's panels. It shows the level
/// number, owns the play button and opens the end panels for the game flow.
class UIManager : public StatedBehaviour, public FlowPanels {
 public:
  /// A sample sub-panel, kept as the pattern for further ones.
  struct Example {
    /// The sub-panel's object.
    engine::Ref<engine::GameObject> panel;
    /// Writes "Example" to the log.
    void ExampleButton();
  };

  /// Shows the level number.
  engine::Ref<engine::Text> levelText;
  /// The win panel.
  engine::Ref<GG_UI_WinPanel> winPanel;
  /// The lose panel.
  engine::Ref<GG_UI_LosePanel> losePanel;
  /// The coin counter and end-of-level reward.
  engine::Ref<GG_UI_CurrencyPanel> currencyPanel;
  /// The tutorial overlay.
  engine::Ref<GG_UI_Tutorial> tutorial;
  /// The level map.
  engine::Ref<GG_UI_MapPanel> mapPanel;
  /// The helper offer.
  engine::Ref<HelperPanel> helperPanel;
  /// The sample sub-panel.
  Example example;

  /// Handler of SetVariable: writes "Level " and the record's level number into levelText.
  void SetVariable(GameManager* gm);
  /// The play button: raises PlayGame.
  void PLAYGAME();
  /// The sample button: calls example.ExampleButton().
  void Example_ExampleButton();

  /// winPanel->SetActive(true), when there is a win panel.
  void ShowWinPanel() override;
  /// winPanel->SetActive(false), when there is a win panel.
  void HideWinPanel() override;
  /// losePanel->OpenPanel(), when there is a lose panel.
  void OpenLosePanel() override;
  /// losePanel->ClosePanel(), when there is a lose panel.
  void CloseLosePanel() override;

  void OnEnable() override;
  void OnDisable() override;
};
