/*
 * Turns calls that lead with the battle context into calls on the ai services, adding what a bot
 * would otherwise have to fetch, such as the config, the generator and the shared tools. Draw and
 * GetRandomLocation hand the battle progress to the generator, so adding, dropping or reordering a
 * draw can change the ones after it. Small reads of a chain or hero have a fallback for a missing
 * position, hero or template, but the pointers in the context itself are used unchecked.
 */
#include "modes/mode_bot_tools.h"

#include "foundation/common/int_math.h"
#include "gameconfig/game_config.h"
#include "gameconfig/progression_templates.h"
#include "simulation/hero_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"

namespace trelk::modes {

using simulation::BattleHeroService;

namespace {

const gameconfig::GameConfig& Config(BattleProcessContext& context) {
  // The config is dereferenced unchecked, so it must be loaded before a score or melee test runs.
  return *context.GetBattleConfigHandler().config;
}

// Built during static initialisation, so the helpers that pass it on must not run from another
// file's static initialisers, where it may not exist yet.
const simulation::DirectionService kDirections;

}  // namespace

const NpcTools& Tools() {
  // Created on the first call and shared from then on. The attack service holds the address of the
  // stops member next to it, so a copied set would still point at the stops of the first.
  static const NpcTools tools;
  return tools;
}

int32_t Draw(BattleProcessContext& context, int32_t min, int32_t max, int32_t extra) {
  return context.repositoryFactory->randomNumberGenerator->GetInRangeUsingProgressPseudoRandom(
      *context.progress, min, max, extra);
}

Area PlayableArea(const BattleProcessContext& context) {
  const auto [bottomLeft, topRight] =
      ai::NPCMovementService::PlayableBounds(*context.tickConstants->mapTemplate);
  return {bottomLeft, topRight};
}

int32_t Tick(const BattleProcessContext& context) { return context.progress->tickNum; }

const LongPosition& HeadOf(const TrelkTO& trelk) {
  // Static because a reference to it is returned. A chain without a position counts as standing at
  // the origin, so distances from it are measured from the centre of the playable area.
  static const LongPosition origin;
  return trelk.trelkPosition ? *trelk.trelkPosition : origin;
}

// The state's own test looks both players up, where the helper's passes over
// every team entry: the same answer, as each player has one entry.
bool SameTeam(const BattleProcessContext& context, int32_t a, int32_t b) {
  return context.progress->ArePlayersOnSameTeam(a, b);
}

LongPosition GetRandomLocation(BattleProcessContext& context, const LongPosition& topRight,
                               const LongPosition& bottomLeft) {
  // The top right corner comes first here, the reverse of Area; both have the same type, so a swap
  // would compile unnoticed.
  return ai::NPCMovementService::GetRandomLocation(
      *context.repositoryFactory->randomNumberGenerator, topRight, bottomLeft, *context.progress);
}

bool CanChangePath(BattleProcessContext& context, TrelkTO& trelk, int32_t minTicks,
                   int64_t acceptableDistance) {
  return Tools().movement.CanChangePath(trelk, context, minTicks, acceptableDistance);
}

void MoveToPosition(BattleProcessContext& context, TrelkTO& trelk, const LongPosition& position) {
  Tools().movement.MoveToPosition(trelk, context, position);
}

void AttemptMoveToPosition(BattleProcessContext& context, TrelkTO& trelk,
                           const LongPosition& position, int32_t minTicks,
                           int64_t acceptableDistance) {
  Tools().movement.AttemptMoveToPosition(trelk, context, position, minTicks, acceptableDistance);
}

LongPosition GetPositionNearTrelkToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                          const TrelkTO& target, int64_t distance) {
  return Tools().movement.GetPositionNearTrelkToMoveTo(mover, target, context, kDirections, distance);
}

LongPosition GetPositionNearHeroToMoveTo(BattleProcessContext& context, const TrelkTO& mover,
                                         const model::HeroTO& target, int64_t distance) {
  return Tools().movement.GetPositionNearHeroToMoveTo(mover, target, context, kDirections, distance);
}

OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap) {
  return Tools().movement.FindPositionToRunTo(trelk, context, kDirections, sideDistance, runFromDistance,
                                       items, allyGap);
}

OptPos FindPositionToRunTo(BattleProcessContext& context, TrelkTO& trelk, int64_t sideDistance,
                           int64_t runFromDistance, const std::vector<std::string>& items,
                           int64_t allyGap, const Area& bounds) {
  return Tools().movement.FindPositionToRunTo(trelk, context, kDirections, sideDistance, runFromDistance,
                                       items, allyGap, bounds.bottomLeft, bounds.topRight);
}

bool ShouldHide(BattleProcessContext& context, TrelkTO& trelk,
                const std::vector<std::string>& items, int64_t sideDistance,
                int64_t runFromDistance) {
  return Tools().movement.ShouldHide(trelk, context, kDirections, items, sideDistance, runFromDistance);
}

bool OnSamePathAsAllyTrelk(BattleProcessContext& context, TrelkTO& trelk) {
  return ai::NPCMovementService::OnSamePathAsAllyTrelk(trelk, context);
}

int32_t HealthPercentage(const model::HeroTO& hero) {
  // Multiplies before dividing to keep the fraction: 30 of 120 gives 3000 / 120 = 25, where 30 /
  // 120 would already be 0. The result is truncated, so 1 of 300 reads as 0 percent while the hero
  // still has health.
  return common::SafeDiv(common::WrapMul(hero.hp, 100), BattleHeroService::GetHeroMaxHealth(&hero));
}

int32_t CalculateTrelkPowerScore(BattleProcessContext& context, const TrelkTO& trelk) {
  return ai::NPCAttackService::CalculateTrelkPowerScore(trelk, Config(context));
}

PowerScores CalculateOtherTrelkPowerScores(BattleProcessContext& context, const TrelkTO& trelk) {
  return ai::NPCAttackService::CalculateOtherTrelkPowerScores(trelk, context.progress->trelks,
                                                              Config(context));
}

int32_t TotalScoreOfTrelksNearby(BattleProcessContext& context, const TrelkTO& trelk,
                                 const PowerScores& scores, bool allyTrelks) {
  return ai::NPCAttackService::TotalScoreOfTrelksNearby(trelk, context, scores, 0, allyTrelks);
}

// Keeps a pointer to the context and looks the team up once from self's player, so build it for
// one pass and do not keep it across team changes.
CandidateTest::CandidateTest(BattleProcessContext& context, const TrelkTO& self)
    : context_(&context),
      onTeam_(model::TeamTest::AsSecond(*context.progress, self.mappedPlayerId)) {}

bool CandidateTest::operator()(const TrelkTO& other) const {
  // The location is asked for last, and so only for living chains of other teams.
  return !onTeam_(other.mappedPlayerId) && !other.IsDead() &&
         simulation::TargetHelper::LocationKnown(other, *context_);
}

bool StrongerThanEnemies(BattleProcessContext& context, TrelkTO& trelk, int32_t percentage) {
  return ai::NPCAttackService::StrongerThanEnemies(trelk, context, 0, percentage);
}

bool IsMelee(BattleProcessContext& context, const TrelkTO& trelk) {
  // A missing hero, template id or template counts as not melee.
  if (!trelk.hero || !trelk.hero->templateId) return false;
  const gameconfig::HeroTemplate* t = Config(context).HeroById(*trelk.hero->templateId);
  return t != nullptr && t->attackType == gameconfig::AttackType::MELEE;
}

}  // namespace trelk::modes
