// The battle-end rules of the loot, survival, tower, zombie, boss and NPC hunt
// modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/protobuf/wire.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/tests/win_battle.h"
#include "simulation/win_conditions.h"

namespace trelk::simulation {
namespace {

using namespace wins;
using model::BattleResultTO;
using model::MVPStat;
using model::TrelkTO;
using namespace win_test;

// ---------------------------------------------------------------- CollectLoot

// The battle's loot service drops the coin loot; the configuration's
// "coinLootItem" is of a kind this build does not know, so it stays inert.
class Mine : public ::testing::Test {
 protected:
  // Team 1 has players 1 and 2, team 2 only player 3. Target and hold are both 300, but one counts
  // loot and the other ticks.
  Mine() {
    rule.totalLootToCollect = 300;
    rule.holdToWinTicks = 300;
    gameconfig::UnknownItemTemplate coin(777, protobuf::Bytes{});
    coin.id = "coinLootItem";
    b.factory.battleConfigHandler->config->items.Set(
        *coin.id, protobuf::Poly<gameconfig::ItemTemplate>(coin));
    b.Player(1, 1);
    b.Player(2, 1);
    b.Player(3, 2);
  }
  // Where the dropped loot lies, in item order.
  std::vector<LongPosition> Drops() {
    std::vector<LongPosition> at;
    for (const auto& [id, item] : b.progress.items) {
      (void)id;
      if (item->templateId == "coinLootItem") at.push_back(*item->position);
    }
    return at;
  }
  Battle b;
  CollectLoot rule;
};

// The timer holds the tick at which the battle will end, or 0 when no hold runs. Reaching 300 at
// tick 1000 sets 1000 + 300 = 1300, and 320 at tick 1100 does not move it. Falling to 250 clears
// it, and 300 again at tick 1250 starts a full new hold to 1550.
TEST_F(Mine, TheHoldTimerStartsRunsAndStops) {
  const struct {
    int32_t tick;
    int32_t banked;
    bool ended;
    int32_t timer;
  } steps[] = {
      {900, 200, false, 0},    {1000, 300, false, 1300}, {1100, 320, false, 1300},
      {1200, 250, false, 0},   {1250, 300, false, 1550}, {1549, 300, false, 1550},
      {1550, 0, true, 1550},  // run out: the end state is not looked at again
  };
  // The steps share one battle, so each starts from the timer the step before left. Tick 1549 is
  // still play and tick 1550 is the end, so the end tick itself counts.
  for (const auto& s : steps) {
    b.progress.tickNum = s.tick;
    b.TeamScore(1, s.banked);
    EXPECT_EQ(b.Ended(rule), s.ended) << "tick " << s.tick;
    EXPECT_EQ(b.progress.battleEndByPlayerTick, s.timer) << "tick " << s.tick;
  }
}

TEST_F(Mine, ADyingCarrierDropsItsLootAndUnbanksIt) {
  b.progress.tickNum = 1000;
  b.TeamScore(1, 300);
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 1300);
  b.progress.tickNum = 1100;
  // Carried and banked loot are separate numbers. The death takes the 40 carried off the team's
  // 300, leaving 260.
  b.Chain(2).lootCollected = 40;
  b.Kill(rule, 2);
  EXPECT_EQ(b.Chain(2).lootCollected, 0);
  EXPECT_EQ(b.TeamScoreOf(1), 260);
  const std::vector<LongPosition> drops = Drops();
  // One item falls for each unit of loot carried.
  ASSERT_EQ(drops.size(), 40u);
  for (const LongPosition& at : drops) {  // around the carrier at (2000, 0)
    EXPECT_LE(std::abs(at.x - 2000), 3000);
    EXPECT_LE(std::abs(at.y), 3000);
  }
  // With 260 banked the team is under the target of 300, so the hold that would have ended at 1300
  // is dropped.
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 0);
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(2)));

  // A mirror's death drops nothing: it keeps its 5, and the count of items stays at 40.
  TrelkTO& mirror = b.AddChain(20, 1, LongPosition(0, 0));
  mirror.isMirror = mirror.isNpcTrelk = true;
  mirror.lootCollected = 5;
  b.Kill(rule, 20);
  EXPECT_EQ(mirror.lootCollected, 5);
  EXPECT_EQ(Drops().size(), 40u);

  // A copy of the rule (the battle's level holds one) drops the same way.
  CollectLoot copy = rule;
  // The copy adds 9 items to the 40 already lying there, hence 49 below.
  b.Chain(3).lootCollected = 9;
  b.Kill(copy, 3);
  EXPECT_EQ(b.Chain(3).lootCollected, 0);
  EXPECT_EQ(Drops().size(), 49u);
}

