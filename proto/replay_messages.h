/*
 * Declares three groups of messages: replay listings built from BattleReplayInfo, recordings moved
 * as opaque bytes, and player look-ups by a list of ids. A listing gives the replayId that
 * ReqGetReplay takes to fetch the recording itself, so the catalogue entry stays free of it.
 * SortNewestFirst works on the vector that either listing reply holds.
 */
#pragma once

// The replay catalogue and recordings, and the look-ups of other players'
// states and cards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/world_map.h"
#include "model/players.h"
#include "model/results.h"
#include "player/player_parts.h"
#include "player/player_state.h"

namespace trelk::game::model {

// The catalogue entry of one stored replay.
class BattleReplayInfo : public protobuf::Message<BattleReplayInfo> {
 public:
  std::optional<std::string> replayId;
  std::vector<trelk::model::BattlePlayerInitTO> players;
  protobuf::Owned<trelk::model::BattleResultTO> result;
  // The first sort key of SortNewestFirst. Left at 0, an entry falls behind those with a positive
  // time.
  int64_t battleEndTime = 0;
  std::optional<std::string> mapLevelTemplateId;
  std::optional<std::string> playerId;
  // Optional apart from mapLevelTemplateId: an entry may have either, both or neither.
  std::optional<std::string> worldMapNodeId;

  PB_FIELDS(PB_FIELD(1, replayId), PB_FIELD(2, players), PB_FIELD(3, result),
            PB_FIELD(4, battleEndTime), PB_FIELD(5, mapLevelTemplateId), PB_FIELD(6, playerId),
            PB_FIELD(7, worldMapNodeId))
};

// The browser's order: latest battle end first, equal ends by descending
// replay id.
void SortNewestFirst(std::vector<BattleReplayInfo>& replays);

}  // namespace trelk::game::model

namespace trelk::game::proto {

class ReqListRecentAllPlayersReplays : public protobuf::Message<ReqListRecentAllPlayersReplays> {
 public:
  int32_t maxNumberOfReplays = 0;
  // PvELevel is the default, so a request that leaves this alone asks for that mode, not for all
  // modes.
  gameconfig::BattleModeType battleModeType = gameconfig::BattleModeType::PvELevel;

  // Number 2 is skipped; battleModeType must stay at 3 to be read by the other side.
  PB_FIELDS(PB_FIELD(1, maxNumberOfReplays), PB_FIELD(3, battleModeType))
};

class RespListRecentAllPlayersReplays : public protobuf::Message<RespListRecentAllPlayersReplays> {
 public:
  std::vector<model::BattleReplayInfo> replayInfos;
  PB_FIELDS(PB_FIELD(1, replayInfos))
};

class ReqListReplays : public protobuf::Message<ReqListReplays> {
 public:
  std::optional<std::string> lastTimeSeqId;
  std::optional<std::string> playerId;
  PB_FIELDS(PB_FIELD(1, lastTimeSeqId), PB_FIELD(2, playerId))
};

class RespListReplays : public protobuf::Message<RespListReplays> {
 public:
  std::vector<model::BattleReplayInfo> replayInfos;
  PB_FIELDS(PB_FIELD(1, replayInfos))
};

class ReqGetReplay : public protobuf::Message<ReqGetReplay> {
 public:
  std::optional<std::string> replayId;
  std::optional<std::string> playerId;
  PB_FIELDS(PB_FIELD(1, replayId), PB_FIELD(2, playerId))
};

// The recording is a gzip stream of a serialised battle recording.
class RespGetReplay : public protobuf::Message<RespGetReplay> {
 public:
  // An unset recording differs from an empty one, so check for both before unpacking.
  std::optional<protobuf::Bytes> recording;
  PB_FIELDS(PB_FIELD(1, recording))
};

class ReqRecordBattle : public protobuf::Message<ReqRecordBattle> {
 public:
  // Kept as bytes, so this message does not check that they form a valid recording.
  std::optional<protobuf::Bytes> recording;
  PB_FIELDS(PB_FIELD(1, recording))
};

class ReqGetPlayerDetails : public protobuf::Message<ReqGetPlayerDetails> {
 public:
  std::vector<std::string> playerIds;
  PB_FIELDS(PB_FIELD(1, playerIds))
};

class RespGetPlayerDetails : public protobuf::Message<RespGetPlayerDetails> {
 public:
  // Unlike RespGetPlayerInfos, this reply has no list of rejected ids; a caller finds a missing
  // player by comparing the playerId values with those it asked for.
  std::vector<model::PlayerTO> playerDetails;
  PB_FIELDS(PB_FIELD(1, playerDetails))
};

class ReqGetPlayerInfos : public protobuf::Message<ReqGetPlayerInfos> {
 public:
  std::vector<std::string> playerIds;
  PB_FIELDS(PB_FIELD(1, playerIds))
};

class RespGetPlayerInfos : public protobuf::Message<RespGetPlayerInfos> {
 public:
  std::vector<model::PlayerInfoTO> playerInfos;
  // Lets a caller tell an id that was refused from one that simply has no card in the reply.
  std::vector<std::string> invalidPlayerIds;
  PB_FIELDS(PB_FIELD(1, playerInfos), PB_FIELD(2, invalidPlayerIds))
};

}  // namespace trelk::game::proto
