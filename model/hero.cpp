/*
 * Works out a hero's reload time from its two stats blocks and refills its bullets against
 * actionAvailabeTick, one at most per call.
 */
#include "model/hero.h"

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

int32_t HeroTO::GetAttackCooldownTicks() const {
  // A hero without a base block (a state from outside) reloads on its modifiers alone.
  int32_t ticks = stats ? stats->attackCooldownTicks : 0;
  if (combinedStats) ticks = common::WrapAdd(ticks, combinedStats->attackCooldownTicks);
  return ticks;
}

void HeroTO::IncreaseBullet(int32_t currentTick) {
  if (numAvailableBullets >= 4) return;
  int32_t reload = GetAttackCooldownTicks();
  if (numAvailableBullets == 3) {
    actionAvailabeTick = common::WrapAdd(currentTick, reload);
    return;
  }
  if (currentTick < actionAvailabeTick) return;
  // With 2 bullets, the timer at 100 and a reload of 30, tick 100 gives 3 bullets and timer 130; a
  // call at 101 moves it to 131.
  numAvailableBullets += 1;
  actionAvailabeTick = common::WrapAdd(currentTick, reload);
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::HeroStatsTO);
PB_DEFINE_MESSAGE(trelk::model::HeroTO);

PB_DEFINE_OWNED(trelk::model::HeroTO);
PB_DEFINE_VECTOR(trelk::model::HeroTO);
