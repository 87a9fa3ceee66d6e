/*
 * Wraps a backend request in a freshly built header and applies the reply's header before the
 * command reads its own body. PrepareRpcRequest stamps reqStartTime and ReceivedResponseBody
 * stamps respEndTime; their difference is the round trip used for the server time and the lag. A
 * reply header passes through ReadHeader, which trims crowded lists, and then ApplyHeader, which
 * feeds the profile, the repositories and the callbacks. InitDependencies has to come first:
 * without a context no header is sent or read.
 */
#include "net/backend/backend_command.h"

#include <exception>
#include <utility>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/wire.h"
#include "net/backend/repositories.h"

using trelk::game::proto::RespHeaders;

void BackEndServiceCommand::PrepareRpcRequest() {
  // Rebuilt from the held audits on every send, so a command whose audits
  // went back to the queue sends none of them.
  rpcRequest.auditChanges.clear();
  IRpcWithAuditsCommand::PrepareRpcRequest();
  if (context_ == nullptr) return;
  rpcRequest.clientVersion = context_->GetBuildConfig().clientVersion;
  trelk::game::proto::ReqHeaders headers;
  headers.gameConfigVersion = context_->GameConfigVersion();
  headers.language = context_->CurrentLanguage();
  headers.pullingFlags = context_->GetPullingRepository().GetCopy();
  headers.deviceId = context_->DeviceId();
  rpcRequest.rpcHeader = protobuf::MessageWriter::ToBytes(headers);
  // Stamped last, so building the header does not count into the round trip.
  reqStartTime = context_->GetDeviceClock().UtcNowMs();
}

std::optional<RespHeaders> BackEndServiceCommand::ReadHeader(const protobuf::Bytes& bytes,
                                                             const ReplyHeaderLimits& limits) {
  // Entries past the caps are left out, the rest is read: the server time,
  // the player parts and the configuration news of a crowded header still
  // count. Only the tags and lengths are looked at to decide.
  std::vector<std::pair<size_t, size_t>> dropped;
  try {
    protobuf::WireReader reader(bytes);
    size_t notifications = 0;
    size_t chatLines = 0;
    size_t unapplied = 0;
    size_t entryBytes = 0;
    for (;;) {
      const size_t start = reader.Position();
      const uint32_t tag = reader.ReadTag();
      if (tag == 0) break;
      reader.SkipLastField();
      const size_t size = reader.Position() - start;
      size_t* count = nullptr;
      size_t cap = 0;
      // The field number sits above the tag's lowest three bits: tag 18 is field 2.
      switch (tag >> 3) {
        case 2:  // notifications
        // Both kinds share one count: under a cap of 256, 200 notifications followed by 100
        // alliance ones keep at most 56 of the latter.
        case 3:  // allianceNotifications
          count = &notifications;
          cap = limits.maxNotifications;
          break;
        case 6:  // newGlobalChatMessages
        case 7:  // newBattleChatMessages
          count = &chatLines;
          cap = limits.maxChatLines;
          break;
        case 9:  // unappliedChanges
          count = &unapplied;
          cap = limits.maxUnappliedChanges;
          break;
        default:
          break;
      }
      // Fields outside the capped lists are kept whatever their size and do not use up the byte
      // allowance.
      if (count == nullptr) continue;
      // The subtraction cannot wrap, because entryBytes grows only by sizes that passed this test.
      // A left-out entry adds nothing, so with 100 bytes remaining an entry of 150 is dropped and
      // a later one of 80 still fits.
      if (*count >= cap || size > limits.maxHeaderBytes - entryBytes) {
        // Neighbouring ranges grow into one: [100, 140) followed by a dropped entry of 40 bytes
        // becomes [100, 180).
        if (!dropped.empty() && dropped.back().second == start) {
          dropped.back().second = start + size;
        } else {
          dropped.emplace_back(start, start + size);
        }
        continue;
      }
      ++*count;
      entryBytes += size;
    }
  } catch (const std::exception& e) {
    common::MWLogger::Warn("reply header refused:", e.what());
    return std::nullopt;
  }
  RespHeaders headers;
  // The scan saw only the outer fields, so a malformed nested message first shows up here.
  try {
    if (dropped.empty()) {
      protobuf::MessageReader::MergeFrom(headers, bytes);
    } else {
      size_t droppedBytes = 0;
      for (const auto& [from, to] : dropped) droppedBytes += to - from;
      common::MWLogger::Warn("reply header: entries over the caps left out, bytes", droppedBytes);
      protobuf::Bytes kept;
      kept.reserve(bytes.size() - droppedBytes);
      size_t at = 0;
      // The ranges are ascending and disjoint, so copying the gaps keeps the field order. With
      // [100, 180) left out of 300 bytes, bytes 0 to 99 are copied here and 180 to 299 after the
      // loop, 220 in all.
      for (const auto& [from, to] : dropped) {
        kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from));
        at = to;
      }
      kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
      protobuf::MessageReader::MergeFrom(headers, kept);
    }
  } catch (const std::exception& e) {
    common::MWLogger::Warn("reply header refused:", e.what());
    return std::nullopt;
  }
  return headers;
}

