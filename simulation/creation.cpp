/*
 * Builds the opening state of a battle from a map level, the participants and a seed.
 * CreateNewBattle makes the two halves of the result, the fixed settings and the running progress,
 * and hands both by reference to its steps in a Build, which also tracks the player ids still free
 * and the spawn points taken. Players are set up first, because team levels, the average level and
 * the player progress are worked out from them. Random choices come from one generator seeded at
 * the start, so moving a step that draws changes what a given seed produces. Map data that cannot
 * be used raises BattleCreationException in many places, while some unknown templates are passed
 * over.
 */
#include "simulation/creation.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/tile_templates.h"
#include "simulation/hero_service.h"
#include "simulation/item_creation.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"
#include "simulation/trelk_service.h"

namespace trelk::simulation {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using gameconfig::EditorPoint;
using gameconfig::EditorPointType;
using model::BattlePlayerInitHeroTO;
using model::BattlePlayerInitTO;

// ---------------------------------------------------------------- hero stats

model::HeroStatsTO HeroStatsService::GetHeroStats(const gameconfig::GameConfig& config,
                                                  const game::model::PlayerHeroTO& hero) const {
  const gameconfig::HeroTemplate* t = config.HeroById(hero.heroTemplateId);
  // An unknown template yields default stats instead of an error, so a caller that needs the hero
  // to exist has to look the template up itself, as ConvertPlayerHeroToBattleInitHero does.
  return t ? GetHeroStats(config, *t, hero.level) : model::HeroStatsTO();
}

// Fills the stats in layers: cooldown, range and speed come from the template whatever the level,
// attack power and health from the level's entry. Without an entry for the level in either table
// those two keep their defaults.
model::HeroStatsTO HeroStatsService::GetHeroStats(const gameconfig::GameConfig& config,
                                                  const gameconfig::HeroTemplate& heroTemplate,
                                                  int32_t level) const {
  model::HeroStatsTO stats;
  stats.attackCooldownTicks = heroTemplate.attackCooldownTicks;
  stats.attackRange = heroTemplate.attackRange;
  stats.heroSpeed = heroTemplate.heroSpeed;
  if (const auto* l = config.GetHeroLevelTemplate(heroTemplate.id, level)) {
    stats.attackPower = l->attackPower;
    stats.health = l->health;
  }
  // Looked up after the level template so that its attack power and health win where both tables
  // have the level.
  if (const auto* o = config.GetHeroLevelOverwriteMatrix(heroTemplate.id, level)) {
    stats.attackPower = o->attackPower;
    stats.health = o->health;
  }
  return stats;
}

// ---------------------------------------------------------------- creation

struct BattleCreationService::Build {
  // These four are references: the map and level belong to the config or caller, and init and
  // progress live inside the battle being made, which must stay in place while the Build is in
  // use.
  const gameconfig::MapTemplate& map;
  const gameconfig::MapLevelTemplate& level;
  model::BattleInitTO& init;
  model::BattleOngoingTO& progress;
  // Player ids not yet handed out, by team. A participant's id is taken from the back of its
  // team's list, and a team goes once its list is empty, so what remains after the participants
  // are the slots to fill with bots.
  protobuf::KeyedMap<int32_t, std::vector<int32_t>> teams;
  // Copies of the points already given to a player; the random choice compares against them by
  // value.
  std::vector<EditorPoint> usedPoints;
  bool isBeginnerBattle = false;
};

namespace {

std::string PositionText(const EditorPoint& p) {
  // A point without a position is printed with a default one, so an error text can be built for
  // broken map data too.
  const LongPosition pos = p.position ? *p.position : LongPosition();
  return "(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")";
}

std::string NameOf(const EditorPoint& p) { return p.name.value_or(""); }

std::string SpawnListText(const std::vector<EditorPoint>& points) {
  std::string text = "[";
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) text += ", ";
    text += NameOf(points[i]) + " " + PositionText(points[i]);
  }
  return text + "]";
}

// Null when the point holds another kind of data or an id that is not positive. Player spawns need
// ids from 1 up, while the checks for towers and NPCs below also accept 0.
const gameconfig::PlayerSpawnEditorPointData* ValidPlayerSpawn(const EditorPoint& p) {
  const auto* d = p.data.As<gameconfig::PlayerSpawnEditorPointData>();
  return d && d->playerId > 0 && d->teamId > 0 ? d : nullptr;
}

const gameconfig::TowerEditorPointData* ValidTower(const EditorPoint& p) {
  const auto* d = p.data.As<gameconfig::TowerEditorPointData>();
  return d && d->templateId && d->playerId >= 0 ? d : nullptr;
}

