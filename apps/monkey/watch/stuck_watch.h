#pragma once

// When a screen holds the monkey: game time spent trying with nothing the
// player does getting anywhere. Progress is another screen, or in a running
// battle a press that the battle's own controls take; the battle's clock
// running on beneath the screen is none.

#include <cstdint>
#include <string>

namespace trelk::monkey {

class StuckWatch {
 public:
  explicit StuckWatch(int64_t stuckFrames) : stuckFrames_(stuckFrames) {}

  // The screen at `frame` (its dialogs, popups and home page) and the tick of
  // the battle under it (-1: none). True when the screen is another one.
  bool Look(int64_t frame, const std::string& screen, int64_t battleTick);
  // A press at `frame`; `onBattleControls` when it landed on the battle
  // HUD's own controls (joystick, attack, spell, dash), nothing over them.
  void Pressed(int64_t frame, bool onBattleControls);
  // The monkey's own wait: a person reading or looking away is not trying.
  void Waited(int64_t frames) { waited_ += frames; }

  // Game frames spent trying since the last progress.
  int64_t Trying(int64_t frame) const { return frame - since_ - waited_; }
  bool Stuck(int64_t frame) const { return Trying(frame) >= stuckFrames_; }

 private:
  void Progress(int64_t frame) {
    since_ = frame;
    waited_ = 0;
  }

  int64_t stuckFrames_;
  std::string screen_;
  bool looked_ = false;
  int64_t tick_ = -1;
  int64_t since_ = 0;
  int64_t waited_ = 0;
};

}  // namespace trelk::monkey
