#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/protobuf/wire.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/win_conditions.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace wins;
using model::BattleResultTO;
using model::MVPStat;
using model::TrelkTO;

// Players are their own chain ids; every player has a team-table and a
// progress entry, like a battle after its set-up.
class Battle : public testing::BattleFixture {
 public:
  Battle() {
    wiring::RegisterClientTypes();
    map.playerCount = 4;
  }

  TrelkTO& Player(int32_t player, int32_t team) {
    model::BattlePlayerInitTO init_;
    init_.mappedPlayerId = player;
    init_.teamId = team;
    init.players.push_back(init_);
    if (std::find(init.teamIds.begin(), init.teamIds.end(), team) == init.teamIds.end()) {
      init.teamIds.push_back(team);
    }
    SetTeam(player, team);
    model::BattlePlayerOngoingTO p;
    p.mappedPlayerId = player;
    p.teamId = team;
    progress.playerProgress.Set(player, p);
    return AddChain(player, player, LongPosition(player * 1000, 0));
  }

  TrelkTO& Chain(int32_t trelkId) { return *progress.GetTrelk(trelkId); }

  // What the life cycle does before the rule hears of a death.
  void Kill(WinCondition& rule, int32_t trelkId) {
    TrelkTO& t = Chain(trelkId);
    t.hero = nullptr;
    t.IncrementMVPStat(MVPStat::Death, 1);
    if (!t.isMirror) {
      if (auto* p = progress.playerProgress.Find(t.mappedPlayerId)) {
        p->numberOfTimesDied = t.GetDeaths();
      }
    }
    rule.OnTrelkKilled(Context(), t);
  }

  void TeamScore(int32_t team, int32_t score) {
    progress.GetTeamProgressByTeamId(team)->battleTeamScore = score;
  }
  int32_t TeamScoreOf(int32_t team) { return progress.GetTeamProgressByTeamId(team)->battleTeamScore; }

  gameconfig::MVPScores& Prices() {
    return factory.battleConfigHandler->config->root->mvpScores.emplace();
  }

  BattleResultTO Result(const WinCondition& rule) {
    BattleResultTO r;
    rule.GetBattleResult(progress, constants, factory, r);
    return r;
  }
  bool Ended(WinCondition& rule) { return rule.IsBattleEnded(Context()); }
};

// "1W 2L 3D", in result order.
std::string Outcomes(const BattleResultTO& r) {
  std::string s;
  for (const auto& o : r.results) {
    if (!s.empty()) s += ' ';
    s += std::to_string(o.mappedPlayerId) + "LWD"[static_cast<int>(o.rewardType)];
  }
  return s;
}

// "1:380* 2:0" (player:points, * for the MVP; rank in brackets when set).
std::string Ranks(const BattleResultTO& r) {
  std::string s;
  for (const auto& k : r.rankings) {
    if (!s.empty()) s += ' ';
    s += std::to_string(k.mappedPlayerId) + ":" + std::to_string(k.points);
    if (k.rank != 0) s += "[" + std::to_string(k.rank) + "]";
    if (k.isMVP) s += '*';
  }
  return s;
}

std::string Ids(const std::vector<int32_t>& ids) {
  std::string s;
  for (int32_t id : ids) s += (s.empty() ? "" : " ") + std::to_string(id);
  return s;
}

std::string TeamScores(const BattleResultTO& r) {
  std::string s;
  for (const auto& [team, score] : r.teamsScore) {
    s += (s.empty() ? "" : " ") + std::to_string(team) + "=" + std::to_string(score.score);
  }
  return s;
}

// ---------------------------------------------------------------- format

