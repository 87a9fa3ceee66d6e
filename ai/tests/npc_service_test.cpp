#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_levels.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"


namespace trelk::ai::testing {
namespace {

using model::TrelkTO;
using simulation::NPCService;

gameconfig::EditorPoint NpcPoint(std::string name, LongPosition at, int32_t player, bool boss) {
  gameconfig::EditorPoint p;
  p.position = at;
  p.pointType = gameconfig::EditorPointType::NpcSpawn;
  p.name = std::move(name);
  gameconfig::NpcSpawnEditorPointData d;
  d.playerId = player;
  d.teamId = 3;
  d.direction = Direction::S;
  d.isBoss = boss;
  p.data = d;
  return p;
}

gameconfig::MapTemplate MapWithSpawns(std::vector<gameconfig::EditorPoint> points) {
  gameconfig::MapTemplate m = simulation::testing::OpenMap();
  gameconfig::EditorPointList list;
  list.pointType = "NpcSpawn";
  list.editorPoints = std::move(points);
  m.elements.Add("NpcSpawn", list);
  return m;
}

gameconfig::EditorPoint TeamPoint(std::string name, LongPosition at, int32_t player, int32_t team) {
  gameconfig::EditorPoint p = NpcPoint(std::move(name), at, player, false);
  p.data.As<gameconfig::NpcSpawnEditorPointData>()->teamId = team;
  return p;
}

gameconfig::NPCSpawnUnit Goblin(int32_t level, std::optional<std::string> npcTemplate = {}) {
  gameconfig::NPCSpawnUnit u;
  u.npcHeroLevelTemplateId = "goblin-" + std::to_string(level);
  u.npcTemplateId = std::move(npcTemplate);
  return u;
}

struct NpcFixture : LeafFixture {
  explicit NpcFixture(gameconfig::MapTemplate m) : LeafFixture(std::move(m)) {}
  NPCService& Npcs() { return *rules.factory.npcService; }
};

TEST(NPCServiceTest, ChosenUnitsAreCopiesSoTheLevelTemplateKeepsItsLevel) {
  NpcFixture f(simulation::testing::OpenMap());
  gameconfig::MapLevelTemplate level;
  level.npcs = {Goblin(1, "goblin")};
  const auto units = f.Npcs().GetRandomNPCHeroes(level.npcs, 2, true, 3, f.rules.progress);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].npcHeroLevelTemplateId, "goblin-3");
  EXPECT_EQ(level.npcs[0].npcHeroLevelTemplateId, "goblin-1");
  EXPECT_EQ(f.rules.progress.randomCalls.size(), 2u) << "one recorded draw per unit";
  // Level -1 leaves the configured level.
  EXPECT_EQ(f.Npcs().GetRandomNPCHeroes(level.npcs, 1, false, -1, f.rules.progress)[0]
                .npcHeroLevelTemplateId,
            "goblin-1");
}

TEST(NPCServiceTest, SpawningRespectsTheCapAndSpawnsEveryDueBossUnit) {
  NpcFixture f(MapWithSpawns({NpcPoint("boss", LongPosition(0, 4000), 50, true),
                              NpcPoint("npc", LongPosition(3000, 0), 51, false)}));
  gameconfig::MapLevelTemplate level;
  level.npcs = {Goblin(1)};
  level.npcTrelkLength = 2;
  level.npcSpawnIntervalTicks = 100;
  level.maxNpcTrelks = 3;
  level.npcBehaviourId = "npc";  // the boss behaviour is left out
  gameconfig::NPCTrelkUnit boss;
  boss.heroes = {Goblin(2)};
  boss.createAtTick = 5;
  level.bossTrelk = {boss, boss};
  f.rules.progress.tickNum = 5;
  f.Npcs().SpawnNPCs(f.rules.map, level, f.rules.progress, f.rules.events, true);
  ASSERT_EQ(f.rules.progress.trelks.size(), 3u);
  EXPECT_TRUE(f.rules.progress.trelks[0].isBossTrelk);
  EXPECT_TRUE(f.rules.progress.trelks[1].isBossTrelk);
  const TrelkTO& npc = f.rules.progress.trelks[2];
  EXPECT_TRUE(npc.isNpcTrelk);
  EXPECT_EQ(npc.mappedPlayerId, 51);
  EXPECT_EQ(npc.facing, Direction::S);
  EXPECT_TRUE(npc.hero && npc.hero->behaviourState);
  EXPECT_EQ(f.rules.progress.aliveNpcTrelks, 3);
  EXPECT_EQ(f.rules.progress.nextNpcSpawnTick, 105);

  // At the cap nothing spawns and the spawn tick stays, so it tries again.
  f.rules.progress.tickNum = 200;
  f.Npcs().SpawnNPCs(f.rules.map, level, f.rules.progress, f.rules.events, true);
  EXPECT_EQ(f.rules.progress.trelks.size(), 3u);
  EXPECT_EQ(f.rules.progress.nextNpcSpawnTick, 105);
}

