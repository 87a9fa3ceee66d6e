// The tutorial HUD as the tutorial sees it. The battle presentation hands it
// the tutorial's message events as it plays them; the HUD keeps the closing
// callback of the last message that brought one and runs it once when the
// player taps continue, between two ticks.
#pragma once

#include <string>

#include "modes/mode_events.h"

namespace trelk::modes {

class TutorialHud {
 public:
  virtual ~TutorialHud() = default;
  virtual void PauseTutorial() = 0;
  // A given callback replaces the kept one; an empty one leaves it.
  virtual void ShowMessage(const std::string& messageId, const std::string& heroImage,
                           bool closeOnTap, TutorialCallback callback) = 0;
  virtual void HideMessage() = 0;
  virtual void ShowExtraUI(TutorialAdditionalInfo info, bool closeOnTap,
                           TutorialCallback callback) = 0;
  virtual void HideExtraUI() = 0;
};

// Hands one played view event to the HUD when it is one of the HUD's; false
// for every other event.
bool PlayTutorialHudEvent(const simulation::ActionEvent& event, TutorialHud& hud);

}  // namespace trelk::modes
