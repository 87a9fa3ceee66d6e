// The boss brains: the spell caster's series and wave, the archer's target
// and its map without a home point, the ninja cat's mirrors, the lightning
// boss's tiles, the nodes' bytes, and every boss re-run from a snapshot.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/poly.h"
#include "modes/bosses/boss_nodes.h"
#include "modes/testing/mode_fixture.h"
#include "simulation/testing/spell_fakes.h"
#include "wiring/client_types.h"

namespace trelk::modes {
namespace {

namespace bt = gameconfig::behaviours;
using model::TrelkTO;
using testing::ModeBattle;

std::vector<gameconfig::NPCSpawnUnit> Goblins() {
  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId = "goblin-1";
  return {unit};
}

bt::BossSamsaBehaviourTemplate SpellCaster() {
  bt::BossSamsaBehaviourTemplate t;
  t.spellPreparationTicks = 99;  // the first tick is 1: the wait ends at 100
  t.spellCastingTimes = 3;
  t.spellCastingInterval = 10;
  t.spawnPreparationTicks = 20;
  t.spellTemplate = "goblin-spell";
  t.spellLevel = 4;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.chanceToStopOnSpell = 60;
  t.minSpellStopDuration = 5;
  t.maxSpellStopDuration = 40;
  t.chanceToStopOnAttack = 30;
  t.minAttackStopDuration = 5;
  t.maxAttackStopDuration = 20;
  return t;
}

bt::BossArcherBehaviourTemplate Archer() {
  bt::BossArcherBehaviourTemplate t;
  t.seekPlayerStageTicks = 5;
  t.stationaryShootStageTicks = 30;
  t.shootIntervalTicks = 10;
  t.spawnPreparationTicks = 25;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.chanceToStopOnSpell = 50;
  t.minSpellStopDuration = 3;
  t.maxSpellStopDuration = 9;
  return t;
}

bt::BossNinjaCatBehaviourTemplate NinjaCat() {
  bt::BossNinjaCatBehaviourTemplate t;
  t.noActionStageTicks = 6;
  t.speedBoostStageTicks = 4;
  t.mirrorStageTicks = 9;
  t.shootStageTicks = 5;
  t.spawnPreparationTicks = 3;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.speedBoost = 300;
  t.mirrorIntervalTicks = 4;
  t.mirrorBehaviourTemplateId = "npc";
  t.mirrorBossLevelTemplateId = "goblin-1";
  t.cooldownReduce = 10;
  t.chanceToStopOnSpell = 70;
  t.minSpellStopDuration = 2;
  t.maxSpellStopDuration = 6;
  return t;
}

bt::BossTavikBehaviourTemplate Lightning() {
  bt::BossTavikBehaviourTemplate t;
  t.seekPlayerStageTicks = 7;
  t.lightningStageTicks = 3;
  t.spawnPreparationTicks = 15;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  return t;
}

size_t Minions(const ModeBattle& b) {
  size_t n = 0;
  for (const TrelkTO& t : b.progress.trelks) n += t.mappedPlayerId == 8 && !t.isBossTrelk ? 1 : 0;
  return n;
}

class BossesTest : public ::testing::Test {
 protected:
  BossesTest() {
    wiring::RegisterClientTypes();
    b.factory.spellCaster = std::make_unique<simulation::testing::RecordingSpellCaster>();
    caster = static_cast<simulation::testing::RecordingSpellCaster*>(b.factory.spellCaster.get());
    caster->onCast = [this](model::BattleProcessContext& c) { castTicks.push_back(c.progress->tickNum); };
  }
  ModeBattle b;
  simulation::testing::RecordingSpellCaster* caster = nullptr;
  std::vector<int32_t> castTicks;
};

TEST_F(BossesTest, TheSpellCasterCastsItsSeriesOnTimeThenSpawnsTheWaveAfterThePreparation) {
  b.AddBoss(SpellCaster());
  int32_t waveTick = 0;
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
  EXPECT_EQ(waveTick, 141);
  EXPECT_EQ(Minions(b), 2u);  // one per minion point, none at the boss's
  EXPECT_GT(b.progress.pseudoRandomCalls, 0);
  // No new series while a minion is listed.
  for (int32_t i = 0; i < 150; ++i) b.BossTick();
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
    const int32_t otherHero = other.hero->heroId;
    if (!row.lastChainHasHero) other.hero = nullptr;
    if (!row.playerAlive) battle.Player().hero = nullptr;
    const int32_t playerHero = row.playerAlive ? battle.Player().hero->heroId : 0;
    battle.factory.spellCaster.reset(&spells);
    for (int32_t tick = 1; tick <= 30; ++tick) battle.BossTick();
    battle.factory.spellCaster.release();
    // Seek until 6, home (nowhere to go) at 6, shooting from 7: at 8, 18, 28.
    EXPECT_EQ(ticks, (std::vector<int32_t>{8, 18, 28})) << row.name;
    ASSERT_FALSE(spells.spells.empty());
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
  foreign.isMirror = true;
  const int32_t foreignId = foreign.trelkId;
  std::optional<TrelkTO> own = model::BossNinjaCatBehaviourTO::CreateMirrorSpellTrelk(
      b.Context(), b.Boss(), "npc", "goblin-1");
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(own->isMirror);
  EXPECT_FALSE(own->isBossTrelk);
  EXPECT_TRUE(own->hero->isMirror);
  const int32_t ownId = own->trelkId;
  b.progress.trelks.push_back(std::move(*own));

  model::BossNinjaCatBehaviourTO::KillAllMirrors(b.Context());
  EXPECT_EQ(b.progress.GetTrelk(foreignId)->GetDeaths(), 1);
  EXPECT_EQ(b.progress.GetTrelk(ownId)->GetDeaths(), 1);
  EXPECT_EQ(b.Boss().GetDeaths(), 0);
  EXPECT_EQ(b.Player().GetDeaths(), 0);
}

TEST_F(BossesTest, TheNinjaCatCyclesItsStagesWithMirrorsAndNoAttacksWhileBoostingOrMirroring) {
  b.AddBoss(NinjaCat());
  std::vector<int32_t> stages;
  size_t mostMirrors = 0;
  for (int32_t tick = 1; tick <= 26; ++tick) {
    b.BossTick();
    stages.push_back(b.BossState().behaviourStage);
    size_t mirrors = 0;
    for (const TrelkTO& t : b.progress.trelks) mirrors += t.isMirror ? 1 : 0;
    mostMirrors = std::max(mostMirrors, mirrors);
    if (stages.back() == 1 || stages.back() == 2) {
      EXPECT_GE(b.Boss().nextAttackAvailableTick, tick) << tick;
    }
  }
  // NoAction to 7, SpeedBoost to 11, Mirror to 20, Shoot to 25, NoAction again.
  const std::vector<int32_t> expected = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2,
                                         2, 2, 2, 2, 3, 3, 3, 3, 3, 0, 0};
  EXPECT_EQ(stages, expected);
  EXPECT_GE(mostMirrors, 2u);
  // One speed effect per boosting tick.
  size_t boosts = 0;
  for (const auto& [type, effects] : b.Boss().appliedEffects) boosts += effects.effect.size();
  EXPECT_LE(boosts, 4u);
}

TEST_F(BossesTest, TheLightningBossSwitchesEveryLightningTileOnEveryStageChange) {
  b.AddTile(1, "lightning", model::BoundingBoxTO(0, 0, 1000, 1000));
  b.AddTile(2, "well", model::BoundingBoxTO(2000, 0, 1000, 1000));
  b.AddTile(3, "lightning", model::BoundingBoxTO(4000, 0, 1000, 1000));
  b.AddBoss(Lightning());
  std::vector<size_t> updates;
  for (int32_t tick = 1; tick <= 12; ++tick) {
    b.events.Clear();
    b.BossTick();
    updates.push_back(b.events.CountOf<UpdateTileEvent>());
  }
  // Off on the first tick, on at 8, off again at 11.
  EXPECT_EQ(updates, (std::vector<size_t>{2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0}));
  EXPECT_EQ(b.lightningSwitches,
            (std::vector<std::pair<int32_t, bool>>{
                {1, false}, {3, false}, {1, true}, {3, true}, {1, false}, {3, false}}));
}

TEST_F(BossesTest, ABossWithoutABossHeroFailsAfterItsFirstTickSetUp) {
  TrelkTO& boss = b.AddBoss(Archer());
  boss.hero->isBossHero = false;
  b.BossTick();
  const auto& node = *b.BossState().behaviour.As<model::BossArcherBehaviourTO>();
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
    boss.hero->stats->attackRange = 3000;
    boss.hero->numAvailableBullets = 3;
    *battle.Player().trelkPosition = LongPosition(0, 3000);
    *battle.Player().hero->position = LongPosition(0, 3000);
    for (TrelkTO& chain : battle.progress.trelks) {
      battle.heroes->Add<simulation::HeroNGCollidable>(*chain.hero, 400);
    }
    while (battle.progress.tickNum < 10 && battle.Boss().npcAttributes->trelkStoppedUntilTick == 0) {
      battle.BossTick();
    }
    const int32_t stopTick = battle.progress.tickNum;
    ASSERT_LT(stopTick, 10) << "the boss never saw its enemy";
    const model::NpcAttributes& after = *battle.Boss().npcAttributes;
    EXPECT_EQ(after.delayedActionTick, row.halfway == 0 ? 0 : stopTick + row.halfway)
        << row.minStop;
    while (battle.Boss().npcAttributes->delayedActionTick != 0) battle.BossTick();
    EXPECT_EQ(battle.progress.tickNum, stopTick + row.halfway) << row.minStop;
  }
}

