/*
 * Play passes each queued event to the HUD methods, which note what is on screen and keep the
 * latest callback; a tap on continue takes that callback out and runs it.
 */
#include "modes/testing/tutorial_fakes.h"

#include <utility>

namespace trelk::modes::testing {

void RecordingTutorialHud::ShowMessage(const std::string& messageId, const std::string& heroImage,
                                       bool closeOnTap, TutorialCallback callback) {
  messages.push_back({messageId, heroImage, closeOnTap});
  messageVisible = true;
  closeMessageOnTap = closeOnTap;
  // A message without a callback leaves an earlier one in place, so the next tap still runs that.
  if (callback) kept = std::move(callback);
}

void RecordingTutorialHud::ShowExtraUI(TutorialAdditionalInfo, bool closeOnTap,
                                       TutorialCallback callback) {
  extraVisible = true;
  closeExtraOnTap = closeOnTap;
  if (callback) kept = std::move(callback);
}

void RecordingTutorialHud::Play(simulation::ActionEventQueue& queue) {
  while (auto e = queue.Dequeue()) {
    if (!PlayTutorialHudEvent(*e, *this)) others.push_back(std::move(e));
  }
}

TutorialCallback RecordingTutorialHud::TakeContinue() {
  paused = false;
  if (closeMessageOnTap) messageVisible = false;
  if (closeExtraOnTap) extraVisible = false;
  TutorialCallback run = std::move(kept);
  // A moved-from callback need not be empty; clearing it makes a second tap find nothing.
  kept = nullptr;
  return run;
}

bool RecordingTutorialHud::TapContinue(model::BattleProcessContext& context) {
  TutorialCallback run = TakeContinue();
  if (!run) return false;
  run(context);
  return true;
}

}  // namespace trelk::modes::testing
