#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Transform.h"

class GameManager;
class Character;
class Slot;
class TowerManager;

/// The static event bus between level components. Components subscribe when enabled and unsubscribe when
/// disabled; a raise calls every handler at once, in subscription order. The lists outlive scene loads.
class EventManager {
 public:
  EventManager() = delete;

  /// A level scene has started; take the references you need from the game-flow controller.
  static inline engine::Event<GameManager*> SetVariable;
  /// Second step of the level start.
  static inline engine::Event<> AwakeGame;
  /// Third step of the level start: begin play.
  static inline engine::Event<> StartGame;
  /// The player is done with the win screen; leave the level as won.
  static inline engine::Event<> WinGame;
  /// The player is done with the lose screen; leave the level as lost.
  static inline engine::Event<> LoseGame;
  /// The level has ended, won (true) or lost (false).
  static inline engine::Event<bool> GameOver;
  /// The player has pressed the play button of the start screen.
  static inline engine::Event<> PlayGame;
  /// Move the camera to its next point.
  static inline engine::Event<> CameraMoveNextPoint;
  /// Move the camera to the given point.
  static inline engine::Event<engine::Transform*> CameraMoveManuelPos;
  /// A camera move has ended.
  static inline engine::Event<> CameraMoveCompleted;
  /// Put this character into the pending fight.
  static inline engine::Event<Character*> FightManagerAddCharacter;
  /// All fighters are in; resolve the pending fight.
  static inline engine::Event<> FightManagerControlArena;
  /// A fight and its animation have ended.
  static inline engine::Event<> FightManagerCompleted;
  /// A character is to be placed on a slot.
  static inline engine::Event<Character*> CharacterPlace;
  /// A character is picked up (dragging starts).
  static inline engine::Event<Character*> CharacterTake;
  /// Declared; never raised and never handled.
  static inline engine::Event<> PlayerPlace;
  /// Declared; never raised and never handled.
  static inline engine::Event<> PlayerTake;
  /// A chest with this many coins is in the level.
  static inline engine::Event<int> SetChest;
  /// A cleared enemy floor has been removed after the hero left it.
  static inline engine::Event<> LockFightWinAdd;
  /// A character has been connected to this slot.
  static inline engine::Event<Slot*> LockKeyActive;
  /// This column has just been rebuilt from its records.
  static inline engine::Event<TowerManager*> TowerManagerIsNextTower;
  /// An upgrade choice has been opened.
  static inline engine::Event<> UpgradeManagerComplate;
  /// The shop item with this tower name was selected.
  static inline engine::Event<std::string> TowerShopItemSelect;
  /// Show the player's tower in this skin (`towerName`), with this animation time (`duration`), locked or
  /// not.
  static inline engine::Event<std::string, float, bool> ChangeTowerMesh;

  /// Drops every handler of every event; for tests and tools that start over within one process.
  static void ClearAll();
};
