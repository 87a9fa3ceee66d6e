/*
 * Declares the protobuf messages and enums of the gateway envelope. A request or reply message
 * holds a header and an opaque rpcPayload, the serialised RPC message, so the envelope can be read
 * without knowing the call inside. The numbers in PB_FIELD identify the fields on the wire: a
 * changed or reused number breaks the exchange with the other side, while renaming a member does
 * not.
 */
#pragma once

// The gateway envelope around every backend call and reply.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/enum_names.h"
#include "foundation/protobuf/message.h"

namespace gateway::proto {

enum class GatewayRequestType : int32_t { Unknown = 0, Ping = 2, Pong = 3, Echo = 4, SendData = 10 };
enum class GatewayResponeType : int32_t { Unknown = 0, ReceiveConfirm = 11, ServerDataPush = 12 };
// The values are sent as integers and have gaps, such as none for 1 or for 7 to 9, so new entries
// need explicit numbers.
enum class GatewayStatus : int32_t {
  GW_OK = 0,
  GW_ERROR = 2,
  GW_WAIT_AND_RETRY = 3,
  GW_UNDER_MAINTENANCE = 4,
  GW_FORCED_UPGRADE_REQUIRED = 5,
  GW_ACCESS_DENIED = 6,
  GW_NO_HTTP_RESPONSE = 10,
  GW_REDIRECT = 11,
  UNUSED12 = 12,
  UNUSED13 = 13,
};
enum class Platform : int32_t { NA = 0, IOS = 1, ANDROID = 2, WEB = 3, WINDOWS_PHONE = 4, UNUSED5 = 5, UNUSED6 = 6 };

// The size 10 has to match the number of entries; a new status needs its enumerator, its row here
// and a larger size.
inline constexpr common::EnumNameTable<GatewayStatus, 10> kGatewayStatusNames{{
    {GatewayStatus::GW_OK, "GW_OK"},
    {GatewayStatus::GW_ERROR, "GW_ERROR"},
    {GatewayStatus::GW_WAIT_AND_RETRY, "GW_WAIT_AND_RETRY"},
    {GatewayStatus::GW_UNDER_MAINTENANCE, "GW_UNDER_MAINTENANCE"},
    {GatewayStatus::GW_FORCED_UPGRADE_REQUIRED, "GW_FORCED_UPGRADE_REQUIRED"},
    {GatewayStatus::GW_ACCESS_DENIED, "GW_ACCESS_DENIED"},
    {GatewayStatus::GW_NO_HTTP_RESPONSE, "GW_NO_HTTP_RESPONSE"},
    {GatewayStatus::GW_REDIRECT, "GW_REDIRECT"},
    {GatewayStatus::UNUSED12, "UNUSED12"},
    {GatewayStatus::UNUSED13, "UNUSED13"},
}};
// The argument serves only to pick the overload for the enum type; its value is not used.
constexpr const auto& EnumNames(GatewayStatus) { return kGatewayStatusNames; }

class VersionInfoTO : public protobuf::Message<VersionInfoTO> {
 public:
  std::optional<std::string> latestVersion;
  std::optional<std::string> appleUpgradeUrl;
  std::optional<std::string> androidUpgradeUrl;
  // ReadGatewayReply decides on a forced upgrade by the header's status, not by this flag.
  bool forcedUpgrade = false;

  PB_FIELDS(PB_FIELD(1, latestVersion), PB_FIELD(2, appleUpgradeUrl), PB_FIELD(3, androidUpgradeUrl),
            PB_FIELD(4, forcedUpgrade))
};

class GatewayRequestHeader : public protobuf::Message<GatewayRequestHeader> {
 public:
  std::optional<std::string> version;
  std::optional<std::string> service;
  // Filled by CreateGatewayRequest with the decimal text of the RPC request's id.
  std::optional<std::string> tokenid;
  std::optional<std::string> authentication;
  bool ignoreMaintenance = false;
  bool supportsCompression = false;
  Platform platform = Platform::NA;
  int32_t shard = 0;
  std::optional<std::string> userId;

  PB_FIELDS(PB_FIELD(1, version), PB_FIELD(2, service), PB_FIELD(3, tokenid),
            PB_FIELD(4, authentication), PB_FIELD(5, ignoreMaintenance),
            PB_FIELD(6, supportsCompression), PB_FIELD(7, platform), PB_FIELD(8, shard),
            PB_FIELD(9, userId))
};

class GatewayResponseHeader : public protobuf::Message<GatewayResponseHeader> {
 public:
  std::optional<std::string> version;
  int64_t timestamp = 0;
  std::optional<std::string> tokenid;
  // May be null. It can come with an ordinary reply as well as with a forced upgrade.
  protobuf::Owned<VersionInfoTO> newversion;
  GatewayStatus status = GatewayStatus::GW_OK;
  // Tells that the rpcPayload beside this header is gzip data and must be unpacked before it is
  // parsed.
  bool compressed = false;
  // Read together with redirectPort when the status is GW_REDIRECT; an absent host is then taken
  // as an empty string.
  std::optional<std::string> redirectHost;
  int32_t redirectPort = 0;
  std::optional<std::string> gameName;

  PB_FIELDS(PB_FIELD(1, version), PB_FIELD(2, timestamp), PB_FIELD(3, tokenid),
            PB_FIELD(4, newversion), PB_FIELD(5, status), PB_FIELD(7, compressed),
            PB_FIELD(8, redirectHost), PB_FIELD(9, redirectPort), PB_FIELD(10, gameName))
};

class ReqGatewayMessage : public protobuf::Message<ReqGatewayMessage> {
 public:
  GatewayRequestType dataType = GatewayRequestType::Unknown;
  protobuf::Owned<GatewayRequestHeader> header;
  // Holds a serialised RpcRequest as plain bytes, under field number 4; number 3 is not used here.
  std::optional<protobuf::Bytes> rpcPayload;

  PB_FIELDS(PB_FIELD(1, dataType), PB_FIELD(2, header), PB_FIELD(4, rpcPayload))
};

class RespGatewayMessage : public protobuf::Message<RespGatewayMessage> {
 public:
  GatewayResponeType dataType = GatewayResponeType::Unknown;
  // Null when the reply lacks it, which ReadGatewayReply rejects with an exception.
  protobuf::Owned<GatewayResponseHeader> header;
  std::optional<protobuf::Bytes> rpcPayload;

  PB_FIELDS(PB_FIELD(1, dataType), PB_FIELD(2, header), PB_FIELD(4, rpcPayload))
};

}  // namespace gateway::proto
