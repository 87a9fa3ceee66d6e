// Queries of the configuration over maps and battles; the cached views and
// skins are in lookups_views_test.cpp.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/errors.h"
#include "foundation/common/logger.h"
#include "foundation/common/random_helpers.h"
#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"
#include "foundation/protobuf/operations.h"

namespace trelk::gameconfig {
namespace {

using fixtures::MakePoint;
using T = EditorPointType;
using Id = std::optional<std::string>;

// Builds a map whose lists are stored under their own pointType, the key by which the map's typed
// accessors find them. That field is dereferenced, so a list passed in must have it set. Lists
// with different types stay separate; MapWith({}) gives a map with no lists at all, which differs
// from a map holding an empty list.
MapTemplate MapWith(std::vector<EditorPointList> lists) {
  MapTemplate m;
  m.id = "map";
  for (auto& l : lists) {
    // Copied before l is moved into the collection, because the key is part of l and the move may
    // empty it.
    std::string key = *l.pointType;
    m.elements.Add(std::move(key), std::move(l));
  }
  return m;
}

// The second argument of the data stays at 1 throughout, since the search is told apart here by
// player id and position only.
EditorPoint PlayerSpawn(const std::string& name, int32_t playerId, common::LongPosition at) {
  return MakePoint(T::PlayerSpawn, name, at, fixtures::PlayerSpawnData(playerId, 1));
}

// The search walks the spawn list in order and returns a reference into the map, so two points of
// player 1 resolve to the earlier one. The tests compare addresses where a point exists and values
// where the result is a fallback.
TEST(SpawnQueries, PlayerSpawnPosition) {
  const GameConfig c{};
  const MapTemplate m =
      MapWith({fixtures::PointList(T::PlayerSpawn, {PlayerSpawn("first", 1, {2000, 6000}),
                                                    PlayerSpawn("second", 2, {18000, 6000}),
                                                    PlayerSpawn("again", 1, {-1, -1})})});
  const auto& points = m.GetPlayerSpawnPoints();

  // The first point of the player gives its own position object.
  EXPECT_EQ(&c.FindSpawnPositionForPlayer(&m, 1), points[0].position.get());
  EXPECT_EQ(&c.FindSpawnPositionForPlayer(&m, 2), points[1].position.get());
  // No point belongs to player 3, and the result is the zero position instead of an error. A
  // caller can't tell this from a real spawn at (0, 0).
  EXPECT_EQ(c.FindSpawnPositionForPlayer(&m, 3), common::LongPosition(0, 0));
  const MapTemplate empty = MapWith({});
  EXPECT_EQ(c.FindSpawnPositionForPlayer(&empty, 1), common::LongPosition(0, 0));

  // Points that cannot be read fail only when met before the match.
  EditorPoint noPosition = PlayerSpawn("noPosition", 4, {0, 0});
  // The player id stays readable, so this point can match player 4 and fails only when its
  // position is needed.
  noPosition.position.reset();
  const MapTemplate odd = MapWith({fixtures::PointList(
      T::PlayerSpawn, {PlayerSpawn("first", 1, {5, 5}),
                       MakePoint(T::PlayerSpawn, "npcData", {0, 0}, fixtures::NpcSpawnData(false)),
                       MakePoint(T::PlayerSpawn, "noData", {0, 0}), noPosition})});
  EXPECT_EQ(c.FindSpawnPositionForPlayer(&odd, 1), common::LongPosition(5, 5));
  // Player 2 has no point here, so the search passes "first" and meets "npcData", whose data is of
  // another kind. That raises an error before the zero fallback is reached.
  EXPECT_THROW(c.FindSpawnPositionForPlayer(&odd, 2), common::InvalidOperationError);
  const MapTemplate bare =
      MapWith({fixtures::PointList(T::PlayerSpawn, {MakePoint(T::PlayerSpawn, "noData", {0, 0}),
                                                    PlayerSpawn("first", 1, {5, 5})})});
  // Player 1 does have a point, as in the map above, but the point without data now comes before
  // it.
  EXPECT_THROW(c.FindSpawnPositionForPlayer(&bare, 1), common::InvalidOperationError);
  const MapTemplate unplaced = MapWith({fixtures::PointList(T::PlayerSpawn, {noPosition})});
  // The id matches, yet there is no position object to refer to, so the zero fallback is not used
  // for it.
  EXPECT_THROW(c.FindSpawnPositionForPlayer(&unplaced, 4), common::InvalidOperationError);
  // A null map is reported as a bad argument, a different error type from the one for unreadable
  // points.
  EXPECT_THROW(c.FindSpawnPositionForPlayer(nullptr, 1), std::invalid_argument);
}

// Answers every draw with one value and records the ranges asked for.
class ScriptedRandom final : public common::PRNG {
 public:
  explicit ScriptedRandom(int32_t answer) : answer_(answer) {}
  // The answer is not checked against the range, so a row must script an index that exists in its
  // list.
  int32_t GetInRange(int32_t min, int32_t max) override {
    ranges.emplace_back(min, max);
    return answer_;
  }
  // Adds a test failure without throwing, so the remaining checks still run.
  int32_t GetRandom() override {
    ADD_FAILURE() << "only ranged draws are expected";
    return 0;
  }
  // Ignored, so that seeding cannot change the scripted answer.
  void Seed(uint32_t) override {}