const gameconfig::StationaryNPCEditorPointData* ValidStationaryNpc(const EditorPoint& p) {
  const auto* d = p.data.As<gameconfig::StationaryNPCEditorPointData>();
  return d && d->templateId && d->playerId >= 0 ? d : nullptr;
}

const gameconfig::NpcSpawnEditorPointData* ValidNpcSpawn(const EditorPoint& p) {
  const auto* d = p.data.As<gameconfig::NpcSpawnEditorPointData>();
  return d && d->playerId >= 0 && d->teamId >= 0 ? d : nullptr;
}

LongPosition PositionOf(const EditorPoint& p) { return p.position ? *p.position : LongPosition(); }

}  // namespace

// Keeps addresses only: the services stay owned by the caller and must outlive this object.
BattleCreationService::BattleCreationService(BattleConfigHandler& battleConfigHandler,
                                             BattleHeroService& heroService,
                                             NPCService& npcService,
                                             HeroStatsService& heroStatsService,
                                             BattleTrelkService& trelkService,
                                             ActionPoolRepository& actionPoolRepository,
                                             RandomNumberGenerator& randomNumberGenerator)
    : battleConfigHandler_(&battleConfigHandler),
      heroService_(&heroService),
      npcService_(&npcService),
      heroStatsService_(&heroStatsService),
      trelkService_(&trelkService),
      actionPoolRepository_(&actionPoolRepository),
      randomNumberGenerator_(&randomNumberGenerator) {}

// Goes through the handler on each call, so the config is whichever one the handler holds at that
// moment.
const gameconfig::GameConfig& BattleCreationService::Config() const {
  return *battleConfigHandler_->config;
}

model::BattleTO BattleCreationService::CreateNewBattle(
    const std::string& battleId, const std::string& worldMapNodeId, uint32_t seed,
    std::vector<BattleParticipantTO>& participants,
    const gameconfig::MapLevelTemplate& mapLevelTemplate, const game::proto::ConfigInfo* configInfo,
    bool isFriendlyBattle) {
  const gameconfig::MapTemplate* map = Config().MapById(mapLevelTemplate.mapId);
  if (!map) {
    throw BattleCreationException("map not found: " + mapLevelTemplate.mapId.value_or(""));
  }
  // Must precede the first draw, which can already happen while players get their spawn points. It
  // follows the map check, so an unknown map leaves the generator as it was.
  randomNumberGenerator_->Seed(seed);

  model::BattleTO battle;
  model::BattleInitTO& init = battle.initSettings.emplace();
  init.battleId = battleId;
  init.durationInTicks = map->battleDurationInTicks;
  init.isFriendlyBattle = isFriendlyBattle;
  if (configInfo) init.battleConfigInfo = *configInfo;
  init.worldMapNodeId = worldMapNodeId;
  init.mapLevelTemplateId = mapLevelTemplate.levelId;

  model::BattleOngoingTO& progress = battle.progress.emplace();
  // The same 32 bits kept as a signed number: a seed of 4294967295 is stored as -1.
  progress.randomSeed = static_cast<int32_t>(seed);

  Build b{*map, mapLevelTemplate, init, progress, {}, {}, false};

  // An interval below 1 leaves the map without item spawn states. States are keyed by the point's
  // name, so points sharing a name, or having none, share one entry.
  if (map->itemSpawnIntervalTick >= 1) {
    for (const EditorPoint& p : map->GetEditorPoints(EditorPointType::ItemSpawnPoint)) {
      model::ItemSpawnPointStateTO state;
      state.spawnPointName = p.name;
      state.isUsed = false;
      progress.itemSpawnPoints.Set(p.name.value_or(""), std::move(state));
    }
  }

  // Fills init.players, which the towers' team levels, the average player level and the NPC
  // spawning below all read.
  InitBattlePlayerInits(b, participants);
  init.spawningBoxTickPoints =
      GenerateRandomSpawnTicks(init.durationInTicks, map->numberLastTicksBoost,
                               map->maxHeroSpawnIntervalTicks,
                               map->lastMinuteMaxHeroSpawnIntervalTicks);
  // Bases, then towers, take hero ids after the players' heroes have taken theirs; another order
  // would number the heroes differently.
  progress.bases = CreateTowersOrBases(b, EditorPointType::Base);
  progress.towers = CreateTowersOrBases(b, EditorPointType::Tower);
  PrepareTeams(b);
  const int32_t averageLevel = PreparePlayerProgressTO(b);

  // Events raised while the first NPCs are placed are collected here and discarded with the
  // function's end; what the battle keeps is the change to its progress.
  ActionEventQueue dropped;
  if (map->IsPvEMap() || mapLevelTemplate.IsBossMap()) {
    npcService_->SpawnNPCs(*map, mapLevelTemplate, progress, dropped, false);
  } else {
    npcService_->SpawnPvPNPCs(*map, mapLevelTemplate, progress,
                              init.GetAveragePlayerLevelByTeams(), dropped, false, true);
  }

  // Appends to progress.towers, so it has to come after the assignment above, which replaces the
  // whole list.
  AddStationaryNPCs(b, averageLevel);
  AddItems(b);
  AddTiles(b);
  AddDynamicTiles(b);
  AddDestructibleObstacles(b);
  return battle;
}

