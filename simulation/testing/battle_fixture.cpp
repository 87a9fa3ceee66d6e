/*
 * Builds small battles in memory for tests, with recording services, a minimal configuration and
 * two fixtures. BattleFixture holds its collision worlds as members and puts recorders in place of
 * the hero and chain services, so a test can read which calls were made. RulesFixture keeps the
 * services of the factory and gets its worlds from the battle initializer. In both, a test adds
 * records to the progress and then calls Context(), which replaces the previous context and so
 * ends the life of any reference to it.
 */
#include "simulation/testing/battle_fixture.h"

#include <utility>

#include "gameconfig/win_conditions.h"

namespace trelk::simulation::testing {

using model::Direction;

// ---------------------------------------------------------------- recording services

RecordingHeroService::~RecordingHeroService() = default;

// Lowers hp by the plain amount with no floor and no death handling: a hero with 100 hp hit for
// 130 is left at -30.
int32_t RecordingHeroService::DamageHero(BattleProcessContext&, model::HeroTO& hero,
                                         int32_t amount, int32_t attacker) {
  calls.push_back({hero.heroId, amount, attacker, false});
  hero.hp -= amount;
  return amount;
}
// Logs the percentage in the amount field, marked by the true flag, and leaves hp alone. The
// result is the percentage too, not a number of hit points.
int32_t RecordingHeroService::DamageHeroByPercentage(BattleProcessContext&, model::HeroTO& hero,
                                                     int32_t percentage, int32_t attacker) {
  calls.push_back({hero.heroId, percentage, attacker, true});
  return percentage;
}
// Only the id is kept and hp does not change, so a test checks who was healed and not by how much.
int32_t RecordingHeroService::HealHeroByPercentage(BattleProcessContext&, model::HeroTO& hero,
                                                   int32_t percentage) {
  healed.push_back(hero.heroId);
  return percentage;
}
// The end tick goes into the list and not onto the hero, so code that reads the shield from the
// hero sees no change.
void RecordingHeroService::SetHeroShield(model::HeroTO& hero, int32_t shieldEndTick) {
  shields.emplace_back(hero.heroId, shieldEndTick);
}

RecordingTrelkService::~RecordingTrelkService() = default;

// Records the turn without making it: the facing stays as it was. Of the box only its presence is
// kept.
void RecordingTrelkService::CollideChangeDirection(BattleProcessContext&, model::TrelkTO& trelk,
                                                   model::Direction d,
                                                   const model::BoundingBoxTO* box) {
  turns.push_back({trelk.trelkId, d, box != nullptr});
}
void RecordingTrelkService::CollideDizzyTrelk(BattleProcessContext&, model::TrelkTO& trelk,
                                              bool withoutDamage) {
  dizzy.emplace_back(trelk.trelkId, withoutDamage);
}
// The test decides the answer by putting chain ids into protectedTrelks; with an empty list no
// leader is protected.
bool RecordingTrelkService::IsLeaderProtected(BattleProcessContext&, const model::TrelkTO& trelk) {
  for (int32_t id : protectedTrelks) {
    if (id == trelk.trelkId) return true;
  }
  return false;
}
// Really turns the chain, unlike the recorded direction change above, and counts the turns of all
// chains together.
void RecordingTrelkService::TurnOppositeDirection(BattleProcessContext&, model::TrelkTO& trelk) {
  trelk.facing = DirectionService().GetOppositeDirectionFromCurrent(trelk.facing);
  ++reversals;
}
// A null chain is ignored. Only the facing changes; the list of turning points gets no new entry.
void RecordingTrelkService::AddTurningPoint(model::TrelkTO* trelk, model::Direction direction) {
  if (trelk) trelk->facing = direction;
}
// Does nothing and leaves no record, so hero stats stay as the test set them.
void RecordingTrelkService::ApplyPowerUpStatsToHeroes(model::TrelkTO&) {}

// ---------------------------------------------------------------- the bare fixture

std::shared_ptr<gameconfig::GameConfig> MakeConfig() {
  auto config = std::make_shared<gameconfig::GameConfig>();
  // emplace returns the new object in place, so the settings below land in the configuration
  // itself.
  auto& root = config->root.emplace();
  auto& battle = root.battleConfig.emplace();
  battle.battleTickIntervalMs = 16;
  battle.trelkCollision.emplace().enable = true;
  // This is the window RecentlyVisible subtracts: at tick 100 a chain last seen at 51 still counts
  // and one last seen at 50 does not.
  root.botsConfig.emplace().ticksBetweenAttacksDeemedVisible = 50;
  gameconfig::HeroTemplate tower;
  // The ids "tower" and "hero" are the ones AddTower and BattleFixture::AddChain write into their
  // records, so they must change together.
  tower.id = "tower";
  tower.boundingRadius = 500;
  config->npcs.Add("tower", tower);
  gameconfig::HeroTemplate hero;
  hero.id = "hero";
  hero.boundingRadius = 400;
  config->heroes.Add("hero", hero);
  return config;
}

gameconfig::MapTemplate MakeMap(int64_t size) {
  gameconfig::MapTemplate map;
  map.id = "map";
  map.width = size;
  map.height = size;
  // The playable area equals the full square, which leaves no border around it.
  map.playableArea = LongPosition(size, size);
  map.maxLevelsOfDepth = 4;
  map.maxObjectsBeforeSplitting = 4;
  return map;
}

// The size travels in the obstacle data as bounds, apart from the position of the point.
gameconfig::EditorPoint ObstaclePoint(int64_t x, int64_t y, int64_t w, int64_t h) {
  gameconfig::EditorPoint p;
  p.position = LongPosition(x, y);
  p.pointType = gameconfig::EditorPointType::Obstacle;
  gameconfig::ObstacleEditorPointData data;
  data.bounds = LongPosition(w, h);
  p.data = data;
  return p;
}

// The parameter is moved into the member first, and the worlds are then sized from the member.
// That holds only while map is declared ahead of them, since members are built in declaration
// order.
BattleFixture::BattleFixture(gameconfig::MapTemplate mapTemplate)
    : map(std::move(mapTemplate)),
      factory(localisation, 8),
      staticRepo(BattleAreaOf(map), map.maxObjectsBeforeSplitting, map.maxLevelsOfDepth, 8),
      heroes(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
      nonMovable(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
      attackBlocking(BattleAreaOf(map), 8, map.maxLevelsOfDepth),
      constants(16, init, nullptr, map, &staticRepo, 8, 1) {
  factory.battleConfigHandler->SetConfig(MakeConfig());
  auto h = std::make_unique<RecordingHeroService>();
  // The plain pointer is taken before the move, which empties h. The factory owns the recorder, so
  // the pointer is good only while the factory keeps it.
  heroService = h.get();
  factory.heroService = std::move(h);
  auto t = std::make_unique<RecordingTrelkService>();
  // As with the hero recorder, the pointer has to be read before ownership passes to the factory.
  trelkService = t.get();
  factory.trelkService = std::move(t);
}

BattleFixture::~BattleFixture() = default;

BattleProcessContext& BattleFixture::Context() {
  // The lookup tables go in as they stand; they are not filled from the progress here.
  context.emplace(factory, heroes, nonMovable, attackBlocking, constants, progress, events,
                  heroLookup, trelkLookup, obstacleLookup);
  return *context;
}

void BattleFixture::SetTeam(int32_t player, int32_t team) {
  progress.teams.Set(player, {player, team});
}

model::TrelkTO& BattleFixture::AddChain(int32_t trelkId, int32_t player, LongPosition at) {
  model::TrelkTO t;
  t.trelkId = trelkId;
  t.mappedPlayerId = player;
  t.trelkPosition = at;
  auto& hero = t.hero.emplace();
  // Chain 3 gets hero 30, so tower ids in the same test should stay clear of the multiples of ten
  // in use. The id counters of the progress are not moved.
  hero.heroId = trelkId * 10;
  hero.mappedPlayerId = player;
  hero.belongsTOTrelkId = trelkId;
  hero.templateId = "hero";
  hero.hp = 100;
  hero.position = at;
  hero.combinedStats.emplace();
  progress.trelks.push_back(std::move(t));
  return progress.trelks.back();
}

model::HeroTO& BattleFixture::AddTower(int32_t heroId, int32_t player, LongPosition at) {
  model::HeroTO tower;
  tower.heroId = heroId;
  tower.mappedPlayerId = player;
  tower.templateId = "tower";
  tower.hp = 100;
  tower.position = at;
  // Growing the vector can move the towers already in it, so a reference returned by an earlier
  // call may no longer be valid.
  progress.towers.push_back(std::move(tower));
  return progress.towers.back();
}

HeroNGCollidable* BattleFixture::AddHeroCollidable(int32_t trelkId) {
  // The chain must already be in the progress and have a hero, as both are dereferenced unchecked.
  // The 400 below repeats the bounding radius of the "hero" template.
  model::TrelkTO* t = progress.GetTrelk(trelkId);
  return heroes.Add<HeroNGCollidable>(*t->hero, 400);
}

// ---------------------------------------------------------------- rules fixture

RulesFixture::RulesFixture(gameconfig::MapTemplate mapTemplate,
                           std::optional<gameconfig::MapLevelTemplate> levelTemplate)
    : map(std::move(mapTemplate)),
      level(levelTemplate ? std::move(*levelTemplate) : LevelOf("level", map.id.value_or(""))),
      factory(localisation, 8) {
  factory.battleConfigHandler->SetConfig(FixtureConfig());
  init.durationInTicks = map.battleDurationInTicks;
  staticRepo = factory.battleInitializerHelper->CreateStaticCollisionRepository(map, 8);
  heroes = BattleInitializerHelper::CreateEmptyDynamicCollisionRepository(map, 8);
  nonMovable = BattleInitializerHelper::CreateEmptyDynamicCollisionRepository(map, 8);
  attackBlocking = BattleInitializerHelper::CreateEmptyDynamicCollisionRepository(map, 8);
  // Built last because it takes the level and the static world by address; both have to outlive
  // it.
  constants.emplace(16, init, &level, map, staticRepo.get(), 8, 1);
}

RulesFixture::~RulesFixture() = default;

BattleHeroService& RulesFixture::Heroes() {
  // The cast is unchecked, so it holds only while the factory has a BattleHeroService in this
  // place.
  return *static_cast<BattleHeroService*>(factory.heroService.get());
}
BattleTrelkService& RulesFixture::Trelks() {
  return *static_cast<BattleTrelkService*>(factory.trelkService.get());
}

BattleProcessContext& RulesFixture::Context() {
  // The tables are emptied and filled again on each call, so heroes and obstacles added or removed
  // since the last one show up only after calling this again.
  heroLookup.clear();
  trelkLookup.clear();
  obstacleLookup.clear();
  BattleModelHelper::RepopulateHeroLookup(heroLookup, trelkLookup, progress);
  BattleModelHelper::RepopulateObstaclesLookup(obstacleLookup, progress);
  context.emplace(factory, *heroes, *nonMovable, *attackBlocking, *constants, progress, events,
                  heroLookup, trelkLookup, obstacleLookup);
  return *context;
}

// Writes the player into the set-up, the progress entries and the teams in one go, which keeps the
// pairing that CheckPlayers asks for.
model::BattlePlayerInitTO& RulesFixture::AddPlayer(int32_t mappedPlayerId, int32_t teamId,
                                                   std::vector<std::string> deck) {
  const gameconfig::GameConfig& config = *factory.battleConfigHandler->config;
  model::BattlePlayerInitTO p;
  p.id = "player-" + std::to_string(mappedPlayerId);
  p.mappedPlayerId = mappedPlayerId;
  p.teamId = teamId;
  p.playerLevel = 1;
  for (size_t i = 0; i < deck.size(); ++i) {
    model::BattlePlayerInitHeroTO h;
    h.heroTemplateId = deck[i];
    h.level = 1;
    // The first name in the deck becomes the leader, and a deck hero "x" gets the spell id
    // "x-spell".
    h.isDeckLeader = i == 0;
    h.spellTemplateId = deck[i] + "-spell";
    h.spellLevel = 1;
    // A name without a template still joins the deck, only without initial stats.
    if (const auto* t = config.HeroById(deck[i])) {
      h.heroInitStats = factory.heroStatsService->GetHeroStats(config, *t, 1);
    }
    p.initDeckHeros.push_back(std::move(h));
  }
  init.players.push_back(std::move(p));
  model::BattlePlayerOngoingTO progressEntry;
  progressEntry.mappedPlayerId = mappedPlayerId;
  progressEntry.teamId = teamId;
  progress.playerProgress.Set(mappedPlayerId, progressEntry);
  progress.teams.Set(mappedPlayerId, model::PlayerTeamTO(mappedPlayerId, teamId));
  return init.players.back();
}

model::TrelkTO& RulesFixture::AddChain(int32_t mappedPlayerId, LongPosition at, Direction facing) {
  // AddPlayer must have run for this id with a deck that is not empty, since the pointer and
  // front() are used unchecked.
  const model::BattlePlayerInitTO* player = init.GetPlayer(mappedPlayerId);
  model::TrelkTO t;
  // Chain and hero ids both come from the counters of the progress, so the counters keep up with
  // the ids in use.
  t.trelkId = progress.NextTrelkId();
  t.mappedPlayerId = mappedPlayerId;
  t.trelkPosition = at;
  t.facing = facing;
  t.isStopped = false;
  t.bound.emplace();
  t.powerUpStatus.emplace();
  // The chain starts with one turning point at its own position, facing the way it moves.
  model::TurningPoint tp;
  tp.position = at;
  tp.direction = facing;
  t.turningPoints.push_back(tp);
  model::HeroTO hero = BattleHeroService::CreateHero(player->initDeckHeros.front(),
                                                     progress.NextHeroId(), mappedPlayerId);
  hero.position = at;
  hero.direction = facing;
  // The hero goes in through the chain service once its position and direction are set, and the
  // finished chain is then moved into the progress.
  Trelks().SetTrelkHero(t, std::move(hero), &map, progress.tickNum);
  progress.trelks.push_back(std::move(t));
  return progress.trelks.back();
}

}  // namespace trelk::simulation::testing
