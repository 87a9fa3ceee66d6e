/*
 * Turns social actions into backend commands and applies the replies that change the local player.
 * Plain look-ups and member commands hand the caller's callback straight to the command. Creating,
 * editing, joining and leaving an alliance wrap it instead, so the profile is already up to date
 * when the callback runs. These wrappers keep the addresses of the profile and the client, not of
 * the handler, so the handler itself may be copied or gone by then. Configured values are read
 * through Root at the time of each call, with a fallback where there is no configuration.
 */
#include "net/social/social_logic.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "player/audits.h"
#include "player/game_logic.h"

using trelk::game::model::AllianceRole;

// Null when there is no configuration or it has no root. Callers pick their own fallback: no
// friends listing, a price of 0, a wait of -1, a leaderboard size of 0.
const trelk::gameconfig::RootConfig* SocialLogicHandler::Root() {
  const trelk::gameconfig::GameConfig* config = client_->GetGameConfig();
  return config != nullptr && config->root ? &*config->root : nullptr;
}

// The commands built in this file all leave through here; the friends pager and the audit changes
// use rpc_ directly.
void SocialLogicHandler::Send(std::shared_ptr<BackEndServiceCommand> command) {
  rpc_->ExecuteCmd(std::move(command), false);
}

std::optional<int32_t> SocialLogicHandler::FriendsPageSize() {
  const auto* root = Root();
  // A missing root, a missing friends section and a value below 1 all end as none, so the two
  // callers have one case to test. A configured 0 gives none; 1 is the smallest page.
  if (root == nullptr || !root->friendsConfig || root->friendsConfig->maxFriendsToGetAtOnce < 1) return std::nullopt;
  return root->friendsConfig->maxFriendsToGetAtOnce;
}

bool SocialLogicHandler::GetFriends(int32_t startIndex, std::function<void(const Infos&)> callback) {
  const auto pageSize = FriendsPageSize();
  if (!pageSize) return false;
  auto command = std::make_shared<GetFriendsCommand>(startIndex, *pageSize);
  command->OnResponded = std::move(callback);
  Send(std::move(command));
  return true;
}

std::shared_ptr<FriendsPager> SocialLogicHandler::ListFriends(std::function<void(const Infos&)> onPage,
                                                              std::function<void(const Infos&)> onDone) {
  const auto pageSize = FriendsPageSize();
  // A null pager tells the caller that neither onPage nor onDone will be called.
  if (!pageSize) return nullptr;
  return FriendsPager::Start(*rpc_, *pageSize, std::move(onPage), std::move(onDone));
}

void SocialLogicHandler::UpdatePlayerInfoCache(std::vector<std::string> playerIds) {
  auto command = std::make_shared<GetPlayerInfosCommand>(std::move(playerIds));
  ClientContext* client = client_;
  command->OnResponded = [client](const Infos& infos, const std::vector<std::string>& invalid) {
    // The local player is looked up when the reply arrives, not when the request is sent, so the
    // cache that is filled belongs to the profile the client holds at that moment.
    client->GetLocalPlayer().CachePlayerInfos(infos, invalid);
  };
  Send(std::move(command));
}

