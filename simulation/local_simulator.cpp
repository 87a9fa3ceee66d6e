#include "simulation/local_simulator.h"

#include <algorithm>
#include <utility>

namespace trelk::simulation {

namespace helper = battle_model_helper;

void LocalSimulatorReActor::Start(BattleProcessContext& context) {
  std::vector<BattleEventPtr>& pending = context.progress->scheduledEvents;
  for (BattleEventPtr& e : ownEvents) pending.push_back(std::move(e));
  ownEvents.clear();
  battleEvents = &pending;
  currentTick = context.progress->tickNum;
  // Every request for a tick already past goes, not only every other one.
  std::erase_if(pending, [this](const BattleEventPtr& e) { return !e || e->tickNum < currentTick; });
}

void LocalSimulatorReActor::ChangeDirection(model::TrelkTO& trelk, model::Direction direction) {
  BattleEventPtr e = helper::CreateLocalChangheDirectionEvent(trelk.mappedPlayerId, direction);
  // Unstamped, it would apply only when decided in tick 0.
  e->tickNum = currentTick;
  Pending().push_back(std::move(e));
}

void LocalSimulatorReActor::UseSpell(int32_t mappedPlayerId,
                                     std::optional<std::string> spellTemplateId, int32_t heroId,
                                     int32_t tick, std::optional<common::LongPosition> aim) {
  Pending().push_back(
      helper::CreateLocalApplySpellEvent(mappedPlayerId, std::move(spellTemplateId), heroId, tick,
                                         std::move(aim)));
}

void LocalSimulatorReActor::UseTrelkSpell(int32_t mappedPlayerId,
                                          std::optional<std::string> spellTemplateId,
                                          int32_t trelkId, int32_t tick) {
  Pending().push_back(helper::CreateLocalApplyTrelkSpellEvent(
      mappedPlayerId, std::move(spellTemplateId), trelkId, tick));
}

void LocalSimulatorReActor::BuyPowerUp(int32_t mappedPlayerId, int32_t powerUpId,
                                       int32_t trelkId, int32_t tick) {
  Pending().push_back(
      helper::CreateLocalApplyPowerUpEvent(mappedPlayerId, powerUpId, trelkId, tick));
}

void LocalSimulatorReActor::ApplyBattleEvents(BattleProcessContext& context) {
  std::vector<BattleEventPtr>& pending = context.progress->scheduledEvents;
  if (battleEvents != &pending) {
    for (BattleEventPtr& e : ownEvents) pending.push_back(std::move(e));
    ownEvents.clear();
    battleEvents = &pending;
  }
  const int32_t tick = context.progress->tickNum;
  // Taken out before it applies, so an event that files further requests
  // cannot disturb the walk; the one after a removed event is examined too.
  for (size_t i = 0; i < pending.size();) {
    if (pending[i] && pending[i]->tickNum == tick) {
      BattleEventPtr e = std::move(pending[i]);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      e->ApplyEvent(context);
    } else {
      ++i;
    }
  }
}

void LocalSimulatorReActor::End(BattleProcessContext& context) {
  ApplyBattleEvents(context);
  // The list belongs to the state, which a rollback may replace.
  battleEvents = nullptr;
}

}  // namespace trelk::simulation
