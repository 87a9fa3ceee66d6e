#include "simulation/battle_services.h"

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

void BattleConfigHandler::SetConfig(std::shared_ptr<gameconfig::GameConfig> gameConfig) {
  config = std::move(gameConfig);
  const gameconfig::RootConfig* root = Root();
  trelkCollisionEnable = root != nullptr && root->battleConfig &&
                         root->battleConfig->trelkCollision &&
                         root->battleConfig->trelkCollision->enable;
}

bool BattleModelHelper::ArePlayersOnSameTeam(
    const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams, int32_t mappedPlayerId1,
    int32_t mappedPlayerId2) {
  const model::PlayerTeamTO* first = teams.Find(mappedPlayerId1);
  const model::PlayerTeamTO* second = teams.Find(mappedPlayerId2);
  const int32_t t = first != nullptr ? first->teamId : -1;
  return second != nullptr ? second->teamId == t : t == -2;
}

void BattleModelHelper::RepopulateHeroLookup(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
                                             model::BattleOngoingTO& progress) {
  heroLookup.clear();
  trelkLookup.clear();
  for (model::TrelkTO& trelk : progress.trelks) {
    if (!trelkLookup.emplace(trelk.trelkId, &trelk).second) {
      common::MWLogger::Warn("trelk has already been added with id ", trelk.trelkId);
    }
    if (trelk.hero && !heroLookup.emplace(trelk.hero->heroId, trelk.hero.get()).second) {
      common::MWLogger::Warn("hero has already been added with id ", trelk.hero->heroId);
    }
  }
  for (model::HeroTO& base : progress.bases) heroLookup.emplace(base.heroId, &base);
  for (model::HeroTO& tower : progress.towers) heroLookup.emplace(tower.heroId, &tower);
}

void BattleModelHelper::RepopulateObstaclesLookup(ObstacleLookup& obstacleLookup,
                                                  model::BattleOngoingTO& progress) {
  obstacleLookup.clear();
  for (model::ObstacleTO& o : progress.destructableObstacles) obstacleLookup.emplace(o.id, &o);
}

void BattleModelHelper::PropagateHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                               int32_t toHeroId) {
  for (auto& [id, effect] : progress.periodicEffects) {
    if (effect) effect->PropagateEffectedHero(fromHeroId, toHeroId);
  }
}

void BattleModelHelper::ReplaceHeroInEffects(model::BattleOngoingTO& progress, int32_t fromHeroId,
                                             int32_t toHeroId) {
  for (auto& [id, effect] : progress.periodicEffects) {
    if (effect) effect->ReplaceEffectedHero(fromHeroId, toHeroId);
  }
}

void ActionPoolRepository::AddScheduleAction(
    model::BattleOngoingTO& progress, protobuf::Poly<model::action::ScheduledActionTO> action,
    int32_t targetTick) {
  if (model::action::ScheduledActionsTO* entry = progress.scheduledActions.Find(targetTick)) {
    entry->actions.push_back(std::move(action));
    return;
  }
  model::action::ScheduledActionsTO entry = CreateScheduledActionsObj();
  entry.startingTickNum = targetTick;
  entry.actions.push_back(std::move(action));
  progress.scheduledActions.Add(targetTick, std::move(entry));
}

model::action::ScheduledActionsTO ActionPoolRepository::CreateScheduledActionsObj() {
  if (scheduledPool.empty()) return {};
  model::action::ScheduledActionsTO spare = std::move(scheduledPool.front());
  scheduledPool.pop_front();
  spare.startingTickNum = 0;
  spare.actions.clear();
  return spare;
}

model::HeroTO* TrelkService::GetTowerById(int32_t towerId, std::vector<model::HeroTO>& bases,
                                          std::vector<model::HeroTO>& towers) {
  for (model::HeroTO& b : bases) {
    if (b.heroId == towerId) return &b;
  }
  for (model::HeroTO& t : towers) {
    if (t.heroId == towerId) return &t;
  }
  return nullptr;
}

}  // namespace trelk::simulation

namespace trelk::model {

BattleTickConstants::BattleTickConstants(int32_t tickIntervalMs_,
                                         const BattleInitTO& battleInitSettings_,
                                         const gameconfig::MapLevelTemplate* mapLevelTemplate_,
                                         const gameconfig::MapTemplate& mapTemplate_,
                                         simulation::CollisionRepository* staticCollisionRepository_,
                                         int32_t quadTreeDefaultCapacity_,
                                         int32_t localMappedPlayerId_)
    : battleInitSettings(&battleInitSettings_),
      tickIntervalMs(tickIntervalMs_),
      durationInTicks(battleInitSettings_.durationInTicks),
      staticCollisionRepository(staticCollisionRepository_),
      mapTemplate(&mapTemplate_),
      mapLevelTemplate(mapLevelTemplate_),
      localMappedPlayerId(localMappedPlayerId_),
      quadTreeDefaultCapacity(quadTreeDefaultCapacity_),
      battleCountDownTick(common::WrapSub(durationInTicks, common::SafeDiv(3000, tickIntervalMs_))) {}


BattleProcessContext::BattleProcessContext(
    simulation::BattleRepositoryFactory& repositoryFactory_,
    simulation::NGCollisionRepository& heroesCollisionRepository_,
    simulation::NGCollisionRepository& nonMovableCollisionRepository_,
    simulation::NGCollisionRepository& attackBlockingCollisionRepository_,
    const simulation::BattleTickConstants& tickConstants_, BattleOngoingTO& progress_,
    simulation::ActionEventQueue& actionEvents_, simulation::HeroLookup& heroLookup_,
    simulation::TrelkLookup& trelkLookup_, simulation::ObstacleLookup& obstacleLookup_)
    : repositoryFactory(&repositoryFactory_),
      heroesCollisionRepository(&heroesCollisionRepository_),
      nonMovableCollisionRepository(&nonMovableCollisionRepository_),
      attackBlockingCollisionRepository(&attackBlockingCollisionRepository_),
      tickConstants(&tickConstants_),
      progress(&progress_),
      actionEvents(&actionEvents_),
      heroLookup(&heroLookup_),
      trelkLookup(&trelkLookup_),
      obstacleLookup(&obstacleLookup_) {
  simulation::BattleModelHelper::RepopulateHeroLookup(heroLookup_, trelkLookup_, progress_);
  simulation::BattleModelHelper::RepopulateObstaclesLookup(obstacleLookup_, progress_);
}

simulation::BattleConfigHandler& BattleProcessContext::GetBattleConfigHandler() const {
  return *repositoryFactory->battleConfigHandler;
}

simulation::ActionPoolRepository& BattleProcessContext::GetActionPoolRepository() const {
  return *repositoryFactory->actionPoolRepository;
}

}  // namespace trelk::model
