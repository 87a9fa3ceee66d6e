/*
 * Cuts a byte stream into pieces for the frame decoder and runs each reply it can read through a
 * fresh command, then checks the command and the context against the rules. The context is shared
 * by the whole stream, so state left by one reply meets the next.
 */
#include "net/backend/testing/reply_path.h"

#include <memory>

#include "foundation/common/compression.h"
#include "net/backend/game_commands.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/rpc/gateway_codec.h"
#include "net/transport/frame_codec.h"

namespace net::backend_testing {

namespace {

constexpr int32_t kMaxFrame = 64 * 1024;
constexpr size_t kMaxUnpacked = 256 * 1024;
constexpr int32_t kFramesRead = 16;

struct Reader final : org::vazozevi::network::StreamReadListener {
  OfflineBackendContext context;
  ReplyPathOutcome outcome;

  void OnPayLoadReceived(const org::vazozevi::network::Payload& payload) override {
    // Bounds the work per stream: the 17th frame and later ones are counted but not read.
    if (++outcome.frames > kFramesRead) return;
    std::optional<net::rpc::GatewayReply> reply;
    try {
      reply = net::rpc::ReadGatewayReply(payload, kMaxUnpacked);
    } catch (const protobuf::InvalidMessageError&) {
      // Unreadable bytes are an expected result, not a broken rule, so the frame is skipped.
      return;
    } catch (const common::CompressionError&) {
      return;
    }
    if (!reply->response) return;
    ++outcome.replies;
    // Asks for a player other than the context's own "player-1", so a reply about someone else is
    // the normal case.
    auto command = std::make_shared<GetPlayerDetailsCommand>("p2");
    command->audits.push_back(std::make_shared<TestAuditChange>(1, "held"));
    command->InitDependencies(context);
    bool failed = false;
    command->OnFailed = [&](const net::rpc::RpcResponse&) { failed = true; };
    const size_t storedBefore = context.notifications.notifications.size();
    try {
      if (reply->response->error) {
        command->ReceivedError(*reply->response);
      } else {
        command->ReceivedResponseBody(*reply->response);
      }
    } catch (...) {
      // Once a reply has been read, the command must cope with whatever it holds; an exception
      // here counts as a broken rule.
      outcome.broken = true;
    }
    // Answered, the audits are the server's; nothing else drops them.
    if (command->audits.empty() != (command->replies == 1)) outcome.broken = true;
    // Measured as growth, since notifications from earlier replies remain in the shared context.
    if (context.notifications.notifications.size() - storedBefore > command->headerLimits.maxNotifications) {
      outcome.broken = true;
    }
    if (reply->response->error && !failed) outcome.broken = true;
    // Another player's state never replaces ours.
    const auto& local = context.client.profile;
    if (local.player && local.player->playerId && local.player->playerId != local.playerId) outcome.broken = true;
  }
  void OnReceiveEndWithError(const std::string&) override {}
  void OnStreamEnded() override {}
};

}  // namespace

ReplyPathOutcome FeedReplyPath(std::span<const uint8_t> stream, size_t piece) {
  Reader reader;
  org::vazozevi::network::NetworkDecoder decoder(reader, 4, kMaxFrame);
  // Zero means one piece for the whole stream; an empty stream gets 1 so the step is never zero.
  // Ten bytes with a piece of 4 are fed as 4, 4 and 2.
  if (piece == 0) piece = stream.size() == 0 ? 1 : stream.size();
  for (size_t at = 0; at < stream.size() && !decoder.Stopped(); at += piece) {
    decoder.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
  }
  decoder.EndOfStream();
  return reader.outcome;
}

}  // namespace net::backend_testing
