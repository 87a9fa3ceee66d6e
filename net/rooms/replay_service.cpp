/*
 * Asks the backend for replays and turns the replies into something a screen can show. Both
 * classes follow one path: build a command, attach the reply handler, then hand it to the RPC
 * service. A fetched recording goes straight to the caller's handler, while a list reply is filed
 * in the browser's map and announced through onShown, after which the screen reads it back through
 * Shown.
 */
#include "net/rooms/replay_service.h"

#include <exception>
#include <utility>

#include "foundation/common/enum_names.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"

using trelk::game::model::BattleReplayInfo;

void ReplayService::GetReplay(const BattleReplayInfo& replay, OnReplayReceived onReplayReceived, OnFailed onFailed) {
  auto command = std::make_shared<GetReplayCommand>(replay.replayId, replay.playerId);
  // The handlers and the cap travel inside the command, so the reply needs nothing from this
  // service object.
  command->OnResponded = [onReplayReceived = std::move(onReplayReceived), onFailed = std::move(onFailed),
                          cap = maxRecordingBytes_](const tproto::RespGetReplay& reply) {
    OnGetReplayCommand(reply, onReplayReceived, onFailed, cap);
  };
  service_->ExecuteCmd(command, false);
}

void ReplayService::OnGetReplayCommand(const tproto::RespGetReplay& reply, const OnReplayReceived& onReplayReceived,
                                       const OnFailed& onFailed, size_t maxRecordingBytes) {
  if (!reply.recording) {
    if (onFailed) onFailed();
    return;
  }
  try {
    trelk::model::BattleRecordingTO recording =
        trelk::model::BattleRecordingTO::FromCompressedBytes(*reply.recording, maxRecordingBytes);
    if (onReplayReceived) onReplayReceived(std::move(recording));
  } catch (const std::exception& e) {
    if (onFailed) onFailed();
    common::MWLogger::Error(0, "failed to load replay ", e.what());
  }
}

std::vector<ReplayBrowser::BattleModeType> ReplayBrowser::OfferedModes() const {
  std::vector<BattleModeType> modes;
  const trelk::gameconfig::GameConfig* config = client_->GetGameConfig();
  // Without a loaded configuration no mode is offered.
  if (config == nullptr || !config->root) return modes;
  for (const std::string& name : config->root->battleModeIdsWithReplays) {
    if (auto mode = common::TryParse<BattleModeType>(name)) modes.push_back(*mode);
  }
  return modes;
}

void ReplayBrowser::Select(BattleModeType mode) {
  selected = mode;
  // A held list is shown as it is, with no new request.
  if (lists.contains(mode)) {
    if (onShown) onShown();
    return;
  }
  const trelk::gameconfig::GameConfig* config = client_->GetGameConfig();
  const int32_t maxReplays = config && config->root ? config->root->maxReplays : 0;
  auto command = std::make_shared<ListRecentAllPlayersReplaysCommand>(maxReplays, mode);
  // A weak reference, so a pending request does not keep a closed browser alive; its reply is then
  // dropped.
  std::weak_ptr<ReplayBrowser> weak = weak_from_this();
  command->OnResponded = [weak](const tproto::RespListRecentAllPlayersReplays& reply) {
    if (auto self = weak.lock()) self->OnListed(reply);
  };
  ++requests;
  service_->ExecuteCmd(command, false);
}

void ReplayBrowser::OnListed(const tproto::RespListRecentAllPlayersReplays& reply) {
  const trelk::gameconfig::GameConfig* config = client_->GetGameConfig();
  const trelk::gameconfig::WorldMapNode* node =
      !reply.replayInfos.empty() && config ? config->GetWorldMapNodeById(reply.replayInfos.front().worldMapNodeId)
                                           : nullptr;
  // An empty reply or an unknown node files nothing, so the next Select of that mode asks again.
  // onShown still runs, letting the screen show that there is nothing.
  if (node != nullptr) {
    auto& list = lists[node->battleMode];
    list = reply.replayInfos;
    trelk::game::model::SortNewestFirst(list);
  }
  if (onShown) onShown();
}

const std::vector<BattleReplayInfo>* ReplayBrowser::Shown() const {
  if (!selected) return nullptr;
  auto it = lists.find(*selected);
  return it == lists.end() ? nullptr : &it->second;
}
