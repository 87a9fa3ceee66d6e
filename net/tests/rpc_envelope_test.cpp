/*
 * Checks, on in-memory bytes, how RPC messages are written and read, and how the gateway envelope
 * wraps and unwraps them. Requests are compared with hand-written protobuf bytes, so a changed
 * field number or a default that starts being written shows up directly. Replies go the other way:
 * Opt picks the envelope settings, GatewayFrame builds the bytes, and ReadGatewayReply must yield
 * the right kind and response or throw. The last tests cover how an audit command fills its
 * request and how a ticket holder is reset. The tests share no state.
 */
#include <gtest/gtest.h>

#include "foundation/common/compression.h"
#include "foundation/protobuf/message.h"
#include "net/rpc/gateway_codec.h"
#include "net/rpc/rpc_commands.h"
#include "net/testing/loopback_gateway.h"

namespace net::rpc {
namespace {

using gateway::proto::GatewayStatus;
using net::testing::GatewayFrame;
using net::testing::GatewayFrameOptions;
using protobuf::Bytes;
using sharedlibs::rpc::RpcError;

// Arguments are positional, so a case that changes a late one must spell out those before it, as
// the no-payload case does to reach the last flag.
GatewayFrameOptions Opt(GatewayStatus status, bool gzip = false,
                        std::optional<gateway::proto::VersionInfoTO> version = std::nullopt,
                        std::optional<std::string> host = std::nullopt, int32_t port = 0,
                        bool withPayload = true) {
  GatewayFrameOptions o;
  o.status = status;
  o.gzip = gzip;
  o.newversion = std::move(version);
  o.redirectHost = std::move(host);
  o.redirectPort = port;
  o.withPayload = withPayload;
  return o;
}

// Taking ints lets character literals and numbers mix in one list without narrowing errors. Each
// value is cut to its low 8 bits, so 256 would become 0.
Bytes B(std::initializer_list<int> v) {
  Bytes out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

TEST(RpcEnvelopeTest, RequestWritesOnlyWhatIsSet) {
  RpcRequest request;
  request.clientVersion = "v";
  request.rpcHeader = B({7});
  request.requestType = 5;
  // An engaged but empty body is still written, as the closing 0x4a, 0 (field 9, length 0),
  // whereas the unset id, ticket and audits leave no bytes.
  request.requestBody = Bytes{};
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(request),
            B({0x12, 1, 'v', 0x22, 1, 7, 0x40, 5, 0x4a, 0}));
  request.id = 3;
  request.authenticationTicket = "t";
  // Element 0 keeps its defaults and still takes a place as 0x32, 0: an empty entry of field 6.
  // Dropping it would shift the position of the one after it, which carries 4 bytes: id 1 and
  // audit type 9.
  request.auditChanges.resize(2);
  request.auditChanges[1].id = 1;
  request.auditChanges[1].auditType = 9;
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(request),
            B({0x08, 3, 0x12, 1, 'v', 0x22, 1, 7, 0x32, 0, 0x32, 4, 0x08, 1, 0x18, 9, 0x3a, 1, 't',
               0x40, 5, 0x4a, 0}));
}

TEST(RpcEnvelopeTest, ErrorAndUnknownFields) {
  RpcError error;
  error.code = 40010;
  error.message = "m";
  error.reload = true;
  // 40010 splits into 7-bit groups, lowest first: 74, 56, 2. The first two get the continuation
  // bit, giving 0xca, 0xb8, 0x02.
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(error), B({0x08, 0xca, 0xb8, 0x02, 0x12, 1, 'm', 0x20, 1}));
  // Fields 6 and 7 and an unknown 20 are skipped.
  const RpcResponse r = ReadRpcResponse(B({0x08, 4, 0x30, 1, 0x3a, 1, 'x', 0xa0, 0x01, 3, 0x40, 2}));
  EXPECT_EQ(r.id, 4);
  EXPECT_EQ(r.requestType, 2);
  // The length says 5 bytes but only one follows.
  EXPECT_THROW(ReadRpcResponse(B({0x0a, 5, 1})), protobuf::InvalidMessageError);
}