TEST(WinConditionFormat, EveryKindRoundTripsThroughItsPolymorphicBytes) {
  wiring::RegisterClientTypes();
  for (const auto& row : protobuf::MissingTrelkPolyTypes()) {
    EXPECT_NE(row.group, "RegisterWinCondition") << row.subtype;
  }
  KillPlayerTeam lives;
  lives.totalPlayerLives = 3;
  lives.totalTeamMembers = 2;
  KillNPCTrelks pve;
  pve.numOfNPCTrelksToKill = 10;
  pve.holdToWinTicks = -5;
  CollectLoot mine;
  mine.totalLootToCollect = 300;
  DeathmatchTeam deathmatch;
  deathmatch.totalKills = 20;
  const std::vector<std::pair<protobuf::Poly<WinCondition>, int32_t>> kinds = {
      {lives, 102},        {KillBosses{}, 103}, {pve, 104},         {mine, 105},
      {SurviveWin{}, 106}, {KillTower{}, 107},  {KillZombies{}, 108}, {deathmatch, 109}};
  for (const auto& [rule, type] : kinds) {
    EXPECT_EQ(rule->GetInheritanceType(), type);
    const protobuf::Bytes bytes = protobuf::PolyToBytes(*rule);
    const auto back = protobuf::PolyFromBytes<WinCondition>(bytes);
    ASSERT_TRUE(back) << type;
    EXPECT_EQ(back->GetInheritanceType(), type);
    EXPECT_TRUE(back->Equals(*rule)) << type;
    EXPECT_EQ(protobuf::PolyToBytes(*back), bytes) << type;
  }
  // Zero fields are not written.
  EXPECT_EQ(KillTower{}.CalculateSubMessageSize(), 0);
  EXPECT_EQ(KillTower{}.GetHashCode(), 1);
  EXPECT_NE(deathmatch.GetHashCode(), DeathmatchTeam{}.GetHashCode());
  EXPECT_EQ(deathmatch.CalculateSubMessageSize(), 2);
}

TEST(WinConditionFormat, TruncatedBytesAreRejected) {
  wiring::RegisterClientTypes();
  KillPlayerTeam lives;
  lives.totalPlayerLives = 300;
  protobuf::Bytes bytes = protobuf::PolyToBytes(lives);
  bytes.pop_back();
  EXPECT_THROW(protobuf::PolyFromBytes<WinCondition>(bytes), protobuf::InvalidMessageError);
}

TEST(WinConditionFormat, SurviveViewValuesAreNeitherWrittenNorCopied) {
  wiring::RegisterClientTypes();
  SurviveWin rule;
  rule.aliveMappedPlayerId = 7;
  rule.EndBattleForPlayer();
  EXPECT_TRUE(rule.Equals(SurviveWin{}));
  EXPECT_EQ(protobuf::PolyToBytes(rule), protobuf::PolyToBytes(SurviveWin{}));
  const protobuf::Poly<WinCondition> copy(rule.ClonePoly());
  EXPECT_EQ(copy.As<SurviveWin>()->aliveMappedPlayerId.get(), 0);
  EXPECT_FALSE(copy.As<SurviveWin>()->endBattleForPlayer.get());
}

TEST(WinConditionFormat, AnUnknownKindEndsAtOnceWithABareResult) {
  Battle b;
  b.Player(1, 1);
  b.progress.result.emplace().isVerified = true;
  gameconfig::UnknownWinCondition kept(150, protobuf::Bytes{0x08, 0x05});
  const auto back = protobuf::PolyFromBytes<WinCondition>(protobuf::PolyToBytes(kept));
  ASSERT_TRUE(back.IsExactly<gameconfig::UnknownWinCondition>());
  EXPECT_EQ(back->GetInheritanceType(), 150);
  EXPECT_EQ(back.As<gameconfig::UnknownWinCondition>()->_inheritanceBytes,
            (protobuf::Bytes{0x08, 0x05}));
  EXPECT_TRUE(back->IsBattleEnded(b.Context()));
  EXPECT_FALSE(back->ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  const BattleResultTO r = b.Result(*back);
  EXPECT_FALSE(protobuf::FirstDifference(r, BattleResultTO{})) << protobuf::ToText(r);
  EXPECT_EQ(back->GetWinConditionString(b.localisation, b.progress, 1), "");
}

// ---------------------------------------------------------------- descriptions

class Translations final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>& key) const override {
    if (key == "WinCondition_PvE") return "kill {0} ({{0}})";
    if (key == "WinCondition_EssenceMine") return "bank {0}";
    return key ? "<" + *key + ">" : kInvalidText;
  }
};

