// Id counters and the queries of the battle state, on their edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "model/battle_state.h"
#include "model/testing/state_fixture.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {
namespace {

// Checks battle-state lookups on small states built by hand, where the expected ids follow from
// positions, hp and team entries. Chain, Tower and Teams build the parts, and the tests add them
// in a chosen order, because ties are settled by list order in several searches. Team membership
// comes from the table that Teams fills, except in the loot test, which puts different team ids in
// playerProgress.
TrelkTO Chain(int32_t id, int32_t player, int64_t x, int64_t y = 0) {
  TrelkTO t;
  t.trelkId = id;
  t.mappedPlayerId = player;
  t.trelkPosition = LongPosition(x, y);
  t.hero.emplace();
  t.hero->mappedPlayerId = player;
  t.hero->position = LongPosition(x, y);
  return t;
}

HeroTO Tower(int32_t id, int32_t player, int32_t hp, int64_t x) {
  HeroTO h;
  h.heroId = id;
  h.mappedPlayerId = player;
  h.hp = hp;
  h.position = LongPosition(x, 0);
  return h;
}

// Players 1 and 2 on team 1, player 3 on team 2, player 4 on team -1;
// player 5 has no team entry.
BattleOngoingTO Teams() {
  BattleOngoingTO p;
  p.teams.Add(1, PlayerTeamTO(1, 1));
  p.teams.Add(2, PlayerTeamTO(2, 1));
  p.teams.Add(3, PlayerTeamTO(3, 2));
  p.teams.Add(4, PlayerTeamTO(4, -1));
  // Player 6 is on -2, the id that stands for a missing second player in ArePlayersOnSameTeam;
  // without this entry no case could show that match.
  p.teams.Add(6, PlayerTeamTO(6, -2));
  return p;
}

TEST(ModelQueries, IdCounters) {
  BattleOngoingTO p;
  EXPECT_EQ(p.NextHeroId(), 1);
  EXPECT_EQ(p.NextHeroId(), 2);
  EXPECT_EQ(p.NextTrelkId(), 1);
  EXPECT_EQ(p.NextItemId(), 1);
  EXPECT_EQ(p.NextTileId(), 1);
  EXPECT_EQ(p.NextObstacleId(), 1);
  EXPECT_EQ(p.NextEffectId(), 1);
  // The field holds the last id handed out, not the next one: the call raises it first, so 0 gives
  // 1 and two calls leave 2.
  EXPECT_EQ(p.nextHeroId, 2);
  EXPECT_EQ(p.nextProjectileId, 0);  // the projectile service takes 0, then raises it
  // A counter is state: a snapshot hands out the same ids again.
  BattleOngoingTO snapshot = p;
  EXPECT_EQ(p.NextHeroId(), 3);
  EXPECT_EQ(snapshot.NextHeroId(), 3);
  p.nextItemId = INT32_MAX;
  EXPECT_EQ(p.NextItemId(), INT32_MIN);  // wraps as the other clients do
}

TEST(ModelQueries, ArePlayersOnSameTeam) {
  // A missing entry counts as -1 for the first player and as -2 for the second, so argument order
  // matters: (5, 4) compares -1 with -1 and is true, while (4, 5) compares -1 with -2 and is
  // false. For the same reason player 5 is not even allied to itself.
  BattleOngoingTO p = Teams();
  struct Case {
    int32_t a, b;
    bool same;
  } cases[] = {
      {1, 2, true},  {1, 3, false}, {1, 1, true},  {5, 5, false},
      {5, 7, false}, {5, 4, true},  {6, 5, true},  {1, 5, false},
      {4, 5, false}, {5, 6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.ArePlayersOnSameTeam(c.a, c.b), c.same) << c.a << "," << c.b;
    // The same answer with either side's entry found beforehand.
    EXPECT_EQ(TeamTest::AsFirst(p, c.a)(c.b), c.same) << c.a << "," << c.b;
    EXPECT_EQ(TeamTest::AsSecond(p, c.b)(c.a), c.same) << c.a << "," << c.b;
  }
  // Five entries but four distinct ids, 1, 2, -1 and -2: the negative teams count too.
  EXPECT_EQ(p.NumberOfTeams(), 4);
}

// The searches ask ArePlayersOnSameTeam(searcher, other): a player without an
// entry is allied to team -1, and team -2 is allied to a player without one.
TEST(ModelQueries, SearchesAskTheTeamWithTheSearcherFirst) {
  // Swapping the arguments inside a search would break the first four rows: for searcher 5 and
  // nearer player 4, (5, 4) is allied but (4, 5) is not, so chain 2 would be returned as the enemy
  // in place of 3. The last two rows are the ordinary case, where order does not matter.
  LongPosition origin(0, 0);
  struct Case {
    int32_t searcher;
    int32_t nearer;   // player of the chain, tower and base at 1000
    int32_t farther;  // the same at 2000
    bool nearerIsEnemy;
  } cases[] = {
      {5, 4, 3, false}, {5, 6, 4, true},  {6, 5, 3, false},
      {6, 3, 5, true},  {1, 2, 3, false}, {1, 3, 2, true},
  };
  for (const Case& c : cases) {
    BattleOngoingTO p = Teams();
    p.trelks.push_back(Chain(1, c.searcher, 0));
    p.trelks.push_back(Chain(2, c.nearer, 1000));
    p.trelks.push_back(Chain(3, c.farther, 2000));
    p.towers = {Tower(1, c.nearer, 5, 1000), Tower(2, c.farther, 5, 2000)};
    p.bases = {Tower(3, c.nearer, 5, 1000), Tower(4, c.farther, 5, 2000)};
    // own refers into p.trelks, so no chain may be added after this point; a push_back could move
    // the elements and leave it dangling.
    const TrelkTO& own = p.trelks[0];
    const int32_t chain = c.nearerIsEnemy ? 2 : 3;
    const int32_t tower = c.nearerIsEnemy ? 1 : 2;
    const int32_t base = c.nearerIsEnemy ? 3 : 4;
    const auto id = [](const HeroTO* x) { return x ? x->heroId : 0; };
    const TrelkTO* enemy = p.GetClosestEnemyTrelk(own);
    EXPECT_EQ(enemy ? enemy->trelkId : 0, chain) << c.searcher << "," << c.nearer;
    ASSERT_EQ(p.GetEnemyTrelksInRange(c.searcher, origin, 5000).size(), 1u);
    EXPECT_EQ(p.GetEnemyTrelksInRange(c.searcher, origin, 5000)[0]->trelkId, chain);
    EXPECT_EQ(id(p.GetClosestEnemyTower(c.searcher, origin)), tower) << c.searcher;
    EXPECT_EQ(id(p.GetWeakestEnemyTower(c.searcher, origin)), tower) << c.searcher;
    // This form also considers bases, and here a base stands at the same distance as the tower;
    // the tower has to win that tie.
    EXPECT_EQ(id(p.GetClosestEnemyTower(c.searcher, origin, -1)), c.nearerIsEnemy ? 1 : 2);
    EXPECT_EQ(id(p.GetEnemyBase(own)), base) << c.searcher << "," << c.nearer;
    const TrelkTO* ally = p.GetClosestAllyTrelk(own);
    EXPECT_EQ(ally ? ally->trelkId : 0, c.nearerIsEnemy ? 3 : 2) << c.searcher << "," << c.nearer;
    ASSERT_EQ(p.GetAllyTrelks(own).size(), 1u);
    EXPECT_EQ(p.GetAllyTrelks(own)[0]->trelkId, c.nearerIsEnemy ? 3 : 2);
  }
}

TEST(ModelQueries, ClosestEnemyTrelkRangeRule) {
  BattleOngoingTO p = Teams();
  p.trelks.push_back(Chain(1, 1, 0));
  p.trelks.push_back(Chain(2, 3, 0));     // distance 0
  p.trelks.push_back(Chain(3, 3, 3000));  // farther
  LongPosition origin(0, 0);
  struct Case {
    int64_t range;
    int32_t want;  // trelk id, 0 for none
  } cases[] = {{0, 2}, {-1, 2}, {-2, 0}, {5, 2}};
  // 0 still admits the chain at distance 0 and -1 means no limit, but -2 is taken as a real limit
  // that no distance meets, so other negative values are no substitute for -1.
  for (const Case& c : cases) {
    TrelkTO* got = p.GetClosestEnemyTrelk(1, origin, c.range);
    EXPECT_EQ(got ? got->trelkId : 0, c.want) << c.range;
  }

  // Exactly at the range: returned (at most); exactly at the distance: not in range.
  BattleOngoingTO q = Teams();
  q.trelks.push_back(Chain(7, 3, 1000));
  q.trelks.push_back(Chain(8, 3, 1000));  // equal distance: the earlier wins
  // The length is approximate, so the limits are built from the computed d, not from 1000.
  // GetClosestEnemyTrelk accepts distance <= range while GetEnemyTrelksInRange needs distance <
  // range: at d the first finds chain 7 and the second finds nothing.
  const int64_t d = LongPosition::Distance(origin, LongPosition(1000, 0));  // approximate length
  EXPECT_EQ(q.GetClosestEnemyTrelk(1, origin, d)->trelkId, 7);
  EXPECT_EQ(q.GetClosestEnemyTrelk(1, origin, d - 1), nullptr);
  EXPECT_TRUE(q.GetEnemyTrelksInRange(1, origin, d).empty());
  EXPECT_EQ(q.GetEnemyTrelksInRange(1, origin, d + 1).size(), 2u);

  // Dead, invisible, own and allied chains are no candidates.
  BattleOngoingTO r = Teams();
  // Chains 1 to 4 are each nearer than chain 5 and each is ruled out for a different reason, so
  // wrongly admitting any one of them would change the result.
  r.trelks.push_back(Chain(1, 3, 10));
  r.trelks[0].hero.reset();
  r.trelks.push_back(Chain(2, 3, 20));
  r.trelks[1].hero->combinedStats.emplace().isInvisible = true;
  r.trelks.push_back(Chain(3, 2, 30));
  r.trelks.push_back(Chain(4, 1, 40));
  r.trelks.push_back(Chain(5, 5, 50));  // no team entry: an enemy
  EXPECT_EQ(r.GetClosestEnemyTrelk(1, origin, -1)->trelkId, 5);
}

TEST(ModelQueries, PlayerChainsAndTeams) {
  BattleOngoingTO p = Teams();
  p.trelks.push_back(Chain(1, 1, 0));
  p.trelks[0].isMirror = true;
  p.trelks.push_back(Chain(2, 1, 0));
  p.trelks[1].isNpcTrelk = true;
  p.trelks.push_back(Chain(3, 2, 0));
  EXPECT_EQ(p.GetUniquePlayerTrelkByPlayerId(1)->trelkId, 2);  // NPC chains match, mirrors not
  EXPECT_EQ(p.GetTrelk(3)->trelkId, 3);
  EXPECT_EQ(p.GetTrelk(4), nullptr);

  std::vector<TrelkTO*> team1 = p.GetTrelksOnTeam(1);
  ASSERT_EQ(team1.size(), 2u);
  EXPECT_EQ(team1[0]->trelkId, 2);
  EXPECT_EQ(team1[1]->trelkId, 3);
  // The result has one slot per player of the team, null when that player has no matching chain,
  // so callers have to check the elements. In team 1, player 1 is represented by chain 2, since
  // chain 1 is a mirror.
  std::vector<TrelkTO*> team2 = p.GetTrelksOnTeam(2);  // player 3 has no chain
  ASSERT_EQ(team2.size(), 1u);
  EXPECT_EQ(team2[0], nullptr);

  // Unlike the per-player lookup, this one counts mirrors, and it leaves out the chain it was
  // asked for.
  EXPECT_EQ(p.GetAllyTrelks(p.trelks[2]).size(), 2u);  // both of player 1's chains
  EXPECT_EQ(p.GetFirstAlivePlayerTrelk()->trelkId, 3);
}

TEST(ModelQueries, TeamProgressIsMadeOnFirstUse) {
  BattleOngoingTO p = Teams();
  BattleTeamProgressTO* first = p.GetTeamProgressByTeamId(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->teamId, 7);
  EXPECT_EQ(p.teamProgress.size(), 1u);
  // A second call has to find the entry by team id, not add another. The pointer is last compared
  // before team 2 is added, so nothing here promises that it outlives that.
  EXPECT_EQ(p.GetTeamProgressByTeamId(7), first);
  EXPECT_EQ(p.teamProgress.size(), 1u);
  EXPECT_EQ(p.GetTeamProgressByPlayer(5), nullptr);  // no team entry: nothing added
  EXPECT_EQ(p.GetTeamProgressByPlayer(3)->teamId, 2);
  EXPECT_EQ(p.teamProgress.size(), 2u);
}

TEST(ModelQueries, TowersAndBases) {
  BattleOngoingTO p = Teams();
  LongPosition origin(0, 0);
  p.towers = {Tower(1, 3, 5, 3000), Tower(2, 3, 5, 2000), Tower(3, 3, 4, 9000)};
  // Lowest hp decides first, so tower 3 wins at distance 9000. Once it is gone the other two tie
  // at 5 hp and the nearer one, 2, is taken although 1 comes first in the list.
  EXPECT_EQ(p.GetWeakestEnemyTower(1, origin)->heroId, 3);
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin)->heroId, 2);
  p.towers.pop_back();
  EXPECT_EQ(p.GetWeakestEnemyTower(1, origin)->heroId, 2);
  EXPECT_EQ(p.GetWeakestEnemyTower(3, origin), nullptr);  // own team

  // The ranged form also takes bases and a dying hero before its death tick.
  p.towers = {Tower(1, 3, 0, 1000)};
  p.towers[0].deathTick = 10;
  p.bases = {Tower(2, 3, 5, 500)};
  p.tickNum = 9;
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin, -1)->heroId, 2);
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin, 400), nullptr);
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin), nullptr);  // the plain form: towers with hp only
  p.bases[0].hp = 0;
  // With hp 0 the base no longer counts, while the tower, also at 0, still does because tick 9 is
  // before its deathTick 10. At tick 10 it is gone too: the death tick itself already counts as
  // dead.
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin, -1)->heroId, 1);
  p.tickNum = 10;
  EXPECT_EQ(p.GetClosestEnemyTower(1, origin, -1), nullptr);

  TrelkTO mine = Chain(1, 1, 0);
  p.bases = {Tower(7, 3, 5, 0), Tower(8, 2, 5, 0), Tower(9, 1, 0, 0)};
  // The match is by team, not limited to the owner: base 8 belongs to the teammate, player 2. Base
  // 9 is player 1's own but comes later and has no hp.
  EXPECT_EQ(p.GetBaseForTrelk(mine)->heroId, 8);
  EXPECT_EQ(p.GetEnemyBase(mine)->heroId, 7);

  gameconfig::EditorPoint point;
  point.position = LongPosition(2000, 0);
  p.towers = {Tower(1, 3, 5, 2000)};
  EXPECT_EQ(p.GetTowerFromEditorPoint(point)->heroId, 1);
  point.position->y = 1;
  EXPECT_EQ(p.GetTowerFromEditorPoint(point), nullptr);
}