// Team totals are summed from what the chains carry, 200 + 150 = 350, and not from the banked
// score, which is never set here. A team wins only at 300 or more and ahead of the other. The 50
// points go to the top carrier of each team, and to both when they tie, even at 0. The MVP star
// appears only when there is a winner.
TEST_F(Mine, ResultsByTheLootCarriedAtTheEnd) {
  b.Prices().scoreForMostEssenceOnTeamAtEnd = 50;
  const struct {
    const char* name;
    int32_t loot1, loot2, loot3;
    const char* outcomes;
    int32_t winnerTeam;
    const char* ranks;
    const char* scores;
  } cases[] = {
      {"one team reached the target", 200, 150, 100, "1W 2W 3L", 1, "1:50* 2:0 3:50", "1=350 2=100"},
      {"below the target: draw", 100, 100, 150, "1D 2D 3D", 0, "1:50 2:50 3:50", "1=200 2=150"},
      {"tied above the target: draw", 300, 0, 300, "1D 2D 3D", 0, "1:50 2:0 3:50", "1=300 2=300"},
      {"nobody carries anything", 0, 0, 0, "1D 2D 3D", 0, "1:50 2:50 3:50", "1=0 2=0"},
  };
  // The cases reuse one battle, so all three loads are written anew each time.
  for (const auto& c : cases) {
    b.Chain(1).lootCollected = c.loot1;
    b.Chain(2).lootCollected = c.loot2;
    b.Chain(3).lootCollected = c.loot3;
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.name;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.name;
    EXPECT_EQ(Ids(r.winnerIds), c.winnerTeam == 1 ? "1 2" : "") << c.name;
    EXPECT_EQ(Ranks(r), c.ranks) << c.name;
    EXPECT_EQ(TeamScores(r), c.scores) << c.name;
  }
}

TEST_F(Mine, TeamsAndPlayersGoInOrderOfFirstSight) {
  b.Player(4, 2);
  b.Player(5, 1);
  // Chain list order 3, 1, 2, 4, 5: team 2 is seen first.
  std::rotate(b.progress.trelks.begin(), b.progress.trelks.begin() + 2,
              b.progress.trelks.begin() + 3);
  // Player 5's 400 alone carries team 1 past the target. Its players lead the result although team
  // 2 was seen first, and within each team the order of the chain list holds.
  b.Chain(5).lootCollected = 400;
  const BattleResultTO r = b.Result(rule);
  EXPECT_EQ(Outcomes(r), "1W 2W 5W 3L 4L");
  EXPECT_EQ(Ids(r.winnerIds), "1 2 5");
}

// ---------------------------------------------------------------- SurviveWin

TEST(Survive, PlacesFromTheLastToTheFirst) {
  Battle b;
  SurviveWin rule;
  // Each player gets a team of its own, so the team score can hold that player's place.
  for (int32_t p = 1; p <= 4; ++p) b.Player(p, p);
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  // Places are handed out from the back: of four players the first to die takes 4, the next 3,
  // then 2.
  const int32_t order[] = {3, 1, 4};
  const int32_t places[] = {4, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(b.Ended(rule));
    b.Kill(rule, order[i]);
    EXPECT_EQ(b.TeamScoreOf(order[i]), places[i]);
  }
  EXPECT_TRUE(b.Ended(rule));
  // Player 2 is never killed and holds place 1 once the battle is over.
  EXPECT_EQ(b.TeamScoreOf(2), 1);
  const BattleResultTO r = b.Result(rule);
  // Half of four is 2 and only places below that win, so second place loses.
  EXPECT_EQ(Outcomes(r), "1L 2W 3L 4L");
  EXPECT_EQ(Ids(r.winnerIds), "2");
  EXPECT_EQ(Ranks(r), "1:0[3] 2:0[1] 3:0[4] 4:0[2]");
  // Places were kept as team scores, yet the result names no winning team and lists no team
  // scores.
  EXPECT_EQ(r.winnerTeamId, 0);
  EXPECT_TRUE(r.teamsScore.empty());
}

// With ten players half is 5, so places 1 to 4 win. With two or three players half is 1 and no
// place lies below it, so even the survivor loses.
TEST(Survive, HalfThePlayersRoundedDownWinBelowIt) {
  const struct {
    int32_t players;
    const char* outcomes;
  } cases[] = {
      {2, "1L 2L"},
      {3, "1L 2L 3L"},
      {10, "1W 2W 3W 4W 5L 6L 7L 8L 9L 10L"},
  };
  for (const auto& c : cases) {
    Battle b;
    b.map.playerCount = c.players;
    SurviveWin rule;
    for (int32_t p = 1; p <= c.players; ++p) b.Player(p, p);
    // Player 1 is left alive and takes place 1.
    for (int32_t p = c.players; p >= 2; --p) b.Kill(rule, p);  // player p takes place p
    EXPECT_EQ(Outcomes(b.Result(rule)), c.outcomes) << c.players << " players";
  }
}