void SocialLogicHandler::GetPlayerInfos(std::vector<std::string> playerIds, InfosCallback callback) {
  auto command = std::make_shared<GetPlayerInfosCommand>(std::move(playerIds));
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::GetPlayerInfo(std::string playerId, InfosCallback callback) {
  // A one-element list through the general request: the callback still gets both lists, not a
  // single card.
  GetPlayerInfos({std::move(playerId)}, std::move(callback));
}

void SocialLogicHandler::SendChat(const std::string& roomId, std::string text, std::function<void(int64_t)> callback,
                                  Failed onFailed) {
  // Only the exact global key selects the global chat. Any other value, an empty one included, is
  // passed on as a battle room's id, so ChatView can use one call for both kinds of room.
  if (roomId == kGlobalRoom) {
    SendGlobalChat(std::move(text), std::move(callback), std::move(onFailed));
  } else {
    SendBattleRoomChat(roomId, std::move(text), std::move(callback), std::move(onFailed));
  }
}

void SocialLogicHandler::SendGlobalChat(std::string text, std::function<void(int64_t)> callback, Failed onFailed) {
  auto command = std::make_shared<SendGlobalChatMessageCommand>(std::move(text));
  command->OnResponded = std::move(callback);
  command->OnFailed = std::move(onFailed);
  Send(std::move(command));
}

void SocialLogicHandler::SendBattleRoomChat(std::string roomId, std::string text,
                                            std::function<void(int64_t)> callback, Failed onFailed) {
  auto command = std::make_shared<SendBattleChatMessageCommand>(std::move(roomId), std::move(text));
  command->OnResponded = std::move(callback);
  command->OnFailed = std::move(onFailed);
  Send(std::move(command));
}

// Kept apart from SendChat because its reply carries an optional notification id besides the time,
// which gives the callback another shape.
void SocialLogicHandler::SendAllianceMessage(std::string text,
                                             std::function<void(int64_t, const std::optional<std::string>&)> callback,
                                             Failed onFailed) {
  auto command = std::make_shared<SendAllianceMessageCommand>(std::move(text));
  command->OnResponded = std::move(callback);
  command->OnFailed = std::move(onFailed);
  Send(std::move(command));
}

bool SocialLogicHandler::CreateAlliance(const AllianceFields& fields, UserProfile& localPlayer,
                                        std::function<void(const tproto::RespCreateAlliance&)> callback) {
  // Tested before the wallet is touched, so a false return leaves the currencies as they were and
  // drops the callback uncalled.
  if (!localPlayer.player || !localPlayer.player->coreInfo) return false;
  trelk::game::model::PlayerCoreTO& core = *localPlayer.player->coreInfo;
  const auto* root = Root();
  const int32_t price = root != nullptr && root->allianceConfig ? root->allianceConfig->premiumCostOfCreatingAlliance : 0;
  PlayerCoreService& wallet = client_->GetPlayerCoreService();
  // Reads the balance afresh at each call; core is held by reference, so the second call sees what
  // ConsumeCurrency has taken.
  const auto premium = [&wallet, &core] {
    return wallet.GetTotalAvailableCurrencyAmount(core, kAllianceCostCurrency, std::nullopt);
  };
  // This list has to be built before the price is consumed and the other one after it, since the
  // command carries both as the wallet's two states.
  Currencies before = GameLogicHandler::CurrencyList(core);
  const int32_t premiumBefore = premium();
  // Whether it could be paid is the backend's to answer.
  wallet.ConsumeCurrency(core, kAllianceCostCurrency, price, std::nullopt);
  // Measured from the balance, not assumed to be the price. With a price of 500, a balance going
  // from 800 to 300 gives 500; one that stays at 200 because the player cannot pay gives 0, and a
  // refund then adds nothing.
  const int32_t paid = premiumBefore - premium();
  Currencies after = GameLogicHandler::CurrencyList(core);
  auto command = std::make_shared<CreateAllianceCommand>(fields.name, fields.description, fields.location,
                                                         fields.allianceType, fields.badgeId, fields.requiredTrophies,
                                                         std::move(before), std::move(after));
  // The reply handlers keep this address, so localPlayer must outlive the reply. They also look up
  // coreInfo again through it, because the object behind core may have been replaced or removed in
  // the meantime.
  UserProfile* profile = &localPlayer;
  ClientContext* client = client_;
  // The backend keeps the price only of an alliance it made.
  auto refund = [profile, client, paid] {
    if (paid > 0 && profile->player && profile->player->coreInfo) {
      client->GetPlayerCoreService().TopupCurrency(*profile->player->coreInfo, kAllianceCostCurrency, paid,
                                                   std::nullopt);
    }
  };
  command->OnResponded = [profile, refund, callback = std::move(callback)](const tproto::RespCreateAlliance& reply) {
    // All three conditions are needed to keep the payment: a success reply that brings no alliance
    // takes the refund branch too.
    if (reply.status == tproto::CreateAllianceStatus::Success && profile->player && reply.alliance) {
      auto& owner = profile->player->coreInfo.GetOrCreate();
      // The id comes from the alliance's core part; without that part the player gets the record
      // and the owner's role but no id, and IsPlayerInAlliance then matches no alliance id.
      owner.allianceId = reply.alliance->coreInfo ? reply.alliance->coreInfo->id : std::nullopt;
      owner.allianceRole = AllianceRole::Owner;
      profile->player->playerAlliance = *reply.alliance;
    } else {
      refund();
    }
    // An empty std::function throws when called, hence the test. The call comes last, so the
    // callback sees the new alliance or the refunded wallet.
    if (callback) callback(reply);
  };
  // The refund is all that happens here; the caller's callback is not told of a failed request.
  command->OnFailed = [refund](const net::rpc::RpcResponse&) { refund(); };
  Send(std::move(command));
  return true;
}

// Unlike creating, this takes no payment and leaves allianceRole alone. A refused edit changes
// nothing locally, but the callback still receives the reply. localPlayer must outlive that reply.
void SocialLogicHandler::UpdateAlliance(const AllianceFields& fields, UserProfile& localPlayer,
                                        std::function<void(const tproto::RespUpdateAlliance&)> callback) {
  auto command = std::make_shared<UpdateAllianceCommand>(fields.name, fields.description, fields.location,
                                                         fields.allianceType, fields.badgeId, fields.requiredTrophies);
  UserProfile* profile = &localPlayer;
  command->OnResponded = [profile, callback = std::move(callback)](const tproto::RespUpdateAlliance& reply) {
    if (reply.status == tproto::UpdateAllianceStatus::Success && profile->player && reply.alliance) {
      // The core info is created if the player has none, so the id has a place to go.
      profile->player->coreInfo.GetOrCreate().allianceId =
          reply.alliance->coreInfo ? reply.alliance->coreInfo->id : std::nullopt;
      profile->player->playerAlliance = *reply.alliance;
    }
    if (callback) callback(reply);
  };
  Send(std::move(command));
}

void SocialLogicHandler::GetAlliance(std::string allianceId, bool withNumberOfOnlineMembers,
                                     std::function<void(const tproto::RespGetAlliance&)> callback) {
  const auto* root = Root();
  // The wait is looked up by request name; without a root configuration, -1 is handed to the
  // command instead.
  const int64_t waitSecs = root != nullptr ? root->GetRequestWaitTimeSecs("GetAlliance") : -1;
  auto command = std::make_shared<GetAllianceCommand>(std::move(allianceId), withNumberOfOnlineMembers, waitSecs);
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

// Static, so the change can be applied to any profile without a handler. It does not look at the
// reply's status; JoinAlliance tests that first, and other callers must do the same.
void SocialLogicHandler::ApplyJoinedAlliance(UserProfile& localPlayer, const tproto::RespJoinAlliance& reply) {
  if (!localPlayer.player) return;
  auto& core = localPlayer.player->coreInfo.GetOrCreate();
  core.allianceId = reply.alliance && reply.alliance->coreInfo ? reply.alliance->coreInfo->id : std::nullopt;
  core.allianceRole = AllianceRole::Member;
  if (reply.alliance) {
    localPlayer.player->playerAlliance = *reply.alliance;
  } else {
    // A reply without an alliance clears the old record, so the profile cannot pair the new
    // membership with the alliance held before.
    localPlayer.player->playerAlliance.reset();
  }
}

// Works on whatever parts exist and creates none: missing core info stays missing, and the feed is
// cleared even when there is no player record.
void SocialLogicHandler::ApplyLeftAlliance(UserProfile& localPlayer) {
  if (localPlayer.player) {
    if (localPlayer.player->coreInfo) {
      auto& core = *localPlayer.player->coreInfo;
      core.allianceId.reset();
      core.allianceRole = AllianceRole::Member;
      // IsPlayerInAnyAlliance answers false as long as this id is set, so a leftover one would
      // hide the next alliance the player joins.
      core.pendingJoinAllianceNotificationId.reset();
    }
    localPlayer.player->playerAlliance.reset();
  }
  localPlayer.ClearAllianceNotifications();
}

// Only NoError changes the profile; with any other status the callback gets the reply and the
// player stays as before. localPlayer must outlive the reply.
void SocialLogicHandler::JoinAlliance(std::string allianceId, UserProfile& localPlayer,
                                      std::function<void(const tproto::RespJoinAlliance&)> callback) {
  auto command = std::make_shared<JoinAllianceCommand>(std::move(allianceId));
  UserProfile* profile = &localPlayer;
  command->OnResponded = [profile, callback = std::move(callback)](const tproto::RespJoinAlliance& reply) {
    if (reply.respStatus == tproto::JoinAllianceRespStatus::NoError) ApplyJoinedAlliance(*profile, reply);
    if (callback) callback(reply);
  };
  Send(std::move(command));
}

void SocialLogicHandler::LeaveAlliance(std::string allianceId, UserProfile& localPlayer,
                                       std::function<void(const tproto::RespLeaveAlliance&)> callback) {
  // The id is copied here, not moved, because the reply handler below needs it for the analytics
  // event.
  auto command = std::make_shared<LeaveAllianceCommand>(allianceId);
  UserProfile* profile = &localPlayer;
  ClientContext* client = client_;
  command->OnResponded = [profile, client, allianceId = std::move(allianceId),
                          callback = std::move(callback)](const tproto::RespLeaveAlliance& reply) {
    if (reply.status == tproto::EditAllianceMemberRespStatus::NoError) {
      // Without an alliance record there is no type to report, and no event.
      const auto* held = profile->player && profile->player->playerAlliance && profile->player->playerAlliance->coreInfo
                             ? &*profile->player->playerAlliance->coreInfo
                             : nullptr;
      // Must come before ApplyLeftAlliance: held points into playerAlliance, which that call
      // resets.
      if (held != nullptr) client->GetRuleAnalytics().LogLeaveAlliance(allianceId, held->allianceType);
      ApplyLeftAlliance(*profile);
    }
    if (callback) callback(reply);
  };
  Send(std::move(command));
}

// This and the three member commands below leave the local profile untouched, the stored member
// list included; the caller learns the outcome from the reply alone.
void SocialLogicHandler::PromoteAllianceMember(std::string memberId,
                                               std::function<void(const tproto::RespPromoteAllianceMember&)> callback) {
  auto command = std::make_shared<PromoteAllianceMemberCommand>(std::move(memberId));
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::DemoteAllianceMember(std::string memberId,
                                              std::function<void(const tproto::RespDemoteAllianceMember&)> callback) {
  auto command = std::make_shared<DemoteAllianceMemberCommand>(std::move(memberId));
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::RemoveAllianceMember(std::string memberId,
                                              std::function<void(const tproto::RespRemoveAllianceMember&)> callback) {
  auto command = std::make_shared<RemoveAllianceMemberCommand>(std::move(memberId));
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

// The local player's own allianceRole is not written here either, and CanEditAlliance answers from
// that stored role.
void SocialLogicHandler::TransferAllianceOwner(
    std::string memberId, std::function<void(const tproto::RespTransferAllianceOwnership&)> callback) {
  auto command = std::make_shared<TransferAllianceOwnerCommand>(std::move(memberId));
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::GetLeagueLeaderboard(std::function<void(const tproto::RespGetLeagueLeaderboard&)> callback) {
  const auto* root = Root();
  // Without a leaderboard configuration the amount is 0, and the request is still sent.
  const int32_t amount =
      root != nullptr && root->leaderboardStorageConfig ? root->leaderboardStorageConfig->playersPerLeagueLeaderboard : 0;
  auto command = std::make_shared<GetLeagueLeaderboardCommand>(0, amount);
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

// This and the two look-ups below take nothing from the configuration and send no arguments of
// their own.
void SocialLogicHandler::GetGlobalBestTrophyLeaderBoard(
    std::function<void(const tproto::RespGetGlobalBestTrophyLeaderBoard&)> callback) {
  auto command = std::make_shared<GetGlobalBestTrophyLeaderBoardCommand>();
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::GetAlliancesLeaderBoard(
    std::function<void(const tproto::RespGetAlliancesLeaderBoard&)> callback) {
  auto command = std::make_shared<GetAlliancesLeaderboardCommand>();
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

void SocialLogicHandler::GetHallOfFame(std::function<void(const tproto::RespGetHallOfFame&)> callback) {
  auto command = std::make_shared<GetHallOfFameCommand>();
  command->OnResponded = std::move(callback);
  Send(std::move(command));
}

// Only queues the change: no command is sent from here, and there is no callback to report an
// outcome.
void SocialLogicHandler::ProcessMessageNotification(std::string notificationId) {
  rpc_->QueueAuditChange(std::make_shared<ProcessMessageNotificationAuditChange>(std::move(notificationId)));
}

// Queued in the same way; the entry in the local player's feed is not removed by this call.
void SocialLogicHandler::DeleteNotification(std::string notificationId) {
  rpc_->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::move(notificationId)));
}
