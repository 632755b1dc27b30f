/*
 * Runs two independent aids: a looping hand driven by one stored routine, and gesture hints
 * switched on and off by type. Every change of a hint goes through the same type lookup, while the
 * timed and touch closings run as routines of their own that hide all hints. Awake has to run
 * before a hand movement, which needs the camera to turn world points into screen points.
 */
#include "ui/GG_UI_Tutorial.h"

#include <glm/geometric.hpp>

#include "engine/Input.h"

void GG_UI_Tutorial::Awake() {
  physicCamera = engine::Camera::main();
}

void GG_UI_Tutorial::HandMoveTutorial(glm::vec3 pos0, glm::vec3 pos1, glm::vec3 handEularAngles) {
  // The old loop ends first, or two routines would set the hand's position in turn.
  if (handRoutine.IsRunning()) StopRoutine(handRoutine);
  if (!hand) return;
  hand->SetLocalEulerAngles(handEularAngles);
  handRoutine = StartRoutine(f_HandMove(pos0, pos1));
}

void GG_UI_Tutorial::CloseHandMoveTutorial() {
  if (handRoutine.IsRunning()) StopRoutine(handRoutine);
  if (hand) hand->gameObject()->SetActive(false);
}

engine::GameObject* GG_UI_Tutorial::Hint(TutorialType type) const {
  switch (type) {
    case TutorialType::Swipe:
      return tutorial_Swipe.Get();
    case TutorialType::SwipeHorizontal:
      return tutorial_Horizontal.Get();
    case TutorialType::SwipeVertical:
      return tutorial_Vertical.Get();
    case TutorialType::TapAndHold:
      return tutorial_TapAndHold.Get();
  }
  return nullptr;
}

void GG_UI_Tutorial::OpenTutorial(TutorialType type) {
  if (engine::GameObject* hint = Hint(type)) hint->SetActive(true);
}

void GG_UI_Tutorial::OpenTutorial(TutorialType type, bool closeButton) {
  OpenTutorial(type);
  if (closeButton) StartRoutine(f_CloseOnTouch());
}

void GG_UI_Tutorial::OpenTutorial(TutorialType type, float delayClose) {
  OpenTutorial(type);
  StartRoutine(f_CloseAfter(delayClose));
}

void GG_UI_Tutorial::CloseAllTutorial() {
  for (TutorialType type : {TutorialType::Swipe, TutorialType::SwipeHorizontal, TutorialType::SwipeVertical,
                            TutorialType::TapAndHold}) {
    if (engine::GameObject* hint = Hint(type)) hint->SetActive(false);
  }
}

engine::Routine GG_UI_Tutorial::f_HandMove(glm::vec3 pos0, glm::vec3 pos1) {
  if (!physicCamera || !hand) co_return;
  // Both points are converted once, so a camera that moves later does not shift the path.
  const glm::vec3 start = physicCamera->WorldToScreenPoint(pos0);
  const glm::vec3 end = physicCamera->WorldToScreenPoint(pos1);
  hand->gameObject()->SetActive(true);
  while (hand) {
    hand->SetPosition(start);
    co_await engine::NextFrame{};
    // A 35 pixel path puts the hand at 0, 10, 20 and 30, then rests 5 pixels short. The distance
    // above one step also keeps normalize away from a zero vector. The hand is tested again after
    // each wait because it may be gone by then.
    while (hand && glm::distance(hand->position(), end) > kHandStep) {
      const glm::vec3 from = hand->position();
      hand->SetPosition(from + glm::normalize(end - from) * kHandStep);
      co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{kHandPause};
  }
}

engine::Routine GG_UI_Tutorial::f_CloseOnTouch() {
  while (!engine::Input::GetMouseButton(0)) co_await engine::NextFrame{};
  CloseAllTutorial();
}

engine::Routine GG_UI_Tutorial::f_CloseAfter(float delayClose) {
  co_await engine::WaitForSeconds{delayClose};
  CloseAllTutorial();
}
