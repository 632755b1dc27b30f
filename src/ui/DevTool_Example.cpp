/*
 * Writes a log line for each panel call and, on opening, also the name of the controller's object,
 * left empty when no controller is set.
 */
#include "ui/DevTool_Example.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

void DevTool_Example::Open() {
  engine::Debug::Log("Open => Example");
  engine::Debug::Log("SetVariable => " + (gameManager ? gameManager->gameObject()->name : std::string()));
}

void DevTool_Example::Close() {
  engine::Debug::Log("Close => Example");
}

void DevTool_Example::Save() {
  engine::Debug::Log("Save => Example");
}

void DevTool_Example::Restart() {
  engine::Debug::Log("Restart => Example");
}
