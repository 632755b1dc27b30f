/*
 * Keeps the controller through which derived tools reach the record.
 */
#include "ui/DevToolMain.h"

#include "core/GameManager.h"

void DevToolMain::SetVariable(GameManager* gm) {
  gameManager = gm;
}
