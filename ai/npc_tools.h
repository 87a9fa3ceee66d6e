// The tools behaviour leaves and brains call to steer a computer-controlled
// chain: random stops, attacks and fight scores, spell casts and power-ups,
// and where to move. They keep nothing of their own: what they remember is
// in the chain, its NPC attributes and its hero. Every random choice is a
// state-based draw, made exactly where the rules make it, so every client
// advances the progress counter alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "model/direction.h"
#include "simulation/battle_services.h"
#include "simulation/direction_service.h"
#include "simulation/local_simulator.h"
#include "simulation/random_number_generator.h"

namespace trelk::simulation {
// A forward declaration is enough here, because ObstacleMemoScope holds no more than a pointer to
// these rules.
class BattleTrelkService;
}  // namespace trelk::simulation

namespace trelk::ai {

using common::LongPosition;

// The chain's NPC attributes, created empty on first use.
inline model::NpcAttributes& AttributesOf(model::TrelkTO& trelk) {
  // Emplacing over existing attributes would replace them with empty ones and lose what the chain
  // remembers, so this happens only when there are none.
  if (!trelk.npcAttributes) trelk.npcAttributes.emplace();
  // The reference points into the chain itself, so writes through it persist. It dangles once the
  // chain is destroyed or its attributes are reset, so don't keep it beyond the current decision.
  return *trelk.npcAttributes;
}

// One behaviour's decisions, over which the chain rules remember the
// obstacle test (BattleTrelkService::BeginObstacleMemo); NPCAttackService's
// attacks forget it. Nothing without those rules.
class ObstacleMemoScope {
 public:
  // Create it as a named local. An unnamed temporary would be destroyed at the end of its own
  // statement, ending the memo before the decision has begun.
  explicit ObstacleMemoScope(model::BattleProcessContext& context);
  ~ObstacleMemoScope();
  // A copy would run the destructor a second time for the same memo. Deleting the copies also
  // leaves the class without moves, so a scope stays in the block that made it.
  ObstacleMemoScope(const ObstacleMemoScope&) = delete;
  ObstacleMemoScope& operator=(const ObstacleMemoScope&) = delete;

 private:
  // There is no default value, so the constructor has to set it on every path, to null when the
  // context brings no rules, as the destructor depends on it. The rules are not owned.
  simulation::BattleTrelkService* rules_;
};

// Has no fields and only const methods, so one instance can serve many chains; whatever a stop has
// to remember goes into the chain passed in.
class NPCStopService {
 public:
  // Progress is mutable here because a draw advances its counter. Adding, dropping or reordering a
  // call therefore shifts every later draw of the battle, not just this chain's stop.
  void RandomStopTrelk(model::TrelkTO& trelk, int32_t probability, int32_t minTicks,
                       int32_t maxTicks, model::BattleOngoingTO& progress,
                       simulation::RandomNumberGenerator& rng, bool delayAction) const;
  // Takes progress as const and no generator, so running it does not move the random sequence.
  void UpdateTrelkStop(model::TrelkTO& trelk, const model::BattleOngoingTO& progress) const;
  void UpdateCollidingWithObstacle(model::TrelkTO& trelk,
                                   model::BattleProcessContext& context) const;
};

// The target an attack prefers while it is in range: a hero at hand, or
// one a pick finds, asked for only once an attack is possible.
struct PreferredTarget {
  using Pick = model::HeroTO* (*)(model::BattleProcessContext&, const model::TrelkTO&);
  // Leaves both fields null, so Find returns null: no preference.
  PreferredTarget() = default;
  // Without this overload a literal nullptr would convert equally well to a hero pointer and to a
  // Pick, and the call would be ambiguous. The result equals the default constructor's.
  PreferredTarget(std::nullptr_t) {}
  // Left implicit so that a caller can pass a hero pointer straight to an attack. A null hero
  // amounts to no preference.
  PreferredTarget(model::HeroTO* hero_) : hero(hero_) {}
  // Pick is a plain function pointer, so a lambda must capture nothing. It also has to be wrapped
  // as PreferredTarget(...), because its conversion to a pointer already uses up the one implicit
  // user-defined conversion allowed.
  PreferredTarget(Pick pick_) : pick(pick_) {}
  // A pick takes precedence over hero, and there is no falling back: if the pick returns null, so
  // does this. The pick runs again on each call, so keep the result instead of asking twice. Range
  // is not checked here.
  model::HeroTO* Find(model::BattleProcessContext& context, const model::TrelkTO& trelk) const {
    return pick != nullptr ? pick(context, trelk) : hero;
  }
  // Not owned; the hero must stay alive until the attack call returns.
  model::HeroTO* hero = nullptr;
  Pick pick = nullptr;
};

// The scoring and readiness helpers are static and usable without an instance. An instance matters
// for the stop service, which lets an attack be put off.
class NPCAttackService {
 public:
  NPCAttackService() = default;
  // Keeps the pointer without owning it, so the stop service must outlive this object.
  explicit NPCAttackService(const NPCStopService* stopService) : stopService_(stopService) {}

