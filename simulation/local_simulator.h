// How a simulator's decisions reach the battle, and the reactor of simulated
// players: their decisions become ordinary battle events kept pending in the
// battle state, so they are snapshotted and rolled back with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"

namespace trelk::model {

// What a player simulator or a behaviour decides, once per tick between
// Start and End.
class ReActor {
 public:
  virtual ~ReActor() = default;
  virtual void Start(BattleProcessContext& context) = 0;
  virtual void ChangeDirection(TrelkTO& trelk, Direction direction) = 0;
  virtual void UseSpell(int32_t mappedPlayerId, std::optional<std::string> spellTemplateId,
                        int32_t heroId, int32_t tick, std::optional<common::LongPosition> aim) = 0;
  virtual void UseTrelkSpell(int32_t mappedPlayerId, std::optional<std::string> spellTemplateId,
                             int32_t trelkId, int32_t tick) = 0;
  virtual void BuyPowerUp(int32_t mappedPlayerId, int32_t powerUpId, int32_t trelkId,
                          int32_t tick) = 0;
  virtual void End(BattleProcessContext& context) = 0;
};

}  // namespace trelk::model

namespace trelk::simulation {

// The pending list is the state's scheduledEvents, adopted at Start. Events
// stamped before the tick are dropped at Start; those stamped with the tick
// apply at End, in list order; later ones stay pending.
class LocalSimulatorReActor final : public model::ReActor {
 public:
  explicit LocalSimulatorReActor(BattleModelHelper& battleModelHelper_)
      : battleModelHelper(&battleModelHelper_) {}

  void Start(BattleProcessContext& context) override;
  // Stamped with the tick being simulated.
  void ChangeDirection(model::TrelkTO& trelk, model::Direction direction) override;
  void UseSpell(int32_t mappedPlayerId, std::optional<std::string> spellTemplateId,
                int32_t heroId, int32_t tick, std::optional<common::LongPosition> aim) override;
  void UseTrelkSpell(int32_t mappedPlayerId, std::optional<std::string> spellTemplateId,
                     int32_t trelkId, int32_t tick) override;
  void BuyPowerUp(int32_t mappedPlayerId, int32_t powerUpId, int32_t trelkId,
                  int32_t tick) override;
  void End(BattleProcessContext& context) override;
  void ApplyBattleEvents(BattleProcessContext& context);

  BattleModelHelper* battleModelHelper;

 private:
  std::vector<BattleEventPtr>& Pending() { return battleEvents ? *battleEvents : ownEvents; }

  // Between Start and End, the state's list; otherwise none.
  std::vector<BattleEventPtr>* battleEvents = nullptr;
  // Takes decisions made outside a tick; handed to the state at the next End.
  std::vector<BattleEventPtr> ownEvents;
  int32_t currentTick = 0;
};

}  // namespace trelk::simulation
