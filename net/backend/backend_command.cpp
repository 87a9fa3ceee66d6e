#include "net/backend/backend_command.h"

#include <exception>
#include <utility>

#include "foundation/common/logger.h"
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
  reqStartTime = context_->GetDeviceClock().UtcNowMs();
}

std::optional<RespHeaders> BackEndServiceCommand::ReadHeader(const protobuf::Bytes& bytes,
                                                             const ReplyHeaderLimits& limits) {
  if (bytes.size() > limits.maxHeaderBytes) {
    common::MWLogger::Warn("reply header refused: bytes", bytes.size());
    return std::nullopt;
  }
  RespHeaders headers;
  try {
    protobuf::MessageReader::MergeFrom(headers, bytes);
  } catch (const std::exception& e) {
    common::MWLogger::Warn("reply header refused:", e.what());
    return std::nullopt;
  }
  if (headers.notifications.size() + headers.allianceNotifications.size() > limits.maxNotifications ||
      headers.newGlobalChatMessages.size() + headers.newBattleChatMessages.size() > limits.maxChatLines ||
      headers.unappliedChanges.size() > limits.maxUnappliedChanges) {
    common::MWLogger::Warn("reply header refused: too many entries");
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
    if (text != kInvalidText) out.push_back(std::move(text));
  }
  return out;
}

bool BackEndServiceCommand::ApplyPlayerParts(RespHeaders& headers) {
  replyHeldPlayerCore = false;
  if (!headers.player) return true;
  UserProfile& profile = context_->GetClient().GetLocalPlayer();
  // Another player's state is no part of ours.
  if (headers.player->playerId && profile.playerId && *headers.player->playerId != *profile.playerId) {
    common::MWLogger::Warn("reply header refused: the player of another id");
    return false;
  }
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
    const size_t at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, joined);
    ui.ShowConfirmation(OkDialog(*context_, context_->GetText("OutOfSync_Title"), std::move(message)));
  }
  return true;
}

void BackEndServiceCommand::ApplyHeader(RespHeaders& headers) {
  context_->GetServerTime().SetCurrentTime(headers.serverTime, respEndTime - reqStartTime);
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

void BackEndServiceCommand::ReceivedResponseBody(const RpcResponse& response) {
  ++replies;
  // The server has them now: a command executed again carries only audits
  // queued since.
  audits.clear();
  if (context_ != nullptr) {
    respEndTime = context_->GetDeviceClock().UtcNowMs();
    respHeaders.reset();
    replyHeldPlayerCore = false;
    if (response.rpcHeader) {
      // Applied in place: the player parts and chat lines move out of it.
      respHeaders = ReadHeader(*response.rpcHeader, headerLimits);
      if (respHeaders) ApplyHeader(*respHeaders);
    }
  }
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

void BackEndServiceCommand::ReceivedError(const RpcResponse& response) {
  ++replies;
  audits.clear();
  if (OnRequestFailure) {
    OnRequestFailure(response);
  } else if (OnFailed) {
    OnFailed(response);
  }
}
