/*
 * Answers client commands inside the process by looking up a handler for the command's request
 * type. InitDependencies must run first: it stores the context, fills the handler table and resets
 * counters. ExecuteCmd then prepares a command, passes it to its handler and saves the player.
 * Handlers reply through the Answer helpers, which hand a response straight back to the command.
 * Update sends a poll down the same path when the client has been quiet, judged by the time stamp
 * that ExecuteCmd leaves.
 */
#include "devtools/mock/mock_game_rpc_service.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "devtools/flags/flags.h"
#include "devtools/mock/mock_player_file.h"
#include "devtools/mock/mock_service_detail.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "platform/storage/files.h"
#include "player/audits.h"

using trelk::game::proto::GameRequestType;

MockGameRpcService::MockGameRpcService(MockServices services) : services_(services) {
  // The flags may be null, as useOriginalTime allows for that, but saving dereferences files and
  // each draw dereferences random without a further check.
  if (services_.files == nullptr || services_.random == nullptr) {
    throw std::invalid_argument("mock service: a file system and a random source are required");
  }
}

void MockGameRpcService::InitDependencies(BackendContext& context) {
  // Only the address is kept, so the context must stay alive for as long as this service is used.
  context_ = &context;
  mockRegistry.clear();
  RegisterHandlers();
  silentMode = false;
  // With zero here, Update sees the whole server clock as quiet time, so a poll is normally due at
  // the first Update that passes its other checks.
  lastCmdActiveTime = 0;
  pollsAnswered = 0;
  battleRewardSequenceId = 0;
  deletedNotificationIds.clear();
  listSendAllianceMsg.clear();
}

// Fills the registry from one table of member functions. Request types that need nothing but a
// success reply share MockAllianceNoError. To support a new type, add a row here; without one
// ExecuteCmd leaves the command unanswered.
void MockGameRpcService::RegisterHandlers() {
  using Handler = void (MockGameRpcService::*)(BackEndServiceCommand&);
  static constexpr std::pair<GameRequestType, Handler> kTable[] = {
      {GameRequestType::Poll, &MockGameRpcService::MockPollResponse},
      {GameRequestType::JoinBattleLobby, &MockGameRpcService::MockJoinLobby},
      {GameRequestType::VerifyBattleResult, &MockGameRpcService::MockVerifyResultResponse},
      {GameRequestType::PlayGatcha, &MockGameRpcService::MockPlayGatcha},
      {GameRequestType::ProcessInAppPurchase, &MockGameRpcService::MockProcessInAppPurchase},
      {GameRequestType::GetHallOfFame, &MockGameRpcService::MockHallOfFame},
      {GameRequestType::RecordBattle, &MockGameRpcService::MockSaveBattle},
      {GameRequestType::GetReplay, &MockGameRpcService::MockGetReplay},
      {GameRequestType::CreateAlliance, &MockGameRpcService::MockCreateAlliance},
      {GameRequestType::JoinAlliance, &MockGameRpcService::MockJoinAlliance},
      {GameRequestType::LeaveAlliance, &MockGameRpcService::MockAllianceNoError},
      {GameRequestType::GetAlliance, &MockGameRpcService::MockGetAlliance},
      {GameRequestType::SearchAlliances, &MockGameRpcService::MockSearchAlliances},
      {GameRequestType::RemoveAllianceMember, &MockGameRpcService::MockAllianceNoError},
      {GameRequestType::PromoteAllianceMember, &MockGameRpcService::MockAllianceNoError},
      {GameRequestType::DemoteAllianceMember, &MockGameRpcService::MockAllianceNoError},
      {GameRequestType::TransferAllianceOwner, &MockGameRpcService::MockAllianceNoError},
      {GameRequestType::VerifySinglePlayerBattleResult, &MockGameRpcService::MockVerifySinglePlayerResultResponse},
      {GameRequestType::ChangePlayerName, &MockGameRpcService::MockChangePlayerName},
      {GameRequestType::SendGlobalChatMessage, &MockGameRpcService::MockSendGlobalChatMessage},
      {GameRequestType::SendBattleChatMessage, &MockGameRpcService::MockSendBattleChatMessage},
      {GameRequestType::CompleteTutorialStage, &MockGameRpcService::MockCompleteTutorialStageResponse},
      {GameRequestType::GetPlayerInfos, &MockGameRpcService::MockGetPlayerInfos},
      {GameRequestType::ResetBattleMode, &MockGameRpcService::MockResetBattleMode},
      {GameRequestType::SendAllianceMessage, &MockGameRpcService::MockSendAllianceMessage},
      {GameRequestType::GetGlobalBestTrophyLeaderBoard, &MockGameRpcService::MockGlobalBestTrophiesLeaderboard},
      {GameRequestType::GetPlayerDetails, &MockGameRpcService::MockGetPlayerDetails},
      {GameRequestType::BoostCurrency, &MockGameRpcService::MockBoostCurrency},
      {GameRequestType::BuyRevive, &MockGameRpcService::MockBuyRevive},
      {GameRequestType::GetAlliancesLeaderBoard, &MockGameRpcService::MockGetAlliancesLeaderBoard},
      {GameRequestType::ListAllRecentPlayersReplays, &MockGameRpcService::MockListAllRecentReplays},
      {GameRequestType::UpdateAlliance, &MockGameRpcService::MockUpdateAlliance},
      {GameRequestType::CreatePrivateRoom, &MockGameRpcService::MockCreatePrivateRoom},
      {GameRequestType::JoinPrivateRoom, &MockGameRpcService::MockJoinPrivateRoom},
      {GameRequestType::UpdatePrivateRoom, &MockGameRpcService::MockUpdatePrivateRoom},
      {GameRequestType::GetLeagueLeaderboard, &MockGameRpcService::MockGetLeagueLeaderboard},
      {GameRequestType::GetFriendsInfo, &MockGameRpcService::MockGetFriends},
  };
  for (const auto& [type, handler] : kTable) {
    // The stored function holds this, so the registry is tied to this object and must not be
    // copied to another service.
    mockRegistry[static_cast<int32_t>(type)] = [this, h = handler](BackEndServiceCommand& c) { (this->*h)(c); };
  }
}