  std::vector<std::pair<int32_t, int32_t>> ranges;

 private:
  int32_t answer_;
};

// Points are compared by value, so name and x keep the points of one list distinct.
EditorPoint NpcSpawn(const std::string& name, int64_t x) {
  return MakePoint(T::NpcSpawn, name, {x, 0}, fixtures::NpcSpawnData(false));
}

// The generator is used only when there is a choice. No points give an empty result, a single
// point is handed out as stored, and a longer list gives a copy of the point at the drawn index.
// The range asked for runs from 0 to the number of points: three points ask for {0, 3}, and the
// answer 2 picks "c".
TEST(SpawnQueries, RandomNpcSpawnPoint) {
  const GameConfig c{};
  using Range = std::pair<int32_t, int32_t>;
  struct Row {
    std::string what;
    std::vector<EditorPoint> points;
    // Has no effect in rows that expect no draws.
    int32_t answer;
    std::optional<size_t> picked;  // index; none for no result
    // True when the result must own its point, false when it must refer to the one in the map.
    bool copy;
    std::vector<Range> draws;
  };
  const std::vector<Row> rows = {
      {"none", {}, 0, std::nullopt, false, {}},
      {"one", {NpcSpawn("only", 1)}, 0, 0, false, {}},
      {"three, draw 2",
       {NpcSpawn("a", 1), NpcSpawn("b", 2), NpcSpawn("c", 3)},
       2,
       2,
       true,
       {{0, 3}}},
      {"two, draw 0", {NpcSpawn("a", 1), NpcSpawn("b", 2)}, 0, 0, true, {{0, 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Must outlive the picked point, which may refer into it. In the "none" row the map does have
    // an NpcSpawn list, only an empty one.
    const MapTemplate m = MapWith({fixtures::PointList(T::NpcSpawn, row.points)});
    ScriptedRandom random(row.answer);
    PickedEditorPoint picked = c.FindRandomNpcSpawnPoint(&m, random);
    // Checked before the empty rows leave the loop, so "none" also proves that nothing was drawn.
    EXPECT_EQ(random.ranges, row.draws);
    if (!row.picked) {
      EXPECT_FALSE(picked);
      continue;
    }
    // Stops the test here, since an empty result must not be dereferenced below.
    ASSERT_TRUE(picked);
    const EditorPoint& stored = m.GetNpcSpawnPoints()[*row.picked];
    EXPECT_EQ(*picked, stored);
    EXPECT_EQ(picked.IsCopy(), row.copy);
    // Equal values don't show whether a copy was made; the address does. It must match exactly
    // when no copy is expected.
    EXPECT_EQ(picked.get() == &stored, !row.copy);
  }
  ScriptedRandom random(0);
  EXPECT_THROW(c.FindRandomNpcSpawnPoint(nullptr, random), std::invalid_argument);
}

BattleSlotTemplate Slot(const std::string& id, std::vector<std::string> timeLimited) {
  BattleSlotTemplate s;
  s.battleSlotId = id;
  s.timeLimitedWorldMapNodes = std::move(timeLimited);
  return s;
}

// Slots are searched in the order they were added, so "b" wins over "c" although "c" has more
// nodes. Only the presence of list entries matters, which is why a single empty string is enough.
TEST(BattleQueries, SpecialEventSlotIsTheFirstWithTimeLimitedNodes) {
  struct Row {
    std::string what;
    std::vector<BattleSlotTemplate> slots;
    Id expected;
  };
  const std::vector<Row> rows = {
      {"first with nodes", {Slot("a", {}), Slot("b", {"e1"}), Slot("c", {"e2", "e3"})}, "b"},
      {"an empty node id counts", {Slot("a", {""})}, "a"},
      {"none with nodes", {Slot("a", {}), Slot("b", {})}, std::nullopt},
      {"no slots", {}, std::nullopt},
  };
  for (const auto& row : rows) {
    GameConfig c;
    for (const auto& s : row.slots) c.battleSlots.Add(*s.battleSlotId, s);
    const BattleSlotTemplate* found = c.GetSpecialEventSlot();
    if (!row.expected) {
      EXPECT_EQ(found, nullptr) << row.what;
    } else {
      // Compares addresses, so the result must be the slot in the collection and not an equal
      // copy.
      EXPECT_EQ(found, c.battleSlots.Find(*row.expected)) << row.what;
    }
  }
}

// The entry with the smallest battle count supplies the damage, and an equal count does not
// replace an earlier entry. With counts 5 and 2 the result is the 60 of the second entry. A count
// has to be below INT32_MAX to be taken, so an entry at that limit leaves the default of 100, as
// an empty list does.
TEST(BattleQueries, TutorialDamageOfTheFewestBattles) {
  using fixtures::FullBeginnerDamage;
  struct Row {
    std::string what;
    std::vector<BeginnerDamageTakenInfo> infos;
    int32_t expected;
  };
  const std::vector<Row> rows = {
      {"fewest battles wins", {FullBeginnerDamage(5, 40), FullBeginnerDamage(2, 60)}, 60},
      {"first of a tie", {FullBeginnerDamage(2, 60), FullBeginnerDamage(2, 70)}, 60},
      {"no entries", {}, 100},
      {"only the largest count", {FullBeginnerDamage(INT32_MAX, 5)}, 100},
      {"negative counts", {FullBeginnerDamage(0, 20), FullBeginnerDamage(-3, 10)}, 10},
  };
  for (const auto& row : rows) {
    GameConfig c;
    // Creates both nested messages, so the "no entries" row tests an empty list and not a missing
    // battle section.
    c.root.GetOrCreate().battleConfig.GetOrCreate().beginnerDamageTakenInfos = row.infos;
    EXPECT_EQ(c.GetTutorialDamageReceived(), row.expected) << row.what;
  }

  // A missing root or battle section is an error; the default of 100 covers only a list that
  // yields no entry.
  GameConfig noRoot;
  EXPECT_THROW(noRoot.GetTutorialDamageReceived(), common::InvalidOperationError);
  GameConfig noBattle;
  noBattle.root.GetOrCreate();
  EXPECT_THROW(noBattle.GetTutorialDamageReceived(), common::InvalidOperationError);
}

// Tile kinds for the poison query; never written, so not registered.
class PoisonTileKind : public protobuf::PolyMessage<PoisonTileKind, TileTemplate> {
 public:
  bool IsPoisonTile() const override { return true; }
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(PoisonTileKind);
// Keeps the inherited IsPoisonTile, which the query must take as not poisonous.
class HealingTileKind : public protobuf::PolyMessage<HealingTileKind, TileTemplate> {
 public:
  PB_FIELDS()
};
PB_DEFINE_LOCAL_POLY(HealingTileKind);

// Each point names a tile template, and only the configuration knows whether that template is
// poison. A tile is reported when its template is found, is poison and the tick has reached the
// value in its data.
TEST(BattleQueries, ActivePoisonTilesThroughTheTileLookup) {
  GameConfig c;
  c.tiles.Add("poison", PoisonTileKind{});
  c.tiles.Add("healing", HealingTileKind{});
  // The last two points isolate one condition each: "healing" is active from the same tick as
  // "poison" but is of the wrong kind, and "unknown" would be active from tick 0 but its template
  // "missing" is not in the configuration.
  const MapTemplate m = MapWith({fixtures::PointList(
      T::Tile, {MakePoint(T::Tile, "poison", {0, 0}, fixtures::TileData("poison", 500)),
                MakePoint(T::Tile, "healing", {0, 0}, fixtures::TileData("healing", 500)),
                MakePoint(T::Tile, "unknown", {0, 0}, fixtures::TileData("missing", 0))})});
  // Results are compared by address, so they must point into this map's own list.
  const EditorPoint* poison = &m.GetTiles()[0];
  struct Row {
    int64_t tick;
    std::vector<const EditorPoint*> expected;
  };
  // The limit is inclusive: with 500 stored, tick 499 gives nothing and tick 500 already gives the
  // tile.
  const std::vector<Row> rows = {{499, {}}, {500, {poison}}, {501, {poison}}};
  for (const auto& row : rows) {
    EXPECT_EQ(m.GetActivePoisonTiles(row.tick, c), row.expected) << row.tick;
  }
  EXPECT_TRUE(MapWith({}).GetActivePoisonTiles(500, c).empty());
}

}  // namespace
}  // namespace trelk::gameconfig