// ---------------------------------------------------------------- players

void BattleCreationService::InitBattlePlayerInits(Build& b,
                                                  std::vector<BattleParticipantTO>& participants) {
  b.teams = b.map.GetPlayerTeams();
  // Recorded before ids are handed out, since a team that fills up is removed from b.teams but
  // still belongs to the battle.
  for (const auto& [teamId, ids] : b.teams) b.init.teamIds.push_back(teamId);

  int32_t totalHeroes = 0;
  for (BattleParticipantTO& participant : participants) {
    // A participant taking a share of damage other than the normal 100 marks the whole battle as a
    // beginner battle; 0 or less counts as not set.
    if (participant.damageReceivedPercentage > 0 && participant.damageReceivedPercentage != 100) {
      b.isBeginnerBattle = true;
    }
    // With ids {1, 2} on a team, its first participant gets 2 and its second 1. The team is then
    // removed, so a third finds no list and creation fails.
    std::vector<int32_t>* free = b.teams.Find(participant.teamId);
    if (!free || free->empty()) {
      throw BattleCreationException("no free player id on team " +
                                    std::to_string(participant.teamId) + " for player " +
                                    participant.playerId.value_or(""));
    }
    BattlePlayerInitTO player;
    player.id = participant.playerId;
    player.mappedPlayerId = free->back();
    free->pop_back();
    // `free` points into the removed entry from here on and must not be used again.
    if (free->empty()) b.teams.Remove(participant.teamId);
    player.teamId = participant.teamId;
    // May write a default spell into the participant's own heroes, which is why the participants
    // are taken as non-const.
    player.initDeckHeros = ConvertPlayerHeroToBattleInitHero(participant.heroes);
    player.trophiesWin = participant.trophiesForWin;
    player.trophiesDraw = participant.trophiesForDraw;
    player.trophiesLose = participant.trophiesForLose;
    player.currentTrophies = participant.trophyCount;
    player.playerLevel = participant.playerInfo.level;
    player.isBot = participant.isBot;
    player.damageReceivedPercentage = participant.damageReceivedPercentage;
    player.playerProfileIconId = participant.playerInfo.portrait;
    player.playerName = participant.playerInfo.name;
    const gameconfig::PlayerLevelTemplate* levelTemplate =
        Config().GetPlayerLevelTemplate(player.playerLevel);
    if (!levelTemplate) {
      throw BattleCreationException("player level not found. level: " +
                                    std::to_string(player.playerLevel));
    }
    // Raises a configured level of 0 or less to 1.
    player.minionLevel = std::max(levelTemplate->minionLevel, 1);

    // Refers to an element of the map's spawn points, not of usedPoints, so the push that follows
    // cannot invalidate it.
    const EditorPoint& spawn = ChooseSpawnPoint(b, player.mappedPlayerId, player.teamId);
    b.usedPoints.push_back(spawn);
    player.initialSpawn = spawn;
    // Stored before the trelk is made, because CreateTrelkTO is given the stored player.
    b.init.players.push_back(player);
    b.progress.trelks.push_back(CreateTrelkTO(b, b.init.players.back(), spawn));
    if (participant.isBot) {
      // In a beginner battle, a bot that itself takes normal damage is prepared as a beginner bot.
      const bool isBeginnerBot = b.isBeginnerBattle && participant.damageReceivedPercentage == 100;
      npcService_->PrepareBotTrelk(b.progress.trelks.back(), b.map, isBeginnerBot);
    }
    totalHeroes = WrapAdd(totalHeroes, static_cast<int32_t>(participant.heroes.size()));
  }

  // Ids left over mean the participants did not fill the map. Outside coop maps bots take them; on
  // a coop map they stay unused.
  if (!b.map.IsCoopMap() && !b.teams.empty()) {
    AddSimulationForMockOrOfflineOnly(b, totalHeroes, static_cast<int32_t>(participants.size()),
                                      b.isBeginnerBattle);
  }
}