std::vector<int32_t> MockGameRpcService::HandledRequestTypes() const {
  // The registry is a std::map, so the types come out in ascending order.
  std::vector<int32_t> out;
  for (const auto& [type, handler] : mockRegistry) out.push_back(type);
  return out;
}

void MockGameRpcService::ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool /*discardIfBusy*/) {
  // Without a command or a context nothing happens at all: no time stamp, no reply and no save.
  if (!command || context_ == nullptr) return;
  command->InitDependencies(*context_);
  // The request has to be serialised before the lookup, because handlers read it back from the
  // command.
  command->PrepareRpcRequest();
  // Stamped before the handler runs, so a command that fails or has no handler still postpones the
  // next idle poll.
  lastCmdActiveTime = ServerNowMs();
  const auto found = mockRegistry.find(command->RpcType());
  // A handler's failure leaves here without a save, as a real reply would
  // never have come.
  if (found != mockRegistry.end()) found->second(*command);
  // Reached for a type without a handler too, since preparing a command may be all that happens to
  // it.
  SaveMockPlayer();
}

void MockGameRpcService::Update() {
  if (context_ == nullptr || silentMode) return;
  const common::ServerTime& serverTime = context_->GetServerTime();
  // INT64_MAX stands for a server time that is not known yet; comparing it with the last command
  // would mean nothing.
  if (serverTime.minResponseTime == INT64_MAX) return;
  const double delayMs = static_cast<double>(context_->GetRpcConfig().FlushAuditDelaySeconds) * 1000.0;
  // The delay must be exceeded, not just reached: with 5 seconds configured, 5000 ms of quiet
  // sends nothing and 5001 ms sends a poll. ExecuteCmd then renews the stamp, so the next poll
  // waits the full delay again.
  if (static_cast<double>(ServerNowMs() - lastCmdActiveTime) > delayMs) {
    ExecuteCmd(std::make_shared<PollCommand>(), true);
  }
}

