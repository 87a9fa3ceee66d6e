#include "modes/bosses/boss_tools.h"

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/map_templates.h"
#include "simulation/attacks.h"
#include "simulation/hero_service.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/target_helper.h"
#include "simulation/trelk_service.h"

namespace trelk::modes::boss_tools {

using common::LongPosition;
using common::WrapAdd;
using model::TrelkTO;

bool HasBossSpawnedNPCs(const model::BattleOngoingTO& progress, const TrelkTO& boss) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.mappedPlayerId == boss.mappedPlayerId && !t.isBossTrelk) return true;
  }
  return false;
}

TrelkTO& AddNpcTrelkToProgress(model::BattleProcessContext& context,
                               const gameconfig::EditorPoint& point,
                               const std::vector<gameconfig::NPCSpawnUnit>& units,
                               const std::optional<std::string>& behaviourId) {
  model::BattleOngoingTO& progress = context.GetProgress();
  TrelkTO trelk;
  trelk.trelkId = progress.NextTrelkId();
  trelk.isNpcTrelk = true;
  if (const auto* data = point.data.As<gameconfig::NpcSpawnEditorPointData>()) {
    trelk.mappedPlayerId = data->playerId;
    trelk.facing = data->direction;
  }
  const LongPosition at = point.position ? *point.position : LongPosition(0, 0);
  trelk.trelkPosition = at;
  trelk.bound.emplace();
  trelk.npcAttributes.emplace();
  trelk.powerUpStatus.emplace();
  model::TurningPoint turn;
  turn.position = at;
  turn.direction = trelk.facing;
  trelk.turningPoints.push_back(std::move(turn));
  progress.trelks.push_back(std::move(trelk));
  TrelkTO& added = progress.trelks.back();
  progress.aliveNpcTrelks = WrapAdd(progress.aliveNpcTrelks, 1);
  auto* trelks = dynamic_cast<simulation::BattleTrelkService*>(
      context.repositoryFactory->trelkService.get());
  for (size_t i = 0; trelks != nullptr && i < units.size(); ++i) {
    trelks->AddNpcHeroToNpcTrelk(added, progress, units[i], static_cast<int32_t>(i), behaviourId,
                                 *context.actionEvents);
  }
  return added;
}

void SpawnMinions(model::BattleProcessContext& context,
                  const std::vector<gameconfig::NPCSpawnUnit>& units,
                  const std::optional<std::string>& behaviourId) {
  if (units.empty()) {
    // A chain without heroes would stand listed as a minion for good.
    common::MWLogger::Warn("boss minion wave without spawn units: nothing spawned");
    return;
  }
  const gameconfig::MapTemplate& map = *context.tickConstants->mapTemplate;
  for (const gameconfig::EditorPoint& point : map.GetNpcSpawnPoints()) {
    const auto* data = point.data.As<gameconfig::NpcSpawnEditorPointData>();
    if (data != nullptr && data->isBoss) continue;
    TrelkTO& minion = AddNpcTrelkToProgress(context, point, units, behaviourId);
    if (context.repositoryFactory->npcService) {
      context.repositoryFactory->npcService->PrepareBotTrelk(minion, map, false);
    }
  }
}

void RandomStopTrelk(model::BattleProcessContext& context, TrelkTO& trelk, int32_t chance,
                     int32_t minTicks, int32_t maxTicks, bool delayAction) {
  model::BattleOngoingTO& progress = context.GetProgress();
  auto& attributes = trelk.npcAttributes ? *trelk.npcAttributes : trelk.npcAttributes.emplace();
  if (trelk.isStopped || chance < 1 || attributes.trelkStoppedUntilTick >= progress.tickNum) return;
  auto& generator = *context.repositoryFactory->randomNumberGenerator;
  const int32_t v = generator.GetInRangeUsingProgressPseudoRandom(progress, 0, 100, 0);
  if (v >= chance) return;
  const int32_t length = generator.GetInRangeUsingProgressPseudoRandom(progress, minTicks, maxTicks, 0);
  attributes.trelkStoppedUntilTick = WrapAdd(progress.tickNum, length);
  if (delayAction) attributes.delayedActionTick = WrapAdd(progress.tickNum, length / 2);
}

void UpdateTrelkStop(TrelkTO& trelk, const model::BattleOngoingTO& progress) {
  const int32_t until = trelk.npcAttributes ? trelk.npcAttributes->trelkStoppedUntilTick : 0;
  trelk.isStopped = progress.tickNum < until || (trelk.pathPoints.empty() && !trelk.isBossTrelk);
}

void UpdateCollidingWithObstacle(TrelkTO& trelk, model::BattleProcessContext& context) {
  if (trelk.pathPoints.empty()) return;
  auto* trelks = dynamic_cast<simulation::BattleTrelkService*>(
      context.repositoryFactory->trelkService.get());
  if (trelks != nullptr && trelks->CollidingWithObstacle(trelk, context)) trelk.pathPoints.clear();
}

namespace {

void Attack(model::BattleProcessContext& context, TrelkTO& trelk, model::HeroTO& target) {
  auto* approaches = context.repositoryFactory->attackApproachService.get();
  simulation::AttackApproach* approach =
      approaches ? approaches->GetAttackApproach(*trelk.hero) : nullptr;
  if (approach != nullptr) approach->ApplyAttack(*trelk.hero, context, &target, &trelk, nullptr);
}

}  // namespace

void IfEnemyInRangeAttackWithPotentialStopDelay(model::BattleProcessContext& context,
                                                TrelkTO& trelk, int32_t chance, int32_t minTicks,
                                                int32_t maxTicks) {
  if (!trelk.hero || trelk.hero->numAvailableBullets <= 0) return;
  const int32_t tick = context.GetProgress().tickNum;
  auto& attributes = trelk.npcAttributes ? *trelk.npcAttributes : trelk.npcAttributes.emplace();
  if (tick < trelk.nextAttackAvailableTick || tick < attributes.delayedActionTick) return;
  auto* targets = context.repositoryFactory->targetHelper.get();
  if (targets == nullptr || !trelk.hero->position) return;
  model::HeroTO* target = targets->FindClosestVisibleNonBlockedEnemy(
      context, trelk.mappedPlayerId, *trelk.hero->position,
      simulation::BattleHeroService::GetHeroAttackRange(*trelk.hero));
  if (target == nullptr) return;
  if (attributes.delayedActionTick == 0) {
    if (chance > 0) RandomStopTrelk(context, trelk, chance, minTicks, maxTicks, true);
    if (attributes.delayedActionTick == 0) Attack(context, trelk, *target);
  } else {
    Attack(context, trelk, *target);
    attributes.delayedActionTick = 0;
  }
}

void Tail(model::BehaviourContext& context, int32_t chanceToStopOnAttack,
          int32_t minAttackStopDuration, int32_t maxAttackStopDuration) {
  model::BattleProcessContext& process = *context.battleProcessContext;
  TrelkTO& boss = *context.trelk;
  IfEnemyInRangeAttackWithPotentialStopDelay(process, boss, chanceToStopOnAttack,
                                             minAttackStopDuration, maxAttackStopDuration);
  UpdateTrelkStop(boss, process.GetProgress());
  UpdateCollidingWithObstacle(boss, process);
}

}  // namespace trelk::modes::boss_tools