// Turns owned heroes into battle heroes in the same order. An empty list gives an empty deck,
// which CreateTrelkTO later rejects.
std::vector<BattlePlayerInitHeroTO> BattleCreationService::ConvertPlayerHeroToBattleInitHero(
    std::vector<game::model::PlayerHeroTO>& heroes) const {
  std::vector<BattlePlayerInitHeroTO> deck;
  for (size_t i = 0; i < heroes.size(); ++i) {
    game::model::PlayerHeroTO& owned = heroes[i];
    const gameconfig::HeroTemplate* t = Config().HeroById(owned.heroTemplateId);
    if (!t) {
      throw BattleCreationException("hero template not found: " +
                                    owned.heroTemplateId.value_or(""));
    }
    // A hero with no chosen spell gets the first one of its template. It is written to the
    // caller's hero, so the choice is visible there after the call.
    if (!owned.currentSpellTemplateId && !t->spellsTemplateId.empty()) {
      owned.currentSpellTemplateId = t->spellsTemplateId.front();
    }
    const std::string spellId = owned.currentSpellTemplateId.value_or("");
    game::model::PlayerHeroSpellTO spell;
    // An unlocked spell brings its own level. One that is not unlocked is still used, at level 1,
    // and a hero without any spell also passes through here with an empty id.
    if (const auto* unlocked = owned.unlockedSpells.Find(spellId)) {
      spell = *unlocked;
    } else {
      spell.spellTemplateId = owned.currentSpellTemplateId;
      spell.spellLevel = 1;
    }
    BattlePlayerInitHeroTO h;
    h.heroTemplateId = owned.heroTemplateId;
    h.level = owned.level;
    h.stars = t->rank;
    h.spellLevel = spell.spellLevel;
    h.spellTemplateId = spell.spellTemplateId;
    h.skinId = owned.currentSkinId;
    h.heroInitStats = heroStatsService_->GetHeroStats(Config(), owned);
    // The first hero leads, so the order of the participant's heroes matters.
    h.isDeckLeader = i == 0;
    deck.push_back(std::move(h));
  }
  return deck;
}

// Works in one of two modes set by the map: a random free point of the player's team, or the point
// reserved for the player's id. Either way a missing point raises an error that lists the map's
// spawn points.
const EditorPoint& BattleCreationService::ChooseSpawnPoint(Build& b, int32_t mappedPlayerId,
                                                           int32_t teamId) {
  const std::vector<EditorPoint>& points = b.map.GetPlayerSpawnPoints();
  if (b.map.teamsHaveRandomStartingSpawnPoints) {
    std::vector<const EditorPoint*> candidates;
    for (const EditorPoint& p : points) {
      const auto* d = ValidPlayerSpawn(p);
      if (!d || d->teamId != teamId) continue;
      // Keeps two players off one point. This relies on the caller adding the returned point to
      // usedPoints before it asks again.
      if (std::find(b.usedPoints.begin(), b.usedPoints.end(), p) != b.usedPoints.end()) continue;
      candidates.push_back(&p);
    }
    if (candidates.empty()) {
      throw BattleCreationException("No spawn point for playerId " + std::to_string(mappedPlayerId) +
                                    ". TeamId: " + std::to_string(teamId) +
                                    " SpawnPoints: " + SpawnListText(points));
    }
    // The upper bound has to be exclusive for the result to be a valid index: 3 candidates allow
    // 0, 1 and 2.
    const int32_t i =
        randomNumberGenerator_->GetInRange(0, static_cast<int32_t>(candidates.size()));
    return *candidates[static_cast<size_t>(i)];
  }
  // With fixed points the id alone decides. The team is not compared and usedPoints is not
  // consulted, since mapped ids are handed out once.
  for (const EditorPoint& p : points) {
    const auto* d = ValidPlayerSpawn(p);
    if (d && d->playerId == mappedPlayerId) return p;
  }
  throw BattleCreationException("No spawn point for playerId " + std::to_string(mappedPlayerId) +
                                ". SpawnPoints: " + SpawnListText(points));
}

