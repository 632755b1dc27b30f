#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Component;

/// Finding buttons the way a player sees them. A button is visible when it is enabled, active in the
/// hierarchy, under an enabled Canvas, and (if it has a RectTransform) its rectangle has an area, so a
/// button scaled to zero is hidden. Interactable or not does not matter here: Press() decides that.
class UI {
 public:
  /// Every visible button, in creation order.
  static std::vector<Button*> VisibleButtons();
  /// Whether one live button is visible, as VisibleButtons decides it.
  static bool IsVisible(const Button& button);
  /// The first visible button with this onClickName, in creation order; nullptr when none.
  static Button* FindVisibleButton(std::string_view onClickName);
  /// The topmost visible button whose screen rectangle holds the point: the highest canvas sortingOrder,
  /// then the latest created. Buttons without a RectTransform are never hit, nor covered ones (CoveredAt).
  /// nullptr when none.
  static Button* ButtonAt(glm::vec2 screenPixels);
  /// Whether a shown Image that catches the pointer (raycastTarget) holds the point above `widget`: on a
  /// canvas of higher sortingOrder, or of the same one and created later. Images on the widget's own object
  /// or inside it (its face, an icon) never cover it.
  static bool CoveredAt(const Component& widget, glm::vec2 screenPixels);
};

}  // namespace engine