TEST(ModelQueries, ItemsWithPriorities) {
  BattleOngoingTO p;
  auto add = [&p](int32_t id, const char* tmpl, int64_t x) {
    auto item = fixtures::Unknown<items::ItemTO>(600, id);
    item->id = id;
    item->templateId = tmpl;
    item->position = LongPosition(x, 0);
    p.items.Add(id, std::move(item));
  };
  add(1, "coin", 1000);
  add(2, "heal", 10000);
  add(3, "heal", 10000);
  add(4, "shield", 500);
  LongPosition origin(0, 0);
  struct Case {
    std::vector<std::string> applicable, priority;
    int32_t want;
  } cases[] = {
      {{"coin"}, {"heal"}, 2},            // priority beats a nearer plain item
      {{"coin", "heal"}, {}, 1},          // plain nearest
      {{}, {"heal"}, 2},                  // a priority item need not be applicable
      {{"shield", "coin"}, {"nothing"}, 4},
      {{}, {}, 0},
  };
  // Priority templates are tried first, so heal at 10000 beats coin at 1000, and of the two heals
  // at equal distance the earlier, 2, is taken. If no item matches a priority, as with "nothing",
  // the search falls back to the nearest applicable one: shield at 500.
  for (const Case& c : cases) {
    items::ItemTO* got = p.GetClosestItemWithPriorities(c.applicable, origin, c.priority);
    EXPECT_EQ(got ? got->id : 0, c.want);
  }
  EXPECT_EQ(p.CountItems("heal"), 2);
  EXPECT_EQ(p.GetClosestItem("heal", origin)->id, 2);
  EXPECT_EQ(p.GetClosestItem("none", origin), nullptr);
}