TEST(WinConditionText, EachKindDescribesItselfThroughTheLookup) {
  Battle b;
  b.Player(1, 1);
  b.Player(2, 2);
  b.progress.bases.emplace_back().mappedPlayerId = 2;
  KillNPCTrelks pve;
  pve.numOfNPCTrelksToKill = 12;
  CollectLoot mine;
  mine.totalLootToCollect = 300;
  const Translations tr;
  const struct {
    const WinCondition& rule;
    int32_t localPlayer;
    const char* text;
  } cases[] = {
      {KillPlayerTeam{}, 1, "<WinCondition_KillLives>"},
      {KillBosses{}, 1, "<WinCondition_Coop>"},
      {pve, 1, "kill 12 ({0})"},
      {mine, 1, "bank 300"},
      {SurviveWin{}, 1, "<WinCondition_Survive>"},
      {KillTower{}, 1, "<WinCondition_KillTower>"},
      {KillZombies{}, 1, "<WinCondition_KillZombies_Attack>"},
      {KillZombies{}, 2, "<WinCondition_KillZombies_Defence>"},
      {DeathmatchTeam{}, 1, "<WinCondition_DeathmatchTeam>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rule.GetWinConditionString(tr, b.progress, c.localPlayer), c.text);
  }
}

// ---------------------------------------------------------------- MVP ranking

TEST(MVPRanking, OneMVPPerTeamOfTwoOrMore) {
  const struct {
    const char* name;
    std::vector<int32_t> points;  // players 1.. on team 1, in table order
    bool isDraw;
    const char* rows;
  } cases[] = {
      {"most points", {5, 9, 2}, false, "1:5 2:9* 3:2"},
      {"equal points go to the higher id", {9, 9, 2}, false, "1:9 2:9* 3:2"},
      {"all zero names the highest id", {0, 0, 0}, false, "1:0 2:0 3:0*"},
      {"all negative names nobody", {-1, -3}, false, "1:-1 2:-3"},
      {"zero beats negatives", {-1, 0}, false, "1:-1 2:0*"},
      {"a draw names nobody", {5, 9}, true, "1:5 2:9"},
      {"a team of one names nobody", {50}, false, "1:50"},
  };
  for (const auto& c : cases) {
    Battle b;
    MVPPoints points;
    for (size_t i = 0; i < c.points.size(); ++i) {
      b.Player(static_cast<int32_t>(i + 1), 1);
      points[static_cast<int32_t>(i + 1)] = c.points[i];
    }
    BattleResultTO r;
    r.rankings = BuildMVPRankings(b.progress, b.constants, c.isDraw, points);
    EXPECT_EQ(Ranks(r), c.rows) << c.name;
  }
}

TEST(MVPRanking, ATeamEntryWithoutAChainIsLeftOut) {
  Battle b;
  b.Player(1, 1);
  b.Player(2, 1);
  b.Player(3, 2);
  b.SetTeam(9, 1);  // a team member that owns no chain
  BattleResultTO r;
  r.rankings = BuildMVPRankings(b.progress, b.constants, false, {{1, 4}, {2, 4}, {3, 1}});
  EXPECT_EQ(Ranks(r), "1:4 2:4* 3:1");
}

// ---------------------------------------------------------------- KillPlayerTeam

class Lives : public ::testing::Test {
 protected:
  Lives() {
    rule.totalPlayerLives = 3;
    rule.totalTeamMembers = 2;
    b.Player(1, 1);
    b.Player(2, 1);
    b.Player(3, 2);
    b.Player(4, 2);
  }
  Battle b;
  KillPlayerTeam rule;
};

TEST_F(Lives, DeathsCountForTheOwnersTeamUntilThePoolIsEmpty) {
  EXPECT_EQ(rule.GetTotalTeamLives(), 6);
  b.Kill(rule, 1);
  b.Kill(rule, 1);
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));  // 2 deaths of 3 lives
  b.Kill(rule, 1);
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  EXPECT_EQ(b.TeamScoreOf(1), 3);
  TrelkTO& mirror = b.AddChain(20, 2, LongPosition(0, 0));
  mirror.isMirror = mirror.isNpcTrelk = true;
  b.Kill(rule, 20);
  EXPECT_EQ(b.TeamScoreOf(1), 3) << "a mirror copy's death does not count";
  b.Kill(rule, 2);
  b.Kill(rule, 2);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 2);
  EXPECT_TRUE(b.Ended(rule));
}

TEST_F(Lives, ResultsByStandingTeams) {
  const struct {
    const char* name;
    int32_t deaths1, deaths2;
    const char* outcomes;
    int32_t winnerTeam;
    const char* winners;
    bool anyMVP;
  } cases[] = {
      {"team 1 fell", 6, 2, "1L 2L 3W 4W", 2, "3 4", true},
      {"fewer deaths wins at the end", 4, 5, "1W 2W 3L 4L", 1, "1 2", true},
      {"equal deaths: draw", 3, 3, "1D 2D 3D 4D", 0, "", false},
      {"both fell in one tick", 6, 6, "1L 2L 3L 4L", 0, "", false},
  };
  for (const auto& c : cases) {
    b.TeamScore(1, c.deaths1);
    b.TeamScore(2, c.deaths2);
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.name;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.name;
    EXPECT_EQ(Ids(r.winnerIds), c.winners) << c.name;
    const bool anyMVP = std::any_of(r.rankings.begin(), r.rankings.end(),
                                    [](const auto& k) { return k.isMVP; });
    EXPECT_EQ(anyMVP, c.anyMVP) << c.name << ": " << Ranks(r);
  }
}

