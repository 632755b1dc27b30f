/*
 * Passes each panel command to the tools in list order, skipping empty entries, and swaps the
 * panel with the button that opens it. The SetVariable event supplies the record, so until it
 * arrives SAVEBUTTON saves the tools alone. The handler is subscribed from OnEnable to OnDisable.
 */
#include "ui/DevTool.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"

void DevTool::SetVariable(GameManager* gm) {
  if (gm == nullptr) return;
  gameData = gm->gameData;
  for (const engine::Ref<DevToolMain>& tool : tools)
    if (tool) tool->SetVariable(gm);
}

void DevTool::OpenDevTool() {
  for (const engine::Ref<DevToolMain>& tool : tools)
    if (tool) tool->Open();
  if (devToolHiddenButtonObj) devToolHiddenButtonObj->SetActive(false);
  if (devToolPanel) devToolPanel->SetActive(true);
}

void DevTool::CloseDevTool() {
  for (const engine::Ref<DevToolMain>& tool : tools)
    if (tool) tool->Close();
  if (devToolHiddenButtonObj) devToolHiddenButtonObj->SetActive(true);
  if (devToolPanel) devToolPanel->SetActive(false);
}

void DevTool::SAVEBUTTON() {
  for (const engine::Ref<DevToolMain>& tool : tools)
    if (tool) tool->Save();
  // Written last, so that values the tools put into the record are included.
  if (gameData != nullptr) SaveManager::Save(*gameData);
}

void DevTool::RESTARTBUTTON() {
  for (const engine::Ref<DevToolMain>& tool : tools)
    if (tool) tool->Restart();
}

void DevTool::OnEnable() {
  EventManager::SetVariable.Add(this, &DevTool::SetVariable);
}

void DevTool::OnDisable() {
  EventManager::SetVariable.Remove(this, &DevTool::SetVariable);
}
