#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameManager;

/// The panel shown when the level is lost: its main button ends the level as lost, its retry button (shown
/// only when the record asks for it) reloads the level at once.
class GG_UI_LosePanel : public engine::Component {
 public:
  /// The retry button's object.
  engine::Ref<engine::GameObject> retryButton;
  /// The panel's object.
  engine::Ref<engine::GameObject> losePanel;

  /// Handler of SetVariable: shows the retry button exactly when the record's retryButton is set.
  void SetVariable(GameManager* gm);
  /// OpenPanel() when `active`, else ClosePanel().
  void OpenClosePanel(bool active);
  /// Shows the panel.
  void OpenPanel();
  /// Hides the panel.
  void ClosePanel();
  /// The main button: raises LoseGame.
  void LoseGame();
  /// The retry button: loads the active scene again by its build index; no event, no report, no save.
  void RestartLevel();

  void OnEnable() override;
  void OnDisable() override;
};