  void IfEnemyInRangeAttack(model::BattleProcessContext& context, model::TrelkTO& trelk) const;
  // A probability of 1 or more needs the stop service; without one the stop
  // is skipped and the attack goes off at once.
  void IfEnemyInRangeAttackWithPotentialStopDelay(model::BattleProcessContext& context,
                                                  model::TrelkTO& trelk, int32_t probability,
                                                  int32_t minTicks, int32_t maxTicks,
                                                  simulation::RandomNumberGenerator& rng,
                                                  PreferredTarget preferredTarget) const;
  // Reads the chain and progress without changing either, so it can be polled every tick without
  // disturbing the draws.
  static bool AttackDelayIsOver(const model::TrelkTO& trelk, const model::BattleOngoingTO& progress);
  static int32_t CalculateHeroFightScore(const model::HeroTO* hero,
                                         const gameconfig::GameConfig& config);
  static int32_t CalculateTrelkPowerScore(const model::TrelkTO& trelk,
                                          const gameconfig::GameConfig& config);
  // The pairs point at chains in the given list, so don't use them after that list has changed.
  // TotalScoreOfTrelksNearby takes this same type, so one result can serve both an ally sum and an
  // enemy sum.
  static std::vector<std::pair<model::TrelkTO*, int32_t>> CalculateOtherTrelkPowerScores(
      const model::TrelkTO& ownTrelk, model::TrelkList& trelks,
      const gameconfig::GameConfig& config);
  // The distance does not limit the sum.
  static int32_t TotalScoreOfTrelksNearby(
      const model::TrelkTO& trelk, model::BattleProcessContext& context,
      const std::vector<std::pair<model::TrelkTO*, int32_t>>& scores, int64_t distance,
      bool allyTrelks);
  static bool StrongerThanEnemies(model::TrelkTO& trelk, model::BattleProcessContext& context,
                                  int64_t distanceAroundTrelk, int32_t percentageScoreForOwnTeam);

 private:
  // Being static, it cannot reach stopService_, so any stop has to be settled by the caller before
  // this runs.
  static void Attack(model::BattleProcessContext& context, model::TrelkTO& trelk,
                     model::HeroTO* target);
  const NPCStopService* stopService_ = nullptr;
};

// The three Attempt methods each take the misfire chance and window that MisfireWindow works with.
// CastApplicableSpells takes the settings of all three together.
class NPCSpellService {
 public:
  // After a cast the chain neither attacks nor casts for this many ticks.
  static constexpr int32_t kCastPauseTicks = 36;

