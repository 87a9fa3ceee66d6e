/*
 * Translates each toolkit state transition into a ButtonSelectionState, raises it to listeners
 * after the base class has handled it, and tells the Game component about a press.
 */
#include "ui/widgets/custom_button.h"

#include "shell/game.h"

namespace {

ButtonSelectionState FromToolkit(platform::ui::SelectionState s) {
  using S = platform::ui::SelectionState;
  switch (s) {
    case S::Highlighted: return ButtonSelectionState::Highlighted;
    case S::Pressed: return ButtonSelectionState::Pressed;
    case S::Disabled: return ButtonSelectionState::Disabled;
    case S::Normal: break;
  }
  return ButtonSelectionState::Normal;
}

}  // namespace

void CustomButton::DoStateTransition(platform::ui::SelectionState state) {
  Button::DoStateTransition(state);
  const ButtonSelectionState s = FromToolkit(state);
  onStateChanged.Invoke(s);
  if (s != ButtonSelectionState::Pressed) return;
  // Only a press counts as activity: a hover is no proof that someone is there.
  if (game_.Get() == nullptr) game_ = GetEngine().FindComponent<Game>();
  // The lookup may find no Game; the press then still reaches listeners but is not noted.
  if (Game* g = game_.Get()) g->NoteButtonPress();
}
