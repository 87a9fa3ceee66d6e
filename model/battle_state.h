// The whole state of one battle: its fixed set-up and the state every client
// advances tick by tick. Every order and default here is part of the battle's
// determinism. A copy is deep and shares nothing mutable, so a copy of the
// progress serves as a rollback snapshot.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/config_info.h"
#include "model/families.h"
#include "model/hero.h"
#include "model/players.h"
#include "model/progress.h"
#include "model/projectiles.h"
#include "model/results.h"
#include "model/trelk.h"

namespace trelk::model {

class BattleInitTO : public protobuf::Message<BattleInitTO> {
 public:
  PB_SPECIAL_MEMBERS(BattleInitTO);
  std::optional<std::string> battleId;
  int64_t startTime = 0;
  int32_t durationInTicks = 0;
  std::vector<int32_t> spawningBoxTickPoints;
  std::optional<std::string> mapLevelTemplateId;
  std::vector<BattlePlayerInitTO> players;
  protobuf::Owned<game::proto::ConfigInfo> battleConfigInfo;
  std::vector<int32_t> teamIds;
  std::optional<std::string> worldMapNodeId;
  bool isFriendlyBattle = false;

  PB_FIELDS(PB_FIELD(1, battleId), PB_FIELD(2, startTime), PB_FIELD(3, durationInTicks),
            PB_FIELD(5, spawningBoxTickPoints), PB_FIELD(6, mapLevelTemplateId),
            PB_FIELD(7, players), PB_FIELD(8, battleConfigInfo), PB_FIELD(9, teamIds),
            PB_FIELD(10, worldMapNodeId), PB_FIELD(11, isFriendlyBattle))

  BattlePlayerInitTO* GetPlayer(int32_t mappedPlayerId);
  const BattlePlayerInitTO* GetPlayer(int32_t mappedPlayerId) const;
  // Empty for an absent player.
  std::string GetPlayerName(int32_t mappedPlayerId) const;
  BattlePlayerInitTO* GetPlayerById(const std::optional<std::string>& playerId);
  // -1 for an absent player.
  int32_t GetPlayerTeamId(int32_t mappedPlayerId) const;
  int32_t GetNumOfRealPlayers() const;
  bool IsBeginnerBattle() const;
  // Teams of beginner players, each once, in order of first occurrence.
  std::vector<int32_t> GetBeginnerTeamIds() const;
  // 0 with no hero for an absent player; else the deck index of the first
  // hero of that template (and the hero), or -1.
  int32_t GetPlayerBattleHeroInit(int32_t mappedPlayerId,
                                  const std::optional<std::string>& heroTemplate,
                                  BattlePlayerInitHeroTO*& initHero);
  // Integer average per team, teams in order of first occurrence.
  protobuf::KeyedMap<int32_t, int32_t> GetAveragePlayerLevelByTeams() const;
  // The player's account id; empty for an absent player.
  std::string GetPlayerId(int32_t mappedPlayerId) const;
};

// A team's collected loot, as the loot win condition counts it.
struct LootTeam {
  int32_t teamId = 0;
  std::set<int32_t> players;
  int32_t totalLoot = 0;
};

class TeamTest;

class BattleOngoingTO : public protobuf::Message<BattleOngoingTO> {
 public:
  PB_SPECIAL_MEMBERS(BattleOngoingTO);
  int32_t tickNum = 0;
  int32_t modificationSeqId = 0;
  // Rules hold chains while others add chains: the chains stay where they are.
  TrelkList trelks;
  std::vector<HeroTO> towers;
  protobuf::Owned<BattleResultTO> result;
  int32_t nextHeroId = 0;
  int32_t randomSeed = 0;
  int32_t nextTrelkId = 0;
  std::vector<ProjectileTO> projectiles;
  int32_t nextProjectileId = 0;
  std::vector<protobuf::Poly<spells::SpellTO>> activeSpells;
  protobuf::KeyedMap<int32_t, BattlePlayerOngoingTO> playerProgress;
  protobuf::KeyedMap<int32_t, BattleTeamProgressTO> teamProgress;
  protobuf::KeyedMap<int32_t, PlayerTeamTO> teams;
  protobuf::KeyedMap<int32_t, protobuf::Poly<items::ItemTO>> items;
  int32_t nextItemId = 0;
  std::vector<HeroTO> bases;
  std::vector<protobuf::Poly<tiles::TileTO>> activeTiles;
  int32_t nextTileId = 0;
  std::vector<protobuf::Poly<events::BattleEvent>> scheduledEvents;
  protobuf::KeyedMap<int32_t, action::ScheduledActionsTO> scheduledActions;
  int32_t nextItemSpawnTick = 0;
  protobuf::KeyedMap<std::string, ItemSpawnPointStateTO> itemSpawnPoints;
  protobuf::KeyedMap<std::string, NPCSpawnStats> npcSpawnStats;
  int32_t nextNpcSpawnTick = 0;
  int32_t aliveNpcTrelks = 0;
  int32_t numOfKilledBosses = 0;
  int32_t numOfKilledNPCTrelks = 0;
  protobuf::Owned<tutorial::TutorialStateMachine> tutorialSM;
  std::vector<ObstacleTO> destructableObstacles;
  int32_t nextObstacleId = 0;
  int32_t battleEndByPlayerTick = 0;
  int32_t nextEffectId = 0;
  protobuf::KeyedMap<int32_t, protobuf::Poly<effects::PeriodicEffect>> periodicEffects;
  std::vector<RandomCallTO> randomCalls;
  int32_t pseudoRandomCalls = 0;

