/*
 * Writes one log line and needs neither record nor panels.
 */
#include "core/GameManager_Main.h"

#include "engine/Debug.h"

void GameManager_Main::OnStateEnter() {
  engine::Debug::Log("OnStateEnter of GameManager_Main");
}
