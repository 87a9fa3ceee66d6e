#pragma once

// The social and look-up rules: thin senders of backend commands that change
// the local player only where a reply says so (joining, leaving, creating or
// editing an alliance). A reply that arrives calls the caller's callback; a
// failed request calls none, only the optional failure callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "player/player_services.h"

class SocialLogicHandler {
 public:
  using Infos = std::vector<trelk::game::model::PlayerInfoTO>;
  using InfosCallback = std::function<void(const Infos&, const std::vector<std::string>&)>;
  using Failed = std::function<void(const net::rpc::RpcResponse&)>;

  static constexpr std::string_view kGlobalRoom = UserProfile::kGlobalRoom;

  // The six fields that creating and editing an alliance send.
  struct AllianceFields {
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> location;
    trelk::game::model::AllianceType allianceType = trelk::game::model::AllianceType::Open;
    std::optional<std::string> badgeId;
    int32_t requiredTrophies = 0;
  };

  // Both must outlive the replies of what is sent.
  SocialLogicHandler(ClientContext& client, GameRpcService& rpc) : client_(&client), rpc_(&rpc) {}

  // The configured page size; below 1 (or without a friends configuration)
  // nothing could ever end a listing, so there is none.
  std::optional<int32_t> FriendsPageSize();
  // One page from `startIndex`; false when nothing is sent.
  bool GetFriends(int32_t startIndex, std::function<void(const Infos&)> callback);
  // Every page, one after another, until a page is short or empty.
  std::shared_ptr<FriendsPager> ListFriends(std::function<void(const Infos&)> onPage,
                                            std::function<void(const Infos&)> onDone);

  // The reply fills the local player's card cache.
  void UpdatePlayerInfoCache(std::vector<std::string> playerIds);
  void GetPlayerInfos(std::vector<std::string> playerIds, InfosCallback callback);
  void GetPlayerInfo(std::string playerId, InfosCallback callback);

  // Texts go as given; the chat screens cut them first.
  void SendChat(const std::string& roomId, std::string text, std::function<void(int64_t)> callback,
                Failed onFailed = {});
  void SendGlobalChat(std::string text, std::function<void(int64_t)> callback, Failed onFailed = {});
  void SendBattleRoomChat(std::string roomId, std::string text, std::function<void(int64_t)> callback,
                          Failed onFailed = {});
  void SendAllianceMessage(std::string text,
                           std::function<void(int64_t, const std::optional<std::string>&)> callback,
                           Failed onFailed = {});

  // What creating an alliance costs.
  static constexpr trelk::gameconfig::CurrencyType kAllianceCostCurrency = trelk::gameconfig::CurrencyType::Premium;

  // Pays the configured premium price first (unbound) and sends the wallet
  // before and after; a player who cannot pay pays nothing, and the backend
  // answers. On success the alliance becomes the player's, as its owner;
  // a refusal or a failed request gives back what was paid.
  // False (nothing sent) before the player's state is known.
  bool CreateAlliance(const AllianceFields& fields, UserProfile& localPlayer,
                      std::function<void(const tproto::RespCreateAlliance&)> callback);
  // On success the returned alliance becomes the player's.
  void UpdateAlliance(const AllianceFields& fields, UserProfile& localPlayer,
                      std::function<void(const tproto::RespUpdateAlliance&)> callback);
  // Waits the configured time of "GetAlliance" for its reply.
  void GetAlliance(std::string allianceId, bool withNumberOfOnlineMembers,
                   std::function<void(const tproto::RespGetAlliance&)> callback);
  // The local change comes first, then the callback, whatever the status.
  void JoinAlliance(std::string allianceId, UserProfile& localPlayer,
                    std::function<void(const tproto::RespJoinAlliance&)> callback);
  void LeaveAlliance(std::string allianceId, UserProfile& localPlayer,
                     std::function<void(const tproto::RespLeaveAlliance&)> callback);

  // Membership administration of the sender's own alliance.
  void PromoteAllianceMember(std::string memberId,
                             std::function<void(const tproto::RespPromoteAllianceMember&)> callback);
  void DemoteAllianceMember(std::string memberId,
                            std::function<void(const tproto::RespDemoteAllianceMember&)> callback);
  void RemoveAllianceMember(std::string memberId,
                            std::function<void(const tproto::RespRemoveAllianceMember&)> callback);
  void TransferAllianceOwner(std::string memberId,
                             std::function<void(const tproto::RespTransferAllianceOwnership&)> callback);

  // Leaderboards; the league's size comes from the configuration.
  void GetLeagueLeaderboard(std::function<void(const tproto::RespGetLeagueLeaderboard&)> callback);
  void GetGlobalBestTrophyLeaderBoard(
      std::function<void(const tproto::RespGetGlobalBestTrophyLeaderBoard&)> callback);
  void GetAlliancesLeaderBoard(std::function<void(const tproto::RespGetAlliancesLeaderBoard&)> callback);
  void GetHallOfFame(std::function<void(const tproto::RespGetHallOfFame&)> callback);

  // Audit changes that travel with the next command.
  void ProcessMessageNotification(std::string notificationId);
  void DeleteNotification(std::string notificationId);

  ClientContext& Client() const { return *client_; }
  GameRpcService& Rpc() const { return *rpc_; }

  // What the join and leave replies change of the local player (NoError only).
  static void ApplyJoinedAlliance(UserProfile& localPlayer, const tproto::RespJoinAlliance& reply);
  static void ApplyLeftAlliance(UserProfile& localPlayer);

 private:
  const trelk::gameconfig::RootConfig* Root();
  void Send(std::shared_ptr<BackEndServiceCommand> command);

  ClientContext* client_;
  GameRpcService* rpc_;
};