// Makes a player's trelk standing on its spawn point with its first hero attached. It takes a
// trelk id and a hero id from the progress, but leaves adding the trelk to the caller.
model::TrelkTO BattleCreationService::CreateTrelkTO(Build& b, const BattlePlayerInitTO& player,
                                                    const EditorPoint& spawnPoint) {
  // The deck size is the divisor that picks the hero below, so it must not be 0.
  if (player.initDeckHeros.empty()) {
    throw BattleCreationException("player " + std::to_string(player.mappedPlayerId) +
                                  " has no hero in deck");
  }
  model::TrelkTO trelk;
  trelk.trelkId = b.progress.NextTrelkId();
  trelk.mappedPlayerId = player.mappedPlayerId;
  // The path starts with one point on the spawn, headed the way the spawn faces, or east when the
  // point holds neither kind of spawn data.
  model::TurningPoint tp;
  tp.turnType = model::TurningPointType::Normal;
  tp.position = PositionOf(spawnPoint);
  if (const auto* d = spawnPoint.data.As<gameconfig::PlayerSpawnEditorPointData>()) {
    tp.direction = d->direction;
  } else if (const auto* n = spawnPoint.data.As<gameconfig::NpcSpawnEditorPointData>()) {
    tp.direction = n->direction;
  } else {
    tp.direction = model::Direction::E;
  }
  trelk.turningPoints.push_back(std::move(tp));
  trelk.trelkPosition = PositionOf(spawnPoint);
  if (const auto* d = spawnPoint.data.As<gameconfig::PlayerSpawnEditorPointData>()) {
    trelk.facing = d->direction;
  }
  trelk.bound.emplace();
  trelk.npcAttributes.emplace();
  trelk.powerUpStatus.emplace();
  trelk.isMirror = false;
  trelk.nextSpellAvailableTick = b.progress.tickNum;
  const auto n = static_cast<int32_t>(player.initDeckHeros.size());
  // Deaths step through the deck and wrap around: with 3 heroes, 4 deaths would give index 1.
  const BattlePlayerInitHeroTO& lead = player.initDeckHeros[static_cast<size_t>(trelk.GetDeaths() % n)];
  model::HeroTO hero =
      BattleHeroService::CreateHero(lead, b.progress.NextHeroId(), player.mappedPlayerId);
  // Position and direction are set before the hero is moved into the trelk; `hero` holds nothing
  // to rely on afterwards.
  hero.position = PositionOf(spawnPoint);
  hero.direction = trelk.facing;
  trelkService_->SetTrelkHero(trelk, std::move(hero), &b.map, 0);
  return trelk;
}

// Gives each id still free to a bot with a made-up deck, so the map starts with full teams.
void BattleCreationService::AddSimulationForMockOrOfflineOnly(Build& b, int32_t totalHeroes,
                                                              int32_t participants,
                                                              bool isBeginnerBattle) {
  // Bots get the participants' average deck size, rounded down: 5 heroes over 2 participants make
  // decks of 2.
  const int32_t numOfHeroes = common::SafeDiv(totalHeroes, participants);
  // Numbers the bots on from the participants. With 2 participants, a first team with two free ids
  // gets bots ending in 2 and 3, and the next team starts at 4.
  int32_t n = participants;
  std::vector<std::pair<int32_t, std::vector<int32_t>>> teams;
  for (const auto& [teamId, ids] : b.teams) teams.emplace_back(teamId, ids);
  for (auto& [teamId, ids] : teams) {
    // Taken before the loop because the list shrinks with each bot; testing the live size against
    // i would stop halfway.
    const auto k = static_cast<int32_t>(ids.size());
    for (int32_t i = 0; i < k; ++i) {
      BattlePlayerInitTO player;
      player.id = std::string(prefixFakePlayerId) + std::to_string(teamId) + "-" +
                  std::to_string(WrapAdd(n, i));
      player.isBot = true;
      player.mappedPlayerId = ids.back();
      ids.pop_back();
      player.teamId = teamId;
      player.initDeckHeros = CreateRandomHeroDeckForSimulation(numOfHeroes, isBeginnerBattle);
      player.playerLevel = 1;
      player.minionLevel = 1;
      const EditorPoint& spawn = ChooseSpawnPoint(b, player.mappedPlayerId, teamId);
      b.usedPoints.push_back(spawn);
      player.initialSpawn = spawn;
      b.init.players.push_back(player);
      model::TrelkTO trelk = CreateTrelkTO(b, b.init.players.back(), spawn);
      npcService_->PrepareBotTrelk(trelk, b.map, isBeginnerBattle);
      b.progress.trelks.push_back(std::move(trelk));
    }
    n = WrapAdd(n, k);
  }
  // Every remaining id has been given out, so none counts as free any more.
  b.teams.Clear();
}