  PB_FIELDS(PB_FIELD(1, tickNum), PB_FIELD(2, modificationSeqId), PB_FIELD(3, trelks),
            PB_FIELD(4, towers), PB_FIELD(6, result), PB_FIELD(7, nextHeroId),
            PB_FIELD(8, randomSeed), PB_FIELD(10, nextTrelkId), PB_FIELD(11, projectiles),
            PB_FIELD(12, nextProjectileId), PB_FIELD(18, activeSpells),
            PB_MAP(19, playerProgress, mappedPlayerId), PB_MAP(20, teamProgress, teamId),
            PB_MAP(23, teams, playerId), PB_MAP(24, items, id), PB_FIELD(25, nextItemId),
            PB_FIELD(26, bases), PB_FIELD(29, activeTiles), PB_FIELD(30, nextTileId),
            PB_FIELD(31, scheduledEvents), PB_MAP(32, scheduledActions, startingTickNum),
            PB_FIELD(33, nextItemSpawnTick), PB_MAP(34, itemSpawnPoints, spawnPointName),
            PB_MAP(36, npcSpawnStats, npcLevelId), PB_FIELD(37, nextNpcSpawnTick),
            PB_FIELD(38, aliveNpcTrelks), PB_FIELD(39, numOfKilledBosses),
            PB_FIELD(40, numOfKilledNPCTrelks), PB_FIELD(41, tutorialSM),
            PB_FIELD(42, destructableObstacles), PB_FIELD(43, nextObstacleId),
            PB_FIELD(44, battleEndByPlayerTick), PB_FIELD(45, nextEffectId),
            PB_MAP(47, periodicEffects, effectId), PB_FIELD(48, randomCalls),
            PB_FIELD(49, pseudoRandomCalls))

  // Id counters: raise, then hand out the new value (first id 1). Projectiles
  // take nextProjectileId as it stands and then raise it (first id 0).
  int32_t NextHeroId() { return nextHeroId = common::WrapAdd(nextHeroId, 1); }
  int32_t NextTrelkId() { return nextTrelkId = common::WrapAdd(nextTrelkId, 1); }
  int32_t NextItemId() { return nextItemId = common::WrapAdd(nextItemId, 1); }
  int32_t NextTileId() { return nextTileId = common::WrapAdd(nextTileId, 1); }
  int32_t NextObstacleId() { return nextObstacleId = common::WrapAdd(nextObstacleId, 1); }
  int32_t NextEffectId() { return nextEffectId = common::WrapAdd(nextEffectId, 1); }

