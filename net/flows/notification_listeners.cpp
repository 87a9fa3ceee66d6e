/*
 * Applies server notifications to the local player, shows what belongs to them and queues audit
 * changes that acknowledge them. Notifications without a popup are handled within the receive
 * call. Those that may need one start a coroutine on the backend's context tasks, which waits for
 * the home screen and then runs a stored `show` function. Where a notification also grants a gacha
 * draw, RewardDrawWaits, shared with the purchaser, holds the acknowledgement back until that draw
 * was sent. The waiting code works on its own copies of the notification and the services, not on
 * the listener.
 */
#include "net/flows/notification_listeners.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/flows/purchase_flows.h"
#include "player/audits.h"
#include "player/game_logic.h"
#include "player/profile_rules.h"

using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

namespace {

// An acknowledgement that refuses an absent id stops there: the handler has
// done its work, and nothing may leave the reply's processing.
template <class Change>
void Acknowledge(ClientContext& client, const std::optional<std::string>& notificationId) {
  // Catches whatever standard exception building or queueing the change throws, so a refused
  // acknowledgement ends as a warning in the log.
  try {
    client.QueueAuditChange(std::make_shared<Change>(notificationId));
  } catch (const std::exception& e) {
    common::MWLogger::Warn("notification not acknowledged:", e.what());
  }
}

std::string FormatFirst(std::string format, const std::string& argument) {
  const size_t at = format.find("{0}");
  // Replaces the first placeholder and no further one: "{0} wrote" with "Ann" gives "Ann wrote". A
  // text without "{0}" comes back unchanged, and 3 is the placeholder's length.
  if (at != std::string::npos) format.replace(at, 3, argument);
  return format;
}

// Until the home screen is up (and, when asked, no league change is stored);
// then at once, or when a popup open and not closing at that moment closes.
platform::engine::Task<> WaitForHomeScreen(FlowServices services, bool afterLeagueChanges, bool afterOpenPopup,
                                           std::function<void()> show) {
  // The condition below keeps these pointers across frames, so the interface and the repository
  // must outlive the wait.
  IFlowsUi* ui = &services.ui;
  NotificationRepository* store = &services.backend.GetNotificationRepository();
  // Polled until it turns false. The league count is read anew each time, so a league change
  // arriving during the wait prolongs it.
  co_await platform::engine::WaitWhile([ui, store, afterLeagueChanges] {
    return !ui->HasHomeScreen() ||
           (afterLeagueChanges && store->GetNumNotifications(NotificationType::LeagueChange) > 0);
  });
  // Asked once, after the wait is over; 0 stands for no popup to queue behind.
  const int32_t popup = afterOpenPopup ? ui->OpenPopupNotClosing() : 0;
  if (popup != 0) {
    // From here the popup owns `show` and runs it on closing.
    ui->AddPopupCloseAction(popup, std::move(show));
  } else {
    show();
  }
}

// The id and the continuation are taken by value because the coroutine's frame must keep them past
// the caller's return. `client` is a bare pointer and has to stay valid until the wait ends.
platform::engine::Task<> AfterRewardDraw(ClientContext* client, std::string notificationId,
                                         std::function<void()> then) {
  // The condition copies the id too. Settled drops its record when it answers true, so this wait
  // is the one that uses the record up.
  platform::engine::Wait drawn =
      platform::engine::WaitUntil([client, notificationId] { return RewardDrawWaits::Settled(*client, notificationId); });
  co_await drawn;
  then();
}

// A reward that grants a draw has the purchaser send the draw first; its
// acknowledgement follows once the draw went. True when it grants one.
bool ExpectRewardDraw(FlowServices services, const NotificationTO& notification,
                      const std::optional<std::string>& gachaId) {
  // Without a notification id there is no key to track the draw by, so the acknowledgement is then
  // not held back.
  if (!gachaId || gachaId->empty() || !notification.notificationId) return false;
  // Has to be recorded before the popup opens, as the popup may send the draw straight away and
  // settling an unrecorded id does nothing.
  RewardDrawWaits::Expect(services.client, *notification.notificationId);
  return true;
}

// At once when no draw was expected or it went already.
void WhenRewardDrawSent(FlowServices services, const NotificationTO& notification, bool expected,
                        std::function<void()> then) {
  // An absent id becomes an empty one, which is harmless here because ExpectRewardDraw never
  // returns true without an id.
  const std::string id = notification.notificationId.value_or("");
  // When `expected` is false the record is not looked at, so nothing is consumed by accident.
  if (!expected || RewardDrawWaits::Settled(services.client, id)) {
    then();
  } else {
    services.backend.GetContextTasks().StartTask(AfterRewardDraw(&services.client, id, std::move(then)));
  }
}

}  // namespace

