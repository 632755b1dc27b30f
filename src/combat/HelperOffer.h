#pragma once

#include "engine/Component.h"

/// The helper offer's panel as the helper manager opens it: the interface implements it, so the board never
/// needs the interface layer's types.
class HelperOffer : public engine::Component {
 public:
  /// Shows (`active`) or hides the offer; nothing once the level has ended.
  virtual void OpenClosePanel(bool active) = 0;
};
