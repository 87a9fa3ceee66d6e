#pragma once

// Leaderboards of players and alliances and the hall of fame of past seasons,
// with how the screens rank the rows they receive.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "player/player_parts.h"

namespace trelk::game::model {

// The summary row of one alliance: the core properties and the member count.
class AllianceSearchInfo : public protobuf::Message<AllianceSearchInfo> {
 public:
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> seqId;
  std::optional<std::string> description;
  std::optional<std::string> leader;
  std::optional<std::string> location;
  AllianceType allianceType = AllianceType::Open;
  std::optional<std::string> badgeId;
  int32_t requiredTrophies = 0;
  int32_t totalTrophies = 0;
  int32_t numberOfMembers = 0;

  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, name), PB_FIELD(3, seqId), PB_FIELD(4, description),
            PB_FIELD(5, leader), PB_FIELD(6, location), PB_FIELD(7, allianceType),
            PB_FIELD(8, badgeId), PB_FIELD(9, requiredTrophies), PB_FIELD(10, totalTrophies),
            PB_FIELD(11, numberOfMembers))
};

class LeaderBoardTO : public protobuf::Message<LeaderBoardTO> {
 public:
  int32_t start = 0;
  std::vector<PlayerInfoTO> players;
  int64_t nextResetTime = 0;
  std::vector<PlayerInfoTO> lastTournamentTopPlayers;

  PB_FIELDS(PB_FIELD(1, start), PB_FIELD(2, players), PB_FIELD(3, nextResetTime),
            PB_FIELD(4, lastTournamentTopPlayers))
};

class HallOfFameTO : public protobuf::Message<HallOfFameTO> {
 public:
  int64_t storedTime = 0;
  protobuf::Owned<LeaderBoardTO> leaderboard;

  PB_FIELDS(PB_FIELD(1, storedTime), PB_FIELD(2, leaderboard))
};

}  // namespace trelk::game::model

namespace trelk::game::proto {

class ReqGetLeagueLeaderboard : public protobuf::Message<ReqGetLeagueLeaderboard> {
 public:
  int32_t startingPosition = 0;
  int32_t amount = 0;

  PB_FIELDS(PB_FIELD(1, startingPosition), PB_FIELD(2, amount))
};

class RespGetLeagueLeaderboard : public protobuf::Message<RespGetLeagueLeaderboard> {
 public:
  protobuf::Owned<model::LeaderBoardTO> leaderboard;
  int32_t playerPosition = 0;

  PB_FIELDS(PB_FIELD(1, leaderboard), PB_FIELD(2, playerPosition))
};

class ReqGetGlobalBestTrophyLeaderBoard
    : public protobuf::Message<ReqGetGlobalBestTrophyLeaderBoard> {
 public:
  PB_FIELDS()
};

class RespGetGlobalBestTrophyLeaderBoard
    : public protobuf::Message<RespGetGlobalBestTrophyLeaderBoard> {
 public:
  protobuf::Owned<model::LeaderBoardTO> leaderBoard;
  int32_t playerPosition = 0;

  PB_FIELDS(PB_FIELD(1, leaderBoard), PB_FIELD(2, playerPosition))
};

class ReqGetAlliancesLeaderBoard : public protobuf::Message<ReqGetAlliancesLeaderBoard> {
 public:
  PB_FIELDS()
};

class RespGetAlliancesLeaderBoard : public protobuf::Message<RespGetAlliancesLeaderBoard> {
 public:
  std::vector<model::AllianceSearchInfo> alliances;
  std::vector<model::AllianceSearchInfo> lastTournamentTopAlliances;
  int64_t nextResetTime = 0;
  int32_t ownAlliancePosition = 0;

  PB_FIELDS(PB_FIELD(1, alliances), PB_FIELD(2, lastTournamentTopAlliances),
            PB_FIELD(3, nextResetTime), PB_FIELD(4, ownAlliancePosition))

  // The own alliance's row is shown only with a position.
  bool ShowsOwnAlliance() const { return ownAlliancePosition > 0; }
};

class ReqGetHallOfFame : public protobuf::Message<ReqGetHallOfFame> {
 public:
  PB_FIELDS()
};

class RespGetHallOfFame : public protobuf::Message<RespGetHallOfFame> {
 public:
  std::vector<model::HallOfFameTO> hallsOfFame;

  PB_FIELDS(PB_FIELD(1, hallsOfFame))
};

// Sorts the rows by trophies, highest first (rows with equal trophies keep
// their received order), and gives each row's rank from 1.
// Leaderboards: equal trophies share the rank of the row above (1, 2, 2, 4).
std::vector<int32_t> RankPlayers(std::vector<model::PlayerInfoTO>& players);
std::vector<int32_t> RankAlliances(std::vector<model::AllianceSearchInfo>& alliances);
// The hall of fame: rows are numbered, ties included (1, 2, 3, 4).
std::vector<int32_t> NumberHallOfFameRows(std::vector<model::PlayerInfoTO>& players);

}  // namespace trelk::game::proto