// Shows the rewards before they are added, then credits currencies and mode progress if the player
// is loaded. The acknowledgement and the hero unlock follow in either case.
void BattleRewardsNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  const auto& rewards = notification.battleRewardsNotificationTO;
  if (!rewards) return;
  services_.ui.ShowBattleRewards(*rewards);
  UserProfile& player = services_.client.GetLocalPlayer();
  if (player.player && player.player->coreInfo) {
    PlayerCoreService& core = services_.client.GetPlayerCoreService();
    for (const auto& c : rewards->rewardedCurrencies) core.TopupCurrency(*player.player->coreInfo, c);
    PlayerProfileService().UpdateBattleModeProgress(player.player->profile.GetOrCreate(), rewards->battleModeType,
                                                    rewards->trophyChange, rewards->resultType);
  }
  Acknowledge<ProcessBattleRewardsAuditChange>(services_.client, notification.notificationId);
  // Comes last so that the unlock check sees the profile with these rewards already in it.
  GameLogicHandler(services_.client).UnlockHeroesThatAreLocked(player);
}

void UpdatedQuestsNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  const auto& payload = notification.updatedQuestsNotificationTO;
  UserProfile& player = services_.client.GetLocalPlayer();
  // Returning here also skips the acknowledgement, so progress that was not applied is not
  // reported as handled.
  if (!payload || !payload->questsProgress || !player.player) return;
  // The whole progress is replaced, not merged with what the player had.
  player.player->questsProgress = *payload->questsProgress;
  Acknowledge<DeleteNotificationAuditChange>(services_.client, notification.notificationId);
}

void MessageNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  // Just stored with the player; no acknowledgement is queued here.
  services_.client.GetLocalPlayer().AddMessageNotification(notification);
}

void KickedFromAllianceNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  const auto& payload = notification.kickedFromAllianceNotificationTO;
  UserProfile& player = services_.client.GetLocalPlayer();
  // The profile's own id comes first, then the id inside the loaded player. When neither exists
  // the reference binds to an empty optional, which the next check rejects.
  const std::optional<std::string>& localId =
      player.playerId ? player.playerId : (player.player ? player.player->playerId : player.playerId);
  // A kick naming another member stops here and leaves the local alliance data and the
  // notification untouched.
  if (!payload || !payload->kickedPlayerId || !localId || *payload->kickedPlayerId != *localId) return;
  // Queued before the local data is cleared, and also when the player is not loaded.
  Acknowledge<DeleteNotificationAuditChange>(services_.client, notification.notificationId);
  if (player.player) {
    if (player.player->coreInfo) {
      // Id, pending join request and role are reset together; Member is the role left behind for
      // somebody without an alliance.
      auto& core = *player.player->coreInfo;
      core.allianceId.reset();
      core.pendingJoinAllianceNotificationId.reset();
      core.allianceRole = trelk::game::model::AllianceRole::Member;
    }
    player.player->playerAlliance.reset();
  }
  // The old alliance's feed goes before the tabs refresh, so the tabs do not redraw with its
  // entries.
  services_.allianceFeed.ClearAllianceNotifications();
  services_.ui.UpdateAllianceTabs();
}

void UnlockBundleNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  const auto& payload = notification.unlockedBundleNotificationTO;
  if (!payload) return;
  UserProfile& player = services_.client.GetLocalPlayer();
  for (const auto& bundle : payload->unlockedBundles) {
    if (!player.player) break;
    // Keyed by the store id, the same key under which the purchase flows look an offer up when
    // they change its state.
    player.player->additionalCollectibles.GetOrCreate().bundles.Set(bundle.iapId.value_or(std::string()), bundle);
  }
}

void AllianceFeedNotificationListener::OnNotificationReceived(
    const trelk::game::model::AllianceNotificationTO& notification) {
  services_.allianceFeed.AddAllianceNotification(notification);
  // The flag is fixed by the subclass constructors; of the five, the leave listener passes true.
  if (refreshTabs_) services_.ui.UpdateAllianceTabs();
}

void LeaderboardRewardsNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  if (!notification.leaderboardRewardsNotificationTO) return;
  FlowServices services = services_;
  std::shared_ptr<int32_t> lastPopupId = lastPopupId_;
  // Captures copies: the notification reference is valid during this call only, while the popup
  // may come many frames later. The shared popup id lets LastPopupId see the value written then.
  auto show = [services, lastPopupId, notification] {
    UserProfile& player = services.client.GetLocalPlayer();
    if (player.player) {
      PlayerAdditionalInfoService().AddSpecialIcon(player.player->additionalInfo.GetOrCreate(),
                                                   notification.leaderboardRewardsNotificationTO->iconInfo.get());
    }
    // Set up ahead of the popup, which may have the purchaser send the draw while it is still
    // opening.
    const bool expected =
        ExpectRewardDraw(services, notification, notification.leaderboardRewardsNotificationTO->gachaId);
    // Receives the id of the previous leaderboard popup; the new id replaces it once the
    // acknowledgement has been arranged.
    const int32_t popup = services.ui.ShowLeaderboardRewardPopup(*lastPopupId, notification);
    WhenRewardDrawSent(services, notification, expected, [services, notification] {
      Acknowledge<ProcessLeaderboardRewardsAuditChange>(services.client, notification.notificationId);
    });
    *lastPopupId = popup;
  };
  // Waits for stored league changes to clear and then for an open popup to close.
  services_.backend.GetContextTasks().StartTask(WaitForHomeScreen(services_, true, true, std::move(show)));
}

void LeagueChangeNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  FlowServices services = services_;
  // Set when the dialog shows a gift to draw.
  auto expected = std::make_shared<bool>(false);
  // Runs when the promotion popup is done, or directly when there is none. `expected` is shared
  // because this function is copied into `show` before the flag gets its value.
  auto finish = [services, notification, expected] {
    const auto& payload = notification.leagueChangeNotificationTO;
    // The home screen is checked again, since it may have gone while the popup was open.
    if (payload && payload->newLeagueId && services.ui.HasHomeScreen()) {
      services.ui.ShowLeagueChangeOnHome(*payload->newLeagueId);
    }
    // Stored until then, so that the backend's sending it again meanwhile
    // shows nothing twice.
    WhenRewardDrawSent(services, notification, *expected, [services, notification] {
      // Removing the entry also lets the leaderboard and friend request waits go on, as they hold
      // while a league change is stored.
      services.backend.GetNotificationRepository().RemoveNotification(notification.notificationId.value_or(""));
      Acknowledge<DeleteNotificationAuditChange>(services.client, notification.notificationId);
    });
  };
  // Decides at display time, against the league the player has then, whether this is a promotion.
  auto show = [services, notification, finish, expected] {
    const auto& payload = notification.leagueChangeNotificationTO;
    bool promotion = false;
    UserProfile& player = services.client.GetLocalPlayer();
    const trelk::gameconfig::GameConfig* config = services.client.GetGameConfig();
    if (payload && config != nullptr && player.player && player.player->profile) {
      auto& profile = *player.player->profile;
      // An unset or unknown league gives null, and then there is no promotion and the stored
      // league stays as it is.
      const auto* current = profile.currentLeague ? config->leagues.Find(*profile.currentLeague) : nullptr;
      const auto* next = payload->newLeagueId ? config->leagues.Find(*payload->newLeagueId) : nullptr;
      if (current != nullptr && next != nullptr) {
        // Leagues are ranked by the trophies they require: from 300 to 500 is a promotion, while
        // 500 to 300 or an equal value is not.
        promotion = next->requiredTrophies > current->requiredTrophies;
        // Written for demotions as well, and before any popup, so the next league change compares
        // with the new league.
        profile.currentLeague = payload->newLeagueId;
      }
    }
    if (promotion) {
      *expected = ExpectRewardDraw(services, notification, payload->gachaId);
      // `finish` is handed to the popup, so the entry stays stored and unacknowledged until the
      // popup calls it.
      services.ui.ShowLeagueChangePopup(notification, finish);
    } else {
      // No gift is expected on this path, so `finish` removes and acknowledges the entry at once.
      services.ui.ClosePopupFrame();
      finish();
    }
  };
  // Must not wait for stored league changes: this notification is one itself and would wait for
  // its own removal.
  services_.backend.GetContextTasks().StartTask(WaitForHomeScreen(services_, false, false, std::move(show)));
}