  // Six int32_t settings stand in a row, so swapped arguments still compile. The delay bounds come
  // before their probability here, while RandomStopTrelk takes the probability first. The reactor
  // also precedes the chain, unlike in the Attempt methods.
  void CastApplicableSpells(model::ReActor& reactor, model::TrelkTO& trelk,
                            model::BattleProcessContext& context,
                            int64_t distanceToCastSpellAgainstEnemy, int32_t minDelayForAimedSpells,
                            int32_t maxDelayForAimedSpells, int32_t probabilityDelaySpell,
                            int32_t healthPercentageToCastHealSpell,
                            int32_t chanceToCastSpellIncorrectly,
                            int32_t ticksBetweenPotentialSpellMisfires) const;
  bool AttemptSpellAttackWithAim(model::TrelkTO& trelk, model::HeroTO& hero,
                                 model::BattleProcessContext& context, model::ReActor& reactor,
                                 int64_t distanceToCastSpellAgainstEnemy,
                                 int32_t minDelayForAimedSpells, int32_t maxDelayForAimedSpells,
                                 int32_t probabilityToDelayOnAimedSpells,
                                 int32_t chanceToCastSpellIncorrectly,
                                 int32_t ticksBetweenPotentialSpellMisfires) const;
  // Governed by a health percentage where the other two attempts take a distance to the enemy.
  bool AttemptSpellHeal(model::TrelkTO& trelk, model::HeroTO& hero,
                        model::BattleProcessContext& context, model::ReActor& reactor,
                        int32_t healthPercentage, int32_t chanceToCastSpellIncorrectly,
                        int32_t ticksBetweenPotentialSpellMisfires) const;
  // Takes no delay settings, unlike the aimed attempt.
  bool AttemptCastSpellWithoutAim(model::TrelkTO& trelk, model::HeroTO& hero,
                                  model::BattleProcessContext& context, model::ReActor& reactor,
                                  int64_t distanceToCastSpellAgainstEnemy,
                                  int32_t chanceToCastSpellIncorrectly,
                                  int32_t ticksBetweenPotentialSpellMisfires) const;
  void PurchasePowerUps(model::TrelkTO& trelk, model::BattleProcessContext& context,
                        model::ReActor& reactor) const;
  // Depends on its arguments alone, so it can be asked before a purchase without side effects.
  static bool TrelkHasMaxPowerUpStats(const gameconfig::PowerUpInfo& current,
                                      const gameconfig::InBattlePowerUpTemplate& powerUp,
                                      const gameconfig::GameConfig& config);

 private:
  // Whether to cast: a reason is withheld, and a missing one invented, with
  // the misfire chance, at most once per window without a reason.
  static bool MisfireWindow(model::TrelkTO& trelk, model::BattleOngoingTO& progress,
                            simulation::RandomNumberGenerator& rng, bool want,
                            int32_t chanceToCastSpellIncorrectly,
                            int32_t ticksBetweenPotentialSpellMisfires);
};

// The direction filters shrink a Directions list in place. Start from a fresh AllDirections, pass
// the same list through the filters, then hand what is left to
// GetRandomPositionInAnAvailableDirection. Reusing a filtered list would carry over directions
// ruled out for an earlier position.
class NPCMovementService {
 public:
  using Directions = std::vector<model::Direction>;

  // The 16 directions in numeric order.
  static Directions AllDirections();
  // The playable rectangle centred on the origin.
  static std::pair<LongPosition, LongPosition> PlayableBounds(const gameconfig::MapTemplate& map);