TEST(GatewayEnvelopeTest, RequestHeader) {
  RpcRequest request;
  request.id = 5;
  request.requestType = 12;
  const Bytes bytes = CreateGatewayRequest("identityservice", request, std::nullopt, std::nullopt);
  gateway::proto::ReqGatewayMessage message;
  protobuf::MessageReader::MergeFrom(message, bytes);
  EXPECT_EQ(message.dataType, gateway::proto::GatewayRequestType::SendData);
  ASSERT_TRUE(message.header);
  EXPECT_EQ(message.header->service, "identityservice");
  // The token id is the request id as decimal text.
  EXPECT_EQ(message.header->tokenid, "5");
  EXPECT_EQ(message.header->platform, gateway::proto::Platform::IOS);
  EXPECT_EQ(message.header->version, "1.0.0.0");
  EXPECT_FALSE(message.header->authentication.has_value());
  EXPECT_FALSE(message.header->userId.has_value());
  EXPECT_EQ(message.rpcPayload, protobuf::MessageWriter::ToBytes(request));
}

TEST(GatewayEnvelopeTest, StatusesOfAReply) {
  RpcResponse response;
  response.id = 8;
  response.requestType = 3;
  response.responseBody = B({1, 2, 3});
  gateway::proto::VersionInfoTO version;
  version.latestVersion = "2.0";
  struct Case {
    const char* name;
    GatewayFrameOptions options;
    GatewayReply::Kind kind;
    bool delivers;
  };
  // Kind and delivery are separate columns because a reply without payload still has the kind
  // Deliver, yet carries no response. The redirect check below picks its case by index 5, so keep
  // the order when adding rows.
  const std::vector<Case> cases = {
      {"ok", Opt(GatewayStatus::GW_OK), GatewayReply::Kind::Deliver, true},
      {"ok gzip", Opt(GatewayStatus::GW_OK, true), GatewayReply::Kind::Deliver, true},
      {"error status delivers", Opt(GatewayStatus::GW_ERROR), GatewayReply::Kind::Deliver, true},
      {"maintenance", Opt(GatewayStatus::GW_UNDER_MAINTENANCE), GatewayReply::Kind::Maintenance, false},
      {"forced", Opt(GatewayStatus::GW_FORCED_UPGRADE_REQUIRED, false, version), GatewayReply::Kind::ForcedUpgrade, false},
      {"redirect", Opt(GatewayStatus::GW_REDIRECT, false, std::nullopt, "other.test", 9001), GatewayReply::Kind::Redirect, false},
      {"no payload", Opt(GatewayStatus::GW_OK, false, std::nullopt, std::nullopt, 0, false), GatewayReply::Kind::Deliver, false},
      {"unknown status", Opt(static_cast<GatewayStatus>(77)), GatewayReply::Kind::Deliver, true},
  };
  for (const Case& c : cases) {
    const GatewayReply reply = ReadGatewayReply(GatewayFrame(response, c.options));
    EXPECT_EQ(reply.kind, c.kind) << c.name;
    EXPECT_EQ(reply.response.has_value(), c.delivers) << c.name;
    if (reply.response) {
      EXPECT_EQ(*reply.response, response) << c.name;
    }
  }
  const GatewayReply redirect = ReadGatewayReply(GatewayFrame(response, cases[5].options));
  EXPECT_EQ(redirect.redirectHost, "other.test");
  EXPECT_EQ(redirect.redirectPort, 9001);
  // A version notice on an OK status travels beside the response instead of replacing it.
  const GatewayReply withVersion =
      ReadGatewayReply(GatewayFrame(response, Opt(GatewayStatus::GW_OK, false, version)));
  ASSERT_TRUE(withVersion.newversion);
  EXPECT_EQ(withVersion.newversion->latestVersion, "2.0");
  EXPECT_TRUE(withVersion.response.has_value());
}

