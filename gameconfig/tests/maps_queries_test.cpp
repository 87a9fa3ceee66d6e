/*
 * Checks the read-only queries of a map: point lists by kind, team layout, boss spawn, active
 * poison tiles and resource names. Most tests build a small MapTemplate through MapWith, which
 * files point lists under their type name, and compare what the getters derive from it. Several
 * compare addresses, because those getters hand out references or pointers into the map, which
 * stay usable only while the map and its lists are unchanged. The poison test supplies its own
 * tile classes and a stand-alone lookup in place of a real configuration.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/map_templates.h"
#include "gameconfig/map_view_data.h"
#include "gameconfig/testing/fixture_maps.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {
namespace {

using fixtures::MakePoint;
using T = EditorPointType;

// Keys each list by its own pointType, which must be set since it is dereferenced unchecked. The
// key is copied out before the list is moved, so it never depends on a moved-from value.
MapTemplate MapWith(std::vector<EditorPointList> lists) {
  MapTemplate m;
  for (auto& l : lists) {
    std::string key = *l.pointType;
    m.elements.Add(std::move(key), std::move(l));
  }
  return m;
}

// The player comes first, then the team: Spawn(1, 2) is player 1 on team 2.
EditorPoint Spawn(int32_t playerId, int32_t teamId) {
  return MakePoint(T::PlayerSpawn, "s", {0, 0}, fixtures::PlayerSpawnData(playerId, teamId));
}

TEST(MapQueries, EditorPointsAreTheStoredListOrAnEmptyOne) {
  MapTemplate m = MapWith({fixtures::PointList(T::Tower, {}),
                           fixtures::PointList(T::Tile, {MakePoint(T::Tile, "t", {0, 0})})});
  EXPECT_TRUE(m.GetNpcSpawnPoints().empty());
  // Comparing addresses shows that the getter returns the stored list itself, not a copy. The
  // Tower list is stored but empty, which differs from NpcSpawn above, where the map has no entry
  // at all.
  EXPECT_EQ(&m.GetTowersOrBases(T::Tower), &m.elements.Find("Tower")->editorPoints);
  EXPECT_TRUE(m.GetTowersOrBases(T::Tower).empty());
  EXPECT_EQ(&m.GetTiles(), &m.elements.Find("Tile")->editorPoints);
  EXPECT_EQ(m.GetTiles().size(), 1u);

  // A number that names no kind is looked up by its digits.
  EditorPointList odd;
  // 42 has no name in the enum, so the list is stored under the text "42" and the getter must
  // build the same key from the number.
  odd.pointType = "42";
  odd.editorPoints = {MakePoint(static_cast<T>(42), "x", {0, 0})};
  m.elements.Add("42", odd);
  EXPECT_EQ(m.GetEditorPoints(static_cast<T>(42)).size(), 1u);
}

TEST(MapQueries, TypedGettersReadTheirKind) {
  MapTemplate m = fixtures::FullMap();
  // Each list in the fixture starts with a point of a distinct name, so a getter that looked under
  // another kind's key would return the wrong name.
  EXPECT_EQ(*m.GetPlayerSpawnPoints()[0].name, "p1");
  EXPECT_EQ(*m.GetStationaryNPCs()[0].name, "npc");
  EXPECT_EQ(*m.GetNpcSpawnPoints()[0].name, "spawn");
  EXPECT_EQ(*m.GetObstacles()[0].name, "wall");
  EXPECT_EQ(*m.GetTeleports()[0].name, "tp");
  EXPECT_EQ(*m.GetBases()[0].name, "base");
  EXPECT_EQ(*m.GetItems()[0].name, "item");
  EXPECT_EQ(*m.GetTiles()[0].name, "poison");
  EXPECT_EQ(*m.GetDestructibleObstacles()[0].name, "crate");
  EXPECT_EQ(*m.GetTowersOrBases(T::Tower)[0].name, "tower");
  EXPECT_EQ(*m.GetEditorPoints(T::ItemSpawnPoint)[0].name, "spawner");
}

TEST(MapQueries, MatchMakingPredicates) {
  struct Case {
    MatchMakingType type;
    bool singlePlayer;
    bool coop;
    bool pve;
  };
  // Co-op follows from MaxNumOfPlayers alone; PvE is co-op or single player. The value 7 is
  // outside the tested enum names and must count as neither.
  const std::vector<Case> cases = {
      {MatchMakingType::ExactNumOfPlayers, false, false, false},
      {MatchMakingType::ExactNumOfPlayers, true, false, true},
      {MatchMakingType::MaxNumOfPlayers, false, true, true},
      {MatchMakingType::MaxNumOfPlayers, true, true, true},
      {static_cast<MatchMakingType>(7), false, false, false},
  };
  for (const auto& c : cases) {
    MapTemplate m;
    m.matchMakingType = c.type;
    m.isSinglePlayerMap = c.singlePlayer;
    EXPECT_EQ(m.IsCoopMap(), c.coop);
    EXPECT_EQ(m.IsPvEMap(), c.pve);
    // A map has no draw result exactly when it is PvE, so both share one expected column.
    EXPECT_EQ(m.HasNoDrawResult(), c.pve);
  }
}

TEST(MapQueries, TeamLayoutFromPlayerSpawnPoints) {
  struct Case {
    std::string what;
    std::vector<EditorPoint> spawns;
    // A vector of pairs rather than a map, because the order of teams and of the players inside
    // them is part of what is checked.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> teams;
    int32_t maxPerTeam;
  };
  // Two points the team count must pass over: one with no data, one whose data is of another kind
  // although it sits in the PlayerSpawn list.
  EditorPoint noData = MakePoint(T::PlayerSpawn, "bare", {0, 0});
  EditorPoint otherData = MakePoint(T::PlayerSpawn, "npc", {0, 0}, fixtures::NpcSpawnData(false, 9, 1));
  // Second case traced: player 1 opens team 2, player 2 opens team 1, player 3 joins team 2. That
  // gives {2: 1, 3} then {1: 2}, and the larger team has 2 players. Repeats are dropped per team,
  // not across the map, so one player may appear in two teams.
  const std::vector<Case> cases = {
      {"no spawn points", {}, {}, 0},
      {"teams in order of first point", {Spawn(1, 2), Spawn(2, 1), Spawn(3, 2)},
       {{2, {1, 3}}, {1, {2}}}, 2},
      {"a player twice in a team counts once", {Spawn(1, 1), Spawn(1, 1)}, {{1, {1}}}, 1},
      {"a player in two teams is in both", {Spawn(1, 1), Spawn(1, 2)}, {{1, {1}}, {2, {1}}}, 1},
      {"points without spawn data are skipped", {noData, otherData, Spawn(4, 3)}, {{3, {4}}}, 1},
      {"teams of three and two",
       {Spawn(1, 1), Spawn(2, 2), Spawn(3, 1), Spawn(4, 2), Spawn(5, 1)},
       {{1, {1, 3, 5}}, {2, {2, 4}}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapTemplate m = MapWith({fixtures::PointList(T::PlayerSpawn, c.spawns)});
    auto teams = m.GetPlayerTeams();
    std::vector<std::pair<int32_t, std::vector<int32_t>>> got;
    for (const auto& [team, players] : teams) got.emplace_back(team, players);
    EXPECT_EQ(got, c.teams);
    EXPECT_EQ(m.GetMaxPlayerNumPerTeam(), c.maxPerTeam);
    for (const auto& [team, players] : c.teams) {
      EXPECT_EQ(m.GetNumPlayersOnTeam(team), static_cast<int32_t>(players.size()));
    }
    // A team that no spawn point mentions has zero players; asking for it is not an error.
    EXPECT_EQ(m.GetNumPlayersOnTeam(99), 0);
  }
  // Here the map has no PlayerSpawn entry at all, unlike the first case, which stores an empty
  // list.
  EXPECT_EQ(MapTemplate{}.GetMaxPlayerNumPerTeam(), 0);
}

TEST(MapQueries, BossSpawnPointIsTheFirstBossNpcSpawn) {
  MapTemplate none = MapWith({fixtures::PointList(
      T::NpcSpawn, {MakePoint(T::NpcSpawn, "a", {0, 0}, fixtures::NpcSpawnData(false)),
                    MakePoint(T::NpcSpawn, "bare", {0, 0})})});
  // Null covers both a list without a boss and a map without NPC spawns, so callers must check the
  // result.
  EXPECT_EQ(none.GetBossSpawnPoint(), nullptr);
  EXPECT_EQ(MapTemplate{}.GetBossSpawnPoint(), nullptr);

  MapTemplate m = MapWith({fixtures::PointList(
      T::NpcSpawn,
      {MakePoint(T::NpcSpawn, "plain", {0, 0}, fixtures::NpcSpawnData(false)),
       MakePoint(T::NpcSpawn, "odd", {0, 0}, fixtures::PlayerSpawnData(1, 1)),
       MakePoint(T::NpcSpawn, "boss", {0, 0}, fixtures::NpcSpawnData(true)),
       MakePoint(T::NpcSpawn, "boss2", {0, 0}, fixtures::NpcSpawnData(true))})});
  // "odd" carries player data inside the NpcSpawn list and has to be passed over without being
  // read as NPC data. The first boss, at index 2, wins over "boss2", and the pointer leads to the
  // stored point.
  const EditorPoint* boss = m.GetBossSpawnPoint();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss, &m.GetNpcSpawnPoints()[2]);
}

// Tile kinds for the poison test; never written, so not registered.
class FakePoisonTile : public protobuf::PolyMessage<FakePoisonTile, TileTemplate> {
 public:
  bool IsPoisonTile() const override { return true; }
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(FakePoisonTile);
// Leaves IsPoisonTile alone, so it exercises the answer inherited from TileTemplate, which must be
// false for the test below.
class FakeHealingTile : public protobuf::PolyMessage<FakeHealingTile, TileTemplate> {
 public:
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(FakeHealingTile);

// Anything with the configuration's tile lookup.
struct FakeConfig {
  std::map<std::string, protobuf::Poly<TileTemplate>> tiles;
  // An unknown id gives null instead of inserting an entry. The pointer stays valid while the
  // entry exists, since std::map does not move its nodes.
  const protobuf::Poly<TileTemplate>* GetTileTemplate(const std::string& id) const {
    auto it = tiles.find(id);
    return it == tiles.end() ? nullptr : &it->second;
  }
};

TEST(MapQueries, ActivePoisonTiles) {
  FakeConfig config;
  config.tiles.emplace("poison", FakePoisonTile{});
  config.tiles.emplace("healing", FakeHealingTile{});

  TileEditorPointData noId = fixtures::TileData("x", 0);
  noId.tileTemplateId.reset();
  // Only "poison500" and "poisonNow" can ever qualify. The five between them each fail for one
  // reason: a tile that isn't poison, an id the lookup doesn't know, no id, no data, and data of
  // another kind.
  MapTemplate m = MapWith({fixtures::PointList(
      T::Tile, {MakePoint(T::Tile, "poison500", {0, 0}, fixtures::TileData("poison", 500)),
                MakePoint(T::Tile, "healing", {0, 0}, fixtures::TileData("healing", 0)),
                MakePoint(T::Tile, "unknown", {0, 0}, fixtures::TileData("missing", 0)),
                MakePoint(T::Tile, "noId", {0, 0}, noId),
                MakePoint(T::Tile, "noData", {0, 0}),
                MakePoint(T::Tile, "otherData", {0, 0}, fixtures::ItemData()),
                MakePoint(T::Tile, "poisonNow", {0, 0}, fixtures::TileData("poison", -5))})});

  auto names = [](const std::vector<const EditorPoint*>& points) {
    std::vector<std::string> out;
    for (const auto* p : points) out.push_back(*p->name);
    return out;
  };
  struct Case {
    int64_t tick;
    std::vector<std::string> expected;
  };
  // The start tick is inclusive: 500 is too late for 499 but active at 500. At -6 even the tile
  // starting at -5 is not yet active, and INT64_MAX shows that the comparison holds at the top of
  // the range.
  const std::vector<Case> cases = {
      {499, {"poisonNow"}},
      {500, {"poison500", "poisonNow"}},
      {501, {"poison500", "poisonNow"}},
      {-6, {}},
      {INT64_MAX, {"poison500", "poisonNow"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(m.GetActivePoisonTiles(c.tick, config)), c.expected) << c.tick;
  }
  // The same through a plain lookup function; the result points into the map.
  auto found = m.GetActivePoisonTiles(500, [&config](const std::string& id) -> const TileTemplate* {
    const auto* p = config.GetTileTemplate(id);
    return p ? p->get() : nullptr;
  });
  // Fatal on failure, since the next line indexes the result.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &m.GetTiles()[0]);
  EXPECT_TRUE(MapTemplate{}.GetActivePoisonTiles(500, config).empty());
}

TEST(ResourceNames, OnlyPlainRelativeNamesBecomePaths) {
  struct Case {
    std::string name;
    bool plain;
  };
  // Dots inside a segment are fine, as in "map-1.v2"; a whole segment of ".." is not, wherever it
  // stands. The last name is built with an explicit length of 3 because a plain C string would end
  // at the zero byte and arrive as "a".
  const std::vector<Case> cases = {
      {"Arena", true},         {"forest/ground", true}, {"map-1.v2", true},
      {"", false},             {"/etc/passwd", false},  {"../secrets", false},
      {"a/../../b", false},    {"a/..", false},          {"..", false},
      {"maps\\arena", false},  {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainResourceName(c.name), c.plain) << c.name;
    MapTemplate m;
    m.sceneTemplate = c.name;
    m.id = c.name;
    if (c.plain) {
      EXPECT_EQ(m.GetSceneTemplateResource(), "Maps/" + c.name);
      EXPECT_EQ(MapViewData::ResourceNameForMap(m.id), c.name);
      EXPECT_EQ(MapViewData::SpritesheetResource(c.name), "Background/" + c.name);
    } else {
      // A refused name yields no value at all, not a cleaned-up path, and all three helpers must
      // agree on it.
      EXPECT_EQ(m.GetSceneTemplateResource(), std::nullopt) << c.name;
      EXPECT_EQ(MapViewData::ResourceNameForMap(m.id), std::nullopt) << c.name;
      EXPECT_EQ(MapViewData::SpritesheetResource(c.name), std::nullopt) << c.name;
    }
  }
  // An absent name is treated like a refused one.
  EXPECT_EQ(MapTemplate{}.GetSceneTemplateResource(), std::nullopt);
  EXPECT_EQ(MapViewData::ResourceNameForMap(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace trelk::gameconfig
