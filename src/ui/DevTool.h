#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/DevToolMain.h"

class GameData;
class GameManager;

/// The developer panel of a level: opened through an inconspicuous button, it runs a row of tools and saves
/// what they changed into the game record.
class DevTool : public engine::Component {
 public:
  /// The panel's tools, in order.
  std::vector<engine::Ref<DevToolMain>> tools;
  /// The open panel.
  engine::Ref<engine::GameObject> devToolPanel;
  /// The button that opens it.
  engine::Ref<engine::GameObject> devToolHiddenButtonObj;
  /// The game record, taken on SetVariable.
  GameData* gameData = nullptr;

  /// Handler of SetVariable: takes the record and hands `gm` to every tool.
  void SetVariable(GameManager* gm);
  /// The hidden button: opens every tool and the panel.
  void OpenDevTool();
  /// Closes every tool and the panel.
  void CloseDevTool();
  /// Saves every tool in order, then the record.
  void SAVEBUTTON();
  /// Restarts every tool in order; reloads nothing itself.
  void RESTARTBUTTON();

  void OnEnable() override;
  void OnDisable() override;
};
