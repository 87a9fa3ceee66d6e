/*
 * Builds player commands as battle events and carries them out on the battle state. The factory
 * methods go through Stamp for tick and key, then fill in the fields of their own kind. On
 * applying, an event finds its hero or chain, checks that it belongs to the player in the key, and
 * returns without effect when a condition fails. What passes is written to the state at once, and
 * the spell, attack and power-up commands then queue action events. Cooldowns count from the
 * event's own tick, so applying the same event again after a rollback gives the same result.
 */
#include "simulation/battle_events.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/spell_templates.h"
#include "simulation/attacks.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

using namespace model::events;

// The numbers 103 and 106 have no kind here, so a number is not a position in a list.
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

// Fills in what the kinds have in common; fields of one kind keep their defaults until the caller
// sets them.
template <class E>
E Stamp(int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId) {
  E e;
  // Current tick 200 with a delay of 4 gives an event for tick 204. The wrapping sum keeps an
  // overflow defined.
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
  // Without a position the field stays empty, which ApplyAttackEvent::ApplyEvent takes as the
  // request to find a target by itself.
  if (aimPosition) e.aimPosition = *aimPosition;
  return Event(std::move(e));
}

BattleEventFactory::Event BattleEventFactory::ApplySpell(
    int32_t playerId, int32_t currentTick, int32_t delayedTicks, int32_t seqId,
    std::optional<std::string> spellTemplateId, int32_t heroId,
    std::optional<LongPosition> aimPosition) const {
  auto e = Stamp<ApplySpellEvent>(playerId, currentTick, delayedTicks, seqId);
  // Sent along so that applying can compare it with the spell the hero holds at that later tick.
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

namespace trelk::model::events {

using simulation::BattleRepositoryFactory;

namespace {

// An event without a key counts as sent by player 0, so the ownership checks below still have a
// number to compare.
int32_t Sender(const BattleEvent& e) { return e.eventKey ? e.eventKey->mappedPlayerId : 0; }

// The chain comes from the key and not from a field of the event, so a command that uses this
// cannot name another player's chain.
TrelkTO* SendersChain(BattleProcessContext& context, const BattleEvent& e) {
  return context.GetProgress().GetUniquePlayerTrelkByPlayerId(Sender(e));
}

// Needs a handler with a configuration; there is no null check here. The battle model's
// constructor throws when it is missing.
const gameconfig::GameConfig& Config(BattleProcessContext& context) {
  return *context.GetBattleConfigHandler().config;
}

}  // namespace

void ChangeDirectionEvent::ApplyEvent(BattleProcessContext& context) {
  TrelkTO* chain = SendersChain(context, *this);
  if (!chain) return;
  // Released even when dead; only a live chain turns.
  if (chain->isStopped) chain->isStopped = false;
  // Called after the stop flag is cleared, so a turn also sets a stopped chain moving again.
  context.repositoryFactory->trelkService->AddTurningPoint(chain, direction);
}

void ToggleTrelkMovementEvent::ApplyEvent(BattleProcessContext& context) {
  TrelkTO* chain = SendersChain(context, *this);
  // The result depends on the state before it: applied twice, the command cancels itself. It must
  // therefore act once per run of its tick.
  if (chain) chain->isStopped = !chain->isStopped;
}

void ReviveTrelkEvent::ApplyEvent(BattleProcessContext& context) {
  TrelkTO* chain = SendersChain(context, *this);
  // A chain that still has its hero is not defeated, so there is nothing to revive.
  if (!chain || chain->hero) return;
  const gameconfig::MapTemplate* map = context.tickConstants->mapTemplate;
  if (!map || !map->isSinglePlayerMap) return;
  // Only a defeated chain, one that waits for the battle's end, comes back:
  // a chain waiting for its respawn keeps its delay and its deaths.
  if (chain->respawnTick < 1 || chain->respawnTick < map->battleDurationInTicks) return;
  BattleOngoingTO& progress = context.GetProgress();
  // Moves the respawn from the battle's end to the present tick. With a battle of 3000 ticks, a
  // respawnTick of 3000 gets this far, while one of 1200 was turned away above.
  chain->respawnTick = progress.tickNum;
  TrelkMVPStat none;
  none.statType = MVPStat::Death;
  none.count = 0;
  // Deaths are kept twice, in the chain's statistics and in the player's progress; both go back to
  // zero so that they agree.
  chain->statsMVP.Set(MVPStat::Death, none);
  if (BattlePlayerOngoingTO* p = progress.GetPlayerProgress(Sender(*this))) {
    p->numberOfTimesDied = 0;
  }
  progress.battleEndByPlayerTick = 0;
}

void ApplyTrelkSpellEvent::ApplyEvent(BattleProcessContext& context) {
  TrelkTO* chain = context.LookupTrelkById(trelkId);
  // The id comes from the event, so the owner has to be checked. The hero is needed because it is
  // passed on as the caster.
  if (!chain || chain->mappedPlayerId != Sender(*this) || !chain->hero) return;
  const gameconfig::SpellTemplate* spell = Config(context).GetSpellTemplate(spellTemplateId);
  const int32_t tick = context.GetProgress().tickNum;
  if (!spell || tick < chain->nextSpellAvailableTick) return;
  // With a cooldown of 90, a cast at tick 500 sets 590: a command at 589 is dropped, one at 590
  // passes. It is set even when there is no spell caster.
  chain->nextSpellAvailableTick =
      common::WrapAdd(tickNum, spell->GetActualCooldownTicks(tickNum, context.tickConstants->mapTemplate));
  if (simulation::SpellCaster* caster = context.repositoryFactory->spellCaster.get()) {
    caster->CastSpell(context, *spell, *chain->hero, nullptr);
  }
}

void ApplySpellEvent::ApplyEvent(BattleProcessContext& context) {
  HeroTO* hero = context.LookupHeroById(heroId);
  if (!hero || hero->mappedPlayerId != Sender(*this)) return;
  // The hero's spell may have changed between the command and its tick. Such a command is logged
  // and dropped before it can start a cooldown.
  if (hero->spellTemplateId != spellTemplateId) {
    common::MWLogger::ErrorCh("battle", 1,
                              "spell out of sync. casted spell: " + spellTemplateId.value_or("") +
                                  ", hero spell: " + hero->spellTemplateId.value_or(""));
    return;
  }
  const gameconfig::SpellTemplate* spell = Config(context).GetSpellTemplate(spellTemplateId);
  if (!spell) return;
  // Besides being a condition for the cast, the chain supplies the id that the hide event below
  // carries.
  TrelkTO* chain = context.LookupTrelkById(hero->belongsTOTrelkId);
  const int32_t tick = context.GetProgress().tickNum;
  if (!chain || tick < hero->nextSpellAvailableTick) return;
  hero->nextSpellAvailableTick =
      common::WrapAdd(tickNum, spell->GetActualCooldownTicks(tickNum, context.tickConstants->mapTemplate));
  if (simulation::SpellCaster* caster = context.repositoryFactory->spellCaster.get()) {
    caster->CastSpell(context, *spell, *hero, aimPosition.get());
  }
  // Reached only by an accepted command; a refused one has returned above and queues nothing.
  auto& events = *context.actionEvents;
  events.Enqueue<simulation::UpdateSpellInventoryButtonEvent>(Sender(*this));
  events.Enqueue<simulation::HideSpellCastAreaEvent>(Sender(*this), heroId, chain->trelkId, true);
  events.Enqueue<simulation::SpellEmotionEvent>(hero->templateId, spellTemplateId, Sender(*this));
}

void ApplyAttackEvent::ApplyEvent(BattleProcessContext& context) {
  HeroTO* hero = context.LookupHeroById(heroId);
  if (!hero || hero->mappedPlayerId != Sender(*this)) return;
  TrelkTO* chain = context.LookupTrelkById(hero->belongsTOTrelkId);
  BattleOngoingTO& progress = context.GetProgress();
  // The limit on firing belongs to the chain and not to the hero, so heroes of one chain share it.
  if (!chain || !chain->IsAllowedToFireBullet(progress.tickNum)) return;
  const gameconfig::HeroTemplate* heroTemplate =
      hero->templateId ? Config(context).HeroById(hero->templateId) : nullptr;
  HeroTO* target = nullptr;
  // A given aim skips the search: the target stays null and the strategy receives the position
  // instead.
  if (!aimPosition && heroTemplate && hero->position) {
    const int64_t range = heroTemplate->attackRange;
    // The chain search is given three times the attack range, the fallback below only the range
    // itself: for a range of 200, 600 and then 200.
    if (TrelkTO* enemy = progress.GetClosestEnemyTrelk(hero->mappedPlayerId, *hero->position,
                                                       common::WrapMul(range, int64_t{3}))) {
      // A chain found without a hero leaves the target null, so the fallback still gets its turn.
      target = enemy->hero ? &*enemy->hero : nullptr;
    }
    if (!target && context.repositoryFactory->targetHelper) {
      target = context.repositoryFactory->targetHelper->FindRandomEnemyInCircle(
          context, hero->mappedPlayerId, *hero->position, range);
    }
  }
  // This may be null; the hide event below then carries chain id 0.
  TrelkTO* attacker = progress.GetUniquePlayerTrelkByPlayerId(hero->mappedPlayerId);
  if (auto* approaches = context.repositoryFactory->attackApproachService.get()) {
    // Null for a hero without a known template. Whether an attack took place is not looked at, so
    // the cast area is hidden either way.
    if (simulation::AttackApproach* approach = approaches->GetAttackApproach(*hero)) {
      approach->ApplyAttack(*hero, context, target, attacker, aimPosition.get());
    }
  }
  context.actionEvents->Enqueue<simulation::HideSpellCastAreaEvent>(
      Sender(*this), heroId, attacker ? attacker->trelkId : 0, true);
}

void ApplyPowerUpEvent::ApplyEvent(BattleProcessContext& context) {
  TrelkTO* chain = context.LookupTrelkById(trelkId);
  if (!chain || chain->mappedPlayerId != Sender(*this)) return;
  const gameconfig::GameConfig& config = Config(context);
  const gameconfig::InBattlePowerUpTemplate* powerUp = config.GetPowerUpTemplate(powerUpId);
  if (!powerUp) return;
  if (!chain->powerUpStatus) chain->powerUpStatus.emplace();
  // A copy, because the status in the chain is replaced further down while this one serves for
  // comparison.
  const PowerUpInfo current = *chain->powerUpStatus;
  const PowerUpInfo bonus = powerUp->powerUpInfo ? *powerUp->powerUpInfo : PowerUpInfo();
  // Stands in when the configuration sets no maximum. It has to live as long as the reference
  // below, which may be bound to it.
  gameconfig::MaxPowerUpConfig noMax;
  const gameconfig::MaxPowerUpConfig& max =
      config.root && config.root->maxPowerUpConfig ? *config.root->maxPowerUpConfig : noMax;
  const PowerUpInfo sum = PowerUpInfo::SumWithMax(current, bonus, max);
  // A sum equal to the present status means the power-up would add nothing, so no coins are taken.
  // With a cost of 60, 59 coins are refused and 60 leave 0.
  if (chain->battleCoins < powerUp->cost || sum == current) return;
  chain->battleCoins = common::WrapSub(chain->battleCoins, powerUp->cost);
  chain->powerUpStatus = sum;
  // Receives only the chain, so the new status must already be stored in it.
  context.repositoryFactory->trelkService->ApplyPowerUpStatsToHeroes(*chain);
  context.actionEvents->Enqueue<simulation::PowerUpTrelkEvent>(trelkId);
  // A chain without a hero still gets the power-up, but there is no hero to play the effect on.
  if (chain->hero) {
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
        std::string("power-up"), chain->hero->position ? std::optional(*chain->hero->position) : std::nullopt,
        0, chain->hero->heroId, false, false, false);
  }
}

}  // namespace trelk::model::events

// These lines stand outside the namespaces and pair with the extern lines in the header. A new
// kind needs both, as well as its number in RegisterBattleEvents.
PB_DEFINE_POLY(trelk::model::events::ChangeDirectionEvent);
PB_DEFINE_POLY(trelk::model::events::ApplySpellEvent);
PB_DEFINE_POLY(trelk::model::events::ToggleTrelkMovementEvent);
PB_DEFINE_POLY(trelk::model::events::ReviveTrelkEvent);
PB_DEFINE_POLY(trelk::model::events::ApplyTrelkSpellEvent);
PB_DEFINE_POLY(trelk::model::events::ApplyAttackEvent);
PB_DEFINE_POLY(trelk::model::events::ApplyPowerUpEvent);