std::vector<BattlePlayerInitHeroTO> BattleCreationService::CreateRandomHeroDeckForSimulation(
    int32_t numOfHeroes, bool isBeginnerBattle) {
  // The leader is drawn before the size is checked, so a draw is made even for an empty deck. With
  // the upper bound exclusive, the index is 0 or 1.
  const char* order[3] = {kSimulatedLeaders[randomNumberGenerator_->GetInRange(0, 2)],
                          kSimulatedHealer, kSimulatedThird};
  // `order` has three entries and the loop below indexes it up to this count.
  if (numOfHeroes > 3) {
    throw BattleCreationException("a simulated deck holds at most 3 heroes, asked for " +
                                  std::to_string(numOfHeroes));
  }
  std::vector<BattlePlayerInitHeroTO> deck;
  for (int32_t i = 0; i < numOfHeroes; ++i) {
    const gameconfig::HeroTemplate* t = Config().HeroById(std::string(order[i]));
    if (!t || !t->isPlayerHero) {
      throw BattleCreationException(std::string("simulated deck hero not found: ") + order[i]);
    }
    BattlePlayerInitHeroTO h;
    h.heroTemplateId = t->id;
    h.level = 1;
    h.isDeckLeader = i == 0;
    model::HeroStatsTO stats = heroStatsService_->GetHeroStats(Config(), *t, 1);
    // Beginner bots hit for a fixed 5, have half their level 1 health and get no spell; other bots
    // keep their stats and take their template's first spell at level 1.
    if (isBeginnerBattle) {
      stats.attackPower = 5;
      stats.health = stats.health / 2;
    } else {
      h.spellLevel = 1;
      if (!t->spellsTemplateId.empty()) h.spellTemplateId = t->spellsTemplateId.front();
    }
    h.heroInitStats = stats;
    deck.push_back(std::move(h));
  }
  return deck;
}

// ---------------------------------------------------------------- spawning-box ticks

std::vector<int32_t> BattleCreationService::GenerateSpawnTicks(int32_t rate, int32_t start,
                                                               int32_t end) {
  // A rate of 0 or less would never reach the end.
  if (rate <= 0) {
    throw BattleCreationException("spawning box interval must be positive, got " +
                                  std::to_string(rate));
  }
  std::vector<int32_t> ticks;
  // Counted in 64 bits so that s + rate cannot overflow near the end of the 32-bit range. Inside
  // the loop s + rate is at most `end`, so the narrowing and the sums below fit.
  for (int64_t s = start; s + rate <= end; s += rate) {
    const auto at = static_cast<int32_t>(s);
    ticks.push_back(randomNumberGenerator_->GetInRange(at + 1, at + rate));
  }
  return ticks;
}

// Joins two stretches with their own rates, the last `boost` ticks using the second. With duration
// 3000, boost 600 and a last rate of 500, the first runs from 0 to 2400 and the second from 2401
// to 3000, where one window fits and draws from 2402 up. Both rates must be positive, even if a
// stretch is too short for a window.
std::vector<int32_t> BattleCreationService::GenerateRandomSpawnTicks(int32_t duration,
                                                                     int32_t boost, int32_t rate,
                                                                     int32_t lastMinuteRate) {
  std::vector<int32_t> ticks = GenerateSpawnTicks(rate, 0, WrapSub(duration, boost));
  std::vector<int32_t> last =
      GenerateSpawnTicks(lastMinuteRate, WrapAdd(WrapSub(duration, boost), 1), duration);
  ticks.insert(ticks.end(), last.begin(), last.end());
  return ticks;
}

// ---------------------------------------------------------------- bases, towers, teams

std::vector<model::HeroTO> BattleCreationService::CreateTowersOrBases(Build& b,
                                                                      EditorPointType type) {
  // Averages over init.players, bots included, so the players must already be in place.
  const protobuf::KeyedMap<int32_t, int32_t> levels = b.init.GetAveragePlayerLevelByTeams();
  std::vector<model::HeroTO> heroes;
  for (const EditorPoint& p : b.map.GetTowersOrBases(type)) {
    const auto* d = ValidTower(p);
    if (!d) {
      throw BattleCreationException("Invalid Tower " + NameOf(p) + " at pos: " + PositionText(p));
    }
    // An unknown template ends the work with an empty list, dropping those already made, whereas
    // an invalid point raises an error.
    if (!Config().HeroById(d->templateId)) return {};
    const int32_t* teamLevel = levels.Find(d->teamId);
    // A team with no players has no average and counts as level 1.
    const int32_t level = teamLevel ? *teamLevel : 1;
    const gameconfig::PlayerLevelTemplate* lt = Config().GetPlayerLevelTemplate(level);
    if (!lt) {
      throw BattleCreationException("player level not found. level: " + std::to_string(level));
    }
    // The tower's level is looked up from the team's player level, not used directly. The hero id
    // is requested before it is known whether a hero comes back.
    std::optional<model::HeroTO> hero = heroService_->CreateNpcHero(
        d->templateId, lt->towerLevel, b.progress.NextHeroId(), std::nullopt);
    if (!hero) continue;
    hero->mappedPlayerId = d->playerId;
    hero->position = PositionOf(p);
    hero->direction = d->facing;
    heroes.push_back(std::move(*hero));
  }
  return heroes;
}