  // Lookups: the first match in list or map order, else null.
  TrelkTO* GetTrelk(int32_t trelkId);
  // The player's first chain that is not a mirror (NPC and boss chains match).
  TrelkTO* GetUniquePlayerTrelkByPlayerId(int32_t mappedPlayerId);
  tiles::TileTO* GetTileById(int32_t id);
  ObstacleTO* GetObstacle(int32_t obstacleId);
  BattlePlayerOngoingTO* GetPlayerProgress(int32_t mappedPlayerId);
  // Adds an entry (score 0) on first use for the team.
  BattleTeamProgressTO* GetTeamProgressByTeamId(int32_t teamId);
  // Null for a player without a team entry.
  BattleTeamProgressTO* GetTeamProgressByPlayer(int32_t mappedPlayerId);
  // A tower (not a base) standing exactly at the point's position.
  HeroTO* GetTowerFromEditorPoint(const gameconfig::EditorPoint& towerEditorPoint);
  std::vector<items::ItemTO*> GetItems(const std::optional<std::string>& itemTemplateId);
  int32_t CountItems(const std::optional<std::string>& itemTemplateId) const;
  std::vector<tiles::TileTO*> GetActivePoisonTiles();

  // Teams: a player without an entry is on team -1 as first argument and on
  // team -2 as second, so two such players are never on the same team.
  bool ArePlayersOnSameTeam(int32_t mappedPlayerId1, int32_t mappedPlayerId2) const;
  // The player's team id, or `absent` for a player without an entry.
  int32_t TeamIdOr(int32_t mappedPlayerId, int32_t absent) const {
    const PlayerTeamTO* team = teams.Find(mappedPlayerId);
    return team ? team->teamId : absent;
  }
  int32_t NumberOfTeams() const;
  // One element per team entry; null for a player without a chain.
  std::vector<TrelkTO*> GetTrelksOnTeam(int32_t teamId);
  std::vector<TrelkTO*> GetAllyTrelks(const TrelkTO& playerTrelk);
  TrelkTO* GetFirstAlivePlayerTrelk();
  HeroTO* GetBaseForTrelk(const TrelkTO& trelk);
  HeroTO* GetEnemyBase(const TrelkTO& trelk);
  // Fails (std::out_of_range) when a player chain's player has no progress entry.
  std::vector<std::pair<int32_t, LootTeam>> GetTeamsCollectedLoot() const;
  UsedHeroesByPlayer GetUsedPlayerHeroesLookup() const;

  // Nearest searches: strictly nearer wins, so the first of equals is kept.
  TrelkTO* GetClosestAllyTrelk(const TrelkTO& playerTrelk);
  // `directions` is anything with GetDirection(from, to) -> Direction.
  template <class DirectionSource>
  TrelkTO* GetClosestAllyTrelkInAvailableDirections(const DirectionSource& directionService,
                                                    const std::vector<Direction>& availableDirections,
                                                    const TrelkTO& playerTrelk);
  // withInRange -1: any distance; otherwise at most withInRange.
  TrelkTO* GetClosestEnemyTrelk(int32_t mappedPlayerId, const LongPosition& position,
                                int64_t withInRange);
  TrelkTO* GetClosestEnemyTrelk(const TrelkTO& playerTrelk);
  TrelkTO* GetClosestEnemyTrelk(const HeroTO& heroTO);
  // Strictly nearer than `distance`, in list order.
  std::vector<TrelkTO*> GetEnemyTrelksInRange(int32_t mappedPlayerId, const LongPosition& position,
                                              int64_t distance);
  HeroTO* GetClosestEnemyTower(int32_t mappedPlayerId, const LongPosition& position);
  // Towers then bases, alive at the current tick, with the range rule above.
  HeroTO* GetClosestEnemyTower(int32_t mappedPlayerId, const LongPosition& position,
                               int64_t withInRange);
  HeroTO* GetWeakestEnemyTower(int32_t mappedPlayerId, const LongPosition& position);
  ObstacleTO* GetClosestNonDestroyedDestructableObstacle(const LongPosition& position);
  std::optional<LongPosition> GetClosestInvisibleTile(const LongPosition& trelkPosition) const;
  std::vector<LongPosition> GetInvisibleTileLocationsInRange(const LongPosition& position,
                                                             int64_t distance) const;
  items::ItemTO* GetClosestItem(const std::optional<std::string>& itemTemplateId,
                                const LongPosition& pos);
  // Any priority item beats every plain (applicable) item.
  items::ItemTO* GetClosestItemWithPriorities(const std::vector<std::string>& applicableItems,
                                              const LongPosition& pos,
                                              const std::vector<std::string>& priorityItems);
  template <class DirectionSource>
  items::ItemTO* GetClosestItemInAvailableDirections(const DirectionSource& directionService,
                                                     const std::vector<Direction>& availableDirections,
                                                     const std::vector<std::string>& applicableItems,
                                                     const LongPosition& pos);

