#pragma once

// A toolkit button that reports its visual state to the transitions of
// ui/widgets and counts as activity for the shell's idle re-login.

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/ui/geometry.h"
#include "platform/ui/widgets.h"

class Game;

// The visual state of a button, as buttons report it.
enum class ButtonSelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class CustomButton : public platform::ui::Button {
 public:
  // Raised after the toolkit's own handling of every change of the shown
  // state. It hides the toolkit's event of the same name, which stays
  // reachable as Selectable::onStateChanged.
  platform::ui::Event<ButtonSelectionState> onStateChanged;

 protected:
  void DoStateTransition(platform::ui::SelectionState state) override;

 private:
  // The run's Game, looked up on the first press.
  platform::engine::WeakRef<Game> game_;
};