struct Compass {
  Direction GetDirection(const LongPosition& from, const LongPosition& to) const {
    return to.x >= from.x ? Direction::E : Direction::W;
  }
};

TEST(ModelQueries, DirectionFilteredSearches) {
  BattleOngoingTO p = Teams();
  p.trelks.push_back(Chain(1, 1, 0));
  p.trelks.push_back(Chain(2, 2, -100));
  p.trelks.push_back(Chain(3, 2, 500));
  p.trelks.push_back(Chain(4, 2, 300));
  EXPECT_EQ(p.GetClosestAllyTrelk(p.trelks[0])->trelkId, 2);
  // Chain 2 is nearest at 100 but lies west, so among the eastern ones 300 beats 500. An empty
  // direction list allows none; it does not mean unfiltered.
  EXPECT_EQ(p.GetClosestAllyTrelkInAvailableDirections(Compass{}, {Direction::E}, p.trelks[0])
                ->trelkId,
            4);
  EXPECT_EQ(p.GetClosestAllyTrelkInAvailableDirections(Compass{}, {}, p.trelks[0]), nullptr);
}

TEST(ModelQueries, InitQueries) {
  BattleInitTO init;
  init.players = {fixtures::FullPlayer(1, 1), fixtures::FullPlayer(2, 1), fixtures::FullPlayer(3, 2)};
  init.players[0].playerLevel = 3;
  init.players[1].playerLevel = 4;
  init.players[2].playerLevel = 7;
  init.players[1].damageReceivedPercentage = 50;
  init.players[2].damageReceivedPercentage = 100;
  EXPECT_EQ(init.GetPlayerTeamId(9), -1);
  EXPECT_EQ(init.GetPlayerName(9), "");
  EXPECT_EQ(init.GetPlayerId(2), "player-2");
  EXPECT_EQ(init.GetPlayerById("player-3")->mappedPlayerId, 3);
  EXPECT_EQ(init.GetNumOfRealPlayers(), 2);  // player 2 is a bot
  EXPECT_TRUE(init.IsBeginnerBattle());
  EXPECT_EQ(init.GetBeginnerTeamIds(), std::vector<int32_t>{1});

  protobuf::KeyedMap<int32_t, int32_t> avg = init.GetAveragePlayerLevelByTeams();
  EXPECT_EQ(avg.At(1), 3);  // (3 + 4) / 2
  EXPECT_EQ(avg.At(2), 7);

  // The pointer starts on a real hero so that the null check below proves a failed lookup clears
  // it. That matters because the 0 returned for an unknown player is also a valid deck index. An
  // unknown hero of a known player gives -1, and a match gives its index.
  BattlePlayerInitHeroTO* hero = &init.players[0].initDeckHeros[0];
  EXPECT_EQ(init.GetPlayerBattleHeroInit(9, "hero-1", hero), 0);
  EXPECT_EQ(hero, nullptr);
  EXPECT_EQ(init.GetPlayerBattleHeroInit(1, "hero-x", hero), -1);
  EXPECT_EQ(init.GetPlayerBattleHeroInit(1, "hero-2", hero), 2);
  EXPECT_EQ(hero, &init.players[0].initDeckHeros[2]);
}