// Maps player ids to teams from the spawn points, whether or not a player stands on them. A point
// ChooseSpawnPoint would merely skip as invalid makes creation fail here.
void BattleCreationService::PrepareTeams(Build& b) {
  for (const EditorPoint& p : b.map.GetPlayerSpawnPoints()) {
    const auto* d = ValidPlayerSpawn(p);
    if (!d) {
      throw BattleCreationException("Invalid Player Spawn Point " + NameOf(p) +
                                    " at pos: " + PositionText(p));
    }
    b.progress.teams.TryAdd(d->playerId, model::PlayerTeamTO(d->playerId, d->teamId, false));
  }
  for (const EditorPoint& p : b.map.GetNpcSpawnPoints()) {
    const auto* d = ValidNpcSpawn(p);
    if (!d) {
      throw BattleCreationException("Invalid Npc Spawn Point " + NameOf(p) +
                                    " at pos: " + PositionText(p));
    }
    // The first entry for an id stays, so an id found on both kinds of spawn keeps the team of its
    // player spawn.
    b.progress.teams.TryAdd(d->playerId, model::PlayerTeamTO(d->playerId, d->teamId, false));
  }
}

// Opens a progress record for each player and returns the average player level, rounded down:
// levels 3, 4 and 6 sum to 13 and give 4. Bots that filled free ids count with level 1.
int32_t BattleCreationService::PreparePlayerProgressTO(Build& b) {
  int32_t sum = 0;
  for (const BattlePlayerInitTO& player : b.init.players) {
    model::BattlePlayerOngoingTO p;
    p.mappedPlayerId = player.mappedPlayerId;
    p.teamId = player.teamId;
    p.isSimulated = player.isBot;
    // A level is added to the sum when its id is new, while the division below is by the full
    // number of players.
    if (b.progress.playerProgress.TryAdd(player.mappedPlayerId, std::move(p))) {
      sum = WrapAdd(sum, player.playerLevel);
    }
  }
  return common::SafeDiv(sum, static_cast<int32_t>(b.init.players.size()));
}

// ---------------------------------------------------------------- map objects

void BattleCreationService::AddStationaryNPCs(Build& b, int32_t averagePlayerLevel) {
  for (const EditorPoint& p : b.map.GetStationaryNPCs()) {
    const auto* d = ValidStationaryNpc(p);
    if (!d) {
      throw BattleCreationException("Invalid Tower " + NameOf(p) + " at pos: " + PositionText(p));
    }
    // An unknown template stops here and skips the remaining points; the NPCs already added stay.
    if (!Config().HeroById(d->templateId)) return;
    const gameconfig::PlayerLevelTemplate* lt = Config().GetPlayerLevelTemplate(averagePlayerLevel);
    if (!lt) {
      throw BattleCreationException("player level not found. level: " +
                                    std::to_string(averagePlayerLevel));
    }
    // Uses the minion level that belongs to the battle's average player level, not the tower level
    // that bases and towers get from their team.
    std::optional<model::HeroTO> hero = heroService_->CreateNpcHero(
        d->templateId, lt->minionLevel, b.progress.NextHeroId(), std::nullopt);
    if (!hero) continue;
    hero->mappedPlayerId = d->playerId;
    hero->position = PositionOf(p);
    hero->direction = d->facing;
    // Set to the battle's full length, which holds back its automatic attacks for the whole
    // battle.
    hero->noAutoAttackUntilTick = b.map.battleDurationInTicks;
    b.progress.towers.push_back(std::move(*hero));
  }
}

void BattleCreationService::AddItems(Build& b) {
  SimpleCreateItemContext context(b.progress, *battleConfigHandler_, *actionPoolRepository_);
  for (const EditorPoint& p : b.map.GetItems()) {
    const auto* d = p.data.As<gameconfig::ItemEditorPointData>();
    // Points with other data are passed over, but an item naming an unknown template makes
    // creation fail.
    if (!d) continue;
    const gameconfig::ItemTemplate* t = Config().GetItemTemplate(d->itemTemplateId);
    if (!t) {
      throw BattleCreationException("item template not found: " + d->itemTemplateId.value_or(""));
    }
    const LongPosition at = PositionOf(p);
    CreateScheduledItem(*t, context, &at);
  }
}

void BattleCreationService::AddTiles(Build& b) {
  for (const EditorPoint& p : b.map.GetTiles()) {
    if (const auto* d = p.data.As<gameconfig::TileEditorPointData>()) {
      CreateAddTile(b, *d, PositionOf(p));
    }
  }
}

