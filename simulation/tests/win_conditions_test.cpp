/*
 * Tests the win rules from three sides: their polymorphic byte format, the text they show a
 * player, and the way they end and score a battle. The battle tests build a small Battle by hand,
 * feed it deaths or statistics, then ask the rule whether the battle has ended and what the result
 * is. Helpers flatten a result into short strings, so one table row can state the whole expected
 * outcome. In those strings a star marks the MVP, and W, L and D stand for won, lost and drawn.
 * Tests that read bytes register the client types first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/protobuf/wire.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/tests/win_battle.h"
#include "simulation/win_conditions.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace wins;
using model::BattleResultTO;
using model::MVPStat;
using model::TrelkTO;
using namespace win_test;

// ---------------------------------------------------------------- format

TEST(WinConditionFormat, EveryKindRoundTripsThroughItsPolymorphicBytes) {
  wiring::RegisterClientTypes();
  // The registry reports subtypes of several groups here; a row fails the test when it belongs to
  // the win rules.
  for (const auto& row : protobuf::MissingTrelkPolyTypes()) {
    EXPECT_NE(row.group, "RegisterWinCondition") << row.subtype;
  }
  KillPlayerTeam lives;
  lives.totalPlayerLives = 3;
  lives.totalTeamMembers = 2;
  KillNPCTrelks pve;
  pve.numOfNPCTrelksToKill = 10;
  // A negative number is included so that the sign has to survive the round trip too.
  pve.holdToWinTicks = -5;
  CollectLoot mine;
  mine.totalLootToCollect = 300;
  DeathmatchTeam deathmatch;
  deathmatch.totalKills = 20;
  // Each rule is paired with its type number on the wire. Changing a number here means that bytes
  // written earlier no longer read back as the same rule.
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
    // Writing the copy again must give identical bytes, which would also expose a field that
    // Equals does not compare.
    EXPECT_EQ(protobuf::PolyToBytes(*back), bytes) << type;
  }
  // Zero fields are not written.
  EXPECT_EQ(KillTower{}.CalculateSubMessageSize(), 0);
  // With no field set the hash stays at 1, while a rule with totalKills set must hash differently
  // from an empty one.
  EXPECT_EQ(KillTower{}.GetHashCode(), 1);
  EXPECT_NE(deathmatch.GetHashCode(), DeathmatchTeam{}.GetHashCode());
  // One byte for the field tag and one for the value: 20 is below 128 and fits a single varint
  // byte.
  EXPECT_EQ(deathmatch.CalculateSubMessageSize(), 2);
}

TEST(WinConditionFormat, TruncatedBytesAreRejected) {
  wiring::RegisterClientTypes();
  KillPlayerTeam lives;
  // 300 needs two varint bytes. With the last byte of the message cut off, the reader has to throw
  // and must not hand back a shortened rule.
  lives.totalPlayerLives = 300;
  protobuf::Bytes bytes = protobuf::PolyToBytes(lives);
  bytes.pop_back();
  EXPECT_THROW(protobuf::PolyFromBytes<WinCondition>(bytes), protobuf::InvalidMessageError);
}

// Values meant for display during a battle are not part of the rule. After both are touched, the
// rule still equals a fresh one and writes the same bytes, and its clone starts again at 0 and
// false.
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
  // A verified result is put in place beforehand. The expected result is entirely default, so an
  // unknown rule must not carry the flag over, whereas KillPlayerTeam does.
  b.progress.result.emplace().isVerified = true;
  gameconfig::UnknownWinCondition kept(150, protobuf::Bytes{0x08, 0x05});
  const auto back = protobuf::PolyFromBytes<WinCondition>(protobuf::PolyToBytes(kept));
  ASSERT_TRUE(back.IsExactly<gameconfig::UnknownWinCondition>());
  EXPECT_EQ(back->GetInheritanceType(), 150);
  // The unread payload is kept byte for byte, so a rule of a newer kind can be passed on without
  // loss.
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
  // Most keys come back in angle brackets, so a test sees which key a rule asked for. The two
  // special texts show that a number is filled in; with 12, "kill {0} ({{0}})" becomes "kill 12
  // ({0})", as doubled braces stand for literal ones.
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
  // Player 2 owns a base, which is why KillZombies gives that player the defence text and player 1
  // the attack text.
  b.progress.bases.emplace_back().mappedPlayerId = 2;
  KillNPCTrelks pve;
  pve.numOfNPCTrelksToKill = 12;
  CollectLoot mine;
  mine.totalLootToCollect = 300;
  const Translations tr;
  // The references bind to temporaries in the braces below. Aggregate initialisation extends their
  // lives to that of the array; giving the struct a constructor would end them before the loop
  // runs.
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
  // Taken together the rows fix a floor of zero: a best score of 0 still earns the title, a best
  // score of -1 does not. On equal points the higher player id wins.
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

// Team 1 has three member entries but two rows. Player 2 beats player 1 on the higher id at 4
// points each, and player 3 is alone in a team and gets no star.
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
  // Two teams of two players with 3 lives each, so a team's pool is 3 * 2 = 6 deaths.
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
  // The third death uses up the player's own 3 lives. The chain stays down although its team still
  // has 3 of its 6 left.
  b.Kill(rule, 1);
  EXPECT_FALSE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  EXPECT_EQ(b.TeamScoreOf(1), 3);
  TrelkTO& mirror = b.AddChain(20, 2, LongPosition(0, 0));
  mirror.isMirror = mirror.isNpcTrelk = true;
  b.Kill(rule, 20);
  EXPECT_EQ(b.TeamScoreOf(1), 3) << "a mirror copy's death does not count";
  // Team 1 now goes from 3 deaths to 5, which is not enough; the sixth empties the pool and ends
  // the battle.
  b.Kill(rule, 2);
  b.Kill(rule, 2);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 2);
  EXPECT_TRUE(b.Ended(rule));
}

TEST_F(Lives, ResultsByStandingTeams) {
  // The team score counts deaths, so the lower one wins. Equal scores are a draw while lives
  // remain, but when both pools are empty everybody loses. Team 0 means no winner, and without a
  // winner no MVP is named.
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
    // The rows share one battle, so a row's scores have to replace those of the row before, not
    // add to them.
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
  // The copy carries the NPC flag as well, so that flag alone must not shut a chain out of the
  // bonus.
  mirror.isMirror = mirror.isNpcTrelk = true;
  // A plain NPC chain's owner has no points to add to.
  b.AddChain(30, 77, LongPosition(0, 0)).isNpcTrelk = true;
  b.SetTeam(9, 1);  // a team member without a chain scores and ranks nothing
  b.TeamScore(1, 1);
  b.TeamScore(2, 5);  // team 1 wins on fewer deaths, so MVPs are named
  b.progress.result.emplace().isVerified = true;
  const BattleResultTO r = b.Result(rule);
  // Player 1: 2 kills * 100 + 2 lives left * 10 = 220. Player 2: 3 * 10 for the own chain and 30
  // for the mirror = 60. Player 3: 100 + 30 = 130. Player 4 has 5 deaths against 3 lives and stays
  // at 0 instead of falling to -20.
  EXPECT_EQ(Ranks(r), "1:220* 2:60 3:130* 4:0");
  // The reported team scores are kills, 2 and 1, not the death counts 1 and 5 that decided the
  // winner.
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
    // The result compares the kills of the two teams and gives a verdict for 0:0 as well as for
    // 4:7, whatever this limit says.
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
  // Two deaths of the same chain reach this limit. The first leaves the battle running, the second
  // ends it.
  rule.totalKills = 2;
  b.Player(1, 1);
  b.Player(2, 2);
  EXPECT_TRUE(rule.ShouldRespawnTrelk(b.Context(), b.Chain(1)));
  b.Kill(rule, 1);
  EXPECT_FALSE(b.Ended(rule));
  b.Kill(rule, 1);
  EXPECT_TRUE(b.Ended(rule));
}

}  // namespace
}  // namespace trelk::simulation
