/*
 * Supplies the base handling of battle events and item pick-ups, the upkeep of the hero ids an
 * effect applies to, and the speed change that a set of stats effects adds up to. Asking for the
 * speed change also drops ended effects, so it alters the state. The macros at the end define the
 * protobuf operations of events and scheduled actions.
 */
#include "model/families.h"

#include <string>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "model/trelk.h"
#include "foundation/protobuf/family_operations.h"

namespace trelk::model::events {

// Only logs: the context is untouched, so an event that ends up here changes nothing in the
// battle.
void BattleEvent::ApplyEvent(BattleProcessContext& /*context*/) {
  common::MWLogger::Warn("unknwon battle event for type " + std::to_string(GetInheritanceType()));
}

}  // namespace trelk::model::events

namespace trelk::model::items {

void ItemTO::HandleItemCollision(BattleProcessContext& /*context*/, TrelkTO& chain) {
  mappedPlayerIdWhoPickedItem = chain.mappedPlayerId;
}

}  // namespace trelk::model::items

namespace trelk::model::effects {

// Changes the first match in place, keeping the list's order and length: replacing 7 by 9 in 4, 7,
// 7 gives 4, 9, 7.
bool PeriodicEffect::ReplaceEffectedHero(int32_t fromHeroId, int32_t toHeroId) {
  for (int32_t& id : heroIds) {
    if (id == fromHeroId) {
      id = toHeroId;
      return true;
    }
  }
  return false;
}

bool PeriodicEffect::PropagateEffectedHero(int32_t fromHeroId, int32_t toHeroId) {
  for (int32_t id : heroIds) {
    if (id == fromHeroId) {
      // Must be followed by leaving the loop at once, since push_back can invalidate its
      // iterators. An id already in the list is added again.
      heroIds.push_back(toHeroId);
      return true;
    }
  }
  return false;
}

bool StatsEffects::IsEffectExisted(const std::optional<std::string>& uniqueId) const {
  // An absent or empty id never matches, not even an effect whose own id is empty.
  if (!uniqueId || uniqueId->empty() || effect.empty()) return false;
  for (const StatsEffect& e : effect) {
    if (e.uniqueId && *e.uniqueId == *uniqueId) return true;
  }
  return false;
}

int32_t StatsEffects::GetAndUpdateSpeedBoost(int32_t currentTick) {
  // Effects of another type return before the clean-up, so their ended entries stay in the list.
  if (effect.empty() || effectType != EffectType::SpeedEffect) return 0;
  // In place: most ticks nothing ends, and a chain ticks every tick.
  std::erase_if(effect, [currentTick](const StatsEffect& e) { return currentTick >= e.endTick; });
  // These point into the effect list, so they may be set only after the erasing above, which moves
  // elements.
  const StatsEffect* boost = nullptr;
  const StatsEffect* slow = nullptr;
  for (const StatsEffect& e : effect) {
    // Effects do not stack: only the largest amount of 1 or more and the smallest amount below 1
    // count. Amounts 30, 50, -20 and -40 give 50 - 40 = 10.
    if (e.amount >= 1) {
      if (!boost || e.amount > boost->amount) boost = &e;
    } else if (!slow || e.amount < slow->amount) {
      slow = &e;
    }
  }
  int32_t up = boost ? boost->amount : 0;
  int32_t down = slow ? slow->amount : 0;
  return common::WrapAdd(up, down);
}

}  // namespace trelk::model::effects

// The other families' operations are in spell_item_tile_families.cpp,
// effect_messages.cpp and behaviour_state_messages.cpp: each family's
// operations take seconds to compile.
PB_DEFINE_MESSAGE(trelk::model::events::EventKey);
PB_DEFINE_FAMILY(trelk::model::events::BattleEvent);
PB_DEFINE_MESSAGE(trelk::model::events::BattleEventsHolder);
PB_DEFINE_FAMILY(trelk::model::action::ScheduledActionTO);
PB_DEFINE_MESSAGE(trelk::model::action::ScheduledActionsTO);

// The map type of BattleOngoingTO::scheduledActions.
PB_DEFINE_MAP(int32_t, trelk::model::action::ScheduledActionsTO);
PB_DEFINE_OWNED(trelk::model::events::EventKey);
