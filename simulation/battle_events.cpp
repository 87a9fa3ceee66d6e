#include "simulation/battle_events.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"

namespace trelk::simulation {

using namespace model::events;

void RegisterBattleEvents(protobuf::TrelkPolyRegistry& r) {
  r.Register<ChangeDirectionEvent, BattleEvent>(100);
  r.Register<ApplySpellEvent, BattleEvent>(101);
  r.Register<ToggleTrelkMovementEvent, BattleEvent>(102);
  r.Register<ReviveTrelkEvent, BattleEvent>(104);
  r.Register<ApplyTrelkSpellEvent, BattleEvent>(105);
  r.Register<ApplyAttackEvent, BattleEvent>(107);
  r.Register<ApplyPowerUpEvent, BattleEvent>(108);
}

namespace {

template <class E>
E Stamp(int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId) {
  E e;
  e.tickNum = common::WrapAdd(currentTick, delayedTicks);
  e.eventKey = EventKey(playerId, seqId);
  e.rejected = false;
  return e;
}

}  // namespace

BattleEventFactory::Event BattleEventFactory::ReviveTrelk(int32_t playerId, int32_t currentTick,
                                                          int32_t delayedTicks,
                                                          int32_t seqId) const {
  return Event(Stamp<ReviveTrelkEvent>(playerId, currentTick, delayedTicks, seqId));
}

BattleEventFactory::Event BattleEventFactory::ToggleTrelkMovement(int32_t playerId,
                                                                  int32_t currentTick,
                                                                  int32_t delayedTicks,
                                                                  int32_t seqId) const {
  return Event(Stamp<ToggleTrelkMovementEvent>(playerId, currentTick, delayedTicks, seqId));
}

BattleEventFactory::Event BattleEventFactory::ChangeDirection(int32_t playerId,
                                                              int32_t currentTick,
                                                              int32_t delayedTicks,
                                                              model::Direction direction,
                                                              int32_t seqId) const {
  auto e = Stamp<ChangeDirectionEvent>(playerId, currentTick, delayedTicks, seqId);
  e.direction = direction;
  return Event(std::move(e));
}

BattleEventFactory::Event BattleEventFactory::ApplyAttack(
    int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId, int32_t heroId,
    std::optional<LongPosition> aimPosition) const {
  auto e = Stamp<ApplyAttackEvent>(playerId, currentTick, delayedTicks, seqId);
  e.heroId = heroId;
  if (aimPosition) e.aimPosition = *aimPosition;
  return Event(std::move(e));
}

BattleEventFactory::Event BattleEventFactory::ApplySpell(
    int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
    std::optional<std::string> spellTemplateId, int32_t heroId,
    std::optional<LongPosition> aimPosition) const {
  auto e = Stamp<ApplySpellEvent>(playerId, currentTick, delayedTicks, seqId);
  e.spellTemplateId = std::move(spellTemplateId);
  e.heroId = heroId;
  if (aimPosition) e.aimPosition = *aimPosition;
  return Event(std::move(e));
}

BattleEventFactory::Event BattleEventFactory::ApplyTrelkSpell(
    int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
    std::optional<std::string> spellTemplateId, int32_t trelkId) const {
  auto e = Stamp<ApplyTrelkSpellEvent>(playerId, currentTick, delayedTicks, seqId);
  e.spellTemplateId = std::move(spellTemplateId);
  e.trelkId = trelkId;
  return Event(std::move(e));
}

BattleEventFactory::Event BattleEventFactory::ApplyPowerUp(int32_t playerId,
                                                           int32_t currentTick,
                                                           int32_t delayedTicks, int32_t seqId,
                                                           int32_t powerUpId,
                                                           int32_t trelkId) const {
  auto e = Stamp<ApplyPowerUpEvent>(playerId, currentTick, delayedTicks, seqId);
  e.powerUpId = powerUpId;
  e.trelkId = trelkId;
  return Event(std::move(e));
}

}  // namespace trelk::simulation

PB_DEFINE_MESSAGE(trelk::model::events::ChangeDirectionEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ApplySpellEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ToggleTrelkMovementEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ReviveTrelkEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ApplyTrelkSpellEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ApplyAttackEvent);
PB_DEFINE_MESSAGE(trelk::model::events::ApplyPowerUpEvent);
