#pragma once

// The local player's input as battle events a few ticks ahead: queued for
// the battle server and put into the local model at once.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/spell_templates.h"
#include "simulation/battle_events.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"

class BattleEventBatcher;
class IBattleView;

// Shows where the trelk will turn (the presentation implements it).
class ITurnIndicationService {
 public:
  virtual ~ITurnIndicationService() = default;
  virtual void AddTurnIndicator(IBattleView* view, trelk::model::TrelkTO* trelk,
                                int32_t ticksPerBatch, int32_t currentTick) = 0;
};

class TrelkWorldService {
 public:
  TrelkWorldService(const trelk::simulation::BattleEventFactory& battleEventFactory,
                    ITurnIndicationService* turnIndicationService);

  void ChangeTrelkDirection(trelk::simulation::BattleModel& model, IBattleView* view,
                            trelk::model::Direction direction, BattleEventBatcher* batcher);
  void ToggleTrelkEvent(trelk::simulation::BattleModel& model, BattleEventBatcher* batcher);
  void ApplySpell(trelk::simulation::BattleModel& model, BattleEventBatcher* batcher,
                  int32_t delayTicks, const std::optional<std::string>& spellTemplateId,
                  int32_t spellOwnerId, std::optional<common::LongPosition> aimPosition);
  void ApplyDefaultSpell(trelk::simulation::BattleModel& model, BattleEventBatcher* batcher,
                         int32_t delayTicks, const std::optional<std::string>& spellTemplateId,
                         int32_t trelkId);
  void ApplyPowerUp(trelk::simulation::BattleModel& model, BattleEventBatcher* batcher,
                    int32_t powerUpId, int32_t trelkId, int32_t delayTicks);

  static int32_t GetSpellCastDelayTicks(const trelk::gameconfig::BattleConfig& config,
                                        const trelk::gameconfig::spells::SpellTemplate& spell);
  static int32_t TicksPerBatch(const trelk::simulation::BattleModel& model);
  // The chain spell of the dash, which every battle's configuration names;
  // throws BattleCreationException ("cannot find trelk default trelk spell "
  // and the id) when it is missing.
  static const trelk::gameconfig::spells::SpellTemplate& DefaultTrelkSpell(
      const trelk::simulation::BattleConfigHandler* handler);

  ITurnIndicationService* turnIndicationService;

 private:
  // Queues, inserts and on single-player maps reports once more.
  void Dispatch(trelk::simulation::BattleModel& model, BattleEventBatcher* batcher,
                trelk::simulation::BattleEventPtr event, int32_t currentTick);

  const trelk::simulation::BattleEventFactory& battleEventFactory_;
};