void FriendRequestNotificationListener::OnNotificationReceived(const NotificationTO& notification) {
  const auto& payload = notification.friendRequestNotificationTO;
  if (!payload) return;
  FlowServices services = services_;
  auto show = [services, notification] {
    const auto& info = notification.friendRequestNotificationTO->requestFromPlayerInfo;
    // A request without a name still shows its message, with the placeholder replaced by nothing.
    const std::string name = info && info->name ? *info->name : std::string();
    services.ui.ShowOkConfirmation(services.backend.GetText("Friends_NotificationTitle"),
                                   FormatFirst(services.backend.GetText("Friends_NotificationMessage"), name));
    // Queued right after the dialog is asked for, without waiting for the player to press OK.
    Acknowledge<AcceptFriendAuditChange>(services.client, notification.notificationId);
  };
  // Same wait as for leaderboard rewards, so a friend request does not cover a league change or
  // another popup.
  services_.backend.GetContextTasks().StartTask(WaitForHomeScreen(services_, true, true, std::move(show)));
}

// The listeners share one set of services, of which each keeps its own copy.
NotificationListeners::NotificationListeners(FlowServices services)
    : battleRewards(services),
      updatedQuests(services),
      message(services),
      kickedFromAlliance(services),
      unlockBundle(services),
      allianceMsg(services),
      joinAllianceMsg(services),
      leaveAlliance(services),
      privateRoomMsg(services),
      allianceReplay(services),
      leaderboardRewards(services),
      leagueChange(services),
      friendRequest(services) {}

// Hands the repository the member objects themselves, so this object must stay where it is while
// notifications can arrive.
void NotificationListeners::Register(NotificationRepository& repository) {
  using AType = trelk::game::model::AllianceNotificationType;
  repository.AddReceiveListener(NotificationType::BattleRewards, battleRewards);
  repository.AddReceiveListener(NotificationType::UpdateQuestProgress, updatedQuests);
  repository.AddReceiveListener(NotificationType::Message, message);
  repository.AddReceiveListener(NotificationType::KickedFromAlliance, kickedFromAlliance);
  repository.AddReceiveListener(NotificationType::UnlockedBundle, unlockBundle);
  // These five are keyed by the alliance enum, and their listeners receive an
  // AllianceNotificationTO instead of a NotificationTO.
  repository.AddReceiveListener(AType::MessageAlliance, allianceMsg);
  repository.AddReceiveListener(AType::JoinAlliance, joinAllianceMsg);
  repository.AddReceiveListener(AType::LeaveAlliance, leaveAlliance);
  repository.AddReceiveListener(AType::PrivateBattleRequest, privateRoomMsg);
  repository.AddReceiveListener(AType::AllianceReplay, allianceReplay);
  repository.AddReceiveListener(NotificationType::LeaderboardRewards, leaderboardRewards);
  repository.AddReceiveListener(NotificationType::LeagueChange, leagueChange);
  repository.AddReceiveListener(NotificationType::FriendRequest, friendRequest);
}