TEST_F(Lives, PointsAddTheRemainingLivesAndTeamsScoreTheirKills) {
  auto& prices = b.Prices();
  prices.killPlayerTrelkScore = 100;
  prices.scorePerRemainingLifeAtEnd = 10;
  b.Chain(1).IncrementMVPStat(MVPStat::PlayerKill, 2);
  b.Chain(1).IncrementMVPStat(MVPStat::Death, 1);
  b.Chain(3).IncrementMVPStat(MVPStat::PlayerKill, 1);
  b.Chain(4).IncrementMVPStat(MVPStat::Death, 5);  // more deaths than lives: no bonus
  // A surviving mirror copy brings its owner the bonus once more.
  TrelkTO& mirror = b.AddChain(20, 2, LongPosition(0, 0));
  mirror.isMirror = mirror.isNpcTrelk = true;
  // A plain NPC chain's owner has no points to add to.
  b.AddChain(30, 77, LongPosition(0, 0)).isNpcTrelk = true;
  b.SetTeam(9, 1);  // a team member without a chain scores and ranks nothing
  b.TeamScore(1, 1);
  b.TeamScore(2, 5);  // team 1 wins on fewer deaths, so MVPs are named
  b.progress.result.emplace().isVerified = true;
  const BattleResultTO r = b.Result(rule);
  EXPECT_EQ(Ranks(r), "1:220* 2:60 3:130* 4:0");
  EXPECT_EQ(TeamScores(r), "1=2 2=1");
  EXPECT_TRUE(r.isVerified);
}

// ---------------------------------------------------------------- DeathmatchTeam

TEST(Deathmatch, EndsOnDeathsAndIsWonOnKills) {
  const struct {
    const char* name;
    int32_t kills1, kills2;
    const char* outcomes;
    int32_t winnerTeam;
    const char* scores;
  } cases[] = {
      {"more kills win", 4, 7, "1L 2L 3W", 2, "1=4 2=7"},
      {"equal kills: draw", 5, 5, "1D 2D 3D", 0, "1=5 2=5"},
      {"nobody scored: draw", 0, 0, "1D 2D 3D", 0, "1=0 2=0"},
  };
  for (const auto& c : cases) {
    Battle b;
    DeathmatchTeam rule;
    rule.totalKills = 3;
    b.Player(1, 1);
    b.Player(2, 1).IncrementMVPStat(MVPStat::PlayerKill, c.kills1);
    b.Player(3, 2).IncrementMVPStat(MVPStat::PlayerKill, c.kills2);
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.name;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.name;
    EXPECT_EQ(TeamScores(r), c.scores) << c.name;
  }
  Battle b;
  DeathmatchTeam rule;
  rule.totalKills = 2;
  b.Player(1, 1);
  b.Player(2, 2);
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  b.Kill(rule, 1);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 1);
  EXPECT_TRUE(b.Ended(rule));
}

// ---------------------------------------------------------------- CollectLoot

class RecordingDropper final : public LootDropper {
 public:
  void DropLoot(int32_t amount, BattleProcessContext&, const common::LongPosition& at) override {
    drops.emplace_back(amount, at);
  }
  std::vector<std::pair<int32_t, common::LongPosition>> drops;
};

class Mine : public ::testing::Test {
 protected:
  Mine() {
    rule.totalLootToCollect = 300;
    rule.holdToWinTicks = 300;
    rule.lootDropper = &dropper;
    b.Player(1, 1);
    b.Player(2, 1);
    b.Player(3, 2);
  }
  Battle b;
  RecordingDropper dropper;
  CollectLoot rule;
};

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
  b.Chain(2).lootCollected = 40;
  b.Kill(rule, 2);
  EXPECT_EQ(b.Chain(2).lootCollected, 0);
  EXPECT_EQ(b.TeamScoreOf(1), 260);
  ASSERT_EQ(dropper.drops.size(), 1u);
  EXPECT_EQ(dropper.drops[0].first, 40);
  EXPECT_EQ(dropper.drops[0].second, LongPosition(2000, 0));
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 0);
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(2)));

  TrelkTO& mirror = b.AddChain(20, 1, LongPosition(0, 0));
  mirror.isMirror = mirror.isNpcTrelk = true;
  mirror.lootCollected = 5;
  b.Kill(rule, 20);
  EXPECT_EQ(mirror.lootCollected, 5);
  EXPECT_EQ(dropper.drops.size(), 1u);

  CollectLoot unwired = rule;  // a copy has no dropper: the carrier keeps its loot
  b.Chain(3).lootCollected = 9;
  b.Kill(unwired, 3);
  EXPECT_EQ(b.Chain(3).lootCollected, 9);
}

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
  b.Chain(5).lootCollected = 400;
  const BattleResultTO r = b.Result(rule);
  EXPECT_EQ(Outcomes(r), "1W 2W 5W 3L 4L");
  EXPECT_EQ(Ids(r.winnerIds), "1 2 5");
}

