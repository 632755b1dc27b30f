/*
 * Runs the lesson as a chain of event handlers. The end of the camera move shows the first move, a
 * placement on the target sets rightSlot, and the end of the fight uses up that flag to advance
 * currentSlotIndex and show the next move. A fight that follows any other placement leaves the
 * index alone and shows the same move again.
 */
#include "ui/TutorialSystem.h"

#include "combat/Character.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "level/Slot.h"
#include "ui/GG_UI_Tutorial.h"
#include "ui/UIManager.h"

namespace {

// Callers need one null test for both an index outside the path and a slot that is gone.
Slot* PathSlot(const std::vector<engine::Ref<Slot>>& slots, int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<std::size_t>(index)].Get();
}

}  // namespace

void TutorialSystem::SetVariable(GameManager* gm) {
  if (gm == nullptr || !gm->uIManager) return;
  tutorialUI = gm->uIManager->tutorial;
}

void TutorialSystem::TutorialStart() {
  if (startTutorial) return;
  // The first move has to be shown before handRotation changes, or its hand would be turned as
  // well.
  HandMove();
  handRotation = {0.0f, 0.0f, -90.0f};
  startTutorial = true;
}

void TutorialSystem::TutorialNext(Character* c) {
  if (gameOver) return;
  StartRoutine(f_TutorialNext(c));
}

// With three slots, indexes 0 and 1 have a target; index 2 is the end of the path and has none.
Slot* TutorialSystem::TargetSlot() const {
  // Guarded against overflow: a scene may set any starting index.
  if (currentSlotIndex < 0 || currentSlotIndex >= static_cast<int>(slots.size()) - 1) return nullptr;
  return PathSlot(slots, currentSlotIndex + 1);
}

void TutorialSystem::HandMove() {
  // With slots A, B, C and index 0, reaching B makes the index 1, so the hand now runs from B to
  // C. Clearing the flag keeps a second fight from skipping a move.
  if (rightSlot) {
    rightSlot = false;
    ++currentSlotIndex;
  }
  if (gameOver || !tutorialUI) return;
  const Slot* from = PathSlot(slots, currentSlotIndex);
  const Slot* to = TargetSlot();
  if (from == nullptr || to == nullptr) {
    // Past the last move (or on a slot gone from the level) there is nothing left to show.
    tutorialUI->CloseHandMoveTutorial();
    return;
  }
  tutorialUI->HandMoveTutorial(from->transform()->position(), to->transform()->position(), handRotation);
}

engine::Routine TutorialSystem::f_TutorialNext(engine::Ref<Character> c) {
  // Target and figure are both looked up after the wait, since either may have changed or gone
  // during that frame.
  co_await engine::NextFrame{};
  const Slot* target = TargetSlot();
  if (target == nullptr || !c || target->character.Get() != c.Get()) co_return;
  rightSlot = true;
  if (tutorialUI) tutorialUI->CloseHandMoveTutorial();
}

void TutorialSystem::GameOver(bool) {
  gameOver = true;
  if (tutorialUI) tutorialUI->CloseHandMoveTutorial();
}

void TutorialSystem::OnEnable() {
  EventManager::SetVariable.Add(this, &TutorialSystem::SetVariable);
  EventManager::CameraMoveCompleted.Add(this, &TutorialSystem::TutorialStart);
  EventManager::CharacterPlace.Add(this, &TutorialSystem::TutorialNext);
  EventManager::FightManagerCompleted.Add(this, &TutorialSystem::HandMove);
  EventManager::GameOver.Add(this, &TutorialSystem::GameOver);
}

void TutorialSystem::OnDisable() {
  EventManager::SetVariable.Remove(this, &TutorialSystem::SetVariable);
  EventManager::CameraMoveCompleted.Remove(this, &TutorialSystem::TutorialStart);
  EventManager::CharacterPlace.Remove(this, &TutorialSystem::TutorialNext);
  EventManager::FightManagerCompleted.Remove(this, &TutorialSystem::HandMove);
  EventManager::GameOver.Remove(this, &TutorialSystem::GameOver);
}
