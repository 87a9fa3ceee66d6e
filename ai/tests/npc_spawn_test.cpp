// Spawning NPC chains: the units chosen, the cap and bosses, and PvP teams.
#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "gameconfig/map_levels.h"
#include "simulation/npc_service.h"

namespace trelk::ai::testing {
namespace {

using model::TrelkTO;

// Team 3 and direction S are the same for each point made here. The spawn tests rely on both:
// TeamPoint replaces the team, and the cap test expects its chain to face S.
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

// The points are stored under the key "NpcSpawn", which the list repeats as its own point type.
// The order of the points is kept, and the PvP test counts on it when it matches chains to levels.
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
  // The cast gives access to the data held inside the point, so the team changes in place and the
  // player, direction and boss flag set by NpcPoint stay.
  p.data.As<gameconfig::NpcSpawnEditorPointData>()->teamId = team;
  return p;
}

// The level is part of the template id: Goblin(2) refers to "goblin-2". Choosing another level
// therefore means rewriting this string, which is why the tests check that the configured unit is
// left alone.
gameconfig::NPCSpawnUnit Goblin(int32_t level, std::optional<std::string> npcTemplate = {}) {
  gameconfig::NPCSpawnUnit u;
  u.npcHeroLevelTemplateId = "goblin-" + std::to_string(level);
  u.npcTemplateId = std::move(npcTemplate);
  return u;
}

TEST(NPCServiceTest, ChosenUnitsAreCopiesSoTheLevelTemplateKeepsItsLevel) {
  NpcFixture f(simulation::testing::OpenMap());
  gameconfig::MapLevelTemplate level;
  level.npcs = {Goblin(1, "goblin")};
  // Two units are asked for from a list of one, so the same entry is drawn twice. Level 3 turns
  // "goblin-1" into "goblin-3" in the returned units only.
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
  // The same boss is listed twice and both are due at tick 5, while the map has one boss point, so
  // both chains have to come from that point.
  level.bossTrelk = {boss, boss};
  f.rules.progress.tickNum = 5;
  f.Npcs().SpawnNPCs(f.rules.map, level, f.rules.progress, f.rules.events, true);
  // Two bosses and one ordinary chain reach the cap of 3, since bosses count towards the alive
  // chains too. The bosses come first in the list, and the checks below index by that order. The
  // next spawn is due at 5 + 100 = 105.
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
  // The levels are keyed by team id, not by player: team 3 spawns at level 3 and team 4 at level
  // 2, although the template says level 1.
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
    // Health shows which level was used: 3000 for the first chain and 2000 for the second.
    EXPECT_EQ(t.hero->stats->health, 1000 * expectedLevels[i]) << i;
    // Teams are looked up by player id, so the player id of a spawn point must have got a team
    // entry of its own.
    const model::PlayerTeamTO* team = f.rules.progress.teams.Find(t.mappedPlayerId);
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(team->isNPC);
  }
  EXPECT_EQ(f.rules.progress.teams.Find(61)->teamId, 4);
  EXPECT_EQ(level.npcs[0].npcHeroLevelTemplateId, "goblin-1") << "the level template is not changed";
  EXPECT_TRUE(f.rules.progress.randomCalls.empty()) << "creation draws are not recorded";
}

}  // namespace
}  // namespace trelk::ai::testing
