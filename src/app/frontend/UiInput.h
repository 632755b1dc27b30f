#pragma once

#include <glm/vec2.hpp>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Slider.h"

namespace app::frontend {

/// What the primary pointer does to the UI widgets, as a player expects of them: a button pressed and
/// released over it runs (Button::Press); a slider follows the pointer while held; a toggle flips on a
/// click; a drop-down opens on a click and a click on one of its options chooses it. The topmost widget
/// under the pointer takes it (highest canvas sortingOrder, then the latest created), as with UI::ButtonAt;
/// a widget under a picture that catches the pointer (an open panel's backdrop) takes nothing there. A press
/// acts where the pointer went down, even when it has moved on within the same frame.
/// The pointer still reaches the engine: the game sees every press as well.
class UiInput {
 public:
  /// Acts on the input of the coming frame (positions in screen pixels, origin bottom-left).
  void Update(const engine::InputState& input);

  /// The button being held down with the pointer still over it (drawn pressed), or none.
  engine::Button* pressedButton() const;
  /// The drop-down whose option list is open, or none.
  engine::Dropdown* openDropdown() const { return open_.Get(); }
  /// Where option `index` of an open drop-down is listed: rows of the drop-down's height below it.
  static engine::Rect OptionRect(const engine::Dropdown& dropdown, int index);

  /// The button Escape uses to close the open panel: the topmost visible, interactable button whose
  /// onClickName holds "CLOSE" or "BACK" (any case); none when no panel offers one.
  static engine::Button* CloseButton();

 private:
  void Press(glm::vec2 at);
  void Release(glm::vec2 at);
  bool ChooseOption(glm::vec2 at);

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Slider> slider_;
  engine::Ref<engine::Component> clicked_;  // a toggle or drop-down pressed, acted on at release
  engine::Ref<engine::Dropdown> open_;
  bool overButton_ = false;
};

}  // namespace app::frontend