  bool CanChangePath(model::TrelkTO& trelk, model::BattleProcessContext& context,
                     int32_t minTicksBetweenPathChange, int64_t acceptableDistance) const;
  // Takes no limits on how often or how near; a caller that repeats it has to do its own gating,
  // or use AttemptMoveToPosition.
  void MoveToPosition(model::TrelkTO& trelk, model::BattleProcessContext& context,
                      const LongPosition& position) const;
  // Adds to MoveToPosition the same two limits that CanChangePath takes.
  void AttemptMoveToPosition(model::TrelkTO& trelk, model::BattleProcessContext& context,
                             const LongPosition& position, int32_t minTicksBetweenPathChange,
                             int64_t acceptableDistance) const;
  // The template id is optional, so a chain without a dash spell can be passed through the same
  // call.
  void DashIfAvailable(model::TrelkTO& trelk, model::BattleProcessContext& context,
                       const std::optional<std::string>& dashSpellTemplateId,
                       int64_t minDistanceToDash, model::ReActor& reactor) const;
  static bool ApproachingLastPathPoint(const model::TrelkTO& trelk);
  static bool NextPathPointFarEnoughAway(const model::TrelkTO& trelk, int64_t minDistanceToDash);
  bool ShouldHide(model::TrelkTO& trelk, model::BattleProcessContext& context,
                  const simulation::DirectionService& directionService,
                  const std::vector<std::string>& itemsToCollect,
                  int64_t acceptableDistanceFromSide, int64_t enemyTrelkRunFromDistance) const;
  // The corners come bottom left first here, but top right first in the GetRandom methods. Both
  // have the same type, so a mix-up compiles.
  static void RemoveMapEdgeDirections(const model::TrelkTO& trelk, int64_t acceptableDistanceFromSide,
                                      Directions& availableDirections,
                                      const LongPosition& bottomLeft, const LongPosition& topRight);
  static void RemoveDirectionsBlockedByEnemies(const model::TrelkTO& trelk,
                                               model::BattleProcessContext& context,
                                               const simulation::DirectionService& directionService,
                                               int64_t enemyTrelkRunFromDistance,
                                               Directions& availableDirections);
  std::optional<LongPosition> FindPositionToRunTo(
      model::TrelkTO& trelk, model::BattleProcessContext& context,
      const simulation::DirectionService& directionService, int64_t acceptableDistanceFromSide,
      int64_t enemyTrelkRunFromDistance, const std::vector<std::string>& itemsToCollect,
      int64_t gapToAllyTrelk) const;
  // For a caller that supplies its own rectangle; the two trailing corners tell the overloads
  // apart. An empty result means there is no position to run to, so check it before moving.
  std::optional<LongPosition> FindPositionToRunTo(
      model::TrelkTO& trelk, model::BattleProcessContext& context,
      const simulation::DirectionService& directionService, int64_t acceptableDistanceFromSide,
      int64_t enemyTrelkRunFromDistance, const std::vector<std::string>& itemsToCollect,
      int64_t gapToAllyTrelk, const LongPosition& bottomLeft, const LongPosition& topRight) const;
  // Returns a position unconditionally, unlike the two direction-based picks below, whose results
  // may be empty and must be checked.
  static LongPosition GetRandomLocation(simulation::RandomNumberGenerator& rng,
                                        const LongPosition& topRight,
                                        const LongPosition& bottomLeft,
                                        model::BattleOngoingTO& progress);
  static std::optional<LongPosition> GetRandomPositionInAnAvailableDirection(
      simulation::RandomNumberGenerator& rng, const Directions& availableDirections,
      const LongPosition& trelkPosition, model::BattleOngoingTO& progress,
      const LongPosition& topRight, const LongPosition& bottomLeft);
  static std::optional<LongPosition> GetRandomPositionInDirection(
      simulation::RandomNumberGenerator& rng, model::Direction direction,
      const LongPosition& trelkPosition, model::BattleOngoingTO& progress,
      const LongPosition& topRight, const LongPosition& bottomLeft);
  // Only computes a point: the moving chain is const, so the caller still has to pass the result
  // to one of the move methods.
  LongPosition GetPositionNearTargetToMoveTo(const model::TrelkTO& movingTrelk,
                                             const LongPosition& targetPosition,
                                             model::BattleProcessContext& context,
                                             const simulation::DirectionService& directionService,
                                             int64_t distanceToEnemy) const;
  LongPosition GetPositionNearTrelkToMoveTo(const model::TrelkTO& movingTrelk,
                                            const model::TrelkTO& targetTrelk,
                                            model::BattleProcessContext& context,
                                            const simulation::DirectionService& directionService,
                                            int64_t distanceToEnemy) const;
  LongPosition GetPositionNearHeroToMoveTo(const model::TrelkTO& movingTrelk,
                                           const model::HeroTO& targetHero,
                                           model::BattleProcessContext& context,
                                           const simulation::DirectionService& directionService,
                                           int64_t distanceToEnemy) const;
  // Receives no context, so other chains cannot be weighed here; choosing between directions is up
  // to the caller.
  static LongPosition GetPositionToMoveToForDirection(
      model::Direction direction, const simulation::DirectionService& directionService,
      const LongPosition& targetPosition, int64_t distanceToEnemy);
  static Directions BuildOtherDirectionsAroundTarget(
      model::Direction initialDirection, const simulation::DirectionService& directionService);
  static bool OnSamePathAsAllyTrelk(model::TrelkTO& trelk, model::BattleProcessContext& context);
};

}  // namespace trelk::ai