TEST(ModelQueries, LootAndUsedHeroes) {
  BattleOngoingTO p = Teams();
  for (int32_t id : {1, 2, 3}) {
    BattlePlayerOngoingTO pp;
    pp.mappedPlayerId = id;
    pp.teamId = id == 3 ? 5 : 4;  // taken from the progress, not the team table
    p.playerProgress.Add(id, pp);
  }
  p.trelks.push_back(Chain(1, 3, 0));
  p.trelks.push_back(Chain(2, 1, 0));
  p.trelks.push_back(Chain(3, 2, 0));
  p.trelks.push_back(Chain(4, 9, 0));
  p.trelks[3].isNpcTrelk = true;  // skipped, though it has no progress entry
  p.trelks[0].lootCollected = 5;
  p.trelks[1].lootCollected = 2;
  p.trelks[2].lootCollected = 3;
  p.trelks[1].hero->templateId = "a";
  p.trelks[2].hero->templateId = "b";
  p.trelks[2].hero->isSummon = true;
  auto loot = p.GetTeamsCollectedLoot();
  // Players 1 and 2 bring 2 + 3 = 5 to team 4, the same total as team 5. Team 5 is listed first,
  // as its chain is in trelks, so the result is not in ascending team order.
  ASSERT_EQ(loot.size(), 2u);
  EXPECT_EQ(loot[0].first, 5);
  EXPECT_EQ(loot[0].second.totalLoot, 5);
  EXPECT_EQ(loot[1].first, 4);
  EXPECT_EQ(loot[1].second.totalLoot, 5);
  EXPECT_EQ(loot[1].second.players, (std::set<int32_t>{1, 2}));

  UsedHeroesByPlayer used = p.GetUsedPlayerHeroesLookup();
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(used.At(1), std::set<std::string>{"a"});
  EXPECT_TRUE(used.At(2).empty());  // a summon does not count, the player's set exists

  p.trelks.push_back(Chain(5, 8, 0));  // a player chain without progress entry
  // The missing entry for player 8 is an error, not zero loot; the NPC chain above is skipped in
  // the same situation.
  EXPECT_THROW(p.GetTeamsCollectedLoot(), std::out_of_range);
}

