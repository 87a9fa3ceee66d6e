#include "simulation/battle_services.h"

#include <map>
#include <utility>
#include <vector>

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

const gameconfig::HeroTemplate* BattleConfigHandler::HeroById(gameconfig::IdArg templateId) const {
  const gameconfig::GameConfig* held = config.get();
  if (held != knownFor_ || held->heroes.size() != knownHeroCount_ ||
      held->npcs.size() != knownNpcCount_) {
    knownHeroes_.clear();
    knownFor_ = held;
    knownHeroCount_ = held->heroes.size();
    knownNpcCount_ = held->npcs.size();
  }
  if (!templateId.has_value()) return held->HeroById(templateId);
  const std::string_view id = templateId.text();
  for (const KnownHero& k : knownHeroes_) {
    if (k.id == id) return k.hero;
  }
  const gameconfig::HeroTemplate* hero = held->HeroById(templateId);
  if (hero != nullptr && knownHeroes_.size() < 32) knownHeroes_.push_back({std::string(id), hero});
  return hero;
}

bool BattleModelHelper::ArePlayersOnSameTeam(
    const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>& teams, int32_t mappedPlayerId1,
    int32_t mappedPlayerId2) {
  const model::PlayerTeamTO* first = teams.Find(mappedPlayerId1);
  const model::PlayerTeamTO* second = teams.Find(mappedPlayerId2);
  const int32_t t = first != nullptr ? first->teamId : -1;
  return second != nullptr ? second->teamId == t : t == -2;
}

namespace {

// The lookups are refilled several times a tick and their ids rarely change:
// the entries are sorted into a scratch list, and a map that already holds
// exactly those ids only has its pointers rewritten, with no node allocated.
template <class T>
using LookupEntries = std::vector<std::pair<int32_t, T*>>;

// Stable, so the first entry of an id stays first; the lists come nearly sorted.
template <class T>
void SortById(LookupEntries<T>& entries) {
  for (size_t i = 1; i < entries.size(); ++i) {
    const std::pair<int32_t, T*> e = entries[i];
    size_t j = i;
    for (; j > 0 && entries[j - 1].first > e.first; --j) entries[j] = entries[j - 1];
    entries[j] = e;
  }
}

template <class T>
bool HasRepeatedId(const LookupEntries<T>& sorted) {
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i - 1].first == sorted[i].first) return true;
  }
  return false;
}

// `sorted` holds no repeated id.
template <class T>
void Refill(std::map<int32_t, T*>& lookup, const LookupEntries<T>& sorted) {
  if (lookup.size() == sorted.size()) {
    auto at = lookup.begin();
    size_t i = 0;
    for (; i < sorted.size() && at->first == sorted[i].first; ++i, ++at) {}
    if (i == sorted.size()) {
      at = lookup.begin();
      for (const auto& e : sorted) (at++)->second = e.second;
      return;
    }
  }
  lookup.clear();
  for (const auto& e : sorted) lookup.emplace_hint(lookup.end(), e.first, e.second);
}

void RepopulateHeroLookupInOrder(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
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

}  // namespace

void BattleModelHelper::RepopulateHeroLookup(HeroLookup& heroLookup, TrelkLookup& trelkLookup,
                                             model::BattleOngoingTO& progress) {
  thread_local LookupEntries<model::TrelkTO> trelks;
  thread_local LookupEntries<model::HeroTO> heroes;
  trelks.clear();
  heroes.clear();
  for (model::TrelkTO& trelk : progress.trelks) {
    trelks.emplace_back(trelk.trelkId, &trelk);
    if (trelk.hero) heroes.emplace_back(trelk.hero->heroId, trelk.hero.get());
  }
  for (model::HeroTO& base : progress.bases) heroes.emplace_back(base.heroId, &base);
  for (model::HeroTO& tower : progress.towers) heroes.emplace_back(tower.heroId, &tower);
  SortById(trelks);
  SortById(heroes);
  if (HasRepeatedId(trelks) || HasRepeatedId(heroes)) {
    // Which entry wins and what is logged follow the list order.
    RepopulateHeroLookupInOrder(heroLookup, trelkLookup, progress);
    return;
  }
  Refill(trelkLookup, trelks);
  Refill(heroLookup, heroes);
}

void BattleModelHelper::RepopulateObstaclesLookup(ObstacleLookup& obstacleLookup,
                                                  model::BattleOngoingTO& progress) {
  thread_local LookupEntries<model::ObstacleTO> obstacles;
  obstacles.clear();
  for (model::ObstacleTO& o : progress.destructableObstacles) obstacles.emplace_back(o.id, &o);
  SortById(obstacles);
  if (HasRepeatedId(obstacles)) {
    obstacleLookup.clear();
    for (model::ObstacleTO& o : progress.destructableObstacles) obstacleLookup.emplace(o.id, &o);
    return;
  }
  Refill(obstacleLookup, obstacles);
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