// ---------------------------------------------------------------- SurviveWin

TEST(Survive, PlacesFromTheLastToTheFirst) {
  Battle b;
  SurviveWin rule;
  for (int32_t p = 1; p <= 4; ++p) b.Player(p, p);
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  const int32_t order[] = {3, 1, 4};
  const int32_t places[] = {4, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(b.Ended(rule));
    b.Kill(rule, order[i]);
    EXPECT_EQ(b.TeamScoreOf(order[i]), places[i]);
  }
  EXPECT_TRUE(b.Ended(rule));
  EXPECT_EQ(b.TeamScoreOf(2), 1);
  const BattleResultTO r = b.Result(rule);
  EXPECT_EQ(Outcomes(r), "1L 2W 3L 4L");
  EXPECT_EQ(Ids(r.winnerIds), "2");
  EXPECT_EQ(Ranks(r), "1:0[3] 2:0[1] 3:0[4] 4:0[2]");
  EXPECT_EQ(r.winnerTeamId, 0);
  EXPECT_TRUE(r.teamsScore.empty());
}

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
  b.Kill(rule, 1);
  ASSERT_EQ(b.events.Count(), 1u);
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->trelkId, 2);
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->itemId, -1);
  EXPECT_EQ(rule.aliveMappedPlayerId.get(), 2);

  // The battle goes on for the others; the local player may leave it.
  EXPECT_FALSE(rule.IsBattleEndedForPlayer(b.Context(), 1));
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
    const int32_t owners[] = {1, 3};
    for (size_t i = 0; i < c.baseHp.size(); ++i) {
      auto& base = b.progress.bases.emplace_back();
      base.mappedPlayerId = owners[i];
      base.hp = c.baseHp[i];
    }
    EXPECT_FALSE(b.Ended(rule));
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.name;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.name;
    EXPECT_EQ(Ids(r.winnerIds), c.winnerTeam == 2 ? "3 4" : "") << c.name;
    EXPECT_EQ(Ranks(r), c.mvps ? "1:0 2:0* 3:0 4:0*" : "1:0 2:0 3:0 4:0") << c.name;
    EXPECT_EQ(TeamScores(r), c.scores) << c.name;
  }
  Battle b;
  KillTower rule;
  b.Player(1, 1);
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
    EXPECT_EQ(b.Ended(rule), c.baseHp < 1);
    const BattleResultTO r = b.Result(rule);
    EXPECT_EQ(Outcomes(r), c.outcomes) << c.baseHp;
    EXPECT_EQ(r.winnerTeamId, c.winnerTeam) << c.baseHp;
    EXPECT_EQ(Ids(r.winnerIds), c.winners) << c.baseHp;
    EXPECT_EQ(Ranks(r), "1:0 2:0* 3:0") << c.baseHp;
  }
}

// ---------------------------------------------------------------- KillBosses

TEST(Bosses, WonWhenEveryBossFell) {
  Battle b;
  KillBosses rule;
  gameconfig::MapLevelTemplate level;
  level.bossTrelk.resize(2);
  b.constants.mapLevelTemplate = &level;
  b.Player(1, 1);
  b.Player(2, 1);
  b.AddChain(30, 50, LongPosition(0, 0)).isNpcTrelk = true;
  b.SetTeam(50, 9);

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
  level.bossTrelk.resize(1);
  b.constants.mapLevelTemplate = &level;
  b.Player(1, 1);
  b.Player(2, 1);
  b.Kill(rule, 1);
  ASSERT_EQ(b.events.Count(), 1u);
  EXPECT_EQ(b.events.As<FollowTargetEvent>(0)->trelkId, 2);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 2);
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
  b.Kill(rule, 1);
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 0);
  b.Kill(rule, 2);  // every player dead
  EXPECT_FALSE(b.Ended(rule));
  EXPECT_EQ(b.progress.battleEndByPlayerTick, 150);
  b.progress.tickNum = 150;
  EXPECT_TRUE(b.Ended(rule));
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
}

}  // namespace
}  // namespace trelk::simulation