void MockGameRpcService::QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) {
  // Other audit types, and a null change, skip the decoding and lead only to the save below.
  if (change && change->AuditType() == static_cast<int32_t>(GameAuditChangeType::DeleteNotification)) {
    if (std::optional<protobuf::Bytes> body = change->GetRequestBody()) {
      trelk::game::audit::proto::DeleteNotificationAudit audit;
      try {
        protobuf::MessageReader::MergeFrom(audit, *body);
        // An audit without an id is ignored, and the set keeps a repeated id once.
        if (audit.notificationId) deletedNotificationIds.insert(*audit.notificationId);
      } catch (const std::exception& e) {
        // A body that cannot be decoded is logged and dropped; the exception stays here so that
        // the save still takes place.
        common::MWLogger::Warn("mock service: unreadable deletion audit:", e.what());
      }
    }
  }
  SaveMockPlayer();
}

void MockGameRpcService::QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> /*changes*/) {
  // One save covers the whole batch, also when it is empty.
  SaveMockPlayer();
}

bool MockGameRpcService::useOriginalTime() const {
  // A missing flag service gives true, as does a flag that is off; only FastMockReset switched on
  // gives false.
  return services_.flags == nullptr || !services_.flags->GetFlag(FlagsService::Flag::FastMockReset);
}

void MockGameRpcService::SaveMockPlayer() {
  // Called before InitDependencies this does nothing, so an early audit is harmless.
  if (context_ == nullptr) return;
  UserProfile& profile = context_->GetClient().GetLocalPlayer();
  if (!profile.player) return;
  MockPlayerFile(*services_.files).Save(*profile.player);
}

std::string MockGameRpcService::ReplayPath() const { return services_.files->DataPath(kReplayFileName); }

UserProfile& MockGameRpcService::LocalPlayer() const { return context_->GetClient().GetLocalPlayer(); }

trelk::game::model::PlayerTO& MockGameRpcService::Player() const {
  UserProfile& profile = LocalPlayer();
  // Unlike SaveMockPlayer, which quietly skips a missing player, this throws. From a handler the
  // exception leaves ExecuteCmd, so that command is not saved.
  if (!profile.player) throw std::logic_error("mock service: no local player");
  return *profile.player;
}

const trelk::gameconfig::GameConfig& MockGameRpcService::Config() const {
  const trelk::gameconfig::GameConfig* config = context_->GetClient().GetGameConfig();
  if (config == nullptr) throw std::logic_error("mock service: no game configuration");
  return *config;
}

int64_t MockGameRpcService::DeviceNowMs() const { return context_->GetDeviceClock().UtcNowMs(); }

int64_t MockGameRpcService::ServerNowMs() const { return context_->GetServerTime().NowMs(); }

// Counted on the device clock, not on the server clock that times the polls. A draw of 30 adds
// 1,800,000 ms and a draw of 149 adds 8,940,000 ms.
int64_t MockGameRpcService::ExpiryFromNow() { return DeviceNowMs() + int64_t{Random(30, 149)} * 60'000; }

void MockGameRpcService::AnswerPayloadBytes(BackEndServiceCommand& command, protobuf::Bytes body) {
  // A reply without header: the command reads the body and calls back.
  net::rpc::RpcResponse response;
  response.responseBody = std::move(body);
  command.ReceivedResponseBody(response);
}

void MockGameRpcService::AnswerFull(BackEndServiceCommand& command, protobuf::Bytes body,
                                    const trelk::game::proto::RespHeaders& headers) {
  net::rpc::RpcResponse response;
  response.responseBody = std::move(body);
  // The headers travel as serialised bytes next to the body, so the command decodes both parts
  // itself. AnswerPayloadBytes leaves this field unset.
  response.rpcHeader = protobuf::MessageWriter::ToBytes(headers);
  command.ReceivedResponseBody(response);
}
