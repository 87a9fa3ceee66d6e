/*
 * Turns the local player's actions into battle events. Each action method reads the model's
 * current tick, takes one sequence number, has the factory build the event with a delay, and
 * passes it to Dispatch, which hands it to the batcher and the model. No battle state is kept
 * here: the model and the batcher come with each call, and the factory is held by reference, so it
 * must outlive the service.
 */
#include "battleclient/session/trelk_world_service.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/event_batchers.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/root_config.h"
#include "simulation/creation.h"

namespace sim = trelk::simulation;

TrelkWorldService::TrelkWorldService(const sim::BattleEventFactory& battleEventFactory,
                                     ITurnIndicationService* turnIndicationService_)
    : turnIndicationService(turnIndicationService_), battleEventFactory_(battleEventFactory) {}

// Gives 0 when a part of the configuration is missing, which leaves events built with it without a
// delay.
int32_t TrelkWorldService::TicksPerBatch(const sim::BattleModel& model) {
  if (!model.config || !model.config->root || !model.config->root->battleConfig) return 0;
  return model.config->root->battleConfig->battleTicksPerBatch;
}

const trelk::gameconfig::spells::SpellTemplate& TrelkWorldService::DefaultTrelkSpell(
    const sim::BattleConfigHandler* handler) {
  const trelk::gameconfig::RootConfig* root = handler ? handler->Root() : nullptr;
  // A missing handler, root, battle config, spell id or template all end in the same exception
  // below; when there is no id, the message simply ends after its text.
  const std::optional<std::string> spellId =
      root && root->battleConfig ? root->battleConfig->defaultTrelkSpellId : std::nullopt;
  const trelk::gameconfig::spells::SpellTemplate* spell =
      handler && handler->config && spellId ? handler->config->GetSpellTemplate(*spellId) : nullptr;
  if (!spell) throw sim::BattleCreationException("cannot find trelk default trelk spell " + spellId.value_or(""));
  return *spell;
}

int32_t TrelkWorldService::GetSpellCastDelayTicks(const trelk::gameconfig::BattleConfig& config,
                                                  const trelk::gameconfig::spells::SpellTemplate& spell) {
  // A cast never takes effect sooner than one batch: with 4 ticks per batch, a delay of 2 becomes
  // 4 and a delay of 10 stays 10.
  return std::max(config.battleTicksPerBatch, spell.castDelayTicks);
}

void TrelkWorldService::Dispatch(sim::BattleModel& model, BattleEventBatcher* batcher,
                                 sim::BattleEventPtr event, int32_t currentTick) {
  // Sessions without a server pass no batcher, and the event then goes only to the model.
  if (batcher) batcher->BatchEvent(event);
  if (!model.mapTemplate || !model.mapTemplate->isSinglePlayerMap || !model.OnReceivedBattleEvent) {
    model.AddLocalBattleEvent(std::move(event));
    return;
  }
  // Passed without a move, unlike above, because the event is still needed for the report.
  // BattleSinglePlayerManager sets that callback to write the event into its recording under the
  // given tick.
  model.AddLocalBattleEvent(event);
  model.OnReceivedBattleEvent(currentTick, *event);
}

void TrelkWorldService::ChangeTrelkDirection(sim::BattleModel& model, IBattleView* view,
                                             trelk::model::Direction direction,
                                             BattleEventBatcher* batcher) {
  const int32_t tick = model.GetCurrentTickNum();
  // Taken anew for each input, so two inputs in the same tick can be told apart.
  const int32_t seq = model.NextEventSeqId();
  const int32_t delay = TicksPerBatch(model);
  Dispatch(model, batcher,
           battleEventFactory_.ChangeDirection(model.localMappedPlayerId, tick, delay, direction, seq),
           tick);
  // The indicator gets the same tick and delay as the event, so the turn it shows matches the one
  // the model will make. The service is optional.
  if (turnIndicationService) {
    turnIndicationService->AddTurnIndicator(
        view, model.battle.progress->GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId), delay,
        tick);
  }
}

void TrelkWorldService::ToggleTrelkEvent(sim::BattleModel& model, BattleEventBatcher* batcher) {
  const int32_t tick = model.GetCurrentTickNum();
  const int32_t seq = model.NextEventSeqId();
  Dispatch(model, batcher,
           battleEventFactory_.ToggleTrelkMovement(model.localMappedPlayerId, tick, TicksPerBatch(model), seq),
           tick);
}

// The delay is the caller's to work out, for instance with GetSpellCastDelayTicks. The event is
// sent in the local player's name, while spellOwnerId is passed on separately.
void TrelkWorldService::ApplySpell(sim::BattleModel& model, BattleEventBatcher* batcher,
                                   int32_t delayTicks, const std::optional<std::string>& spellTemplateId,
                                   int32_t spellOwnerId, std::optional<common::LongPosition> aimPosition) {
  const int32_t tick = model.GetCurrentTickNum();
  const int32_t seq = model.NextEventSeqId();
  Dispatch(model, batcher,
           battleEventFactory_.ApplySpell(model.localMappedPlayerId, tick, delayTicks, seq, spellTemplateId,
                                          spellOwnerId, std::move(aimPosition)),
           tick);
}

// Builds a different event from ApplySpell: it names the trelk and carries no aim position.
void TrelkWorldService::ApplyDefaultSpell(sim::BattleModel& model, BattleEventBatcher* batcher,
                                          int32_t delayTicks,
                                          const std::optional<std::string>& spellTemplateId,
                                          int32_t trelkId) {
  const int32_t tick = model.GetCurrentTickNum();
  const int32_t seq = model.NextEventSeqId();
  Dispatch(model, batcher,
           battleEventFactory_.ApplyTrelkSpell(model.localMappedPlayerId, tick, delayTicks, seq,
                                               spellTemplateId, trelkId),
           tick);
}

// The delay comes last here but before the ids in the spell methods. All three are int32_t, so
// swapped arguments would compile unnoticed.
void TrelkWorldService::ApplyPowerUp(sim::BattleModel& model, BattleEventBatcher* batcher,
                                     int32_t powerUpId, int32_t trelkId, int32_t delayTicks) {
  const int32_t tick = model.GetCurrentTickNum();
  const int32_t seq = model.NextEventSeqId();
  Dispatch(model, batcher,
           battleEventFactory_.ApplyPowerUp(model.localMappedPlayerId, tick, delayTicks, seq, powerUpId,
                                            trelkId),
           tick);
}
