// The player command kinds of battle events, what each does when applied at
// its tick, and the factory that stamps a new command with its tick and its
// player's key. Applying reads only the event and writes only the battle
// state, so a rollback can apply it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "model/battle_state.h"

namespace trelk::model::events {

class ChangeDirectionEvent : public protobuf::PolyMessage<ChangeDirectionEvent, BattleEvent> {
 public:
  Direction direction = Direction::E;
  PB_FIELDS(PB_FIELD(10, direction))

  void ApplyEvent(BattleProcessContext& context) override;
};

class ApplySpellEvent : public protobuf::PolyMessage<ApplySpellEvent, BattleEvent> {
 public:
  std::optional<std::string> spellTemplateId;
  int32_t heroId = 0;
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(10, spellTemplateId), PB_FIELD(11, heroId), PB_FIELD(13, aimPosition))

  void ApplyEvent(BattleProcessContext& context) override;
};

class ToggleTrelkMovementEvent
    : public protobuf::PolyMessage<ToggleTrelkMovementEvent, BattleEvent> {
 public:
  PB_FIELDS()

  void ApplyEvent(BattleProcessContext& context) override;
};

// Honoured only for the sender's own chain in a battle that offers the
// revive (a single-player battle) after its defeat, when the chain waits for
// the battle's end; anything else is ignored like any other invalid command.
class ReviveTrelkEvent : public protobuf::PolyMessage<ReviveTrelkEvent, BattleEvent> {
 public:
  PB_FIELDS()

  void ApplyEvent(BattleProcessContext& context) override;
};

class ApplyTrelkSpellEvent : public protobuf::PolyMessage<ApplyTrelkSpellEvent, BattleEvent> {
 public:
  std::optional<std::string> spellTemplateId;
  int32_t trelkId = 0;
  PB_FIELDS(PB_FIELD(10, spellTemplateId), PB_FIELD(11, trelkId))

  void ApplyEvent(BattleProcessContext& context) override;
};

class ApplyAttackEvent : public protobuf::PolyMessage<ApplyAttackEvent, BattleEvent> {
 public:
  int32_t heroId = 0;
  protobuf::Owned<LongPosition> aimPosition;
  PB_FIELDS(PB_FIELD(10, heroId), PB_FIELD(11, aimPosition))

  void ApplyEvent(BattleProcessContext& context) override;
};

class ApplyPowerUpEvent : public protobuf::PolyMessage<ApplyPowerUpEvent, BattleEvent> {
 public:
  int32_t powerUpId = 0;
  int32_t trelkId = 0;
  PB_FIELDS(PB_FIELD(10, powerUpId), PB_FIELD(11, trelkId))

  void ApplyEvent(BattleProcessContext& context) override;
};

}  // namespace trelk::model::events

namespace trelk::simulation {

using common::LongPosition;

// The battle event group of the type registry.
void RegisterBattleEvents(protobuf::TrelkPolyRegistry& registry);

// Every event it makes applies at currentTick + delayedTicks, carries the key
// {playerId, seqId} and is not rejected. ChangeDirection takes the direction
// before the sequence number; the others take the sequence number first.
class BattleEventFactory {
 public:
  using Event = protobuf::Poly<model::events::BattleEvent>;

  Event ReviveTrelk(int32_t playerId, int32_t currentTick, int32_t delayedTicks,
                    int32_t seqId) const;
  Event ToggleTrelkMovement(int32_t playerId, int32_t currentTick, int32_t delayedTicks,
                            int32_t seqId) const;
  Event ChangeDirection(int32_t playerId, int32_t currentTick, int32_t delayedTicks,
                        model::Direction direction, int32_t seqId) const;
  Event ApplyAttack(int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
                    int32_t heroId, std::optional<LongPosition> aimPosition) const;
  Event ApplySpell(int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
                   std::optional<std::string> spellTemplateId, int32_t heroId,
                   std::optional<LongPosition> aimPosition) const;
  Event ApplyTrelkSpell(int32_t playerId, int32_t currentTick, int32_t delayedTicks,
                        int32_t seqId, std::optional<std::string> spellTemplateId,
                        int32_t trelkId) const;
  Event ApplyPowerUp(int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
                     int32_t powerUpId, int32_t trelkId) const;
};

}  // namespace trelk::simulation

PB_EXTERN_POLY(trelk::model::events::ApplyAttackEvent);
PB_EXTERN_POLY(trelk::model::events::ApplyPowerUpEvent);
PB_EXTERN_POLY(trelk::model::events::ApplySpellEvent);
PB_EXTERN_POLY(trelk::model::events::ApplyTrelkSpellEvent);
PB_EXTERN_POLY(trelk::model::events::ChangeDirectionEvent);
PB_EXTERN_POLY(trelk::model::events::ReviveTrelkEvent);
PB_EXTERN_POLY(trelk::model::events::ToggleTrelkMovementEvent);