TEST(NPCServiceTest, PvPSpawnsTakeTheirTeamsLevelAndJoinItsTeam) {
  NpcFixture f(MapWithSpawns({TeamPoint("a", LongPosition(0, 4000), 60, 3),
                              TeamPoint("b", LongPosition(0, -4000), 61, 4),
                              TeamPoint("c", LongPosition(4000, 0), 62, 5)}));
  gameconfig::MapLevelTemplate level;
  level.npcs = {Goblin(1, "goblin")};
  level.npcTrelkLength = 1;
  level.npcBehaviourId = "npc";
  protobuf::KeyedMap<int32_t, int32_t> levels;
  levels.Set(3, 3);
  levels.Set(4, 2);
  f.Npcs().SpawnPvPNPCs(f.rules.map, level, f.rules.progress, levels, f.rules.events, false, true);
  // Team 5 has no level (no player of it in the battle): its point spawns nothing.
  ASSERT_EQ(f.rules.progress.trelks.size(), 2u);
  const int32_t expectedLevels[] = {3, 2};
  for (size_t i = 0; i < 2; ++i) {
    const TrelkTO& t = f.rules.progress.trelks[i];
    ASSERT_TRUE(t.hero) << i;
    ASSERT_TRUE(t.hero->stats);
    EXPECT_EQ(t.hero->stats->health, 1000 * expectedLevels[i]) << i;
    const model::PlayerTeamTO* team = f.rules.progress.teams.Find(t.mappedPlayerId);
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->isNPC);
  }
  EXPECT_EQ(f.rules.progress.teams.Find(61)->teamId, 4);
  EXPECT_EQ(level.npcs[0].npcHeroLevelTemplateId, "goblin-1") << "the level template is not changed";
  EXPECT_TRUE(f.rules.progress.randomCalls.empty()) << "creation draws are not recorded";
}

