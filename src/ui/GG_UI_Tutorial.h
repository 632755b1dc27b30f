#pragma once

#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

/// The tutorial overlay: a hand that slides across the screen from one world point to another, over and
/// over, and four static gesture hints. The hand lives on the screen-space interface, so its position is in
/// screen pixels (origin bottom-left).
class GG_UI_Tutorial : public engine::Component {
 public:
  /// The gesture hints.
  enum class TutorialType { Swipe = 0, SwipeHorizontal = 1, SwipeVertical = 2, TapAndHold = 3 };

  /// Pixels the hand moves per frame.
  static constexpr float kHandStep = 10.0f;
  /// Seconds the hand rests at the end point before it starts again.
  static constexpr float kHandPause = 0.5f;

  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::GameObject> tutorial_Swipe;
  engine::Ref<engine::GameObject> tutorial_Horizontal;
  engine::Ref<engine::GameObject> tutorial_Vertical;
  engine::Ref<engine::GameObject> tutorial_TapAndHold;
  /// The scene's main camera, taken when the component wakes.
  engine::Ref<engine::Camera> physicCamera;
  /// The running hand movement, if any.
  engine::RoutineHandle handRoutine;

  void Awake() override;

  /// Stops the running hand movement, turns the hand to `handEularAngles` (degrees) and starts moving it
  /// from the screen point of world point `pos0` to that of `pos1`.
  void HandMoveTutorial(glm::vec3 pos0, glm::vec3 pos1, glm::vec3 handEularAngles);
  /// Stops the hand movement and hides the hand.
  void CloseHandMoveTutorial();
  /// Shows the hint of `type` (nothing for a value outside the enumeration).
  void OpenTutorial(TutorialType type);
  /// Shows the hint of `type`; with `closeButton`, all hints close as soon as the pointer is held down.
  void OpenTutorial(TutorialType type, bool closeButton);
  /// Shows the hint of `type` and closes all hints `delayClose` seconds (scaled time) later.
  void OpenTutorial(TutorialType type, float delayClose);
  /// Hides the four hints; the hand stays as it is.
  void CloseAllTutorial();

 private:
  engine::GameObject* Hint(TutorialType type) const;
  engine::Routine f_HandMove(glm::vec3 pos0, glm::vec3 pos1);
  engine::Routine f_CloseOnTouch();
  engine::Routine f_CloseAfter(float delayClose);
};
