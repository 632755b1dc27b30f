#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Character;
class GameManager;
class GG_UI_Tutorial;
class Slot;

/// The lesson of a level that teaches the drag: a path of slots, the hero's start slot first and then one
/// target per move. It shows each move with the overlay's hand, hides the hand once the hero stands on the
/// target, and shows the next move after the fight that follows.
class TutorialSystem : public engine::Component {
 public:
  /// The path of the lesson: slots[0] is where the hero starts, slots[k + 1] the target of move k.
  std::vector<engine::Ref<Slot>> slots;
  /// The lesson has begun.
  bool startTutorial = false;
  /// The level has ended.
  bool gameOver = false;
  /// The last placement reached the target of the current move.
  bool rightSlot = false;
  /// Index in `slots` of the start slot of the current move.
  int currentSlotIndex = 0;
  /// The overlay, taken from the interface root on SetVariable.
  engine::Ref<GG_UI_Tutorial> tutorialUI;
  /// The hand's rotation (Euler degrees) for each move: unrotated for the first, −90 about z after it.
  glm::vec3 handRotation{0.0f};

  /// Handler of SetVariable: takes the overlay from the interface root.
  void SetVariable(GameManager* gm);
  /// Handler of CameraMoveCompleted: shows the first move, once.
  void TutorialStart();
  /// Handler of CharacterPlace: while the level runs, checks one frame later whether `c` reached the target.
  void TutorialNext(Character* c);
  /// Handler of FightManagerCompleted: after a reached target goes on to the next move, and shows the
  /// current move. After the last move there is none: the hand is hidden and stays so.
  void HandMove();
  /// Handler of GameOver: ends the lesson and hides the hand for good.
  void GameOver(bool win);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine f_TutorialNext(engine::Ref<Character> c);
  /// The target slot of the current move, or null when the path has no further move.
  Slot* TargetSlot() const;
};
