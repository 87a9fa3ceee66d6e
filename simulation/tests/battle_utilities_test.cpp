/*
 * Checks the small helpers used around battle setup: editor point validation, finding the deck
 * leader, appending to queues, counting ids and the seeded shuffle. The builders at the top make
 * editor points that differ only in the ids under test, and a table runs them through the four
 * validators. The shuffle test recomputes the expected order from the generator itself, so it pins
 * the algorithm and not a stored result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <string>
#include <vector>

#include "foundation/common/int_math.h"
#include "simulation/battle_utilities.h"
#include "wiring/client_types.h"

namespace trelk::simulation {
namespace {

using namespace gameconfig;

class BattleUtilities : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the registration is in place before any test
  // builds polymorphic point data. Tests here need TEST_F to get it.
  static void SetUpTestSuite() { wiring::RegisterClientTypes(); }
};

// A null Poly is accepted too; the table uses it to make a point that carries no data.
EditorPoint WithData(protobuf::Poly<EditorPointData> data) {
  EditorPoint p;
  p.data = std::move(data);
  return p;
}

PlayerSpawnEditorPointData Spawn(int32_t player, int32_t team) {
  PlayerSpawnEditorPointData d;
  d.playerId = player;
  d.teamId = team;
  return d;
}
NpcSpawnEditorPointData Npc(int32_t player, int32_t team) {
  NpcSpawnEditorPointData d;
  d.playerId = player;
  d.teamId = team;
  return d;
}
// The template id is optional so that a missing one (nullopt) and an empty one ("") can be told
// apart; the tower check rejects the first and accepts the second.
TowerEditorPointData Tower(std::optional<std::string> templateId, int32_t player) {
  TowerEditorPointData d;
  d.templateId = std::move(templateId);
  d.playerId = player;
  return d;
}
StationaryNPCEditorPointData Stationary(std::optional<std::string> templateId, int32_t player) {
  StationaryNPCEditorPointData d;
  d.templateId = std::move(templateId);
  d.playerId = player;
  return d;
}

// The lower bounds differ by kind. A player spawn needs player and team ids above 0, whereas the
// other three kinds accept 0 and reject -1. Data of another kind fails even when its ids would
// pass, as with Npc(1, 1) under the player check.
TEST_F(BattleUtilities, ValidatorChecksTheDataKindAndItsIds) {
  const GameConfig config;
  using Check = std::function<bool(const EditorPoint&)>;
  const Check player = Validator::IsValidPlayerSpawnPoint;
  // The npc check also takes the configuration, so the lambda binds it to fit the one-argument
  // signature the table uses. It captures by reference, and config outlives each call.
  const Check npc = [&](const EditorPoint& p) { return Validator::IsValidNpcSpawnPoint(p, config); };
  const Check tower = Validator::IsValidTowerPoint;
  const Check stationary = Validator::IsValidStationaryNPCPoint;
  struct Row {
    const char* name;
    Check check;
    protobuf::Poly<EditorPointData> data;
    bool valid;
  };
  const Row rows[] = {
      {"player spawn 1/1", player, Spawn(1, 1), true},
      {"player spawn without player", player, Spawn(0, 1), false},
      {"player spawn without team", player, Spawn(1, 0), false},
      {"player check of npc data", player, Npc(1, 1), false},
      {"player check without data", player, nullptr, false},
      {"npc spawn 0/0", npc, Npc(0, 0), true},
      {"npc spawn player -1", npc, Npc(-1, 0), false},
      {"npc spawn team -1", npc, Npc(0, -1), false},
      {"npc check of player data", npc, Spawn(1, 1), false},
      {"tower", tower, Tower("t", 0), true},
      {"tower with an empty template id", tower, Tower("", 0), true},
      {"tower without template", tower, Tower(std::nullopt, 0), false},
      {"tower player -1", tower, Tower("t", -1), false},
      {"tower check of stationary data", tower, Stationary("t", 0), false},
      {"stationary", stationary, Stationary("s", 2), true},
      {"stationary without template", stationary, Stationary(std::nullopt, 2), false},
      {"stationary player -1", stationary, Stationary("s", -1), false},
      {"stationary without data", stationary, nullptr, false},
  };
  for (const Row& r : rows) EXPECT_EQ(r.check(WithData(r.data)), r.valid) << r.name;
}

TEST_F(BattleUtilities, TheDeckLeaderIsTheFirstEntryOrNone) {
  // Only index 0 is looked at. An empty deck gives null, and so does a deck whose second entry
  // alone is flagged; no search for a later leader takes place. The result points into the deck
  // list, so resizing the list can invalidate it.
  model::BattlePlayerInitTO player;
  EXPECT_EQ(BattlePlayerService::GetDeckLeader(player), nullptr);
  player.initDeckHeros.resize(2);
  player.initDeckHeros[1].isDeckLeader = true;
  EXPECT_EQ(BattlePlayerService::GetDeckLeader(player), nullptr);
  player.initDeckHeros[0].isDeckLeader = true;
  EXPECT_EQ(BattlePlayerService::GetDeckLeader(player), &player.initDeckHeros[0]);
}

TEST_F(BattleUtilities, EnqueueRangeKeepsTheSequenceOrder) {
  std::queue<int> q;
  // The 0 already waiting shows that the range is appended behind existing elements.
  q.push(0);
  QueueExtensions::EnqueueRange(q, std::vector<int>{1, 2, 3});
  std::vector<int> got;
  for (; !q.empty(); q.pop()) got.push_back(q.front());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3}));

  ActionEventQueue views;
  // The same call has to work for the event queue, which keeps each event's concrete type: As
  // reads it back by position, 7 before 8.
  QueueExtensions::EnqueueRange(views, std::vector<TowerDestroyedEvent>{TowerDestroyedEvent(7),
                                                                        TowerDestroyedEvent(8)});
  ASSERT_EQ(views.Count(), 2u);
  EXPECT_EQ(views.As<TowerDestroyedEvent>(0)->towerId, 7);
  EXPECT_EQ(views.As<TowerDestroyedEvent>(1)->towerId, 8);
}

// Holds the two fields AddId fills in. A new entry gets its key as id as well, and the count
// starts from 0 before the first increment.
struct Counted {
  std::string id;
  int32_t count = 0;
};

TEST_F(BattleUtilities, AddIdStartsAtOneAndCountsOnward) {
  std::map<std::string, Counted> counters;
  IdCounterHelper::AddId(counters, "a");
  IdCounterHelper::AddId(counters, "b");
  IdCounterHelper::AddId(counters, "a");
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters.at("a").id, "a");
  EXPECT_EQ(counters.at("a").count, 2);
  EXPECT_EQ(counters.at("b").count, 1);
}

// The expected order is rebuilt with a single draw d, because each step restarts from the same
// seed. With d = 10 and 7 elements, steps 0 to 5 would swap with indexes 3, 5, 2, 5, 5 and 5.
// Carrying one generator across the steps would give other swaps and change the order a seed
// produces.
TEST_F(BattleUtilities, RandomPermutationDrawsEveryStepFromAFreshGenerator) {
  for (int32_t seed : {0, 5, -12345}) {
    std::vector<int> list(7);
    std::iota(list.begin(), list.end(), 0);
    RandomListShuffle::RandomPermutation(list, seed);

    // Every step sees the generator's first draw d: j = i + d mod (n - i).
    const int32_t d = RandomNumberGenerator(seed).GetRandom();
    std::vector<int> want(7);
    std::iota(want.begin(), want.end(), 0);
    // Stops before the last element, which could only be swapped with itself. Lists of one or no
    // elements therefore take no step and come back unchanged, as checked below.
    for (int32_t i = 0; i + 1 < 7; ++i) {
      std::swap(want[static_cast<size_t>(i)], want[static_cast<size_t>(i + common::SafeRem(d, 7 - i))]);
    }
    EXPECT_EQ(list, want) << seed;
  }
  std::vector<int> one{4};
  RandomListShuffle::RandomPermutation(one, 3);
  EXPECT_EQ(one, std::vector<int>{4});
  std::vector<int> none;
  RandomListShuffle::RandomPermutation(none, 3);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace trelk::simulation