TEST(BossBytes, EachNodeReadsBackEqualWithItsTemplateInItsOwnField) {
  wiring::RegisterClientTypes();
  struct Row {
    const char* name;
    protobuf::Poly<model::BehaviourTO> node;
    int32_t templateField;
  };
  auto build = [](const gameconfig::BehaviourTemplate& t) {
    return ai::BuildBehaviour(protobuf::Poly<gameconfig::BehaviourTemplate>(t.ClonePoly()));
  };
  std::vector<Row> rows;
  rows.push_back({"spell caster", build(SpellCaster()), 100});
  rows.push_back({"ninja cat", build(NinjaCat()), 100});
  rows.push_back({"archer", build(Archer()), 100});
  rows.push_back({"lightning", build(Lightning()), 101});
  for (Row& row : rows) {
    const protobuf::Bytes bytes = protobuf::PolyToBytes(*row.node);
    const auto back = protobuf::PolyFromBytes<model::BehaviourTO>(bytes);
    ASSERT_TRUE(back) << row.name;
    EXPECT_TRUE(back->Equals(*row.node)) << row.name;
    // The kind block starts with the template: tag (field << 3 | 2).
    const protobuf::Bytes own = [&] {
      protobuf::WireWriter w;
      row.node->WriteSubMessageTo(w);
      return w.Flush();
    }();
    const uint32_t tag = static_cast<uint32_t>(row.templateField) << 3 | 2;
    ASSERT_GE(own.size(), 2u) << row.name;
    EXPECT_EQ(own[0], static_cast<uint8_t>(tag | 0x80)) << row.name;
    EXPECT_EQ(own[1], static_cast<uint8_t>(tag >> 7)) << row.name;
  }
}