// Each is one receive error, never a crash or an unbounded allocation.
TEST(GatewayEnvelopeTest, UnreadableReplies) {
  RpcResponse response;
  response.responseBody = Bytes(1 << 20, 0);  // a megabyte of zeros packs small
  const Bytes bomb = GatewayFrame(response, Opt(GatewayStatus::GW_OK, true));
  // The packed frame is far below the 64 KiB limit used below, so only the unpacked size can trip
  // that limit.
  ASSERT_LT(bomb.size(), 10000u);
  Bytes truncated = GatewayFrame(response, Opt(GatewayStatus::GW_OK, true));
  gateway::proto::RespGatewayMessage m;
  // Cutting the payload inside a reparsed envelope keeps the outer message well formed, so the
  // error has to come from the gzip stream and not from protobuf parsing.
  protobuf::MessageReader::MergeFrom(m, truncated);
  m.rpcPayload->resize(m.rpcPayload->size() / 2);
  truncated = protobuf::MessageWriter::ToBytes(m);
  gateway::proto::RespGatewayMessage notGzip;
  notGzip.header.emplace().compressed = true;
  notGzip.rpcPayload = B({1, 2, 3});
  gateway::proto::RespGatewayMessage badInner;
  // The header must be present, or the read would already fail for lacking one, as the empty
  // payload does. Left uncompressed, the bad bytes go straight to the inner response parser.
  badInner.header.emplace();
  badInner.rpcPayload = B({0x0a, 5, 1});

  EXPECT_THROW(ReadGatewayReply(Bytes{}), protobuf::InvalidMessageError) << "an empty payload has no header";
  EXPECT_THROW(ReadGatewayReply(B({0x12, 50})), protobuf::InvalidMessageError);
  EXPECT_THROW(ReadGatewayReply(bomb, 64 * 1024), common::CompressionError);
  // 2 MiB leaves room for the megabyte body plus its tag and length.
  EXPECT_NO_THROW(ReadGatewayReply(bomb, 2 << 20));
  EXPECT_THROW(ReadGatewayReply(truncated), common::CompressionError);
  EXPECT_THROW(ReadGatewayReply(protobuf::MessageWriter::ToBytes(notGzip)), common::CompressionError);
  EXPECT_THROW(ReadGatewayReply(protobuf::MessageWriter::ToBytes(badInner)), protobuf::InvalidMessageError);
}

TEST(AuditAttachmentTest, EachChangeOnceWithItsPosition) {
  struct Change : IAuditChange {
    int32_t type;
    explicit Change(int32_t t) : type(t) {}
    int32_t AuditType() const override { return type; }
    std::optional<Bytes> GetRequestBody() const override { return B({static_cast<int>(type)}); }
  };
  AuditChangeRpcCommand command("gameservice");
  command.audits.push_back(std::make_shared<Change>(4));
  command.audits.push_back(std::make_shared<Change>(9));
  command.PrepareRpcRequest();
  // A second prepare must rebuild the list rather than append to it, otherwise the two audits
  // would become four entries.
  command.PrepareRpcRequest();
  const RpcRequest& request = command.GetRpcRequest();
  ASSERT_EQ(request.auditChanges.size(), 2u);
  EXPECT_EQ(request.auditChanges[0].id, 0);
  EXPECT_EQ(request.auditChanges[1].id, 1);
  EXPECT_EQ(request.auditChanges[1].auditType, 9);
  EXPECT_EQ(request.auditChanges[1].body, B({9}));
  EXPECT_FALSE(request.auditChanges[0].header.has_value());
}

TEST(TicketServiceTest, AuthorisedAndReset) {
  TrelkTicketService tickets;
  EXPECT_FALSE(tickets.Authorised());
  tickets.ticket = "";
  EXPECT_FALSE(tickets.Authorised());
  tickets.ticket = "abc";
  // Both tickets are set so that Reset is seen to clear each of them.
  tickets.battleTicket = "b";
  EXPECT_TRUE(tickets.Authorised());
  tickets.Reset();
  EXPECT_FALSE(tickets.ticket.has_value());
  EXPECT_FALSE(tickets.battleTicket.has_value());
}

}  // namespace
}  // namespace net::rpc