// Test-only tile with no fields of its own that answers yes to one kind question, so the tile
// searches can be driven through the virtual call alone.
class CoverTile : public protobuf::PolyMessage<CoverTile, tiles::TileTO> {
 public:
  PB_FIELDS()
  bool IsInvisibleTile() const override { return true; }
};
PB_DEFINE_LOCAL_POLY(CoverTile);
class VenomTile : public protobuf::PolyMessage<VenomTile, tiles::TileTO> {
 public:
  PB_FIELDS()
  bool IsPoisonTile() const override { return true; }
};
PB_DEFINE_LOCAL_POLY(VenomTile);

TEST(ModelQueries, TileKinds) {
  BattleOngoingTO p;
  auto unknown = fixtures::Unknown<tiles::TileTO>(700, 1);
  unknown->bound = BoundingBoxTO(0, 0, 2, 2);
  p.activeTiles.push_back(std::move(unknown));  // the fallback is neither kind
  EXPECT_FALSE(p.GetClosestInvisibleTile(LongPosition(0, 0)).has_value());
  EXPECT_TRUE(p.GetActivePoisonTiles().empty());

  CoverTile far, near;
  far.id = 2;
  far.bound = BoundingBoxTO(9000, 9000, 2, 2);
  near.id = 3;
  near.bound = BoundingBoxTO(1000, 2000, 3, 5);
  p.activeTiles.push_back(far);
  p.activeTiles.push_back(near);
  VenomTile venom;
  venom.id = 4;
  p.activeTiles.push_back(venom);
  // The result is the middle of the bound with halves rounded down: 1000 + 3 / 2 = 1001 and 2000 +
  // 5 / 2 = 2002. The far tile was added first, so taking the first match would give the wrong
  // one.
  EXPECT_EQ(p.GetClosestInvisibleTile(LongPosition(0, 0)), LongPosition(1001, 2002));
  auto inRange = p.GetInvisibleTileLocationsInRange(LongPosition(0, 0), 5000);
  ASSERT_EQ(inRange.size(), 1u);
  EXPECT_EQ(inRange[0], LongPosition(1001, 2002));
  auto poison = p.GetActivePoisonTiles();
  ASSERT_EQ(poison.size(), 1u);
  EXPECT_EQ(poison[0]->id, 4);
  EXPECT_EQ(p.GetTileById(3)->id, 3);
  EXPECT_EQ(p.GetTileById(5), nullptr);
}

}  // namespace
}  // namespace trelk::model
