/*
 * Orders replay lists in place and holds the PB_DEFINE_MESSAGE lines for the classes of
 * replay_messages.h.
 */
#include "proto/replay_messages.h"

#include <algorithm>

#include "foundation/protobuf/operations.h"

namespace trelk::game::model {

void SortNewestFirst(std::vector<BattleReplayInfo>& replays) {
  // The comparison must stay strict (>, not >=), as std::stable_sort requires; entries equal in
  // both keys keep their received order.
  std::stable_sort(replays.begin(), replays.end(),
                   [](const BattleReplayInfo& a, const BattleReplayInfo& b) {
                     if (a.battleEndTime != b.battleEndTime)
                       return a.battleEndTime > b.battleEndTime;
                     // A missing id counts as empty and so comes last among equal ends. Ids
                     // compare as text: "r9" goes before "r10".
                     return a.replayId.value_or(std::string()) > b.replayId.value_or(std::string());
                   });
}

}  // namespace trelk::game::model

PB_DEFINE_MESSAGE(trelk::game::model::BattleReplayInfo);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqListRecentAllPlayersReplays);
PB_DEFINE_MESSAGE(trelk::game::proto::RespListRecentAllPlayersReplays);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqListReplays);
PB_DEFINE_MESSAGE(trelk::game::proto::RespListReplays);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetReplay);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetReplay);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqRecordBattle);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetPlayerDetails);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetPlayerDetails);
PB_DEFINE_MESSAGE(trelk::game::proto::ReqGetPlayerInfos);
PB_DEFINE_MESSAGE(trelk::game::proto::RespGetPlayerInfos);
