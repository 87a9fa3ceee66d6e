#pragma once

// The offline mock backend: it stands where the backend session's game
// service stands and answers the client's own commands on the spot, from the
// local player, the configuration and generated data. A command's callbacks
// have run when ExecuteCmd returns; a request type without a handler is never
// answered. Audits are not checked (the client's rules applied them already)
// and only deleted inbox messages are remembered. The whole player is saved
// after every command and audit.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devtools/mock/mock_random.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "player/player_services.h"
#include "proto/alliance_feed_messages.h"
#include "proto/leaderboard_messages.h"
#include "proto/replay_messages.h"

class FlagsService;

namespace platform::storage {
class IFileSystem;
}

namespace trelk::gameconfig {
class GameConfig;
}

// Builds the alliance-feed entries and chat lines of the mock's answers.
// Feed entries are stamped `seconds` ahead of `nowMs`.
class MockNotificationCreator {
 public:
  using AllianceNotificationTO = trelk::game::model::AllianceNotificationTO;

  static trelk::game::model::ChatMessageTO CreateMockMessage(int64_t nowMs, const std::string& senderId,
                                                             const std::optional<std::string>& text);
  static AllianceNotificationTO CreateLeaveAllianceNotification(int64_t nowMs, const std::string& id,
                                                                int32_t seconds, const std::string& senderId);
  static AllianceNotificationTO CreateJoinAllianceNotification(int64_t nowMs, const std::string& id,
                                                               int32_t seconds, const std::string& senderId);
  static AllianceNotificationTO CreateAllianceMessageNotification(int64_t nowMs, const std::string& id,
                                                                  int32_t seconds, const std::string& senderId,
                                                                  const std::optional<std::string>& text);
  static AllianceNotificationTO CreatePrivateRoomNotification(int64_t nowMs, const std::string& id,
                                                              int32_t seconds, const std::string& senderId);
  static AllianceNotificationTO CreateAllianceReplayNotification(
      int64_t nowMs, const std::string& id, std::optional<trelk::game::model::BattleReplayInfo> replay,
      int32_t seconds);
};

// What the mock works with beyond the backend context; all of it outlives
// the service.
struct MockServices {
  platform::storage::IFileSystem* files = nullptr;
  MockRandom* random = nullptr;
  // FastMockReset; none reads as off.
  const FlagsService* flags = nullptr;
};

class MockGameRpcService final : public GameRpcService {
 public:
  using MockResponse = std::function<void(BackEndServiceCommand&)>;
  using NotificationTO = trelk::game::model::NotificationTO;
  using PlayerInfoTO = trelk::game::model::PlayerInfoTO;
  using BattleReplayInfo = trelk::game::model::BattleReplayInfo;

  // The one place the recording handler writes and the replay handler reads.
  static constexpr const char* kReplayFileName = "replay.bytes";
  static constexpr int32_t kLeaderboardRows = 20;

  explicit MockGameRpcService(MockServices services);

  void InitDependencies(BackendContext& context) override;
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override;
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override;
  // `discardIfBusy` is ignored: the mock is never busy.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override;
  void Disconnect() override {}
  void SwitchOnSilentMode() override { silentMode = true; }
  void SwitchOffSilentMode() override { silentMode = false; }
  // The client's idle poll, by the online service's rule: once the server
  // time is known, out of silent mode, after the configured delay without a
  // command.
  void Update() override;

  // Configured durations unless FastMockReset asks for short test ones.
  bool useOriginalTime() const;
  // The whole local player to the player file; nothing without a player.
  void SaveMockPlayer();
  bool HasHandler(int32_t requestType) const { return mockRegistry.contains(requestType); }
  std::vector<int32_t> HandledRequestTypes() const;
  std::string ReplayPath() const;

  // Builders the handlers share (also used by the poll's feed).
  NotificationTO CreateBattleRewardsNotification(const std::string& id, const std::optional<std::string>& mapLevelId,
                                                 const std::vector<std::string>& heroIds);
  NotificationTO CreateLeagueChangeNotification(const std::string& id, const std::optional<std::string>& leagueId,
                                                bool firstTime);
  NotificationTO CreateLobbyNotification(const std::string& id,
                                         std::vector<trelk::game::model::BattleParticipantTO> participants,
                                         bool startBattle);
  NotificationTO CreateMessageNotification(const std::string& id, int32_t seconds, const std::string& senderId,
                                           const std::string& text);
  NotificationTO CreateLeaderboardRewardsNotification(const std::string& id);
  NotificationTO CreateHallOfFameNotification(const std::string& id);
  std::vector<PlayerInfoTO> GetMockPlayersLeaderBoard(const std::string& prefix, int32_t rows);
  std::vector<BattleReplayInfo> GetMockPlayerReplays(int32_t maximum, trelk::gameconfig::BattleModeType mode);
  std::optional<BattleReplayInfo> CreateMockReplay(const std::string& replayId, int32_t k,
                                                   trelk::gameconfig::BattleModeType mode);
  trelk::model::BattlePlayerInitTO CreateBattlePlayerInit(int32_t mappedPlayerId, int32_t teamId,
                                                          const std::string& playerName);
  std::vector<trelk::model::BattlePlayerInitHeroTO> GetMockHeroes();
  std::vector<trelk::game::model::AllianceSearchInfo> CreateAllianceSearchInfos(int32_t count) const;
  static const std::vector<std::string>& GetMockPlayerNames();
  // The waiting state of the offline lobby: battle "mockbattle" with the
  // local player alone.
  static trelk::game::model::BattleWaitingNotificationTO CreateBattleWaitingNotificationOffline(
      const trelk::game::model::PlayerTO& player, bool ready);

