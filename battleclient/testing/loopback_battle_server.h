#pragma once

// A battle server on 127.0.0.1 for tests and benchmarks, over TCP (the
// gateway envelope) and UDP (one responder per player, so pushes reach each
// player's own socket). It accepts the start, answers pings with its clock,
// relays each player's events to the others as push frames after a scripted
// delay (reordered, duplicated, lost on the way or withheld as the script
// says: withheld ones must be fetched as missing), sends a relayed frame
// again until its player confirms it, rejects what the script rejects, ends
// the battle on an end request and records everything it received.
//
// Players are named by their battle ticket: "<battle>:<mapped player id>".
// Delayed pushes leave only when the test calls Pump(), so game time alone
// decides when they are due.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battleclient/protocol/battle_protocol.h"
#include "net/rpc/rpc_messages.h"
#include "net/testing/loopback_gateway.h"
#include "net/testing/loopback_udp.h"
#include "proto/battle_messages.h"

namespace battleclient::testing {

struct ReceivedBattleRequest {
  int32_t player = 0;
  bool udp = false;
  sharedlibs::rpc::RpcRequest rpc;
  trelk::proto::BattleRpcRequest battle;
};

struct BattleServerScript {
  using KeyRule = std::function<bool(const trelk::proto::EventKey&)>;
  // Server milliseconds before an event is pushed to the other players.
  std::function<int64_t(const trelk::proto::EventKey&)> delayMs;
  // Never pushed: the others must ask for it.
  KeyRule drop;
  // Sends of its push frame lost on the way before one arrives.
  std::function<int32_t(const trelk::proto::EventKey&)> lostSends;
  // Server milliseconds after which a relayed frame not yet confirmed by its
  // player is sent again; 0: each is sent once.
  int64_t resendMs = 200;
  // Its push frame goes out twice (the same frame id).
  KeyRule duplicate;
  KeyRule reject;
  // Left out of missing-event replies.
  KeyRule withhold;
  // Due pushes leave in a shuffled order.
  bool reorder = false;
  uint32_t seed = 1;
  // Answers a request with this status and nothing else.
  std::function<std::optional<trelk::proto::BattleRequestResultStatus>(const ReceivedBattleRequest&)>
      refuse;
  // Answers a request with an RPC error.
  std::function<bool(const ReceivedBattleRequest&)> rpcError;
  // What end requests are answered.
  bool ended = true;
};

class LoopbackBattleServer {
 public:
  using Payload = std::vector<uint8_t>;

  // `now` is the server clock (Unix ms); read on the server's threads.
  LoopbackBattleServer(std::function<int64_t()> now, BattleServerScript script,
                       std::vector<int32_t> players);
  ~LoopbackBattleServer();
  LoopbackBattleServer(const LoopbackBattleServer&) = delete;
  LoopbackBattleServer& operator=(const LoopbackBattleServer&) = delete;

  int32_t TcpPort() const;
  int32_t UdpPort(int32_t player) const;
  void SetScript(BattleServerScript script);

  // Sends the push frames now due; on the test's thread.
  void Pump();
  // A push frame to one player, as it is (forged ones, say); returns its id.
  // A frame id already used sends that frame again.
  int32_t Push(int32_t player, const trelk::proto::BattleRpcResponse& body, bool overUdp,
               std::optional<int32_t> frameId = std::nullopt);
  int32_t Push(int32_t player, const trelk::proto::BattleRemotePush& push, bool overUdp);

  std::vector<ReceivedBattleRequest> Requests();
  std::vector<ReceivedBattleRequest> Requests(int32_t player, trelk::proto::BattleRequestType type);
  // Requests received from a player, frames (replies and pushes) sent to it
  // that its transport hands on, and pushes waiting for their time.
  int64_t Received(int32_t player);
  int64_t SentTo(int32_t player);
  // Relayed frames not yet sent, or sent and not yet confirmed.
  size_t PendingPushes();
  // Relayed frames sent more than once because no confirmation had come.
  int64_t Resent();
  int32_t Unreadable();
  // The backend's copy of the battle: `initial` and every event received,
  // once each, in the order received.
  trelk::game::proto::RespGetBattle BackendCopy(const trelk::model::BattleTO& initial);

 private:
  struct PendingPush {
    int64_t due = 0;
    int32_t to = 0;
    bool udp = false;
    sharedlibs::rpc::RpcResponse frame;
    int32_t copies = 1;
    int32_t lost = 0;
    // Relayed: kept until confirmed.
    bool relayed = false;
    bool sentOnce = false;
  };

  void Handle(int32_t via, bool udp, const sharedlibs::rpc::RpcRequest& rpc,
              net::testing::LoopbackSession* session, std::vector<Payload>* udpOut);
  trelk::proto::BattleRpcResponse Answer(const ReceivedBattleRequest& request, int64_t now);
  void Relay(int32_t from, bool udp, const trelk::proto::BattleRemotePush& push,
             const trelk::proto::EventKey* key, int64_t now);
  // False when the player has no address to send to yet.
  bool SendLocked(int32_t to, bool udp, const sharedlibs::rpc::RpcResponse& frame);
  void Confirmed(int32_t player, int32_t frameId);
  sharedlibs::rpc::RpcResponse PushFrame(const trelk::proto::BattleRpcResponse& body,
                                         std::optional<int32_t> frameId = std::nullopt);

  std::function<int64_t()> now_;
  std::mutex mutex_;
  BattleServerScript script_;
  std::vector<int32_t> players_;
  std::vector<ReceivedBattleRequest> requests_;
  std::map<int32_t, int64_t> received_;
  std::map<int32_t, int64_t> sent_;
  std::map<int32_t, std::set<int32_t>> answeredUdpIds_;
  std::map<std::pair<int32_t, int32_t>, trelk::proto::BattleEventPtr> events_;
  std::vector<PendingPush> pending_;
  std::map<int32_t, net::testing::LoopbackSession*> sessions_;
  int32_t nextFrameId_ = 100000;
  int32_t unreadable_ = 0;
  int64_t resent_ = 0;
  uint64_t shuffle_ = 0;

  std::unique_ptr<net::testing::LoopbackGateway> gateway_;
  std::map<int32_t, std::unique_ptr<net::testing::LoopbackUdpResponder>> udp_;
};

// The ticket naming a player of the loopback server's battle.
std::string TicketOf(int32_t mappedPlayerId);

}  // namespace battleclient::testing
