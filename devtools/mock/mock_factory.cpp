/*
 * Builds a ready-made battle state from the game configuration. MockBattle creates the settings
 * for two players, places one trelk for each at that player's spawn position, draws the box ticks
 * and appends the map's towers. The helpers write into the same BattleTO and need its progress
 * part to exist already. They take hero ids from one counter there, so the order of the calls
 * decides which ids the trelks and the towers get. A configuration without heroes, the level or
 * its map raises std::invalid_argument.
 */
#include "devtools/mock/mock_factory.h"

#include <stdexcept>
#include <utility>

#include "devtools/mock/mock_random.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "model/hero.h"
#include "model/trelk.h"

using namespace trelk::model;
using trelk::gameconfig::GameConfig;

std::vector<BattlePlayerInitHeroTO> MockFactory::GenerateRandomInitHeros(const GameConfig& config) {
  std::vector<BattlePlayerInitHeroTO> heroes;
  for (const auto& [id, hero] : config.heroes) {
    BattlePlayerInitHeroTO init;
    init.heroTemplateId = id;
    // Emplaced so that the stats are present, although they hold only default values.
    init.heroInitStats.emplace();
    heroes.push_back(std::move(init));
  }
  return heroes;
}

// Of the stats only health is read, as the starting hp.
HeroTO MockFactory::MockHero(const trelk::gameconfig::HeroTemplate& hero, const HeroStatsTO& stats, int32_t playerId,
                             int32_t heroId, const common::LongPosition& position, int32_t distanceToTrelkHead) {
  HeroTO out;
  out.heroId = heroId;
  out.position = position;
  out.hp = stats.health;
  out.isMirror = false;
  out.mappedPlayerId = playerId;
  out.distanceToTrelkHead = distanceToTrelkHead;
  out.templateId = hero.id;
  return out;
}

void MockFactory::AddMockTrelk(BattleTO& battle, int32_t localTrelkId, int32_t count,
                               const common::LongPosition& spawn, bool randomHeroes, const GameConfig& config,
                               MockRandom& random) {
  BattleOngoingTO& progress = *battle.progress;
  TrelkTO& trelk = progress.trelks.emplace_back();
  trelk.trelkId = localTrelkId;
  // The trelk id doubles as the player number, which matches the mappedPlayerId values 1 and 2
  // that MockBattle gives its players.
  trelk.mappedPlayerId = localTrelkId;
  trelk.facing = Direction::N;
  trelk.bound.emplace();
  trelk.npcAttributes.emplace();
  trelk.powerUpStatus.emplace();

  std::vector<std::string> heroIds;
  for (const auto& [id, hero] : config.heroes) heroIds.push_back(id);
  if (heroIds.empty()) throw std::invalid_argument("mock battle: the configuration has no heroes");
  HeroStatsTO stats;
  stats.health = 10;
  for (int32_t i = 0; i < count; ++i) {
    // Between includes both ends, hence the minus one. Without randomHeroes the picks follow the
    // configuration's order and the random source is not touched.
    const size_t at = randomHeroes ? static_cast<size_t>(random.Between(0, static_cast<int32_t>(heroIds.size()) - 1))
                                   : static_cast<size_t>(i);
    // The fixed order needs at least count heroes: with two heroes and a count of 3, index 2 makes
    // at() throw std::out_of_range.
    const auto* hero = config.HeroById(heroIds.at(at));
    // Each hero replaces the one before and uses up a hero id.
    trelk.hero = MockHero(*hero, stats, trelk.mappedPlayerId, progress.NextHeroId(), spawn, 0);
  }
  // Only the loop above sets the hero, so count must be at least 1.
  const LongPosition& at = *trelk.hero->position;
  TurningPoint first;
  first.position = at;
  first.direction = Direction::N;
  trelk.turningPoints.push_back(first);
  if (localTrelkId == 2) {
    TurningPoint second = first;
    // The second point is a copy, so the first keeps its place: a spawn at y 50 gives points at y
    // 50 and y 40.
    second.position->y -= 10;
    trelk.turningPoints.push_back(second);
  }
  trelk.trelkPosition = at;
}

void MockFactory::AddMockTower(BattleTO& battle, const trelk::gameconfig::EditorPoint& tower,
                               const HeroStatsTO& stats) {
  const auto* data = tower.data.As<trelk::gameconfig::TowerEditorPointData>();
  HeroTO hero;
  // A point whose data is of another type still becomes a base, without a template and with player
  // 0.
  hero.templateId = data != nullptr ? data->templateId : std::nullopt;
  hero.heroId = battle.progress->NextHeroId();
  hero.hp = stats.health;
  if (tower.position) hero.position = *tower.position;
  hero.mappedPlayerId = data != nullptr ? data->playerId : 0;
  battle.progress->bases.push_back(std::move(hero));
}

MockFactory::BattleTO MockFactory::MockBattle(std::optional<BattleTO> battle, int64_t nowMs, const GameConfig& config,
                                              bool randomHeroes, int64_t startWaitMs, MockRandom& random) {
  // A given battle is handed back before the configuration or the random source is read, so
  // neither can make this path fail.
  if (battle) return std::move(*battle);
  BattleTO out;
  BattleInitTO& init = out.initSettings.emplace();
  out.progress.emplace();
  for (const int32_t number : {1, 2}) {
    BattlePlayerInitTO player;
    player.id = number == 1 ? "mock" : "enemy";
    player.mappedPlayerId = number;
    player.playerName = "Player " + std::to_string(number);
    player.initDeckHeros = GenerateRandomInitHeros(config);
    init.players.push_back(std::move(player));
  }
  init.mapLevelTemplateId = "default-1";
  init.worldMapNodeId = "default-1";
  const auto* level = config.GetMapLevelById("default-1");
  if (level == nullptr) throw std::invalid_argument("mock battle: no map level default-1");
  const auto* map = config.MapById(level->mapId);
  if (map == nullptr) throw std::invalid_argument("mock battle: no map " + level->mapId.value_or("(none)"));
  init.startTime = nowMs + startWaitMs;
  init.durationInTicks = map->battleDurationInTicks;

  AddMockTrelk(out, 1, 3, config.FindSpawnPositionForPlayer(map, 1), randomHeroes, config, random);
  AddMockTrelk(out, 2, 3, config.FindSpawnPositionForPlayer(map, 2), randomHeroes, config, random);
  // Ids 1 and 2 were taken by the two calls above.
  out.progress->nextTrelkId = 3;

  // One tick drawn inside each of 160 equal steps of the battle.
  SeededMockRandom boxes(kSpawningBoxSeed);
  // Integer division: 4850 ticks give a step of 30, so the draws cover 0-29, 30-59 and so on up to
  // 4799, and the last 50 ticks get none. Below 160 ticks the step is 0 and each entry is 0. The
  // fixed seed repeats the same ticks for the same duration.
  const int32_t step = init.durationInTicks / kSpawningBoxTicks;
  int32_t low = 0;
  for (int32_t i = 0; i < kSpawningBoxTicks; ++i) {
    init.spawningBoxTickPoints.push_back(step > 0 ? boxes.Between(low, low + step - 1) : low);
    low += step;
  }
  const HeroStatsTO zero;
  for (const auto& tower : map->GetTowersOrBases(trelk::gameconfig::EditorPointType::Tower)) {
    AddMockTower(out, tower, zero);
  }
  return out;
}