std::vector<std::string> BackEndServiceCommand::TranslateUnappliedChanges(
    const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  if (context_ == nullptr) return out;
  for (const std::string& name : names) {
    std::string text = context_->GetText("OutOfSync_ChangesPrefix_" + name);
    // A name without a translation is skipped, so the result can be shorter than the input.
    if (text != kInvalidText) out.push_back(std::move(text));
  }
  return out;
}

// The ids are compared only when both sides have one, so a profile without an id takes the player
// it is sent. A header without a player returns true at once and shows no refused changes.
bool BackEndServiceCommand::ApplyPlayerParts(RespHeaders& headers) {
  replyHeldPlayerCore = false;
  if (!headers.player) return true;
  UserProfile& profile = context_->GetClient().GetLocalPlayer();
  // Another player's state is no part of ours.
  if (headers.player->playerId && profile.playerId && *headers.player->playerId != *profile.playerId) {
    common::MWLogger::Warn("reply header refused: the player of another id");
    return false;
  }
  // Read before the move below takes the player's parts away.
  replyHeldPlayerCore = static_cast<bool>(headers.player->coreInfo);
  profile.SetNonNullPlayerElements(std::move(*headers.player));
  headers.player.reset();
  IBackendUi& ui = context_->GetUi();
  if (!headers.unappliedChanges.empty() && ui.HasRootUi()) {
    std::string joined;
    for (const std::string& text : TranslateUnappliedChanges(headers.unappliedChanges)) {
      if (!joined.empty()) joined += ", ";
      joined += text;
    }
    std::string message = context_->GetText("OutOfSync_MessageFormat");
    // Only the first placeholder is filled; a format without one is shown as it stands.
    const size_t at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, joined);
    ui.ShowConfirmation(OkDialog(*context_, context_->GetText("OutOfSync_Title"), std::move(message)));
  }
  return true;
}

void BackEndServiceCommand::ApplyHeader(RespHeaders& headers) {
  context_->GetServerTime().SetCurrentTime(headers.serverTime, respEndTime - reqStartTime);
  // The result is not used: a refused player does not hold back the notifications, news and chat
  // lines below.
  ApplyPlayerParts(headers);
  NotificationRepository& notifications = context_->GetNotificationRepository();
  for (const auto& n : headers.notifications) notifications.OnReceived(n);
  for (const auto& n : headers.allianceNotifications) notifications.OnReceived(n);
  if (OnLagCalculated) OnLagCalculated(respEndTime - reqStartTime);
  if (headers.gameConfigInfo && OnConfigInfoReceived) OnConfigInfoReceived(*headers.gameConfigInfo, {});
  if (headers.localisationInfo && OnLocalisationInfoReceived) {
    OnLocalisationInfoReceived(*headers.localisationInfo);
  }
  if (!headers.newGlobalChatMessages.empty()) {
    context_->AddNewGlobalMessages(std::move(headers.newGlobalChatMessages));
  }
  if (!headers.newBattleChatMessages.empty()) {
    context_->AddNewBattleMessages(std::move(headers.newBattleChatMessages));
  }
  context_->FetchMissingPlayerInfos();
}

// The header goes first, so the command's callback already sees the updated profile and server
// time. A header that cannot be read does not stop the body.
void BackEndServiceCommand::ReceivedResponseBody(const RpcResponse& response) {
  ++replies;
  // The server has them now: a command executed again carries only audits
  // queued since.
  audits.clear();
  if (context_ != nullptr) {
    respEndTime = context_->GetDeviceClock().UtcNowMs();
    // Cleared before reading, so a reply without a header does not leave the previous reply's
    // behind.
    respHeaders.reset();
    replyHeldPlayerCore = false;
    if (response.rpcHeader) {
      // Applied in place: the player parts and chat lines move out of it.
      respHeaders = ReadHeader(*response.rpcHeader, headerLimits);
      if (respHeaders) ApplyHeader(*respHeaders);
    }
  }
  // The header's effects stay in place even when the body fails here.
  try {
    ReceivedResponseBodyPayload(response.responseBody);
  } catch (const std::exception& e) {
    // A body that is no reply of this command fails it like an error reply.
    common::MWLogger::Warn("reply body refused:", e.what());
    RpcResponse failed;
    failed.id = response.id;
    failed.requestType = response.requestType;
    auto& error = failed.error.emplace();
    error.code = kLocalErrorMalformedReply;
    error.message = e.what();
    if (OnRequestFailure) {
      OnRequestFailure(failed);
    } else if (OnFailed) {
      OnFailed(failed);
    }
  }
}

// OnFailed is called from here only when no OnRequestFailure is set; otherwise that handler
// decides what follows. The header of an error reply is not applied here.
void BackEndServiceCommand::ReceivedError(const RpcResponse& response) {
  ++replies;
  audits.clear();
  if (OnRequestFailure) {
    OnRequestFailure(response);
  } else if (OnFailed) {
    OnFailed(response);
  }
}
