// A tutorial HUD that records what it is shown and lets a test tap continue.
#pragma once

#include <string>
#include <vector>

#include "modes/tutorial/tutorial_hud.h"
#include "simulation/view_events.h"

namespace trelk::modes::testing {

class RecordingTutorialHud final : public TutorialHud {
 public:
  void PauseTutorial() override { paused = true; }
  void ShowMessage(const std::string& messageId, const std::string& heroImage, bool closeOnTap,
                   TutorialCallback callback) override;
  void HideMessage() override { messageVisible = false; }
  void ShowExtraUI(TutorialAdditionalInfo info, bool closeOnTap,
                   TutorialCallback callback) override;
  void HideExtraUI() override { extraVisible = false; }

  // Plays and empties the queue: HUD events here, the rest kept in `others`
  // by their order of play.
  void Play(simulation::ActionEventQueue& queue);
  // The continue button: unpauses, hides what asked to be closed and runs the
  // kept callback once. False when no callback was kept.
  bool TapContinue(model::BattleProcessContext& context);
  // The same, handing out the kept callback (empty when none) instead of
  // running it, for a battle model to run between its ticks.
  TutorialCallback TakeContinue();

  struct Shown {
    std::string messageId;
    std::string heroImage;
    bool closeOnTap;
  };
  std::vector<Shown> messages;
  std::vector<std::unique_ptr<simulation::ActionEvent>> others;
  bool paused = false;
  bool messageVisible = false;
  bool extraVisible = false;
  bool closeMessageOnTap = false;
  bool closeExtraOnTap = false;
  TutorialCallback kept;
};

}  // namespace trelk::modes::testing
