// The boss brains: the spell caster's series and wave, the archer's target
// and its map without a home point, the ninja cat's mirrors, the lightning
// boss's tiles and the tail's attack stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "modes/tests/boss_brains.h"

namespace trelk::modes {
namespace {

namespace bt = gameconfig::behaviours;
using model::TrelkTO;
using testing::Archer;
using testing::BossesTest;
using testing::Lightning;
using testing::Minions;
using testing::ModeBattle;
using testing::NinjaCat;
using testing::SpellCaster;

TEST_F(BossesTest, TheSpellCasterCastsItsSeriesOnTimeThenSpawnsTheWaveAfterThePreparation) {
  b.AddBoss(SpellCaster());
  int32_t waveTick = 0;
  // Stops at the first minion; waveTick stays 0 if none comes within 170 ticks.
  for (int32_t tick = 1; tick <= 170 && waveTick == 0; ++tick) {
    b.BossTick();
    EXPECT_EQ(b.Boss().hero->spellLevel, 4);
    if (Minions(b) > 0) waveTick = tick;
  }
  // Random stops delay movement and attacks, never the casts.
  EXPECT_EQ(castTicks, (std::vector<int32_t>{100, 110, 120}));
  for (const auto& call : caster->calls) {
    EXPECT_EQ(call.spellId, "goblin-spell");
    EXPECT_EQ(call.casterHeroId, b.Boss().hero->heroId);
  }
  // The last cast is at 120; one tick more and the 20 of spawnPreparationTicks make 141.
  EXPECT_EQ(waveTick, 141);
  EXPECT_EQ(Minions(b), 2u);  // one per minion point, none at the boss's
  // At least one random draw was made, so the cast ticks above held with the random stops in play.
  EXPECT_GT(b.progress.pseudoRandomCalls, 0);
  // No new series while a minion is listed.
  for (int32_t i = 0; i < 150; ++i) b.BossTick();
  // The wait before a series is 99 ticks, so 150 more would have had room for new casts.
  EXPECT_EQ(castTicks.size(), 3u);
}

TEST_F(BossesTest, TheArcherShootsTheFirstLivePlayerElseTheLastChainAndCopesWithoutAHomePoint) {
  struct Row {
    const char* name;
    bool playerAlive;
    bool lastChainHasHero;
  };
  for (const Row row : {Row{"player alive", true, true}, Row{"player dead", false, true},
                        Row{"last chain dead", false, false}}) {
    ModeBattle battle(testing::ModeMap(/*withBossPoint=*/false));
    simulation::testing::RecordingSpellCaster spells;
    std::vector<int32_t> ticks;
    spells.onCast = [&](model::BattleProcessContext& c) { ticks.push_back(c.progress->tickNum); };
    battle.AddBoss(Archer());
    TrelkTO& other = battle.AddChain(1, LongPosition(4000, 0));  // a second chain of player 1
    other.isNpcTrelk = true;
    // Read before the hero may be dropped below, as the expected target needs the id.
    const int32_t otherHero = other.hero->heroId;
    if (!row.lastChainHasHero) other.hero = nullptr;
    if (!row.playerAlive) battle.Player().hero = nullptr;
    const int32_t playerHero = row.playerAlive ? battle.Player().hero->heroId : 0;
    // The factory's owning pointer is lent a local object. The release after the loop takes it
    // back; without it the factory would delete something on the stack, so nothing in between may
    // leave the scope early.
    battle.factory.spellCaster.reset(&spells);
    for (int32_t tick = 1; tick <= 30; ++tick) battle.BossTick();
    battle.factory.spellCaster.release();
    // Seek until 6, home (nowhere to go) at 6, shooting from 7: at 8, 18, 28.
    EXPECT_EQ(ticks, (std::vector<int32_t>{8, 18, 28})) << row.name;
    // front() on an empty list is undefined, so a run without shots ends the test here.
    ASSERT_FALSE(spells.spells.empty());
    // The target is the player's hero if alive, else that of the last chain, else 0. Only the
    // first shot is checked: it falls at 8, before the spawn time of 26, so the chain added after
    // the boss is still the last one.
    const int32_t expected = row.playerAlive ? playerHero : row.lastChainHasHero ? otherHero : 0;
    EXPECT_EQ(spells.spells.front().targetHeroId.get(), expected) << row.name;
    EXPECT_EQ(battle.BossState().behaviourStage,
              static_cast<int32_t>(model::BossArcherStage::StationaryShoot))
        << row.name;
  }
}

TEST_F(BossesTest, KillAllMirrorsKillsTheMirrorsOfEveryOwner) {
  b.AddBoss(NinjaCat());
  b.AddPlayer(2, 2, {"bunny"});
  TrelkTO& foreign = b.AddChain(2, LongPosition(5000, 0));
  // Belongs to player 2, so a search limited to the boss's own mirrors would miss it.
  foreign.isMirror = true;
  const int32_t foreignId = foreign.trelkId;
  std::optional<TrelkTO> own = model::BossNinjaCatBehaviourTO::CreateMirrorSpellTrelk(
      b.Context(), b.Boss(), "npc", "goblin-1");
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(own->isMirror);
  EXPECT_FALSE(own->isBossTrelk);
  EXPECT_TRUE(own->hero->isMirror);
  const int32_t ownId = own->trelkId;
  // CreateMirrorSpellTrelk returns the chain without listing it. KillAllMirrors gets nothing but
  // the context, so the mirror has to be in progress to be found.
  b.progress.trelks.push_back(std::move(*own));

  model::BossNinjaCatBehaviourTO::KillAllMirrors(b.Context());
  EXPECT_EQ(b.progress.GetTrelk(foreignId)->GetDeaths(), 1);
  EXPECT_EQ(b.progress.GetTrelk(ownId)->GetDeaths(), 1);
  // The boss and the player's chain carry no mirror flag and must come through unharmed.
  EXPECT_EQ(b.Boss().GetDeaths(), 0);
  EXPECT_EQ(b.Player().GetDeaths(), 0);
}

TEST_F(BossesTest, TheNinjaCatCyclesItsStagesWithMirrorsAndNoAttacksWhileBoostingOrMirroring) {
  b.AddBoss(NinjaCat());
  std::vector<int32_t> stages;
  size_t mostMirrors = 0;
  // One round of 24 ticks and two more, enough to see the first stage come back.
  for (int32_t tick = 1; tick <= 26; ++tick) {
    b.BossTick();
    stages.push_back(b.BossState().behaviourStage);
    size_t mirrors = 0;
    for (const TrelkTO& t : b.progress.trelks) mirrors += t.isMirror ? 1 : 0;
    mostMirrors = std::max(mostMirrors, mirrors);
    // Stages 1 and 2 are the speed boost and the mirrors; there the next attack may not be due
    // before the current tick.
    if (stages.back() == 1 || stages.back() == 2) {
      EXPECT_GE(b.Boss().nextAttackAvailableTick, tick) << tick;
    }
  }
  // NoAction to 7, SpeedBoost to 11, Mirror to 20, Shoot to 25, NoAction again.
  const std::vector<int32_t> expected = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                         2, 2, 2, 2, 3, 3, 3, 3, 3, 0, 0};
  // Entry 0 is tick 1, so a stage that begins at tick 7 first shows at entry 6.
  EXPECT_EQ(stages, expected);
  // The mirror stage lasts 9 ticks with an interval of 4, which leaves room for at least two
  // mirrors.
  EXPECT_GE(mostMirrors, 2u);
  // One speed effect per boosting tick.
  size_t boosts = 0;
  for (const auto& [type, effects] : b.Boss().appliedEffects) boosts += effects.effect.size();
  // The sum covers effects of every type on the boss, and the boost stage has four ticks.
  EXPECT_LE(boosts, 4u);
}

TEST_F(BossesTest, TheLightningBossSwitchesEveryLightningTileOnEveryStageChange) {
  b.AddTile(1, "lightning", model::BoundingBoxTO(0, 0, 1000, 1000));
  // A tile of another kind between the two lightning tiles shows that the boss picks by kind: it
  // must never turn up in lightningSwitches.
  b.AddTile(2, "well", model::BoundingBoxTO(2000, 0, 1000, 1000));
  b.AddTile(3, "lightning", model::BoundingBoxTO(4000, 0, 1000, 1000));
  b.AddBoss(Lightning());
  std::vector<size_t> updates;
  for (int32_t tick = 1; tick <= 12; ++tick) {
    // Cleared before each tick so that every entry of updates counts one tick alone.
    b.events.Clear();
    b.BossTick();
    updates.push_back(b.events.CountOf<UpdateTileEvent>());
  }
  // Off on the first tick, on at 8, off again at 11.
  EXPECT_EQ(updates, (std::vector<size_t>{2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0}));
  // The log is filled by the hook that ModeBattle installs. With timers of 7 and 3, the changes
  // after tick 1 come at 1 + 7 = 8 and 8 + 3 = 11, two tiles each.
  EXPECT_EQ(b.lightningSwitches,
            (std::vector<std::pair<int32_t, bool>>{
                {1, false}, {3, false}, {1, true}, {3, true}, {1, false}, {3, false}}));
}

TEST_F(BossesTest, ABossWithoutABossHeroFailsAfterItsFirstTickSetUp) {
  TrelkTO& boss = b.AddBoss(Archer());
  boss.hero->isBossHero = false;
  b.BossTick();
  const auto& node = *b.BossState().behaviour.As<model::BossArcherBehaviourTO>();
  // Both timers are set from tick 1 although the node fails: 1 + 5 for the seek stage, and 1 + 25
  // for the spawn.
  EXPECT_EQ(node.nextStageTick, 6);
  EXPECT_EQ(node.nextTickForSpawn, 26);
  EXPECT_EQ(Minions(b), 0u);
}

TEST_F(BossesTest, TheTailsAttackStopOfUnderTwoTicksAttacksAtOnceALongerOneHalfwayThrough) {
  struct Row {
    int32_t minStop;
    int32_t maxStop;
    int32_t halfway;  // ticks from the stop to the attack
  };
  // Every stop draws (100 %): lengths 1 and 10. An attack clears the delay.
  for (const Row row : {Row{1, 2, 0}, Row{10, 11, 5}}) {
    ModeBattle battle;
    bt::BossTavikBehaviourTemplate t = Lightning();
    t.chanceToStopOnAttack = 100;
    t.minAttackStopDuration = row.minStop;
    t.maxAttackStopDuration = row.maxStop;
    TrelkTO& boss = battle.AddBoss(t);
    // The boss stands at (0, 4000) and the player is put at (0, 3000), 1000 away and so well
    // within this range.
    boss.hero->stats->attackRange = 3000;
    boss.hero->numAvailableBullets = 3;
    *battle.Player().trelkPosition = LongPosition(0, 3000);
    *battle.Player().hero->position = LongPosition(0, 3000);
    for (TrelkTO& chain : battle.progress.trelks) {
      battle.heroes->Add<simulation::HeroNGCollidable>(*chain.hero, 400);
    }
    // Ends at the first stop or at tick 10, whichever comes first; the assertion below tells the
    // two apart.
    while (battle.progress.tickNum < 10 && battle.Boss().npcAttributes->trelkStoppedUntilTick == 0) {
      battle.BossTick();
    }
    const int32_t stopTick = battle.progress.tickNum;
    ASSERT_LT(stopTick, 10) << "the boss never saw its enemy";
    const model::NpcAttributes& after = *battle.Boss().npcAttributes;
    // With a stop of 1 the attack has already happened in the same tick and cleared the delay, so
    // 0 is expected; with 10 it is still due, 5 ticks after the stop.
    EXPECT_EQ(after.delayedActionTick, row.halfway == 0 ? 0 : stopTick + row.halfway)
        << row.minStop;
    while (battle.Boss().npcAttributes->delayedActionTick != 0) battle.BossTick();
    // In the first row the wait loop has nothing to do and the tick is still stopTick; in the
    // second it runs five ticks until the attack clears the delay.
    EXPECT_EQ(battle.progress.tickNum, stopTick + row.halfway) << row.minStop;
  }
}

}  // namespace
}  // namespace trelk::modes
