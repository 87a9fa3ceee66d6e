/*
 * Translates tutorial view events into HUD calls by testing the event's dynamic type, with at most
 * one call per event.
 */
#include "modes/tutorial/tutorial_hud.h"

namespace trelk::modes {

bool PlayTutorialHudEvent(const simulation::ActionEvent& event, TutorialHud& hud) {
  if (dynamic_cast<const PauseTutorial*>(&event)) {
    hud.PauseTutorial();
  } else if (const auto* m = dynamic_cast<const ShowTutorialMsg*>(&event)) {
    hud.ShowMessage(m->messageId, m->heroImage, m->shouldCloseMsgDialog, m->callback);
  } else if (dynamic_cast<const HideTutorialMsg*>(&event)) {
    hud.HideMessage();
  } else if (const auto* x = dynamic_cast<const ShowTutorialExtraUI*>(&event)) {
    hud.ShowExtraUI(x->info, x->shouldClose, x->callback);
  } else if (dynamic_cast<const HideTutorialExtraUI*>(&event)) {
    hud.HideExtraUI();
  } else {
    // The HUD was not touched, so the caller can still handle the event itself.
    return false;
  }
  return true;
}

}  // namespace trelk::modes