TEST(Survive, TheViewFollowsTheFirstAlivePlayerWhenTheFollowedOneDies) {
  Battle b;  // the local player is 1
  SurviveWin rule;
  for (int32_t p = 1; p <= 4; ++p) b.Player(p, p);
  b.Kill(rule, 3);
  EXPECT_TRUE(b.events.Empty()) << "nobody the view follows died";
  // The followed local player dies. Players 2 and 4 are still alive, and the first of them takes
  // over the view.
  b.Kill(rule, 1);
  ASSERT_EQ(b.events.Count(), 1u);
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->trelkId, 2);
  // The view is sent to a chain, so the item id is -1.
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->itemId, -1);
  EXPECT_EQ(rule.aliveMappedPlayerId.get(), 2);

  // The battle goes on for the others; the local player may leave it.
  EXPECT_FALSE(rule.IsBattleEndedForPlayer(b.Context(), 1));
  // The call names no player. Player 1 is dead and already has a place, so the battle is over for
  // it, while player 2 is still playing.
  rule.EndBattleForPlayer();
  EXPECT_TRUE(rule.IsBattleEndedForPlayer(b.Context(), 1));
  EXPECT_FALSE(rule.IsBattleEndedForPlayer(b.Context(), 2)) << "player 2 has no place yet";
}

// ---------------------------------------------------------------- KillTower

TEST(Tower, ResultsByTheBasesStanding) {
  const struct {
    const char* name;
    std::vector<int32_t> baseHp;  // base i belongs to player i + 1 (team i + 1)
    const char* outcomes;
    int32_t winnerTeam;
    bool mvps;
    const char* scores;
  } cases[] = {
      {"500 against 700", {500, 700}, "1L 2L 3W 4W", 2, true, "1=1 2=1"},
      {"600 against 600", {600, 600}, "1D 2D 3D 4D", 0, false, "1=1 2=1"},
      {"one left standing", {0, 200}, "1L 2L 3W 4W", 2, true, "1=0 2=1"},
      {"both fell in one tick", {0, 0}, "1D 2D 3D 4D", 0, true, "1=0 2=0"},
  };
  for (const auto& c : cases) {
    Battle b;
    KillTower rule;
    b.Player(1, 1);
    b.Player(2, 1);
    b.Player(3, 2);
    b.Player(4, 2);
    // The first base goes to player 1 and the second to player 3, one for each team.
    const int32_t owners[] = {1, 3};
    for (size_t i = 0; i < c.baseHp.size(); ++i) {
      auto& base = b.progress.bases.emplace_back();
      base.mappedPlayerId = owners[i];
      base.hp = c.baseHp[i];
    }
    // The end check goes by the bases in the list: with two listed the battle runs on, even at 0
    // hp.
    EXPECT_FALSE(b.Ended(rule));
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.name;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.name;
    EXPECT_EQ(Ids(r.winnerIds), c.winnerTeam == 2 ? "3 4" : "") << c.name;
    // Each team's star falls on its second player, level with the first at 0 points. The draw at
    // 600 hp gives no stars, but the draw with both bases fallen does.
    EXPECT_EQ(Ranks(r), c.mvps ? "1:0 2:0* 3:0 4:0*" : "1:0 2:0 3:0 4:0") << c.name;
    EXPECT_EQ(TeamScores(r), c.scores) << c.name;
  }
  Battle b;
  KillTower rule;
  b.Player(1, 1);
  // A single listed base ends the battle, whatever hp it has left.
  b.progress.bases.emplace_back().hp = 10;
  EXPECT_TRUE(b.Ended(rule)) << "fallen bases leave the list";
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
}

// ---------------------------------------------------------------- KillZombies

TEST(Zombies, DefendersWinWhileTheirBaseStands) {
  const struct {
    int32_t baseHp;
    const char* outcomes;
    int32_t winnerTeam;
    const char* winners;
  } cases[] = {
      {100, "1W 2W 3L", 1, "1 2"},
      {0, "1L 2L 3W", 2, "3"},
  };
  for (const auto& c : cases) {
    Battle b;
    KillZombies rule;
    gameconfig::EditorPoint point;
    point.pointType = gameconfig::EditorPointType::Base;
    gameconfig::TowerEditorPointData data;
    // The map's base point and the base in progress both name player 1, which makes team 1 the
    // defenders.
    data.playerId = 1;
    point.data = data;
    gameconfig::EditorPointList bases;
    bases.pointType = "Base";
    bases.editorPoints.push_back(point);
    b.map.elements.Set("Base", bases);
    b.Player(1, 1);
    b.Player(2, 1);
    b.Player(3, 2);
    auto& base = b.progress.bases.emplace_back();
    base.mappedPlayerId = 1;
    base.hp = c.baseHp;
    // Here hp decides: the base stays in the list at 0 and the battle is over.
    EXPECT_EQ(b.Ended(rule), c.baseHp < 1);
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.baseHp;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.baseHp;
    EXPECT_EQ(Ids(r.winnerIds), c.winners) << c.baseHp;
    // The star stays with the defenders even when they lose, and player 3 gets none for winning.
    EXPECT_EQ(Ranks(r), "1:0 2:0* 3:0") << c.baseHp;
  }
}

