#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class Character;

/// A coin chest carried by a figure. Its coins are announced when the scene starts; when its carrier falls
/// it drops free and opens.
class Chest : public engine::Component {
 public:
  /// The coins in the chest (set by the template).
  int coin = 0;
  /// The opening effect; hidden until the chest opens.
  engine::Ref<engine::GameObject> fx;
  /// The lid's hinge.
  engine::Ref<engine::Transform> hinge;
  /// The figure that carries the chest.
  engine::Ref<Character> character;
  /// True while the chest stands open.
  bool opened = false;

  /// Lid angle of an open chest, in degrees about x.
  static constexpr float kOpenAngle = 80.0f;
  /// Seconds of the lid's turn.
  static constexpr float kLidTime = 1.0f;

  /// Raises SetChest with `coin`.
  void Start() override;
  /// Releases the chest once its carrier has fallen.
  void Update() override;
  /// Shows or hides the effect and turns the lid open (80, 0, 0) or shut (0, 0, 0) over 1 s.
  void SetActive(bool value);
};
