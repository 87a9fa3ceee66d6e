/*
 * Turns one byte string into several kinds of battle protocol input and drives an offline client
 * with it. Feed first checks that the bytes survive reading and writing as five message types,
 * then gives them to the client as a push frame. If they also read as a response, that response
 * becomes the canned answer to a series of requests. The client lives across calls, so state left
 * by one input is there for the next.
 */
#include "battleclient/testing/envelope_feed.h"

#include <cstdlib>
#include <optional>

#include "battleclient/testing/battle_client_rig.h"
#include "platform/engine/engine.h"

namespace battleclient::testing {

using namespace trelk::proto;

namespace {

template <class M>
void Check(std::span<const uint8_t> bytes) {
  M m;
  try {
    protobuf::MessageReader::MergeFrom(m, bytes);
  } catch (const protobuf::InvalidMessageError&) {
    return;
  }
  protobuf::Bytes first = protobuf::MessageWriter::ToBytes(m);
  if (static_cast<int32_t>(first.size()) != m.CalculateSize()) std::abort();
  M again;
  // Outside the try on purpose: bytes the writer itself made must read back, so an exception here
  // is not swallowed. The comparison is with the first writing, not the input, which may encode
  // the same message differently.
  protobuf::MessageReader::MergeFrom(again, first);
  if (protobuf::MessageWriter::ToBytes(again) != first) std::abort();
  M copy = again;
  if (!(copy == m)) std::abort();
}

}  // namespace

// The rig is built on references to the clock and the engine, so both are declared before it and
// destroyed after it.
struct EnvelopeFeed::Client {
  RigClock clock;
  platform::engine::ManualEngine engine;
  std::unique_ptr<ClientRig> rig;
  int32_t frameId = 0;
  Client() {
    ClientRigOptions options;
    options.transport = RigTransport::Offline;
    rig = std::make_unique<ClientRig>(engine, clock, options, nullptr);
  }
};

EnvelopeFeed::EnvelopeFeed() : client_(std::make_unique<Client>()) {}
EnvelopeFeed::~EnvelopeFeed() = default;

void EnvelopeFeed::Feed(std::span<const uint8_t> input) {
  Client& client = *client_;
  // Past the confirmations' expiry, so the feed's cache stays small.
  client.clock.AdvanceMs(4000);
  const uint8_t* data = input.data();
  const size_t size = input.size();
  std::span<const uint8_t> bytes(data, size);
  Check<BattleRpcResponse>(bytes);
  Check<BattleRpcRequest>(bytes);
  Check<ReqApplyBattleEvent>(bytes);
  Check<RespGetMissingEvent>(bytes);
  Check<RespStartBattle>(bytes);

  const protobuf::Bytes payload(data, data + size);
  client.rig->manager->OnServerPush(++client.frameId, 0, payload);

  // The same bytes as the reply to each request, handled by its status.
  BattleRpcResponse parsed;
  try {
    protobuf::MessageReader::MergeFrom(parsed, bytes);
  } catch (const protobuf::InvalidMessageError&) {
    return;
  }
  // The cast holds because Client builds its rig with RigTransport::Offline.
  auto& offline = static_cast<BattleRpcServiceOfflineManager&>(*client.rig->manager);
  for (int32_t type : {4, 5, 11, 12, 2}) {
    offline.respCreators[type] = [parsed](int32_t, const std::optional<protobuf::Bytes>&) { return parsed; };
  }
  BattleRpcService& service = *client.rig->service;
  service.ApplyBattleEvents(1, {});
  service.GetMissingEvent(1, {EventKey(2, 1), EventKey(2, 2)});
  service.EndBattle(1);
  service.ConfirmTrelkKilled(3, 2, 4, 1);
  BattlePingStats stats(1);
  service.RequestPingStats(stats, 0);
  // Let the frame's tasks (confirmations, terminations) run and end.
  client.engine.loop.Step();
  client.engine.loop.Step();
}

}  // namespace battleclient::testing