// Every boss played straight and again from a snapshot copy taken midway.
TEST(BossRuns, EveryBossReRunFromAMidwaySnapshotReachesTheSameStateBytes) {
  wiring::RegisterClientTypes();
  using Brain = protobuf::Poly<gameconfig::BehaviourTemplate>;
  struct Row {
    const char* name;
    std::function<Brain()> brain;
    int32_t snapshotTick;
  };
  // Snapshots taken while a timer of the node is running.
  const Row rows[] = {
      {"spell caster", [] { auto t = SpellCaster(); t.spellPreparationTicks = 9; return Brain(t); }, 23},
      {"ninja cat", [] { return Brain(NinjaCat()); }, 14},
      {"archer", [] { return Brain(Archer()); }, 30},
      {"lightning", [] { return Brain(Lightning()); }, 40},
  };
  for (const Row& row : rows) {
    // Without a home point the archer shoots from where it stands (this
    // loop runs no movement).
    ModeBattle b(testing::ModeMap(/*withBossPoint=*/false));
    b.AddTile(1, "lightning", model::BoundingBoxTO(0, 0, 1000, 1000));
    b.AddBoss(*row.brain());
    auto play = [&b](int32_t until) {
      while (b.progress.tickNum < until) {
        b.BossTick();
        // The player's chain wanders; minions die off now and then.
        b.Player().trelkPosition->x = (b.progress.tickNum * 137) % 3000;
        for (TrelkTO& t : b.progress.trelks) {
          if (!t.isBossTrelk && t.isNpcTrelk && b.progress.tickNum % 17 == 0) t.hero = nullptr;
        }
        std::erase_if(b.progress.trelks, [](const TrelkTO& t) { return t.isNpcTrelk && !t.hero && !t.isBossTrelk; });
      }
    };
    play(row.snapshotTick);
    const model::BattleOngoingTO snapshot = b.progress;
    play(120);
    const model::BattleOngoingTO straight = b.progress;
    EXPECT_GT(b.progress.trelks.size(), 0u);
    b.progress = snapshot;
    b.events.Clear();
    play(120);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(b.progress), protobuf::MessageWriter::ToBytes(straight))
        << row.name << ": " << protobuf::FirstDifference(b.progress, straight).value_or("");
    // And from the snapshot's bytes, as a rejoining client decodes them.
    b.progress = model::BattleOngoingTO();
    protobuf::MessageReader::MergeFrom(b.progress, protobuf::MessageWriter::ToBytes(snapshot));
    play(120);
    EXPECT_EQ(protobuf::MessageWriter::ToBytes(b.progress), protobuf::MessageWriter::ToBytes(straight))
        << row.name << " decoded: " << protobuf::FirstDifference(b.progress, straight).value_or("");
  }
}

}  // namespace
}  // namespace trelk::modes