// Shared by the map's own tiles and the strips of AddDynamicTiles, so a change to how the position
// is read here has to be matched there.
void BattleCreationService::CreateAddTile(Build& b, const gameconfig::TileEditorPointData& data,
                                          const LongPosition& position) {
  const gameconfig::TileTemplate* t = Config().GetTileTemplate(data.tileTemplateId);
  if (!t) {
    throw BattleCreationException("tile template not found: " + data.tileTemplateId.value_or(""));
  }
  const LongPosition size = data.bounds ? *data.bounds : LongPosition();
  // The box's minimum corner lies 500 below the position on both axes, and the bounds are its
  // size: a point at (2500, 500) with bounds (1000, 1000) gives a box from (2000, 0) to (3000,
  // 1000).
  const model::BoundingBoxTO box(position.x - 500, position.y - 500, size.x, size.y);
  // The point's own tick wins when it is at least 1; otherwise the template's applies.
  const int32_t activationTick = data.activationTick >= 1 ? data.activationTick : t->activationTick;
  // A kind this build does not know makes no tile.
  simulation::CreateAddTile(*t, b.progress, box, data.playerId, data, activationTick);
}

// Lays layers of strips along the edges of the playable area, centred on the origin, working
// inwards from layer 0. A map without a template for them gets none.
void BattleCreationService::AddDynamicTiles(Build& b) {
  const gameconfig::MapTemplate& map = b.map;
  if (!map.dynamicTileTemplateId || map.dynamicTileTemplateId->empty()) return;
  const LongPosition area = map.playableArea ? *map.playableArea : LongPosition();
  const int64_t W = area.x;
  const int64_t H = area.y;
  const int64_t halfW = W / 2;
  const int64_t halfH = H / 2;
  const int32_t t = map.dynamicTileTickness;
  for (int32_t L = 0; L < map.dynamicTileLayers; ++L) {
    // Products of the thickness with layer numbers are 32-bit.
    const int64_t tL = WrapMul(t, L);
    const int64_t tL1 = WrapMul(t, L + 1);
    const int64_t tL2 = WrapMul(t, L + 2);
    const int64_t t2L = WrapMul(WrapMul(2, t), L);
    // x and y are tile positions, not corners: they carry the extra 500 that CreateAddTile takes
    // off again.
    struct Strip {
      int64_t x, y, w, h;
    };
    // Left, right, low y, high y. For an area of 10000 by 8000, thickness 1000 and layer 0, the
    // left strip's position (-4500, -3500) becomes the corner (-5000, -4000), with size 1000 by
    // 8000. The third strip starts at x -4000 and is 8000 wide, fitting between the two sides.
    const Strip strips[4] = {
        {tL + 500 - halfW, tL + 500 - halfH, t, H - t2L},
        {halfW + 500 - tL1, tL + 500 - halfH, t, H - t2L},
        {tL1 + 500 - halfW, tL + 500 - halfH, W - tL2, t},
        {tL1 + 500 - halfW, halfH + 500 - tL1, W - tL2, t},
    };
    for (const Strip& s : strips) {
      gameconfig::TileEditorPointData data;
      data.tileTemplateId = map.dynamicTileTemplateId;
      // Outer layers activate first: a gap of 300 gives 300, 600, 900. A product below 1 falls
      // back to the template's tick in CreateAddTile.
      data.activationTick = WrapMul(map.dynamicTileActivationTickGap, L + 1);
      data.bounds = LongPosition(s.w, s.h);
      data.playerId = 0;
      CreateAddTile(b, data, LongPosition(s.x, s.y));
    }
  }
}

void BattleCreationService::AddDestructibleObstacles(Build& b) {
  // Starts from an empty list, so a repeated call would replace the obstacles and not double them.
  b.progress.destructableObstacles.clear();
  for (const EditorPoint& p : b.map.GetDestructibleObstacles()) {
    const auto* d = p.data.As<gameconfig::DestructibleObstacleEditorPointData>();
    if (!d) continue;
    const gameconfig::ObstacleTemplate* t = Config().GetObstacleTemplate(d->templateId);
    // An unknown template leaves the obstacle out without an error, and before an id is requested
    // for it.
    if (!t) continue;
    model::ObstacleTO o;
    o.id = b.progress.NextObstacleId();
    o.templateId = d->templateId;
    o.isDestroyable = t->isDestroyable;
    o.position = PositionOf(p);
    o.sideShadow = d->sideShadow;
    o.bottomShadow = d->bottomShadow;
    b.progress.destructableObstacles.push_back(std::move(o));
  }
}

}  // namespace trelk::simulation
