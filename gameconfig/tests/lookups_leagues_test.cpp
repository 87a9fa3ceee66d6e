/*
 * Checks the league queries against one small configuration whose map order differs from its
 * trophy order and which holds a tie. Neighbour and trophy lookups return pointers into the
 * configuration, and the shared Check compares those with the expected entry, with nothing or with
 * an argument error. The list queries are compared as a whole, since their order is part of the
 * rule: reached leagues keep map order, while the sorted list goes by trophies.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/tests/lookup_checks.h"

namespace trelk::gameconfig {
namespace {

using lookup_checks::Check;
using lookup_checks::Expect;
using lookup_checks::Is;
using lookup_checks::kNone;
using lookup_checks::kThrows;
using Id = std::optional<std::string>;

// Leagues in map order D 300, B 100, A 0, C 100: the tie of B and C goes to
// B, which comes first, and the sorted list must reorder.
GameConfig LeagueConfig() {
  GameConfig c;
  for (auto [id, trophies] :
       std::vector<std::pair<std::string, int32_t>>{{"D", 300}, {"B", 100}, {"A", 0}, {"C", 100}}) {
    c.leagues.Add(id, fixtures::League(id, trophies));
  }
  return c;
}

TEST(LeagueQueries, NeighboursAndTrophyBands) {
  const GameConfig c = LeagueConfig();
  // Expected templates are found by pointer in the same configuration, so a lookup that returned
  // an equal copy would fail.
  auto league = [&](const char* id) -> const void* { return c.leagues.Find(id); };
  struct Row {
    std::string what;
    std::function<const void*()> lookup;
    Expect expect;
  };
  // A neighbour must differ strictly in trophies, so B and C, both at 100, skip each other: next
  // is D and previous is A. Where a tie is the answer, B wins because it comes first in the map. A
  // trophy count gives the league with the highest requirement it meets: 99 gives A, 150 gives B,
  // and -1 meets none, not even 0. An unknown id gives nothing, but an absent one is an error.
  const std::vector<Row> rows = {
      {"next of A", [&] { return c.GetNextLeague("A"); }, Is(league("B"))},
      {"next of B", [&] { return c.GetNextLeague("B"); }, Is(league("D"))},
      {"next of C", [&] { return c.GetNextLeague("C"); }, Is(league("D"))},
      {"next of D", [&] { return c.GetNextLeague("D"); }, kNone},
      {"next of missing", [&] { return c.GetNextLeague("missing"); }, kNone},
      {"next of absent", [&] { return c.GetNextLeague(std::nullopt); }, kThrows},
      {"previous of D", [&] { return c.GetPreviousLeague("D"); }, Is(league("B"))},
      {"previous of C", [&] { return c.GetPreviousLeague("C"); }, Is(league("A"))},
      {"previous of A", [&] { return c.GetPreviousLeague("A"); }, kNone},
      {"previous of missing", [&] { return c.GetPreviousLeague("missing"); }, kNone},
      {"previous of absent", [&] { return c.GetPreviousLeague(std::nullopt); }, kThrows},
      {"trophies INT32_MIN", [&] { return c.GetLeagueForTrophyNumber(INT32_MIN); }, kNone},
      {"trophies -1", [&] { return c.GetLeagueForTrophyNumber(-1); }, kNone},
      {"trophies 0", [&] { return c.GetLeagueForTrophyNumber(0); }, Is(league("A"))},
      {"trophies 99", [&] { return c.GetLeagueForTrophyNumber(99); }, Is(league("A"))},
      {"trophies 100", [&] { return c.GetLeagueForTrophyNumber(100); }, Is(league("B"))},
      {"trophies 150", [&] { return c.GetLeagueForTrophyNumber(150); }, Is(league("B"))},
      {"trophies 300", [&] { return c.GetLeagueForTrophyNumber(300); }, Is(league("D"))},
      {"trophies INT32_MAX", [&] { return c.GetLeagueForTrophyNumber(INT32_MAX); },
       Is(league("D"))},
  };
  for (const auto& row : rows) Check(row.lookup, row.expect, row.what);

  // With no leagues even a count of 0 finds nothing, so callers must be ready for null.
  EXPECT_EQ(GameConfig{}.GetLeagueForTrophyNumber(0), nullptr);
}

TEST(LeagueQueries, ReachedAndSortedLists) {
  const GameConfig c = LeagueConfig();
  struct Row {
    int32_t trophies;
    std::vector<Id> expected;
  };
  // The list is only filtered, not sorted: at 100 the map order D, B, A, C loses D and leaves B,
  // A, C. The requirement is inclusive, so D is missing at 299 and present at 300.
  const std::vector<Row> rows = {
      {-1, {}},
      {0, {"A"}},
      {100, {"B", "A", "C"}},
      {299, {"B", "A", "C"}},
      {300, {"D", "B", "A", "C"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(c.GetReachedLeagues(row.trophies), row.expected) << row.trophies;
  }

  std::vector<const LeagueTemplate*> expected;
  // Ascending by trophies this is 0, 100, 100, 300. B stays before C as in the map, so the sort
  // has to be stable.
  for (const char* id : {"A", "B", "C", "D"}) expected.push_back(c.leagues.Find(id));
  EXPECT_EQ(c.GetSortedLeagueTemplates(), expected);
  EXPECT_TRUE(GameConfig{}.GetSortedLeagueTemplates().empty());
}

}  // namespace
}  // namespace trelk::gameconfig