TEST(NPCServiceTest, DeathsDropFromTheSpecialListElseTheGeneralOne) {
  struct Case {
    std::vector<std::string> special;
    std::vector<std::string> general;
    const char* dropped;
  };
  for (const Case& c : {Case{{"gem"}, {"coin"}, "gem"}, Case{{}, {"coin"}, "coin"},
                        Case{{}, {}, nullptr}}) {
    gameconfig::MapTemplate m = simulation::testing::OpenMap();
    auto weighted = [](const std::string& id) {
      gameconfig::WeightedItem w;
      w.weight = 1;
      w.id = id;
      return w;
    };
    gameconfig::DeathDrop drop;
    drop.npcHeroTemplateId = "goblin";
    for (const auto& id : c.special) drop.itemDrops.push_back(weighted(id));
    m.specialNPCDrop.Add("goblin", drop);
    for (const auto& id : c.general) m.itemsDropWhenHeroKilled.push_back(weighted(id));
    NpcFixture f(m);
    for (const char* id : {"gem", "coin"}) {
      DropItem t;
      t.id = id;
      t.collisionRadius = 100;
      f.rules.factory.battleConfigHandler->config->items.Add(
          id, protobuf::Poly<gameconfig::ItemTemplate>(t));
    }
    model::HeroTO dead;
    dead.templateId = "goblin";
    dead.position = LongPosition(700, 800);
    f.Npcs().OnNPCHeroKilled(f.rules.Context(), dead);
    if (c.dropped == nullptr) {
      EXPECT_TRUE(f.rules.progress.items.empty());
      continue;
    }
    ASSERT_EQ(f.rules.progress.items.size(), 1u);
    const auto& item = f.rules.progress.items.begin()->second;
    EXPECT_EQ(item->templateId, c.dropped);
    EXPECT_EQ(item->position, LongPosition(700, 800));
    EXPECT_EQ(item.As<DropItemTO>()->activations, 1);
    // Activated through the battle's item rules: it can be picked up at once,
    // as it can after a rollback rebuilt the collision world from the state.
    ASSERT_TRUE(item->ngItemId.has_value());
    EXPECT_NE(f.rules.Context().nonMovableCollisionRepository->Find(*item->ngItemId), nullptr);
  }
}

TEST(NPCServiceTest, MirrorCopiesTheChainWithoutItsHero) {
  NpcFixture f(simulation::testing::OpenMap());
  TrelkTO& source = f.Chain(1, LongPosition(100, 200));
  source.battleCoins = 7;
  const TrelkTO mirror = NPCService::CreateNpcTrelkMirrorSpell(42, source);
  EXPECT_FALSE(mirror.hero);
  EXPECT_TRUE(source.hero);
  EXPECT_EQ(mirror.trelkId, 42);
  EXPECT_TRUE(mirror.isNpcTrelk && mirror.isMirror);
  EXPECT_EQ(mirror.battleCoins, 7);
  EXPECT_EQ(mirror.turningPoints, source.turningPoints);
}

TEST(NPCReActorTest, TurnsAChainAtOnceAndIgnoresAChainWithoutHero) {
  NpcFixture f(simulation::testing::OpenMap());
  TrelkTO& t = f.Chain(1, LongPosition(0, 0));
  simulation::NPCReActor reactor(*f.rules.factory.trelkService);
  reactor.ChangeDirection(t, Direction::N);
  EXPECT_EQ(t.facing, Direction::N);
  TrelkTO headless = t;
  headless.hero.reset();
  reactor.ChangeDirection(headless, Direction::W);
  EXPECT_EQ(headless.facing, Direction::N);
}

TEST(PlayerSimulatorTest, BracketsEveryTickAndRunsOnlySimulatedPlayers) {
  NpcFixture f(simulation::testing::OpenMap());
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(4000, 0));
  simulation::PlayerSimulator simulator;
  simulator.SimulateTick(f.rules.Context(), f.reactor);
  EXPECT_EQ(f.reactor.starts, 1);
  EXPECT_EQ(f.reactor.ends, 1);
  EXPECT_FALSE(f.rules.progress.trelks[0].hero->behaviourState);

  // Player 2 is simulated and drives the simple player tree.
  f.rules.progress.playerProgress.Find(2)->isSimulated = true;
  auto& state = f.rules.progress.trelks[1].hero->behaviourState.emplace();
  state.behaviour = LeafFixture::Build<model::PlayerSimulatorActionTO>(
      bt::PlayerSimulatorActionTemplate());
  state.simulationTicksBehaveInterval = 6;
  f.rules.progress.tickNum = 30;
  simulator.SimulateTick(f.rules.Context(), f.reactor);
  EXPECT_EQ(f.reactor.starts, 2);
  ASSERT_EQ(f.reactor.turns.size(), 1u);
  EXPECT_EQ(f.reactor.turns[0].first, f.rules.progress.trelks[1].trelkId);
  EXPECT_EQ(f.rules.progress.trelks[1].hero->behaviourState->nextSimulationTick, 36);
}

}  // namespace
}  // namespace trelk::ai::testing
