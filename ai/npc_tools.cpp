/*
 * Helpers that steer computer-driven chains and their heroes through a battle: when to pause,
 * attack, cast, buy power-ups, dash and where to move. Shared state lives on the chain, in its
 * path, its next-available ticks and its NPC attributes; the stop code sets the delayed-action
 * tick that the attack code later consumes. Attacks go straight to an attack approach, while
 * spells and purchases are handed to the reactor with a tick. Collision tests and path updates
 * need the battle's own chain rules, and code that depends on them or on the configuration throws
 * BehaviourError when they are missing.
 */
#include "ai/npc_tools.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "foundation/common/int_math.h"
#include "gameconfig/spell_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/attacks.h"
#include "simulation/hero_service.h"
#include "simulation/npc_behaviour.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"
#include "simulation/trelk_service.h"

namespace trelk::ai {

using model::BattleOngoingTO;
using model::BattleProcessContext;
using model::Direction;
using model::HeroTO;
using model::TrelkTO;
using simulation::RandomNumberGenerator;

namespace {

RandomNumberGenerator& Rng(BattleProcessContext& context) {
  return *context.repositoryFactory->randomNumberGenerator;
}

// Throws when the handler or its config is missing, so callers use the reference without a check.
// The reference points into the handler's config and must not be kept beyond it.
const gameconfig::GameConfig& Config(BattleProcessContext& context) {
  const auto& handler = context.repositoryFactory->battleConfigHandler;
  if (!handler || !handler->config) throw model::BehaviourError("the battle has no configuration");
  return *handler->config;
}

// Tolerates a missing factory, a missing service and a service of another type, and gives null for
// all three. Code that can do without the rules, such as the memo scope and the cleanup after an
// attack, uses this form; code that can't uses TrelkRules, which throws.
simulation::BattleTrelkService* TrelkRulesIfAny(BattleProcessContext& context) {
  simulation::TrelkService* service =
      context.repositoryFactory ? context.repositoryFactory->trelkService.get() : nullptr;
  // The class is final: its own type is the only one the cast accepts.
  if (service == nullptr || typeid(*service) != typeid(simulation::BattleTrelkService)) {
    return nullptr;
  }
  // The exact type test above is what makes this unchecked cast valid. If the class ever gained
  // subclasses, the typeid comparison would turn them away.
  return static_cast<simulation::BattleTrelkService*>(service);
}

simulation::BattleTrelkService& TrelkRules(BattleProcessContext& context) {
  simulation::BattleTrelkService* rules = TrelkRulesIfAny(context);
  if (rules == nullptr) throw model::BehaviourError("the battle has no chain rules");
  return *rules;
}

// The reference points into the chain itself, so it follows any change of the chain's position.
// Code that needs a fixed starting point has to copy it, as FindPositionToRunTo does.
const LongPosition& Head(const TrelkTO& trelk) {
  if (!trelk.trelkPosition) throw model::BehaviourError("the chain has no position");
  return *trelk.trelkPosition;
}

int32_t Draw(BattleProcessContext& context, int32_t min, int32_t max, int32_t extra = 0) {
  return Rng(context).GetInRangeUsingProgressPseudoRandom(context.GetProgress(), min, max, extra);
}

// Keeps the low 32 bits, so a value outside the int32 range wraps instead of being clamped. The
// random draws and one of the target searches take 32-bit bounds, which is why 64-bit coordinates
// and ranges pass through here.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }

// Erases the first match and does nothing when the direction is already gone. The edge and enemy
// filters rely on that, because their groups of directions overlap.
void Remove(NPCMovementService::Directions& list, Direction d) {
  auto it = std::find(list.begin(), list.end(), d);
  if (it != list.end()) list.erase(it);
}

bool Contains(const NPCMovementService::Directions& list, Direction d) {
  return std::find(list.begin(), list.end(), d) != list.end();
}

}  // namespace

// Opens the obstacle memo for the lifetime of this object, and the destructor closes it on every
// exit from the scope, exceptions included. The rules pointer is not owned, so the service must
// outlive the scope. Without battle rules both ends do nothing.
ObstacleMemoScope::ObstacleMemoScope(BattleProcessContext& context)
    : rules_(TrelkRulesIfAny(context)) {
  if (rules_ != nullptr) rules_->BeginObstacleMemo();
}

ObstacleMemoScope::~ObstacleMemoScope() {
  if (rules_ != nullptr) rules_->EndObstacleMemo();
}

// ---------------------------------------------------------------- stops

void NPCStopService::RandomStopTrelk(TrelkTO& trelk, int32_t probability, int32_t minTicks,
                                     int32_t maxTicks, BattleOngoingTO& progress,
                                     RandomNumberGenerator& rng, bool delayAction) const {
  if (trelk.isStopped || probability < 1) return;
  const int32_t tick = progress.tickNum;
  // A chain without attributes counts as stopped until tick 0. The test below includes equality,
  // so no new pause starts on the very tick the old one ends, nor on tick 0.
  const int32_t stoppedUntil = trelk.npcAttributes ? trelk.npcAttributes->trelkStoppedUntilTick : 0;
  if (stoppedUntil >= tick) return;
  if (rng.GetInRangeUsingProgressPseudoRandom(progress, 0, 100, 0) >= probability) return;
  const int32_t len = rng.GetInRangeUsingProgressPseudoRandom(progress, minTicks, maxTicks, 0);
  model::NpcAttributes& attributes = AttributesOf(trelk);
  attributes.trelkStoppedUntilTick = common::WrapAdd(tick, len);
  if (delayAction) attributes.delayedActionTick = common::WrapAdd(tick, len / 2);
}

// The end tick is exclusive: a stop until 120 still holds at tick 119 and is over at 120. A chain
// with no path left also counts as stopped, except a boss chain, which is held only by its timed
// stop.
void NPCStopService::UpdateTrelkStop(TrelkTO& trelk, const BattleOngoingTO& progress) const {
  const int32_t stoppedUntil = trelk.npcAttributes ? trelk.npcAttributes->trelkStoppedUntilTick : 0;
  trelk.isStopped =
      progress.tickNum < stoppedUntil || (trelk.pathPoints.empty() && !trelk.isBossTrelk);
}

// Drops the whole path on a collision. An empty path also makes UpdateTrelkStop mark an ordinary
// chain as stopped and lets CanChangePath accept a new path at once. The empty test comes first,
// so a chain without a path needs no battle rules here.
void NPCStopService::UpdateCollidingWithObstacle(TrelkTO& trelk,
                                                 BattleProcessContext& context) const {
  if (!trelk.pathPoints.empty() && TrelkRules(context).CollidingWithObstacle(trelk, context)) {
    trelk.pathPoints.clear();
  }
}

// ---------------------------------------------------------------- attacks

void NPCAttackService::Attack(BattleProcessContext& context, TrelkTO& trelk, HeroTO* target) {
  HeroTO& hero = *trelk.hero;
  const auto& approaches = context.repositoryFactory->attackApproachService;
  simulation::AttackApproach* approach = approaches ? approaches->GetAttackApproach(hero) : nullptr;
  if (approach == nullptr) return;
  approach->ApplyAttack(hero, context, target, &trelk, nullptr);
  // The attack's spell may have changed what stands around any chain.
  if (simulation::BattleTrelkService* rules = TrelkRulesIfAny(context)) rules->ForgetObstacleMemo();
}

// Attacks at once, with no random pause. A delayed action set elsewhere still holds the attack
// back until its tick, but this method doesn't clear it.
void NPCAttackService::IfEnemyInRangeAttack(BattleProcessContext& context, TrelkTO& trelk) const {
  if (!trelk.hero || trelk.hero->numAvailableBullets < 1) return;
  const int32_t tick = context.GetProgress().tickNum;
  if (!trelk.IsAllowedToFireBullet(tick)) return;
  if (trelk.npcAttributes && trelk.npcAttributes->delayedActionTick > tick) return;
  HeroTO& hero = *trelk.hero;
  if (!hero.position) return;
  const int32_t range = Narrow(simulation::BattleHeroService::GetHeroAttackRange(hero));
  HeroTO* target = context.repositoryFactory->targetHelper->FindClosestVisibleNonBlockedEnemy(
      context, hero.mappedPlayerId, *hero.position, range);
  if (target != nullptr) Attack(context, trelk, target);
}

// Either fires now or arms a delayed shot. On finding a target with no delay pending, it may roll
// a stop that sets delayedActionTick; if none was set, it attacks in the same call. Once armed,
// calls return early until the due tick, and then the attack goes ahead and the delay is reset to
// 0, the value that means nothing is pending.
void NPCAttackService::IfEnemyInRangeAttackWithPotentialStopDelay(
    BattleProcessContext& context, TrelkTO& trelk, int32_t probability, int32_t minTicks,
    int32_t maxTicks, RandomNumberGenerator& rng, PreferredTarget preferred) const {
  if (!trelk.hero || trelk.hero->numAvailableBullets < 1) return;
  BattleOngoingTO& progress = context.GetProgress();
  const int32_t tick = progress.tickNum;
  model::NpcAttributes& attributes = AttributesOf(trelk);
  if (tick < trelk.nextAttackAvailableTick || tick < attributes.delayedActionTick) return;
  HeroTO& hero = *trelk.hero;
  if (!hero.position) return;
  const int64_t range = simulation::BattleHeroService::GetHeroAttackRange(hero);
  HeroTO* const preferredTarget = preferred.Find(context, trelk);
  HeroTO* target = nullptr;
  // The preferred target wins when it is strictly closer than the attack range, with no visibility
  // or blocking test made here. Otherwise the search picks the closest visible enemy that isn't
  // blocked.
  if (preferredTarget != nullptr && preferredTarget->position &&
      LongPosition::Distance(*preferredTarget->position, *hero.position) < range) {
    target = preferredTarget;
  } else {
    target = context.repositoryFactory->targetHelper->FindClosestVisibleNonBlockedEnemy(
        context, hero.mappedPlayerId, *hero.position, Narrow(range));
  }
  if (target != nullptr) {
    if (probability >= 1 && attributes.delayedActionTick == 0 && stopService_ != nullptr) {
      // This call may change delayedActionTick on the same chain, which is why the field is tested
      // again right below. A stop armed at tick 100 with length 20 gives 110, so the immediate
      // attack is skipped and the shot waits.
      stopService_->RandomStopTrelk(trelk, probability, minTicks, maxTicks, progress, rng, true);
    }
    if (attributes.delayedActionTick == 0) {
      Attack(context, trelk, target);
      attributes.delayedActionTick = 0;
      return;
    }
  }
  // Reached with a delay pending or with no target. A due delay fires even when the target has
  // since gone, and then passes null as the target. A stop of length 0 or 1 gives a delay of 0
  // ticks, since 1 / 2 is 0, so such a shot goes off in the call that armed it.
  if (AttackDelayIsOver(trelk, progress)) {
    Attack(context, trelk, target);
    attributes.delayedActionTick = 0;
  }
}

// The test for more than 0 separates a due action from none pending: with 0 stored, every tick
// from 0 on would otherwise look overdue.
bool NPCAttackService::AttackDelayIsOver(const TrelkTO& trelk, const BattleOngoingTO& progress) {
  const int32_t delayed = trelk.npcAttributes ? trelk.npcAttributes->delayedActionTick : 0;
  return progress.tickNum >= delayed && delayed > 0;
}

int32_t NPCAttackService::CalculateHeroFightScore(const HeroTO* hero,
                                                  const gameconfig::GameConfig& config) {
  if (hero == nullptr) return 0;
  // Multiplies before dividing, so that integer division keeps the share of health as a
  // percentage: 50 of 200 hit points gives 5000 / 200 = 25, where dividing first would give 0.
  const int32_t health = common::SafeDiv(common::WrapMul(hero->hp, 100),
                                         simulation::BattleHeroService::GetHeroMaxHealth(hero));
  const int32_t level = common::SafeDiv(hero->heroLevel, config.GetMaxHeroLevel(hero->templateId));
  return common::WrapAdd(health, level);
}

int32_t NPCAttackService::CalculateTrelkPowerScore(const TrelkTO& trelk,
                                                   const gameconfig::GameConfig& config) {
  return CalculateHeroFightScore(trelk.hero.get(), config);
}

// Leaves out the chain itself by its id, so its own score has to be added separately, as
// StrongerThanEnemies does. The pointers refer to entries of the given list and are valid only as
// long as those entries stay in place.
std::vector<std::pair<TrelkTO*, int32_t>> NPCAttackService::CalculateOtherTrelkPowerScores(
    const TrelkTO& ownTrelk, model::TrelkList& trelks, const gameconfig::GameConfig& config) {
  std::vector<std::pair<TrelkTO*, int32_t>> scores;
  for (TrelkTO& t : trelks) {
    if (t.trelkId == ownTrelk.trelkId) continue;
    scores.emplace_back(&t, CalculateHeroFightScore(t.hero.get(), config));
  }
  return scores;
}

// Sums the living chains on one side as seen from the given chain: its team-mates when allyTrelks
// is true, its opponents when false. Chains of the same player are left out, so a chain's own
// score isn't part of its team's sum.
int32_t NPCAttackService::TotalScoreOfTrelksNearby(
    const TrelkTO& trelk, BattleProcessContext& context,
    const std::vector<std::pair<TrelkTO*, int32_t>>& scores, int64_t /*distance*/,
    bool allyTrelks) {
  int32_t sum = 0;
  const model::TeamTest onTeam =
      model::TeamTest::AsSecond(context.GetProgress(), trelk.mappedPlayerId);
  for (const auto& [other, score] : scores) {
    if (other->mappedPlayerId == trelk.mappedPlayerId || other->IsDead()) continue;
    if (onTeam(other->mappedPlayerId) != allyTrelks) continue;
    sum = common::WrapAdd(sum, score);
  }
  return sum;
}

// Compares teams once per living enemy whose location is known, and one beaten enemy side is
// enough for true. With own 80, ally 40 and enemy 60 backed by 50, it is 120 against 110, so true.
// A percentage of 90 lowers our side to 108, and that enemy no longer counts as beaten. With no
// known enemy the result is false.
bool NPCAttackService::StrongerThanEnemies(TrelkTO& trelk, BattleProcessContext& context,
                                           int64_t distanceAroundTrelk,
                                           int32_t percentageScoreForOwnTeam) {
  const gameconfig::GameConfig& config = Config(context);
  const int32_t own = CalculateHeroFightScore(trelk.hero.get(), config);
  const auto scores = CalculateOtherTrelkPowerScores(trelk, context.GetProgress().trelks, config);
  const model::TeamTest onTeam =
      model::TeamTest::AsSecond(context.GetProgress(), trelk.mappedPlayerId);
  for (const auto& [enemy, score] : scores) {
    if (onTeam(enemy->mappedPlayerId) || enemy->IsDead()) continue;
    // A chain whose location isn't known is not measured as an enemy here, yet its score still
    // counts in the team sums of the others.
    if (!simulation::TargetHelper::LocationKnown(*enemy, context)) continue;
    const int32_t enemySide = common::WrapAdd(
        score, TotalScoreOfTrelksNearby(*enemy, context, scores, distanceAroundTrelk, true));
    // Asks for the opponents of the enemy, which are the allies of this chain. The chain itself is
    // missing from the scores, so its own score is added here exactly once.
    int32_t ourSide = common::WrapAdd(
        TotalScoreOfTrelksNearby(*enemy, context, scores, distanceAroundTrelk, false), own);
    if (percentageScoreForOwnTeam != 100) {
      ourSide = common::SafeDiv(common::WrapMul(ourSide, percentageScoreForOwnTeam), 100);
    }
    if (enemySide < ourSide) return true;
  }
  return false;
}

// ---------------------------------------------------------------- spells

bool NPCSpellService::MisfireWindow(TrelkTO& trelk, BattleOngoingTO& progress,
                                    RandomNumberGenerator& rng, bool want,
                                    int32_t chanceToCastSpellIncorrectly,
                                    int32_t ticksBetweenPotentialSpellMisfires) {
  model::NpcAttributes& attributes = AttributesOf(trelk);
  const int32_t tick = progress.tickNum;
  if (want || tick >= attributes.nextPotentialSpellMisfireTick) {
    attributes.nextPotentialSpellMisfireTick =
        common::WrapAdd(tick, ticksBetweenPotentialSpellMisfires);
    if (rng.GetInRangeUsingProgressPseudoRandom(progress, 0, 100, 0) <
        chanceToCastSpellIncorrectly) {
      want = !want;
    }
  }
  return want;
}

// Checks that the chain may act and its hero may cast, then picks the attempt by the spell's
// casting type; anything that is neither healing nor aimed goes to the attempt without aim.
void NPCSpellService::CastApplicableSpells(
    model::ReActor& reactor, TrelkTO& trelk, BattleProcessContext& context,
    int64_t distanceToCastSpellAgainstEnemy, int32_t minDelayForAimedSpells,
    int32_t maxDelayForAimedSpells, int32_t probabilityDelaySpell,
    int32_t healthPercentageToCastHealSpell, int32_t chanceToCastSpellIncorrectly,
    int32_t ticksBetweenPotentialSpellMisfires) const {
  if (!trelk.hero || !trelk.hero->spellTemplateId) return;
  HeroTO& hero = *trelk.hero;
  const int32_t tick = context.GetProgress().tickNum;
  // Both clocks must have run out: the chain's pause between attacks and the hero's spell
  // cooldown. This method moves only the first one forward.
  if (tick < trelk.nextAttackAvailableTick || tick < hero.nextSpellAvailableTick) return;
  const gameconfig::SpellTemplate* spell = Config(context).GetSpellTemplate(hero.spellTemplateId);
  // A hero whose spell the configuration lacks has nothing to cast.
  if (spell == nullptr) return;
  bool cast = false;
  switch (spell->castingType) {
    case gameconfig::spells::SpellCastType::Heal:
      cast = AttemptSpellHeal(trelk, hero, context, reactor, healthPercentageToCastHealSpell,
                              chanceToCastSpellIncorrectly, ticksBetweenPotentialSpellMisfires);
      break;
    case gameconfig::spells::SpellCastType::AttackWithAim:
      cast = AttemptSpellAttackWithAim(trelk, hero, context, reactor,
                                       distanceToCastSpellAgainstEnemy, minDelayForAimedSpells,
                                       maxDelayForAimedSpells, probabilityDelaySpell,
                                       chanceToCastSpellIncorrectly,
                                       ticksBetweenPotentialSpellMisfires);
      break;
    default:
      cast = AttemptCastSpellWithoutAim(trelk, hero, context, reactor,
                                        distanceToCastSpellAgainstEnemy,
                                        chanceToCastSpellIncorrectly,
                                        ticksBetweenPotentialSpellMisfires);
      break;
  }
  // A cast holds back the chain's next attack as well, since the attack methods look at the same
  // tick. An attempt that decides against casting costs no pause.
  if (cast) trelk.nextAttackAvailableTick = common::WrapAdd(tick, kCastPauseTicks);
}

// Casts at the closest visible enemy within the distance, subject to the misfire roll. When a
// misfire causes the cast with no enemy in view, the spell goes out with an empty aim.
bool NPCSpellService::AttemptSpellAttackWithAim(
    TrelkTO& trelk, HeroTO& hero, BattleProcessContext& context, model::ReActor& reactor,
    int64_t distanceToCastSpellAgainstEnemy, int32_t minDelayForAimedSpells,
    int32_t maxDelayForAimedSpells, int32_t probabilityToDelayOnAimedSpells,
    int32_t chanceToCastSpellIncorrectly, int32_t ticksBetweenPotentialSpellMisfires) const {
  if (!hero.position) return false;
  BattleOngoingTO& progress = context.GetProgress();
  HeroTO* enemy = context.repositoryFactory->targetHelper->FindClosestVisibleEnemy(
      context, hero.mappedPlayerId, *hero.position, distanceToCastSpellAgainstEnemy);
  if (!MisfireWindow(trelk, progress, Rng(context), enemy != nullptr, chanceToCastSpellIncorrectly,
                     ticksBetweenPotentialSpellMisfires)) {
    return false;
  }
  int32_t delay = 0;
  // Two draws: the first decides whether to delay, the second by how much. Without a delay the
  // spell is requested for the current tick; with a drawn delay of 7 at tick 500 it is requested
  // for 507.
  if (Draw(context, 0, 100) < probabilityToDelayOnAimedSpells) {
    delay = Draw(context, minDelayForAimedSpells, maxDelayForAimedSpells);
  }
  std::optional<LongPosition> aim;
  // The aim is a copy of the enemy's position at decision time, so a delayed spell is requested
  // for where the enemy stood then.
  if (enemy != nullptr && enemy->position) aim = *enemy->position;
  const int32_t tick = progress.tickNum;
  reactor.UseSpell(trelk.mappedPlayerId, hero.spellTemplateId, hero.heroId,
                   common::WrapAdd(tick, delay), aim);
  // The pause counts from the current tick and not from the delayed cast tick, so a long spell
  // delay doesn't lengthen it.
  trelk.nextAttackAvailableTick = common::WrapAdd(tick, kCastPauseTicks);
  return true;
}

// Low health is the wish to cast, and the misfire roll can turn it round: a healthy hero may heal
// needlessly and a weak one may miss a turn. The request carries no aim and is due on the current
// tick.
bool NPCSpellService::AttemptSpellHeal(TrelkTO& trelk, HeroTO& hero,
                                       BattleProcessContext& context, model::ReActor& reactor,
                                       int32_t healthPercentage,
                                       int32_t chanceToCastSpellIncorrectly,
                                       int32_t ticksBetweenPotentialSpellMisfires) const {
  BattleOngoingTO& progress = context.GetProgress();
  const bool want = TrelkRules(context).DoesHeroHaveLowHealth(trelk, healthPercentage);
  if (!MisfireWindow(trelk, progress, Rng(context), want, chanceToCastSpellIncorrectly,
                     ticksBetweenPotentialSpellMisfires)) {
    return false;
  }
  reactor.UseSpell(trelk.mappedPlayerId, hero.spellTemplateId, hero.heroId, progress.tickNum,
                   std::nullopt);
  return true;
}

// Needs an enemy within the distance as the reason to cast, but passes no position on. Apart from
// a misfire, the spell therefore isn't used when nobody is near.
bool NPCSpellService::AttemptCastSpellWithoutAim(TrelkTO& trelk, HeroTO& hero,
                                                 BattleProcessContext& context,
                                                 model::ReActor& reactor,
                                                 int64_t distanceToCastSpellAgainstEnemy,
                                                 int32_t chanceToCastSpellIncorrectly,
                                                 int32_t ticksBetweenPotentialSpellMisfires) const {
  if (!hero.position) return false;
  BattleOngoingTO& progress = context.GetProgress();
  HeroTO* enemy = context.repositoryFactory->targetHelper->FindClosestVisibleEnemy(
      context, hero.mappedPlayerId, *hero.position, distanceToCastSpellAgainstEnemy);
  if (!MisfireWindow(trelk, progress, Rng(context), enemy != nullptr, chanceToCastSpellIncorrectly,
                     ticksBetweenPotentialSpellMisfires)) {
    return false;
  }
  reactor.UseSpell(trelk.mappedPlayerId, hero.spellTemplateId, hero.heroId, progress.tickNum,
                   std::nullopt);
  return true;
}

// Picks at random among the power-ups that the chain can afford and that would still improve it,
// then asks the reactor to buy one after a random delay. The coins aren't reduced here. When
// nothing qualifies no draw is made, but the next check is still scheduled.
void NPCSpellService::PurchasePowerUps(TrelkTO& trelk, BattleProcessContext& context,
                                       model::ReActor& reactor) const {
  model::NpcAttributes& attributes = AttributesOf(trelk);
  const int32_t tick = context.GetProgress().tickNum;
  if (tick < attributes.nextCheckPowerUpTick) return;
  const gameconfig::GameConfig& config = Config(context);
  const int32_t coins = trelk.battleCoins;
  if (!trelk.powerUpStatus) trelk.powerUpStatus.emplace();
  std::vector<const gameconfig::InBattlePowerUpTemplate*> candidates;
  const int32_t count = static_cast<int32_t>(config.powerUps.size());
  // Ids are taken to run from 1 up to the number of configured power-ups. A gap in that range is
  // skipped by the null test, while an id above the count isn't looked at.
  for (int32_t id = 1; id <= count; ++id) {
    const gameconfig::InBattlePowerUpTemplate* p = config.GetPowerUpTemplate(id);
    if (p == nullptr || p->cost > coins) continue;
    if (TrelkHasMaxPowerUpStats(*trelk.powerUpStatus, *p, config)) continue;
    candidates.push_back(p);
  }
  const gameconfig::BotsConfig* bots =
      config.root && config.root->botsConfig ? config.root->botsConfig.get() : nullptr;
  if (!candidates.empty()) {
    const int32_t pick = Draw(context, 0, static_cast<int32_t>(candidates.size()));
    const int32_t delay = Draw(context, bots ? bots->minBuyPowerUpDelayTicks : 0,
                               bots ? bots->maxBuyPowerUpDelayTicks : 0);
    // The remainder keeps the index inside the list whatever the draw gives: with three
    // candidates, a pick of 3 wraps to entry 0.
    const auto* chosen = candidates[static_cast<size_t>(pick) % candidates.size()];
    reactor.BuyPowerUp(trelk.mappedPlayerId, chosen->id, trelk.trelkId,
                       common::WrapAdd(tick, delay));
  }
  // Counts from the previous due tick, not from now, so a late call doesn't shift the rhythm: due
  // at 300 with an interval of 50 and handled at 320, the next check is at 350. A chain that is
  // far behind checks again on successive calls until it has caught up.
  attributes.nextCheckPowerUpTick =
      common::WrapAdd(attributes.nextCheckPowerUpTick, bots ? bots->ticksBetweenCheckingPowerUps : 0);
}

// Works out whether a purchase would change anything: if the current values plus the bonus,
// limited by the maximum, equal the current values, there is nothing to gain. With no maximum
// configured the answer is true for every power-up, so PurchasePowerUps buys nothing.
bool NPCSpellService::TrelkHasMaxPowerUpStats(const gameconfig::PowerUpInfo& current,
                                              const gameconfig::InBattlePowerUpTemplate& powerUp,
                                              const gameconfig::GameConfig& config) {
  const auto* max = config.root ? config.root->maxPowerUpConfig.get() : nullptr;
  if (max == nullptr) return true;
  const gameconfig::PowerUpInfo add = powerUp.powerUpInfo ? *powerUp.powerUpInfo
                                                          : gameconfig::PowerUpInfo();
  return gameconfig::PowerUpInfo::SumWithMax(current, add, *max) == current;
}

// ---------------------------------------------------------------- movement

NPCMovementService::Directions NPCMovementService::AllDirections() {
  Directions all(16);
  for (int32_t d = 0; d < 16; ++d) all[static_cast<size_t>(d)] = static_cast<Direction>(d);
  return all;
}

// The playable area is centred on the origin, and the bounds are its bottom left and top right
// corners. Integer division drops the odd unit, so a width of 10001 gives -5000 to 5000. A map
// without an area gives two corners at the origin.
std::pair<LongPosition, LongPosition> NPCMovementService::PlayableBounds(
    const gameconfig::MapTemplate& map) {
  const LongPosition area = map.playableArea ? *map.playableArea : LongPosition(0, 0);
  return {LongPosition(-(area.x / 2), -(area.y / 2)), LongPosition(area.x / 2, area.y / 2)};
}

// Keeps a chain from changing its mind too often. With a minimum of 20 ticks and the last change
// at tick 100, up to tick 119 only a collision allows a new path. From tick 120 a new path is
// allowed while the current path's end is still farther away than the acceptable distance, so a
// chain about to arrive finishes its route.
bool NPCMovementService::CanChangePath(TrelkTO& trelk, BattleProcessContext& context,
                                       int32_t minTicksBetweenPathChange,
                                       int64_t acceptableDistance) const {
  if (trelk.pathPoints.empty()) return true;
  if (context.GetProgress().tickNum <
      common::WrapAdd(minTicksBetweenPathChange, trelk.lastChangePathPointsTick)) {
    return TrelkRules(context).CollidingWithObstacle(trelk, context);
  }
  return LongPosition::Distance(trelk.pathPoints.back(), Head(trelk)) > acceptableDistance;
}

void NPCMovementService::MoveToPosition(TrelkTO& trelk, BattleProcessContext& context,
                                        const LongPosition& position) const {
  TrelkRules(context).UpdateCurrentTrelkPath(context, trelk, position);
}

// The choice depends on the current path alone. The new position plays no part in it, and when the
// change is refused the request is simply dropped, so a caller has to ask again on a later tick.
void NPCMovementService::AttemptMoveToPosition(TrelkTO& trelk, BattleProcessContext& context,
                                               const LongPosition& position,
                                               int32_t minTicksBetweenPathChange,
                                               int64_t acceptableDistance) const {
  if (CanChangePath(trelk, context, minTicksBetweenPathChange, acceptableDistance)) {
    MoveToPosition(trelk, context, position);
  }
}

// Dashes on the final leg of a path or when the next point is far enough away. The cooldown read
// here is the chain's own, separate from the hero's spell cooldown, and it isn't moved forward
// here.
void NPCMovementService::DashIfAvailable(TrelkTO& trelk, BattleProcessContext& context,
                                         const std::optional<std::string>& dashSpellTemplateId,
                                         int64_t minDistanceToDash, model::ReActor& reactor) const {
  const int32_t tick = context.GetProgress().tickNum;
  if (!dashSpellTemplateId || tick < trelk.nextSpellAvailableTick) return;
  const gameconfig::GameConfig& config = Config(context);
  // Most ticks the path says no dash; the spell lookup waits for it. A path
  // the tests below would fail on goes on to them, as they fail only when
  // there is a spell.
  if (!ApproachingLastPathPoint(trelk)) {
    const auto idx = static_cast<size_t>(trelk.currentPathPointIdx);
    if (trelk.pathPoints.empty()) return;
    // This comparison is the exact opposite of the one in NextPathPointFarEnoughAway. Change them
    // together, or the shortcut will turn away dashes that the full test allows.
    if (trelk.currentPathPointIdx >= 0 && idx < trelk.pathPoints.size() && trelk.trelkPosition &&
        LongPosition::Distance(*trelk.trelkPosition, trelk.pathPoints[idx]) < minDistanceToDash) {
      return;
    }
  }
  const gameconfig::SpellTemplate* spell = config.GetSpellTemplate(dashSpellTemplateId);
  if (spell == nullptr) return;
  if (ApproachingLastPathPoint(trelk) ||
      (!trelk.pathPoints.empty() && NextPathPointFarEnoughAway(trelk, minDistanceToDash))) {
    reactor.UseTrelkSpell(trelk.mappedPlayerId, spell->id, trelk.trelkId, tick);
  }
}

// True when the current index is the last one of a path with at least two points: for four points
// that is index 3. A path with a single point doesn't count, so there the distance decides about
// the dash.
bool NPCMovementService::ApproachingLastPathPoint(const TrelkTO& trelk) {
  return trelk.pathPoints.size() >= 2 &&
         static_cast<size_t>(common::WrapAdd(trelk.currentPathPointIdx, 1)) ==
             trelk.pathPoints.size();
}

bool NPCMovementService::NextPathPointFarEnoughAway(const TrelkTO& trelk,
                                                    int64_t minDistanceToDash) {
  const int32_t idx = trelk.currentPathPointIdx;
  if (idx < 0 || static_cast<size_t>(idx) >= trelk.pathPoints.size()) {
    throw model::BehaviourError("the chain's path index is outside its path");
  }
  return LongPosition::Distance(Head(trelk), trelk.pathPoints[static_cast<size_t>(idx)]) >=
         minDistanceToDash;
}

// Hiding is worth it when there is an invisible tile and nothing more pressing: no wanted item
// closer than the run distance in an open direction, and no enemy chain that close either. An
// enemy exactly at the run distance doesn't prevent hiding.
bool NPCMovementService::ShouldHide(TrelkTO& trelk, BattleProcessContext& context,
                                    const simulation::DirectionService& directionService,
                                    const std::vector<std::string>& itemsToCollect,
                                    int64_t acceptableDistanceFromSide,
                                    int64_t enemyTrelkRunFromDistance) const {
  BattleOngoingTO& progress = context.GetProgress();
  const LongPosition& head = Head(trelk);
  if (!progress.GetClosestInvisibleTile(head)) return false;
  Directions directions = AllDirections();
  const auto [bottomLeft, topRight] = PlayableBounds(*context.tickConstants->mapTemplate);
  RemoveMapEdgeDirections(trelk, acceptableDistanceFromSide, directions, bottomLeft, topRight);
  RemoveDirectionsBlockedByEnemies(trelk, context, directionService, enemyTrelkRunFromDistance,
                                   directions);
  const model::items::ItemTO* item =
      progress.GetClosestItemInAvailableDirections(directionService, directions, itemsToCollect, head);
  if (item != nullptr && item->position &&
      LongPosition::Distance(*item->position, head) < enemyTrelkRunFromDistance) {
    return false;
  }
  const TrelkTO* enemy = progress.GetClosestEnemyTrelk(trelk);
  return enemy == nullptr || !enemy->trelkPosition ||
         LongPosition::Distance(*enemy->trelkPosition, head) >= enemyTrelkRunFromDistance;
}

// Drops, for each edge that is too near, the seven directions leaning towards it and keeps the two
// that run along it. In the bottom left corner the two groups share three entries, so 11 of the 16
// go and N, NNE, NE, ENE and E remain.
void NPCMovementService::RemoveMapEdgeDirections(const TrelkTO& trelk,
                                                 int64_t acceptableDistanceFromSide,
                                                 Directions& availableDirections,
                                                 const LongPosition& bottomLeft,
                                                 const LongPosition& topRight) {
  using D = Direction;
  const LongPosition& head = Head(trelk);
  // Taking the absolute value as unsigned keeps even the lowest int64 difference representable. A
  // negative limit counts as 0, and as the comparison is strict, no edge is near then. With a
  // limit of 300, a head at -4800 is near an edge at -5000.
  auto near = [&](int64_t a, int64_t b) {
    return common::UnsignedAbs(common::WrapSub(a, b)) <
           static_cast<uint64_t>(std::max<int64_t>(acceptableDistanceFromSide, 0));
  };
  auto drop = [&](std::initializer_list<D> list) {
    for (D d : list) Remove(availableDirections, d);
  };
  if (near(head.x, bottomLeft.x)) drop({D::NNW, D::NW, D::WNW, D::W, D::WSW, D::SW, D::SSW});
  if (near(head.y, bottomLeft.y)) drop({D::ESE, D::SE, D::SSE, D::S, D::SSW, D::SW, D::WSW});
  if (near(head.x, topRight.x)) drop({D::NNE, D::NE, D::ENE, D::E, D::ESE, D::SE, D::SSE});
  if (near(head.y, topRight.y)) drop({D::WNW, D::NW, D::NNW, D::N, D::NNE, D::NE, D::ENE});
}

// Each living enemy within the run distance, the limit included, closes the direction towards it
// and one step to either side. An enemy due east thus closes E, ENE and ESE. Several enemies can
// close all the directions, so callers must cope with an empty list.
void NPCMovementService::RemoveDirectionsBlockedByEnemies(
    const TrelkTO& trelk, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t enemyTrelkRunFromDistance,
    Directions& availableDirections) {
  const LongPosition& head = Head(trelk);
  const model::TeamTest onTeam =
      model::TeamTest::AsSecond(context.GetProgress(), trelk.mappedPlayerId);
  for (const TrelkTO& other : context.GetProgress().trelks) {
    if (other.trelkId == trelk.trelkId || other.IsDead() || !other.trelkPosition) continue;
    if (onTeam(other.mappedPlayerId)) continue;
    if (LongPosition::Distance(head, *other.trelkPosition) > enemyTrelkRunFromDistance) continue;
    const Direction d = directionService.GetDirection(head, *other.trelkPosition);
    Remove(availableDirections, d);
    Remove(availableDirections, directionService.GetClockwiseDirectionFromCurrent(d));
    Remove(availableDirections, directionService.GetCounterClockwiseDirectionFromCurrent(d));
  }
}

std::optional<LongPosition> NPCMovementService::FindPositionToRunTo(
    TrelkTO& trelk, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t acceptableDistanceFromSide,
    int64_t enemyTrelkRunFromDistance, const std::vector<std::string>& itemsToCollect,
    int64_t gapToAllyTrelk) const {
  const auto [bottomLeft, topRight] = PlayableBounds(*context.tickConstants->mapTemplate);
  return FindPositionToRunTo(trelk, context, directionService, acceptableDistanceFromSide,
                             enemyTrelkRunFromDistance, itemsToCollect, gapToAllyTrelk,
                             bottomLeft, topRight);
}

// Tries goals in order: a wanted item, a place near an ally, the present path, a random spot.
// While some direction is open, the goals are limited to the open ones. An empty result means
// there is no new goal; where a path exists, it can go on being followed.
std::optional<LongPosition> NPCMovementService::FindPositionToRunTo(
    TrelkTO& trelk, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t acceptableDistanceFromSide,
    int64_t enemyTrelkRunFromDistance, const std::vector<std::string>& itemsToCollect,
    int64_t gapToAllyTrelk, const LongPosition& bottomLeft, const LongPosition& topRight) const {
  BattleOngoingTO& progress = context.GetProgress();
  const LongPosition head = Head(trelk);
  Directions directions = AllDirections();
  RemoveMapEdgeDirections(trelk, acceptableDistanceFromSide, directions, bottomLeft, topRight);
  RemoveDirectionsBlockedByEnemies(trelk, context, directionService, enemyTrelkRunFromDistance,
                                   directions);
  if (!directions.empty()) {
    const auto* item =
        progress.GetClosestItemInAvailableDirections(directionService, directions, itemsToCollect, head);
    if (item != nullptr && item->position) return *item->position;
    const TrelkTO* ally =
        progress.GetClosestAllyTrelkInAvailableDirections(directionService, directions, trelk);
    if (ally != nullptr) {
      return GetPositionNearTrelkToMoveTo(trelk, *ally, context, directionService, gapToAllyTrelk);
    }
    // The current path is kept if its end still lies in an open direction, which avoids a new
    // random goal on every call. If enemies or an edge have closed that direction, a new spot is
    // drawn.
    if (!trelk.pathPoints.empty() &&
        Contains(directions, directionService.GetDirection(head, trelk.pathPoints.back()))) {
      return std::nullopt;
    }
    return GetRandomPositionInAnAvailableDirection(Rng(context), directions, head, progress,
                                                   topRight, bottomLeft);
  }
  // Every direction is closed here, so the search starts over without regard to direction. The
  // ally's own position is the goal this time, without the gap, and any existing path is kept
  // however it runs.
  const auto* item = progress.GetClosestItemWithPriorities(itemsToCollect, head, {});
  if (item != nullptr && item->position) return *item->position;
  const TrelkTO* ally = progress.GetClosestAllyTrelk(trelk);
  if (ally != nullptr && ally->trelkPosition) return *ally->trelkPosition;
  if (!trelk.pathPoints.empty()) return std::nullopt;
  return GetRandomLocation(Rng(context), topRight, bottomLeft, progress);
}

// Stays 250 units away from each edge: bounds of -5000 and 5000 give draws between -4750 and 4750.
// Each side of the area must measure at least 500, or the lower limit would pass the upper one.
LongPosition NPCMovementService::GetRandomLocation(RandomNumberGenerator& rng,
                                                   const LongPosition& topRight,
                                                   const LongPosition& bottomLeft,
                                                   BattleOngoingTO& progress) {
  const int32_t x = rng.GetInRangeUsingProgressPseudoRandom(
      progress, common::WrapAdd(Narrow(bottomLeft.x), 250), common::WrapSub(Narrow(topRight.x), 250),
      0);
  // Feeds the x result into the y draw through its extra argument, so y must be drawn second. An x
  // of 1234 passes 234, and a negative x passes a negative remainder, -234 for -1234.
  const int32_t y = rng.GetInRangeUsingProgressPseudoRandom(
      progress, common::WrapAdd(Narrow(bottomLeft.y), 250), common::WrapSub(Narrow(topRight.y), 250),
      x % 1000);
  return LongPosition(x, y);
}

// Draws one of the open directions and then a spot in it. A draw that falls outside the list gives
// no position instead of reading past the end.
std::optional<LongPosition> NPCMovementService::GetRandomPositionInAnAvailableDirection(
    RandomNumberGenerator& rng, const Directions& availableDirections,
    const LongPosition& trelkPosition, BattleOngoingTO& progress, const LongPosition& topRight,
    const LongPosition& bottomLeft) {
  const int32_t pick = rng.GetInRangeUsingProgressPseudoRandom(
      progress, 0, static_cast<int32_t>(availableDirections.size()), 0);
  // An empty list draws too and then has no entry to give.
  if (pick < 0 || static_cast<size_t>(pick) >= availableDirections.size()) return std::nullopt;
  return GetRandomPositionInDirection(rng, availableDirections[static_cast<size_t>(pick)],
                                      trelkPosition, progress, topRight, bottomLeft);
}

// Builds a rectangle on the wanted side of the head and draws a point in it. An axis the direction
// leans along runs from the head to the map edge; the other axis is a band of a quarter of the map
// to each side, cut off at the edges. The head should lie within the bounds, or a lower limit can
// pass its upper one.
std::optional<LongPosition> NPCMovementService::GetRandomPositionInDirection(
    RandomNumberGenerator& rng, Direction direction, const LongPosition& head,
    BattleOngoingTO& progress, const LongPosition& topRight, const LongPosition& bottomLeft) {
  using D = Direction;
  const int32_t d = static_cast<int32_t>(direction);
  if (d < 0 || d > 15) return std::nullopt;
  const int64_t qw = common::WrapSub(topRight.x, bottomLeft.x) / 4;
  const int64_t qh = common::WrapSub(topRight.y, bottomLeft.y) / 4;
  const int64_t bandX0 = std::max(common::WrapSub(head.x, qw), bottomLeft.x);
  const int64_t bandX1 = std::min(common::WrapAdd(head.x, qw), topRight.x);
  const int64_t bandY0 = std::max(common::WrapSub(head.y, qh), bottomLeft.y);
  const int64_t bandY1 = std::min(common::WrapAdd(head.y, qh), topRight.y);
  // With bounds of -5000 to 5000 and a head at (1000, 0), the quarter is 2500. N then gives x from
  // -1500 to 3500 and y from 0 to 5000. NE, NNE and ENE all give x from 1000 to 5000 and y from 0
  // to 5000, so the finer directions share one rectangle.
  int64_t x0 = bandX0, x1 = bandX1, y0 = bandY0, y1 = bandY1;
  const bool east = direction == D::E || direction == D::NE || direction == D::NNE ||
                    direction == D::ENE || direction == D::SE || direction == D::ESE ||
                    direction == D::SSE;
  const bool west = direction == D::W || direction == D::NW || direction == D::NNW ||
                    direction == D::WNW || direction == D::SW || direction == D::SSW ||
                    direction == D::WSW;
  const bool north = direction == D::N || direction == D::NE || direction == D::NNE ||
                     direction == D::ENE || direction == D::NW || direction == D::NNW ||
                     direction == D::WNW;
  const bool south = direction == D::S || direction == D::SE || direction == D::ESE ||
                     direction == D::SSE || direction == D::SW || direction == D::SSW ||
                     direction == D::WSW;
  if (east) x0 = head.x, x1 = topRight.x;
  if (west) x0 = bottomLeft.x, x1 = head.x;
  if (north) y0 = head.y, y1 = topRight.y;
  if (south) y0 = bottomLeft.y, y1 = head.y;
  const int32_t x = rng.GetInRangeUsingProgressPseudoRandom(progress, Narrow(x0), Narrow(x1), 0);
  const int32_t y = rng.GetInRangeUsingProgressPseudoRandom(progress, Narrow(y0), Narrow(y1), 0);
  return LongPosition(x, y);
}

// Looks for a spot at the given distance from the target, starting on the side the mover comes
// from. The first spot with a free line of attack wins; failing that, the first spot that isn't
// itself blocked; failing that, the starting spot. There is thus a result in every case, though
// the last one may be blocked.
LongPosition NPCMovementService::GetPositionNearTargetToMoveTo(
    const TrelkTO& movingTrelk, const LongPosition& targetPosition, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t distanceToEnemy) const {
  simulation::TargetHelper& targets = *context.repositoryFactory->targetHelper;
  // The direction runs from the target to the mover, not the other way round. Swapping the
  // arguments would put the first choice on the far side of the target.
  const Direction d = directionService.GetDirection(targetPosition, Head(movingTrelk));
  const LongPosition p0 = directionService.GetPositionInDirection(targetPosition, d, distanceToEnemy);
  if (targets.AttackIsNotBlocked(p0, targetPosition, context)) return p0;
  std::vector<LongPosition> candidates{p0};
  for (Direction other : BuildOtherDirectionsAroundTarget(d, directionService)) {
    LongPosition p = directionService.GetPositionInDirection(targetPosition, other, distanceToEnemy);
    if (targets.AttackIsNotBlocked(p, targetPosition, context)) return p;
    candidates.push_back(p);
  }
  // The candidates are in the order in which they were tried, so this weaker second pass also
  // prefers the spots nearest the mover's side.
  for (const LongPosition& p : candidates) {
    if (simulation::TargetHelper::PositionIsNotBlocked(p, context)) return p;
  }
  return p0;
}

// Despite the name of the distance parameter, the target may be an ally: FindPositionToRunTo
// passes its gap to allies here. A target without a position throws.
LongPosition NPCMovementService::GetPositionNearTrelkToMoveTo(
    const TrelkTO& movingTrelk, const TrelkTO& targetTrelk, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t distanceToEnemy) const {
  return GetPositionNearTargetToMoveTo(movingTrelk, Head(targetTrelk), context, directionService,
                                       distanceToEnemy);
}

LongPosition NPCMovementService::GetPositionNearHeroToMoveTo(
    const TrelkTO& movingTrelk, const HeroTO& targetHero, BattleProcessContext& context,
    const simulation::DirectionService& directionService, int64_t distanceToEnemy) const {
  if (!targetHero.position) throw model::BehaviourError("the hero has no position");
  return GetPositionNearTargetToMoveTo(movingTrelk, *targetHero.position, context,
                                       directionService, distanceToEnemy);
}

LongPosition NPCMovementService::GetPositionToMoveToForDirection(
    Direction direction, const simulation::DirectionService& directionService,
    const LongPosition& targetPosition, int64_t distanceToEnemy) {
  return directionService.GetPositionInDirection(targetPosition, direction, distanceToEnemy);
}

// Orders the alternatives by how far they turn away from the first choice, clockwise before
// counterclockwise, with the opposite side last. For N this gives NNE, NNW, NE, NW, ENE, WNW and
// S. Callers take the first one that fits, so the order decides the result.
NPCMovementService::Directions NPCMovementService::BuildOtherDirectionsAroundTarget(
    Direction d, const simulation::DirectionService& s) {
  const Direction cw1 = s.GetClockwiseDirectionFromCurrent(d);
  const Direction ccw1 = s.GetCounterClockwiseDirectionFromCurrent(d);
  const Direction cw2 = s.GetClockwiseDirectionFromCurrent(cw1);
  const Direction ccw2 = s.GetCounterClockwiseDirectionFromCurrent(ccw1);
  const Direction cw3 = s.GetClockwiseDirectionFromCurrent(cw2);
  const Direction ccw3 = s.GetCounterClockwiseDirectionFromCurrent(ccw2);
  return {cw1, ccw1, cw2, ccw2, cw3, ccw3, s.GetOppositeDirectionFromCurrent(d)};
}

// Tells whether a living ally of another player is heading for exactly the same path point at this
// moment; the rest of the two paths isn't compared. Other chains of the same player don't count.
bool NPCMovementService::OnSamePathAsAllyTrelk(TrelkTO& trelk, BattleProcessContext& context) {
  if (trelk.pathPoints.empty()) return false;
  const int32_t idx = trelk.currentPathPointIdx;
  if (idx < 0 || static_cast<size_t>(idx) >= trelk.pathPoints.size()) {
    throw model::BehaviourError("the chain's path index is outside its path");
  }
  const LongPosition& target = trelk.pathPoints[static_cast<size_t>(idx)];
  // The allies of GetAllyTrelks, with the team asked last: it is the dearest
  // test and the rarest to matter.
  BattleOngoingTO& progress = context.GetProgress();
  for (const TrelkTO& other : progress.trelks) {
    if (other.mappedPlayerId == trelk.mappedPlayerId || other.IsDead() ||
        other.pathPoints.empty()) {
      continue;
    }
    const int32_t otherIdx = other.currentPathPointIdx;
    // A bad index on another chain just rules that chain out, while one on the asking chain throws
    // above.
    if (otherIdx < 0 || static_cast<size_t>(otherIdx) >= other.pathPoints.size()) continue;
    const LongPosition& p = other.pathPoints[static_cast<size_t>(otherIdx)];
    if (p.x == target.x && p.y == target.y &&
        progress.ArePlayersOnSameTeam(trelk.mappedPlayerId, other.mappedPlayerId)) {
      return true;
    }
  }
  return false;
}

}  // namespace trelk::ai
