/*
 * Takes chains through death, respawn, hero change and revive, and checks the battle state and the
 * queued events after each step. KillChain runs the kill pass, which counts the death and sets
 * respawnTick; RespawnDeadTrelk then picks the next deck hero and clears the death ticks. No tick
 * loop runs here, so the tests set progress.tickNum by hand before a step that depends on it. A
 * respawnTick of 6000 marks a chain that stays dead until the battle ends, and ReviveTrelkEvent
 * can turn that into a respawn due at the current tick.
 */
#include <gtest/gtest.h>

#include "foundation/protobuf/message.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/win_conditions.h"

namespace trelk::simulation {
namespace {

using model::Direction;
using model::MVPStat;
using testing::RulesFixture;

// Two players on two teams; player 1 has a deck of two.
struct LifeFixture : RulesFixture {
  explicit LifeFixture(gameconfig::MapTemplate m = testing::OpenMap(),
                       gameconfig::MapLevelTemplate l = testing::RespawnLevel())
      : RulesFixture(std::move(m), std::move(l)) {
    // Players come before the chains that name them as owners. The chains get the ids 1 and 2 in
    // this order, so here a chain and its player share a number.
    AddPlayer(1, 1, {"knight", "archer"});
    AddPlayer(2, 2, {"bunny"});
    AddChain(1, LongPosition(0, 0));
    AddChain(2, LongPosition(3000, 0));
  }
  // The lookup is dereferenced without a check, so the id must belong to an existing chain.
  model::TrelkTO& Chain(int32_t trelkId) { return *progress.GetTrelk(trelkId); }
  // The tick loop drops a hero that is no longer alive; the life-cycle pass
  // then handles the chain.
  void KillChain(int32_t trelkId, int32_t killer) {
    model::TrelkTO& t = Chain(trelkId);
    // The killer has to be on the chain before the pass runs, because the hero is gone by then and
    // the credit is taken from here.
    t.lastAttackedFromMappedPlayerId = killer;
    t.hero.reset();
    Trelks().TryKillingTrelk(Context(), t);
  }
};

TEST(TrelkLifeCycle, TheRespawnedHeroIsTheDecksEntryAtDeathsModDeckSize) {
  struct Case {
    int32_t deaths;
    const char* hero;
  };
  // The kill itself adds a death before the deck is read: with 0 deaths before, 1 mod 2 = 1 picks
  // "archer"; with 1 before, 2 mod 2 = 0 picks "knight".
  for (const Case c : {Case{0, "archer"}, Case{1, "knight"}, Case{2, "archer"}, Case{3, "knight"}}) {
    LifeFixture f;
    f.Chain(1).IncrementMVPStat(MVPStat::Death, c.deaths);
    f.progress.tickNum = 100;
    f.KillChain(1, 2);  // one more death
    model::TrelkTO& t = f.Chain(1);
    // The respawn level waits 120 ticks: 100 + 120 = 220.
    ASSERT_EQ(t.respawnTick, 220);
    f.progress.tickNum = 220;
    f.Trelks().RespawnDeadTrelk(f.Context(), t);
    ASSERT_TRUE(t.hero) << c.deaths;
    EXPECT_EQ(t.hero->templateId, c.hero) << "deaths before: " << c.deaths;
  }
}

TEST(TrelkLifeCycle, AKillCreditsTheKillerCountsTheDeathAndQueuesTheEvent) {
  LifeFixture f;
  f.progress.tickNum = 100;
  f.KillChain(1, 2);
  const model::TrelkTO& dead = f.Chain(1);
  EXPECT_EQ(dead.GetDeaths(), 1);
  EXPECT_EQ(dead.killedTick, 100);
  EXPECT_FALSE(dead.isStopped);
  // The player's progress keeps a count of its own beside the chain's statistic, and a kill has to
  // raise both.
  EXPECT_EQ(f.progress.GetPlayerProgress(1)->numberOfTimesDied, 1);
  EXPECT_EQ(f.Chain(2).GetStat(MVPStat::PlayerKill), 1);
  EXPECT_EQ(f.Chain(2).GetStat(MVPStat::NPCKill), 0);
  // Asserted, because As(0) below needs an event to read.
  ASSERT_EQ(f.events.CountOf<OnTrelkKilledEvent>(), 1u);
  const auto* e = f.events.As<OnTrelkKilledEvent>(0);
  EXPECT_EQ(e->killerMappedPlayerId, 2);
  EXPECT_EQ(e->trelkId, 1);
  // The pass runs again while the chain waits: nothing more happens.
  f.progress.tickNum = 101;
  f.Trelks().TryKillingTrelk(f.Context(), f.Chain(1));
  EXPECT_EQ(f.Chain(1).GetDeaths(), 2) << "each pass of a dead, unhandled chain kills it";
}

TEST(TrelkLifeCycle, AnNpcChainsDeathCountsForTheBattleAndTheKillerAsAnNpcKill) {
  LifeFixture f;
  model::TrelkTO& npc = f.Chain(2);
  npc.isNpcTrelk = true;
  // Making the chain an NPC by hand does not count it, so the counter is set to match before the
  // kill lowers it to 0.
  f.progress.aliveNpcTrelks = 1;
  f.KillChain(2, 1);
  EXPECT_EQ(f.progress.aliveNpcTrelks, 0);
  EXPECT_EQ(f.progress.numOfKilledNPCTrelks, 1);
  EXPECT_EQ(f.Chain(1).GetStat(MVPStat::NPCKill), 1);
  EXPECT_EQ(f.Chain(2).respawnTick, 6000) << "NPC chains do not respawn";
}

TEST(TrelkLifeCycle, WhenTheRuleDeniesTheRespawnTheChainWaitsForTheEnd) {
  // A rule of a kind nobody registers reads as the fallback, which says the
  // battle is over (whatever other tests of this process registered).
  gameconfig::MapLevelTemplate level = testing::LevelOf("open-1", "open");
  level.winCondition = gameconfig::wins::UnknownWinCondition(150, protobuf::Bytes{});
  LifeFixture f(testing::OpenMap(), std::move(level));
  f.progress.tickNum = 100;
  f.KillChain(1, 2);
  EXPECT_EQ(f.Chain(1).respawnTick, 6000);
  // When the respawn is denied the kill event is not queued either, so a reader of the queue
  // cannot rely on one event per death.
  EXPECT_EQ(f.events.CountOf<OnTrelkKilledEvent>(), 0u);
}

TEST(TrelkLifeCycle, ARespawnedChainStandsStillAtItsSpawnPointWithItsSpellReady) {
  LifeFixture f;
  f.progress.tickNum = 100;
  f.KillChain(1, 2);
  f.progress.tickNum = 220;
  // The number of draws made is part of the battle state. One draw more or less at a respawn would
  // shift the results of the draws after it.
  const int32_t drawsBefore = f.progress.pseudoRandomCalls;
  f.Trelks().RespawnDeadTrelk(f.Context(), f.Chain(1));
  const model::TrelkTO& t = f.Chain(1);
  EXPECT_EQ(t.trelkPosition, LongPosition(-8000, -4000));
  EXPECT_EQ(t.facing, Direction::E);
  EXPECT_EQ(t.hero->position, LongPosition(-8000, -4000));
  // The old path is dropped: one turning point remains, at the spawn point, so the new chain has
  // no trail leading back to where it died.
  ASSERT_EQ(t.turningPoints.size(), 1u);
  EXPECT_EQ(t.turningPoints[0].position, LongPosition(-8000, -4000));
  EXPECT_TRUE(t.isStopped);
  EXPECT_EQ(t.respawnTick, 0);
  EXPECT_EQ(t.killedTick, 0);
  // The spell is ready from the current tick on; no cooldown of the dead hero is carried over.
  EXPECT_EQ(t.hero->nextSpellAvailableTick, 220);
  EXPECT_EQ(t.nextSpellAvailableTick, 220);
  EXPECT_EQ(t.hero->belongsTOTrelkId, 1);
  EXPECT_EQ(f.progress.pseudoRandomCalls, drawsBefore + 1) << "the spawn point is a state draw";
  EXPECT_EQ(f.events.CountOf<RespawnTrelkEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<NewHeroAddedEvent>(), 1u);
}

TEST(TrelkLifeCycle, ABoughtPowerUpCarriesOverToTheNextHero) {
  LifeFixture f;
  // Stored on the chain, not on the hero, so it outlives the hero that KillChain removes.
  f.Chain(1).powerUpStatus = model::PowerUpInfo(20, 20);
  f.KillChain(1, 2);
  // The tick has not moved on to respawnTick, yet the hero appears: RespawnDeadTrelk does not wait
  // by itself, so its caller must choose the right tick.
  f.Trelks().RespawnDeadTrelk(f.Context(), f.Chain(1));
  const model::HeroTO& hero = *f.Chain(1).hero;
  // 20 percent of the base 1000 gives 200, and the new hero starts with the raised maximum, 1200
  // hp.
  EXPECT_EQ(hero.combinedStats->health, 200);
  EXPECT_EQ(hero.hp, 1200);
}

TEST(TrelkLifeCycle, NpcUnitsGiveTheChainItsFirstUnitsHeroAndEachTakesAnId) {
  LifeFixture f;
  model::TrelkTO npc;
  npc.trelkId = f.progress.NextTrelkId();
  npc.mappedPlayerId = 8;
  npc.isNpcTrelk = true;
  npc.trelkPosition = LongPosition(500, 500);
  npc.facing = Direction::S;
  const int32_t idsBefore = f.progress.nextHeroId;
  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId = "goblin-2";
  // A queue of its own keeps these counts apart from events in the fixture's queue.
  ActionEventQueue events;
  for (int32_t i = 0; i < 3; ++i) {
    f.Trelks().AddNpcHeroToNpcTrelk(npc, f.progress, unit, i, "npc", events);
  }
  // All three units take an id and queue an event, though only the first becomes the chain's hero.
  EXPECT_EQ(f.progress.nextHeroId, idsBefore + 3);
  EXPECT_EQ(events.CountOf<NewHeroAddedEvent>(), 3u);
  ASSERT_TRUE(npc.hero);
  // The counter is raised before it is used, so the first id handed out is idsBefore + 1.
  EXPECT_EQ(npc.hero->heroId, idsBefore + 1);
  EXPECT_EQ(npc.hero->spellTemplateId, "goblin-spell");
  EXPECT_EQ(npc.hero->nextSpellAvailableTick, 0) << "an NPC hero's spell is ready at once";
  EXPECT_EQ(npc.hero->noCollisionUntilTick, 30);
  EXPECT_EQ(npc.hero->direction, Direction::S);
  ASSERT_TRUE(npc.hero->behaviourState) << "the tree itself comes from the behaviour's kind";
  // The event carries milliseconds where the hero carries ticks: 30 ticks of 16 ms are 480.
  EXPECT_EQ(events.As<NewHeroAddedEvent>(0)->noCollisionMs, 30 * 16);

  // The id is well formed, but there is no level 9 of this template. The failure is reported as a
  // log event that holds the parts of the id.
  unit.npcHeroLevelTemplateId = "goblin-9";
  ActionEventQueue failed;
  f.Trelks().AddNpcHeroToNpcTrelk(npc, f.progress, unit, 3, "npc", failed);
  ASSERT_EQ(failed.CountOf<LogEventOnLoggly>(), 1u);
  EXPECT_EQ(failed.As<LogEventOnLoggly>(0)->text,
            "npcHeroLevelTemplateId=goblin-9, npcTemplateId=goblin, npcLevel=9");

  // No template id and level: reported the same way, nothing thrown.
  unit.npcHeroLevelTemplateId = "goblin-2-1";
  ActionEventQueue malformed;
  EXPECT_NO_THROW(f.Trelks().AddNpcHeroToNpcTrelk(npc, f.progress, unit, 4, "npc", malformed));
  ASSERT_EQ(malformed.CountOf<LogEventOnLoggly>(), 1u);
  // SplitLevelId throws for an id with two dashes. The report instead names the part before the
  // first dash and gives level 0.
  EXPECT_EQ(malformed.As<LogEventOnLoggly>(0)->text,
            "npcHeroLevelTemplateId=goblin-2-1, npcTemplateId=goblin, npcLevel=0");
}

// ---------------------------------------------------------------- revive

model::events::ReviveTrelkEvent Revive(int32_t player, int32_t tick) {
  model::events::ReviveTrelkEvent e;
  e.tickNum = tick;
  // The key carries the sending player. The event names no chain, so the sender decides whose
  // chain may be revived.
  e.eventKey = model::events::EventKey(player, 1);
  return e;
}

// A single-player level whose rule lets no chain respawn: a death is the
// chain's defeat.
gameconfig::MapLevelTemplate DefeatLevel() {
  gameconfig::MapLevelTemplate l = testing::RespawnLevel();
  wins::KillNPCTrelks rule;
  rule.numOfNPCTrelksToKill = 5;
  l.winCondition = rule;
  return l;
}

gameconfig::MapTemplate SinglePlayerMap() {
  // Only the flag differs from the open map; with it unset a revive is ignored.
  gameconfig::MapTemplate single = testing::OpenMap();
  single.isSinglePlayerMap = true;
  return single;
}

TEST(ReviveTrelkEvent, HonouredForTheSendersDefeatedChainInASinglePlayerBattle) {
  LifeFixture f(SinglePlayerMap(), DefeatLevel());
  // With the kill this makes 3 deaths, and 3 mod 2 = 1 would bring "archer". The "knight" at the
  // end therefore proves that the revive set the count back to 0.
  f.Chain(1).IncrementMVPStat(MVPStat::Death, 2);
  f.progress.tickNum = 100;
  f.KillChain(1, 2);
  ASSERT_EQ(f.Chain(1).respawnTick, 6000) << "waits for the battle's end";
  // Plays the part of a battle end already decided by the defeat; the revive has to clear it
  // again.
  f.progress.battleEndByPlayerTick = 150;
  f.progress.tickNum = 160;
  Revive(1, 160).ApplyEvent(f.Context());
  model::TrelkTO& t = f.Chain(1);
  // The revive only makes the respawn due at the current tick. The hero itself appears in the
  // separate RespawnDeadTrelk call below.
  EXPECT_EQ(t.respawnTick, 160);
  EXPECT_EQ(t.GetDeaths(), 0);
  EXPECT_EQ(f.progress.GetPlayerProgress(1)->numberOfTimesDied, 0);
  EXPECT_EQ(f.progress.battleEndByPlayerTick, 0);
  f.Trelks().RespawnDeadTrelk(f.Context(), t);
  EXPECT_EQ(t.hero->templateId, "knight") << "the first deck hero again";
}

TEST(ReviveTrelkEvent, IgnoredInATeamBattleForAnotherPlayerAndBeforeTheDefeat) {
  struct Case {
    const char* name;
    bool singlePlayer;
    int32_t sender;
    bool killFirst;
    bool defeat;
  };
  // Each row misses one condition for a revive: the single-player map, the right sender, a dead
  // chain, or a defeat in place of a pending respawn.
  const Case cases[] = {
      {"team battle", false, 1, true, true},
      {"another player's revive of a defeated chain", true, 2, true, true},
      {"a live chain", true, 1, false, true},
      {"a dead chain waiting for its respawn", true, 1, true, false},
  };
  for (const Case& c : cases) {
    gameconfig::MapTemplate map = testing::OpenMap();
    map.isSinglePlayerMap = c.singlePlayer;
    LifeFixture f(map, c.defeat ? DefeatLevel() : testing::RespawnLevel());
    f.progress.tickNum = 100;
    if (c.killFirst) f.KillChain(1, 2);
    f.progress.battleEndByPlayerTick = 150;
    f.progress.tickNum = 160;
    // Copied after all the setup, so the comparison of the whole state below shows any change made
    // by the event alone; nullopt means there was none.
    const model::BattleOngoingTO before = f.progress;
    Revive(c.sender, 160).ApplyEvent(f.Context());
    EXPECT_EQ(protobuf::FirstDifference(before, f.progress), std::nullopt) << c.name;
  }
}

TEST(TrelkLifeCycle, AHeroChangeHandsOverTheLeadersShieldButAttachesNoSecondHero) {
  LifeFixture f;
  f.progress.tickNum = 100;
  model::TrelkTO& t = f.Chain(1);
  const int32_t leaderId = t.hero->heroId;
  // At tick 100 a shield that ends at 150 is still active, which is what makes the hand-over
  // happen.
  t.hero->combinedStats.GetOrCreate().shieldEndTick = 150;
  model::BattlePlayerInitHeroTO archer;
  archer.heroTemplateId = "archer";
  archer.level = 1;
  f.Trelks().SetTrelkHero(f.progress, *f.constants, f.events, t, archer);
  // The chain keeps its first hero, although the archer is announced with a NewHeroAddedEvent and
  // the leader loses its shield.
  EXPECT_EQ(t.hero->heroId, leaderId);
  EXPECT_EQ(t.hero->combinedStats->shieldEndTick, 0);
  EXPECT_EQ(f.events.CountOf<NewHeroAddedEvent>(), 1u);
  EXPECT_EQ(f.events.CountOf<TriggerHeroShieldEvent>(), 2u);

  // An unshielded leader keeps everything and no shield event is queued.
  LifeFixture g;
  g.progress.tickNum = 100;
  g.Trelks().SetTrelkHero(g.progress, *g.constants, g.events, g.Chain(1), archer);
  EXPECT_EQ(g.events.CountOf<TriggerHeroShieldEvent>(), 0u);
}

}  // namespace
}  // namespace trelk::simulation