// ---------------------------------------------------------------- KillBosses

TEST(Bosses, WonWhenEveryBossFell) {
  Battle b;
  KillBosses rule;
  gameconfig::MapLevelTemplate level;
  // Only the number of bosses matters here, so the entries stay at their defaults.
  level.bossTrelk.resize(2);
  // The battle keeps the address of this local, so it must stay alive through the rule calls
  // below.
  b.constants.mapLevelTemplate = &level;
  b.Player(1, 1);
  b.Player(2, 1);
  // An NPC chain with a team of its own must not show up among the outcomes.
  b.AddChain(30, 50, LongPosition(0, 0)).isNpcTrelk = true;
  b.SetTeam(50, 9);

  // One of two bosses is not enough: a result taken now has both players losing and no winning
  // team.
  b.progress.numOfKilledBosses = 1;
  EXPECT_FALSE(b.Ended(rule));
  BattleResultTO r = b.Result(rule);
  EXPECT_EQ(Outcomes(r), "1L 2L");
  EXPECT_EQ(r.winnerTeamId, 0);

  b.progress.numOfKilledBosses = 2;
  EXPECT_TRUE(b.Ended(rule));
  r = b.Result(rule);
  EXPECT_EQ(Outcomes(r), "1W 2W");
  EXPECT_EQ(r.winnerTeamId, 1);
  EXPECT_TRUE(r.winnerIds.empty()) << "so nobody reads as a winner";
  EXPECT_TRUE(r.rankings.empty());
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
}

TEST(Bosses, EndsWhenEveryPlayerDiedAndTheViewFollowsASurvivor) {
  Battle b;
  KillBosses rule;
  gameconfig::MapLevelTemplate level;
  // The one boss is never killed, so only the players' deaths can end this battle.
  level.bossTrelk.resize(1);
  b.constants.mapLevelTemplate = &level;
  b.Player(1, 1);
  b.Player(2, 1);
  b.Kill(rule, 1);
  ASSERT_EQ(b.events.Count(), 1u);
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->trelkId, 2);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 2);
  // The event queue is not drained in between, so a count still at 1 means the second death added
  // nothing.
  EXPECT_EQ(b.events.Count(), 1u) << "nobody left to follow";
  EXPECT_TRUE(b.Ended(rule));
}

// ---------------------------------------------------------------- KillNPCTrelks

TEST(NpcKills, ResultsByTheKillsReached) {
  const struct {
    int32_t kills;
    const char* outcomes;
    int32_t winnerTeam;
    int32_t coins;
  } cases[] = {
      {9, "", 0, 0},
      {10, "1W", 1, 35},
  };
  for (const auto& c : cases) {
    Battle b;
    KillNPCTrelks rule;
    rule.numOfNPCTrelksToKill = 10;
    b.AddChain(30, 50, LongPosition(0, 0)).isNpcTrelk = true;  // listed first, not a player
    b.Player(1, 1);
    b.Player(2, 1);
    b.TeamScore(1, 35);
    b.progress.numOfKilledNPCTrelks = c.kills;
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.kills;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.kills;
    EXPECT_EQ(r.winnerInGameCoins, c.coins) << c.kills;
    // Player 2 has no entry in either case, even on the winning team, and a player without one
    // reads as Lose.
    EXPECT_EQ(r.GetPlayerRewardType(2), model::BattleRewardType::Lose);
  }
}

TEST(NpcKills, GameOverHoldsForTheHoldTicks) {
  Battle b;
  b.map.playerCount = 2;
  KillNPCTrelks rule;
  rule.numOfNPCTrelksToKill = 10;
  rule.holdToWinTicks = 50;
  b.Player(1, 1);
  b.Player(2, 1);
  b.progress.tickNum = 100;
  // One death of two starts no hold, so the timer stays 0.
  b.Kill(rule, 1);
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 0);
  b.Kill(rule, 2);  // every player dead
  EXPECT_FALSE(b.Ended(rule));
  // The hold runs from the tick of the check: 100 + 50 = 150. No NPC was killed, so the deaths
  // alone started it.
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 150);
  b.progress.tickNum = 150;
  EXPECT_TRUE(b.Ended(rule));
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
}

}  // namespace
}  // namespace trelk::simulation