  // The private room the player made: led by the player; a scripted friend
  // joins it when it is polled the second time.
  struct MockPrivateRoom {
    std::string roomId;
    trelk::game::proto::PrivateRoomType roomType = trelk::game::proto::PrivateRoomType::Friendly;
    int32_t polls = 0;
  };
  static constexpr const char* kRoomFriendId = "mock-friend";
  static constexpr const char* kRoomFriendName = "Mock friend";
  static constexpr int32_t kPollsBeforeFriendJoins = 2;

  // Server time of the last command executed.
  int64_t lastCmdActiveTime = 0;
  bool silentMode = false;
  // Polls answered since InitDependencies, idle or sent by the client.
  int32_t pollsAnswered = 0;
  std::optional<MockPrivateRoom> privateRoom;
  int32_t battleRewardSequenceId = 0;
  std::set<std::string> deletedNotificationIds;
  std::vector<trelk::game::model::AllianceNotificationTO> listSendAllianceMsg;
  // The global chat lines the player sent, oldest first: a backend keeps
  // them in its room, so a player's own line stays in the chat.
  std::vector<trelk::game::model::ChatMessageTO> listSendGlobalChat;
  static constexpr size_t kKeptGlobalChatLines = 40;
  MockNotificationCreator mockNotificationCreator;
  std::map<int32_t, MockResponse> mockRegistry;

 private:
  // Battles, lobbies and progression.
  void MockVerifyResultResponse(BackEndServiceCommand& command);
  void MockVerifySinglePlayerResultResponse(BackEndServiceCommand& command);
  void MockJoinLobby(BackEndServiceCommand& command);
  void MockCreatePrivateRoom(BackEndServiceCommand& command);
  void MockJoinPrivateRoom(BackEndServiceCommand& command);
  void MockUpdatePrivateRoom(BackEndServiceCommand& command);
  void MockCompleteTutorialStageResponse(BackEndServiceCommand& command);
  void MockResetBattleMode(BackEndServiceCommand& command);
  void MockBoostCurrency(BackEndServiceCommand& command);
  void MockBuyRevive(BackEndServiceCommand& command);
  void MockChangePlayerName(BackEndServiceCommand& command);
  // Gacha, replays and leaderboards.
  void MockPlayGatcha(BackEndServiceCommand& command);
  // The locked heroes a draw's currencies unlock, each once.
  std::vector<std::string> HeroesUnlockedBy(const std::vector<trelk::game::model::Currency>& drawn) const;
  // The offline store's receipts are the client's own: each is accepted.
  void MockProcessInAppPurchase(BackEndServiceCommand& command);
  void MockHallOfFame(BackEndServiceCommand& command);
  void MockSaveBattle(BackEndServiceCommand& command);
  void MockGetReplay(BackEndServiceCommand& command);
  void MockGlobalBestTrophiesLeaderboard(BackEndServiceCommand& command);
  void MockListAllRecentReplays(BackEndServiceCommand& command);
  void MockGetLeagueLeaderboard(BackEndServiceCommand& command);
  // Poll, chat, alliances, friends and look-ups.
  void MockPollResponse(BackEndServiceCommand& command);
  void MockSendGlobalChatMessage(BackEndServiceCommand& command);
  void MockSendBattleChatMessage(BackEndServiceCommand& command);
  void MockSendAllianceMessage(BackEndServiceCommand& command);
  void MockCreateAlliance(BackEndServiceCommand& command);
  void MockJoinAlliance(BackEndServiceCommand& command);
  void MockAllianceNoError(BackEndServiceCommand& command);
  void MockGetAlliance(BackEndServiceCommand& command);
  void MockSearchAlliances(BackEndServiceCommand& command);
  void MockGetAlliancesLeaderBoard(BackEndServiceCommand& command);
  void MockUpdateAlliance(BackEndServiceCommand& command);
  void MockGetPlayerInfos(BackEndServiceCommand& command);
  void MockGetPlayerDetails(BackEndServiceCommand& command);
  void MockGetFriends(BackEndServiceCommand& command);

  void RegisterHandlers();
  // The command's serialised request, read back as M.
  template <class M>
  static M RequestOf(BackEndServiceCommand& command);
  template <class C>
  static C& CommandAs(BackEndServiceCommand& command);
  // Only the body: no header is applied.
  template <class M>
  static void AnswerPayload(BackEndServiceCommand& command, const M& reply);
  static void AnswerPayloadBytes(BackEndServiceCommand& command, protobuf::Bytes body);
  // The body with reply headers, applied as for a real reply.
  static void AnswerFull(BackEndServiceCommand& command, protobuf::Bytes body,
                         const trelk::game::proto::RespHeaders& headers);

  UserProfile& LocalPlayer() const;
  trelk::game::model::PlayerTO& Player() const;
  const trelk::gameconfig::GameConfig& Config() const;
  int64_t DeviceNowMs() const;
  int64_t ServerNowMs() const;
  int32_t Random(int32_t min, int32_t max) const { return services_.random->Between(min, max); }
  // Now plus a random 30 to 149 minutes.
  int64_t ExpiryFromNow();

  MockServices services_;
  BackendContext* context_ = nullptr;
};
