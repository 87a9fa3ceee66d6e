/*
 * Sorts leaderboard rows by trophies and works out the number shown beside each, then expands the
 * protobuf macros for the leaderboard messages. The three public functions reorder the caller's
 * vector in place and return a parallel one, so ranks[i] belongs to rows[i] only until the rows
 * are moved again. They share one helper and differ in the trophy value read and in whether ties
 * share a rank.
 */
#include "proto/leaderboard_messages.h"

#include <algorithm>

#include "foundation/protobuf/operations.h"

namespace trelk::game::proto {
namespace {

// With trophies 50, 70, 70, 30 the rows become 70, 70, 50, 30, ranked 1, 1, 3, 4 when ties are
// shared and 1, 2, 3, 4 when not. An empty list gives an empty result.
template <class Row, class Trophies>
std::vector<int32_t> SortAndRank(std::vector<Row>& rows, Trophies trophies, bool shareTies) {
  // The stable sort keeps rows with equal trophies in the order they arrived. The comparison must
  // stay strict: with >= it would no longer be a valid ordering for the sort.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return trophies(a) > trophies(b); });
  std::vector<int32_t> ranks;
  ranks.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto row = static_cast<int32_t>(i + 1);
    // Testing i > 0 first protects both rows[i - 1] and the ranks.back() below, which needs an
    // earlier rank. Comparing neighbours is enough because sorting has put equal rows together.
    const bool tie = shareTies && i > 0 && trophies(rows[i]) == trophies(rows[i - 1]);
    ranks.push_back(tie ? ranks.back() : row);
  }
  return ranks;
}

int32_t PlayerTrophies(const model::PlayerInfoTO& p) {
  return p.trophyCount;
}

}  // namespace

std::vector<int32_t> RankPlayers(std::vector<model::PlayerInfoTO>& players) {
  return SortAndRank(players, PlayerTrophies, true);
}

std::vector<int32_t> RankAlliances(std::vector<model::AllianceSearchInfo>& alliances) {
  return SortAndRank(
      alliances, [](const model::AllianceSearchInfo& a) { return a.totalTrophies; }, true);
}

// Rows are numbered straight through, so two players with equal trophies still get different
// numbers, unlike in RankPlayers.
std::vector<int32_t> NumberHallOfFameRows(std::vector<model::PlayerInfoTO>& players) {
  return SortAndRank(players, PlayerTrophies, false);
}

}  // namespace trelk::game::proto

PB_DEFINE_MESSAGE(trelk::game::model::AllianceSearchInfo);
PB_DEFINE_MESSAGE(trelk::game::model::LeaderBoardTO);
PB_DEFINE_MESSAGE(trelk::game::model::HallOfFameTO);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetLeagueLeaderboard);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetLeagueLeaderboard);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetGlobalBestTrophyLeaderBoard);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetGlobalBestTrophyLeaderBoard);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetAlliancesLeaderBoard);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetAlliancesLeaderBoard);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetHallOfFame);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetHallOfFame);