 private:
  static bool IsEnemyTrelkCandidate(const TrelkTO& t, int32_t mappedPlayerId,
                                    const TeamTest& onTeam);
  static bool IsAllyCandidate(const TrelkTO& t, const TrelkTO& playerTrelk, const TeamTest& onTeam);
  static bool Contains(const std::vector<Direction>& list, Direction d);
  static bool Contains(const std::vector<std::string>& list, const std::optional<std::string>& s);
};

// ArePlayersOnSameTeam with one player fixed, its entry found once: a search
// that asks about many others then pays one lookup for each. The team may not
// change while the test is kept.
class TeamTest {
 public:
  // ArePlayersOnSameTeam(player, other) as a test of other.
  static TeamTest AsFirst(const BattleOngoingTO& progress, int32_t player) {
    return TeamTest(progress, progress.TeamIdOr(player, -1), -2);
  }
  // ArePlayersOnSameTeam(other, player) as a test of other.
  static TeamTest AsSecond(const BattleOngoingTO& progress, int32_t player) {
    return TeamTest(progress, progress.TeamIdOr(player, -2), -1);
  }
  bool operator()(int32_t other) const {
    return progress_->TeamIdOr(other, otherAbsent_) == fixed_;
  }

 private:
  TeamTest(const BattleOngoingTO& progress, int32_t fixed, int32_t otherAbsent)
      : progress_(&progress), fixed_(fixed), otherAbsent_(otherAbsent) {}
  const BattleOngoingTO* progress_;
  int32_t fixed_;
  int32_t otherAbsent_;
};

class BattleTO : public protobuf::Message<BattleTO> {
 public:
  protobuf::Owned<BattleInitTO> initSettings;
  protobuf::Owned<BattleOngoingTO> progress;

  PB_FIELDS(PB_FIELD(1, initSettings), PB_FIELD(2, progress))
};

// ---------------------------------------------------------------- templates
// Candidates without a position (possible only in malformed input) are skipped.

inline bool BattleOngoingTO::Contains(const std::vector<Direction>& list, Direction d) {
  for (Direction e : list) {
    if (e == d) return true;
  }
  return false;
}

template <class DirectionSource>
TrelkTO* BattleOngoingTO::GetClosestAllyTrelkInAvailableDirections(
    const DirectionSource& directionService, const std::vector<Direction>& availableDirections,
    const TrelkTO& playerTrelk) {
  TrelkTO* best = nullptr;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  if (!playerTrelk.trelkPosition) return nullptr;
  const LongPosition& from = *playerTrelk.trelkPosition;
  const TeamTest onTeam = TeamTest::AsFirst(*this, playerTrelk.mappedPlayerId);
  for (TrelkTO& t : trelks) {
    if (!IsAllyCandidate(t, playerTrelk, onTeam) || !t.trelkPosition) continue;
    int64_t d = LongPosition::Distance(from, *t.trelkPosition);
    if (d < bestDistance &&
        Contains(availableDirections, directionService.GetDirection(from, *t.trelkPosition))) {
      best = &t;
      bestDistance = d;
    }
  }
  return best;
}

template <class DirectionSource>
items::ItemTO* BattleOngoingTO::GetClosestItemInAvailableDirections(
    const DirectionSource& directionService, const std::vector<Direction>& availableDirections,
    const std::vector<std::string>& applicableItems, const LongPosition& pos) {
  items::ItemTO* best = nullptr;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (auto& [key, item] : items) {
    if (!item || !item->position || !Contains(applicableItems, item->templateId)) continue;
    int64_t d = LongPosition::Distance(pos, *item->position);
    if (d < bestDistance &&
        Contains(availableDirections, directionService.GetDirection(pos, *item->position))) {
      best = item.get();
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace trelk::model

PB_EXTERN_OWNED(trelk::model::BattleInitTO);
PB_EXTERN_OWNED(trelk::model::BattleOngoingTO);
PB_EXTERN_OWNED(trelk::model::BattleTO);
