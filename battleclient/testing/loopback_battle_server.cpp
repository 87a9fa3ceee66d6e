/*
 * Plays the server side of a battle for several players on loopback sockets. The TCP gateway and
 * the UDP responders both end in Handle, which records a request, has Answer build the reply and
 * sends it back the way the request came. Answer hands events and kill confirmations to Relay,
 * which only queues them; Pump sends what is due and, with resending on, queues it again until
 * Confirmed removes it. The transports' threads and the caller share this state under mutex_, and
 * Answer, Relay, Confirmed, PushFrame and SendLocked expect it to be held already.
 */
#include "battleclient/testing/loopback_battle_server.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "net/rpc/gateway_codec.h"

namespace battleclient::testing {

using sharedlibs::rpc::RpcRequest;
using sharedlibs::rpc::RpcResponse;
using trelk::proto::BattleEventPtr;
using trelk::proto::BattleRemotePush;
using trelk::proto::BattleRequestResultStatus;
using trelk::proto::BattleRequestType;
using trelk::proto::BattleRpcResponse;
using trelk::proto::EventKey;

namespace {

// Takes the number after the last colon: "battle-1:7" gives 7. A missing ticket, a ticket without
// a colon, or a tail that std::stoi cannot read or fit gives -1, which makes Handle fall back to
// the player of the connection.
int32_t PlayerOfTicket(const std::optional<std::string>& ticket) {
  if (!ticket) return -1;
  const size_t colon = ticket->rfind(':');
  if (colon == std::string::npos) return -1;
  try {
    return std::stoi(ticket->substr(colon + 1));
  } catch (const std::exception&) {
    return -1;
  }
}

template <class M>
protobuf::Bytes Bytes(const M& m) {
  return protobuf::MessageWriter::ToBytes(m);
}

}  // namespace

std::string TicketOf(int32_t mappedPlayerId) { return "battle-1:" + std::to_string(mappedPlayerId); }

// The gateway's callback passes -1 as the player, since a TCP session is tied to a player only by
// the ticket in its requests. Each UDP responder belongs to one player and passes that number, so
// a datagram without a usable ticket still has an owner. UDP replies are returned through the
// list, TCP replies go straight to the session.
LoopbackBattleServer::LoopbackBattleServer(std::function<int64_t()> now, BattleServerScript script,
                                           std::vector<int32_t> players)
    : now_(std::move(now)), script_(std::move(script)), players_(std::move(players)) {
  shuffle_ = script_.seed;
  gateway_ = std::make_unique<net::testing::LoopbackGateway>(
      [this](net::testing::LoopbackSession& session, const net::testing::GatewayRequest& r) {
        Handle(-1, false, r.request, &session, nullptr);
      });
  for (int32_t player : players_) {
    udp_[player] = std::make_unique<net::testing::LoopbackUdpResponder>(
        [this, player](const Payload& datagram) {
          std::vector<Payload> out;
          RpcRequest request;
          try {
            protobuf::MessageReader::MergeFrom(request, datagram);
          } catch (const std::exception&) {
            std::lock_guard lock(mutex_);
            ++unreadable_;
            return out;
          }
          Handle(player, true, request, nullptr, &out);
          return out;
        });
  }
}

LoopbackBattleServer::~LoopbackBattleServer() {
  // The transports' threads stop first, so no handler outlives the state.
  gateway_.reset();
  udp_.clear();
}

int32_t LoopbackBattleServer::TcpPort() const { return gateway_->Port(); }
// Throws std::out_of_range for a player not in the constructor's list.
int32_t LoopbackBattleServer::UdpPort(int32_t player) const { return udp_.at(player)->Port(); }

// Pushes already queued keep the delay, copies and losses that Relay worked out under the old
// script; resendMs and reorder are read at each Pump, so they change for those too.
void LoopbackBattleServer::SetScript(BattleServerScript script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

void LoopbackBattleServer::Handle(int32_t via, bool udp, const RpcRequest& rpc,
                                  net::testing::LoopbackSession* session,
                                  std::vector<Payload>* udpOut) {
  ReceivedBattleRequest request;
  request.udp = udp;
  request.rpc = rpc;
  // A request without a body goes on with a default battle request. One whose body cannot be read
  // adds to unreadable_ alone: it is not recorded, not counted as received and gets no reply.
  try {
    if (rpc.requestBody) protobuf::MessageReader::MergeFrom(request.battle, *rpc.requestBody);
  } catch (const std::exception&) {
    std::lock_guard lock(mutex_);
    ++unreadable_;
    return;
  }
  const int32_t player = PlayerOfTicket(request.battle.battleTicket);
  request.player = player >= 0 ? player : via;
  // Held until the reply is out. The script's rules run under this lock, and std::mutex is not
  // recursive, so a rule must not call the server's public methods that lock.
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  if (session) sessions_[request.player] = session;
  const int64_t now = now_();
  // Counts the request when Handle leaves, by whichever return. It is declared after the lock, so
  // its destructor runs first, still under the lock: whoever sees the new count also sees the
  // request recorded and its reply already sent.
  struct Counted {
    std::map<int32_t, int64_t>& received;
    int32_t player;
    ~Counted() { ++received[player]; }
  } counted{received_, request.player};

  // A poll is answered by nothing; the server sends what it has anyway.
  if (request.battle.reqType == BattleRequestType::Poll) return;

  RpcResponse reply;
  reply.id = rpc.id;
  reply.requestType = rpc.requestType;
  // With a scripted error Answer is not run, so the request has no effect on the battle: no event
  // is stored or relayed and no confirmation is taken.
  if (script_.rpcError && script_.rpcError(request)) {
    auto& error = reply.error.emplace();
    error.code = 500;
    error.message = "scripted failure";
  } else {
    reply.responseBody = Bytes(Answer(request, now));
  }
  if (udp) {
    // A resent request is answered again, but its transport takes one reply.
    if (answeredUdpIds_[request.player].insert(rpc.id).second) ++sent_[request.player];
    udpOut->push_back(Bytes(reply));
  } else {
    ++sent_[request.player];
    session->SendFrame(net::testing::GatewayFrame(reply));
  }
}

BattleRpcResponse LoopbackBattleServer::Answer(const ReceivedBattleRequest& request, int64_t now) {
  BattleRpcResponse answer;
  answer.reqType = request.battle.reqType;
  answer.serverTime = now;
  answer.requestTime = request.battle.timestamp;
  // A refusal returns before the switch, so the reply carries a status but no payload, and the
  // request's events are neither stored nor relayed.
  if (script_.refuse) {
    if (const auto status = script_.refuse(request)) {
      answer.status = *status;
      return answer;
    }
  }
  const int32_t from = request.player;
  const auto& payload = request.battle.reqPayload;
  switch (request.battle.reqType) {
    case BattleRequestType::StartBattle:
      answer.respPayload = Bytes(trelk::proto::RespStartBattle());
      break;
    case BattleRequestType::AppleBattleEvent: {
      trelk::proto::ReqApplyBattleEvent req;
      if (payload) protobuf::MessageReader::MergeFrom(req, *payload);
      trelk::proto::RespApplyBattleEvent flags;
      // One flag is added for each entry, even an empty one or one without a key, so that
      // flags.rejected[i] matches req.events[i] in the push loop below.
      for (BattleEventPtr& event : req.events) {
        const bool rejected = event && event->eventKey && script_.reject && script_.reject(*event->eventKey);
        flags.rejected.push_back(rejected);
        if (!event || !event->eventKey) continue;
        // The mark is set before the event is stored and written into its push, so a player that
        // fetches it later sees the same verdict as one that got the push. A later event with the
        // same key replaces the stored one.
        event->rejected = rejected;
        events_[{event->eventKey->mappedPlayerId, event->eventKey->seqId}] = event;
      }
      answer.respPayload = Bytes(flags);
      // One push frame per event, so each keeps its own delay.
      for (size_t i = 0; i < req.events.size(); ++i) {
        const BattleEventPtr& event = req.events[i];
        if (!event || !event->eventKey) continue;
        // A dropped event is already in events_, so other players can still get it with a GetEvent
        // request.
        if (script_.drop && script_.drop(*event->eventKey)) continue;
        trelk::proto::ReqApplyBattleEvent one;
        one.events.push_back(event);
        trelk::proto::RespApplyBattleEvent oneFlag;
        oneFlag.rejected.push_back(flags.rejected[i]);
        BattleRemotePush push;
        push.fromPlayerId = from;
        push.reqType = BattleRequestType::AppleBattleEvent;
        push.reqPayload = Bytes(one);
        push.respPayload = Bytes(oneFlag);
        Relay(from, request.udp, push, &*event->eventKey, now);
      }
      break;
    }
    case BattleRequestType::GetEvent: {
      trelk::proto::ReqGetMissingEvent req;
      if (payload) protobuf::MessageReader::MergeFrom(req, *payload);
      trelk::proto::RespGetMissingEvent found;
      // Keys that are withheld or unknown are left out without an error, so the reply may hold
      // fewer events than were asked for.
      for (const EventKey& key : req.eventKey) {
        if (script_.withhold && script_.withhold(key)) continue;
        const auto it = events_.find({key.mappedPlayerId, key.seqId});
        if (it != events_.end()) found.battleEvent.push_back(it->second);
      }
      answer.respPayload = Bytes(found);
      break;
    }
    case BattleRequestType::EndBattle: {
      trelk::proto::RespEndBattle end;
      end.ended = script_.ended;
      answer.respPayload = Bytes(end);
      break;
    }
    case BattleRequestType::ConfirmRemotePush: {
      trelk::proto::ReqConfirmRemotePush req;
      if (payload) protobuf::MessageReader::MergeFrom(req, *payload);
      Confirmed(from, req.requestId);
      break;
    }
    case BattleRequestType::ConfirmTrelkKilled: {
      trelk::proto::ReqConfirmTrelkKilled req;
      if (payload) protobuf::MessageReader::MergeFrom(req, *payload);
      trelk::proto::RespConfirmTrelkKilled confirmed;
      confirmed.trelkId = req.trelkId;
      confirmed.killedByMappedPlayerId = req.killedByMappedPlayerId;
      BattleRemotePush push;
      push.fromPlayerId = from;
      push.reqType = BattleRequestType::ConfirmTrelkKilled;
      push.reqPayload = payload;
      push.respPayload = Bytes(confirmed);
      // Without a key the script's delay, loss and duplicate rules do not apply, so this push is
      // due at the next Pump.
      Relay(from, request.udp, push, nullptr, now);
      break;
    }
    default:
      break;  // ping, terminate: the envelope says it all
  }
  return answer;
}

// Queues one entry per player other than the sender. All entries share one frame and so one frame
// id, and each player's confirmation removes only its own entry. With now 1000 and a delay of 300
// the push is due at 1300. The push uses the transport on which the sender's request came.
void LoopbackBattleServer::Relay(int32_t from, bool udp, const BattleRemotePush& push,
                                 const EventKey* key, int64_t now) {
  BattleRpcResponse body;
  body.requestTime = now;
  body.remotePushes.push_back(push);
  const RpcResponse frame = PushFrame(body);
  const int64_t delay = key && script_.delayMs ? script_.delayMs(*key) : 0;
  const int32_t copies = key && script_.duplicate && script_.duplicate(*key) ? 2 : 1;
  const int32_t lost = key && script_.lostSends ? std::max(script_.lostSends(*key), 0) : 0;
  for (int32_t to : players_) {
    if (to == from) continue;
    pending_.push_back(PendingPush{now + delay, to, udp, frame, copies, lost, true, false});
  }
}

// Only entries that have been through a send are removed; one still waiting for its first send
// stays, even if its frame id matches.
void LoopbackBattleServer::Confirmed(int32_t player, int32_t frameId) {
  std::erase_if(pending_, [&](const PendingPush& p) {
    return p.sentOnce && p.to == player && p.frame.id == frameId;
  });
}

RpcResponse LoopbackBattleServer::PushFrame(const BattleRpcResponse& body,
                                            std::optional<int32_t> frameId) {
  RpcResponse frame;
  frame.id = frameId ? *frameId : nextFrameId_++;
  frame.serverPush = true;
  frame.responseBody = Bytes(body);
  return frame;
}

// Every copy that goes out adds to sent_, duplicates and resends included.
bool LoopbackBattleServer::SendLocked(int32_t to, bool udp, const RpcResponse& frame) {
  if (udp) {
    const auto it = udp_.find(to);
    // A player that has sent nothing has no address to push to yet.
    if (it == udp_.end() || received_[to] == 0) return false;
    ++sent_[to];
    it->second->SendToLastPeer(Bytes(frame));
  } else {
    const auto it = sessions_.find(to);
    if (it == sessions_.end()) return false;
    ++sent_[to];
    it->second->SendFrame(net::testing::GatewayFrame(frame));
  }
  return true;
}

void LoopbackBattleServer::Pump() {
  std::lock_guard lock(mutex_);
  const int64_t now = now_();
  std::vector<PendingPush> due;
  std::vector<PendingPush> later;
  // Splits the queue by due time and keeps the queued order within each part.
  for (PendingPush& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  if (script_.reorder) {
    // A Fisher-Yates shuffle from the back, driven by a 64-bit linear congruential generator. The
    // index comes from the high bits because the low bits of such a generator repeat quickly. The
    // state carries over between calls, so a given seed and the same sequence of pumps give the
    // same orders.
    for (size_t i = due.size(); i > 1; --i) {
      shuffle_ = shuffle_ * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(due[i - 1], due[static_cast<size_t>((shuffle_ >> 33) % i)]);
    }
  }
  for (PendingPush& p : due) {
    // A frame lost on the way counts as sent, so its next try is a resend. A try that found no
    // address leaves sentOnce false and is not counted.
    if (p.sentOnce) ++resent_;
    // Losses use up copies first. With lost 1 and one copy, nothing arrives now and the resend
    // does; with two copies, the second arrives in this same pass.
    for (int32_t c = 0; c < p.copies; ++c) {
      if (p.lost > 0) {
        --p.lost;  // on the way, unseen by the player
        p.sentOnce = true;
      } else if (SendLocked(p.to, p.udp, p.frame)) {
        p.sentOnce = true;
      }
    }
    // Until its confirmation comes, the frame goes out again.
    if (p.relayed && script_.resendMs > 0) {
      p.due = now + script_.resendMs;
      pending_.push_back(std::move(p));
    }
  }
}

// Sends at once, past the queue, so the frame is not resent and not shown in PendingPushes. The id
// is returned even when the player has no address and nothing went out.
int32_t LoopbackBattleServer::Push(int32_t player, const BattleRpcResponse& body, bool overUdp,
                                   std::optional<int32_t> frameId) {
  std::lock_guard lock(mutex_);
  const RpcResponse frame = PushFrame(body, frameId);
  SendLocked(player, overUdp, frame);
  return frame.id;
}

// Takes no lock itself, because the overload it calls does.
int32_t LoopbackBattleServer::Push(int32_t player, const BattleRemotePush& push, bool overUdp) {
  BattleRpcResponse body;
  body.requestTime = now_();
  body.remotePushes.push_back(push);
  return Push(player, body, overUdp);
}

std::vector<ReceivedBattleRequest> LoopbackBattleServer::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ReceivedBattleRequest> LoopbackBattleServer::Requests(int32_t player,
                                                                  BattleRequestType type) {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedBattleRequest> out;
  for (const ReceivedBattleRequest& r : requests_) {
    if (r.player == player && r.battle.reqType == type) out.push_back(r);
  }
  return out;
}

int64_t LoopbackBattleServer::Received(int32_t player) {
  std::lock_guard lock(mutex_);
  return received_[player];
}

int64_t LoopbackBattleServer::SentTo(int32_t player) {
  std::lock_guard lock(mutex_);
  return sent_[player];
}

size_t LoopbackBattleServer::PendingPushes() {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

int64_t LoopbackBattleServer::Resent() {
  std::lock_guard lock(mutex_);
  return resent_;
}

// Rebuilt from the recorded request bytes, not from events_, so events appear as their sender
// wrote them, without the mark Answer sets. Refused requests were recorded too and count here. For
// a repeated key the first event wins.
trelk::game::proto::RespGetBattle LoopbackBattleServer::BackendCopy(const trelk::model::BattleTO& initial) {
  trelk::game::proto::RespGetBattle reply;
  reply.initialBattle = initial;
  std::set<std::pair<int32_t, int32_t>> seen;
  for (const ReceivedBattleRequest& r : Requests()) {
    if (r.battle.reqType != BattleRequestType::AppleBattleEvent || !r.battle.reqPayload) continue;
    trelk::proto::ReqApplyBattleEvent req;
    protobuf::MessageReader::MergeFrom(req, *r.battle.reqPayload);
    for (auto& e : req.events) {
      if (!e || !e->eventKey) continue;
      if (!seen.insert({e->eventKey->mappedPlayerId, e->eventKey->seqId}).second) continue;
      reply.receivedEvents.push_back(e);
    }
  }
  reply.status = trelk::game::proto::GetBattleRespStatus::BattleStarted;
  return reply;
}

int32_t LoopbackBattleServer::Unreadable() {
  std::lock_guard lock(mutex_);
  return unreadable_;
}

}  // namespace battleclient::testing
