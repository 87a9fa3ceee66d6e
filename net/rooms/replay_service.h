#pragma once

// Shared replays: one stored recording fetched and unpacked, and the replay
// browser's lists, one per battle mode, newest first.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "model/recording.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "player/player_services.h"
#include "proto/replay_messages.h"

class ReplayService {
 public:
  using OnReplayReceived = std::function<void(trelk::model::BattleRecordingTO)>;
  using OnFailed = std::function<void()>;
  // The most an unpacked recording may take; a longer one fails unread.
  static constexpr size_t kDefaultMaxRecordingBytes = trelk::model::BattleRecordingTO::kMaxUnpackedBytes;

  explicit ReplayService(GameRpcService& service, size_t maxRecordingBytes = kDefaultMaxRecordingBytes)
      : service_(&service), maxRecordingBytes_(maxRecordingBytes) {}

  void GetReplay(const trelk::game::model::BattleReplayInfo& replay, OnReplayReceived onReplayReceived,
                 OnFailed onFailed);
  // No recording, one that does not unpack within the cap or does not read,
  // and an error raised by `onReplayReceived` all end in `onFailed`; all but
  // the first are logged.
  static void OnGetReplayCommand(const tproto::RespGetReplay& reply, const OnReplayReceived& onReplayReceived,
                                 const OnFailed& onFailed, size_t maxRecordingBytes);

 private:
  GameRpcService* service_;
  size_t maxRecordingBytes_;
};

// The replay browser's lists: requested per mode, filed under the mode of
// the first entry's world-map node, held until replaced.
class ReplayBrowser : public std::enable_shared_from_this<ReplayBrowser> {
 public:
  using BattleModeType = trelk::gameconfig::BattleModeType;

  static std::shared_ptr<ReplayBrowser> Create(GameRpcService& service, ClientContext& client) {
    return std::shared_ptr<ReplayBrowser>(new ReplayBrowser(service, client));
  }

  // The modes the configuration names for replays, in its order; unknown
  // names are left out.
  std::vector<BattleModeType> OfferedModes() const;
  // Shows a held list at once, else asks the backend for the mode's replays.
  void Select(BattleModeType mode);
  void OnListed(const tproto::RespListRecentAllPlayersReplays& reply);

  // The selected mode's list, or null while none is held (the no-replays text).
  const std::vector<trelk::game::model::BattleReplayInfo>* Shown() const;
  std::optional<BattleModeType> selected;
  std::map<BattleModeType, std::vector<trelk::game::model::BattleReplayInfo>> lists;
  int32_t requests = 0;
  // Called whenever what is shown may have changed.
  std::function<void()> onShown;

 private:
  ReplayBrowser(GameRpcService& service, ClientContext& client) : service_(&service), client_(&client) {}

  GameRpcService* service_;
  ClientContext* client_;
};
