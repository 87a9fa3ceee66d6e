#include "apps/monkey/watch/stuck_watch.h"

namespace trelk::monkey {

// The battle's clock is no progress: it runs on under a popup that nothing
// closes. Only a new screen, or the player steering or fighting, is.
bool StuckWatch::Look(int64_t frame, const std::string& screen, int64_t battleTick) {
  const bool other = !looked_ || screen != screen_;
  if (other) Progress(frame);
  looked_ = true;
  screen_ = screen;
  tick_ = battleTick;
  return other;
}

void StuckWatch::Pressed(int64_t frame, bool onBattleControls) {
  if (onBattleControls && tick_ >= 0) Progress(frame);
}

}  // namespace trelk::monkey
