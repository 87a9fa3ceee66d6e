/*
 * Sets the flags that choose which chat is pulled, and filters received notifications before
 * handing them to the handler of their type. Player and alliance notifications run side by side
 * with separate maps: the first are dropped on a stored id, the second only when the sending time
 * matches too. Both are stored before they are dispatched, so a handler already finds the
 * notification in its map.
 */
#include "net/backend/repositories.h"

#include <algorithm>

using trelk::game::model::NotificationTO;

void PullingRepository::SetChatRoomId(const std::optional<std::string>& roomId) {
  // Both flags are cleared first, so this call leaves at most one chat selected: after "room-7", a
  // call with "@global" empties the room id and sets the global flag. Without an id both stay off.
  pullingFlags.battleChatRoomId.reset();
  pullingFlags.pullGlobalChat = false;
  if (!roomId) return;
  if (*roomId == "@global") {
    pullingFlags.pullGlobalChat = true;
  } else {
    pullingFlags.battleChatRoomId = *roomId;
  }
}

void NotificationRepository::AddReceiveListener(NotificationType type, NotificationListener& listener) {
  // Wrapped as a function so that both forms of registration share one map; a listener therefore
  // replaces a plain handler of the same type, and the reverse.
  receiveListeners[type] = [&listener](const NotificationTO& n) { listener.OnNotificationReceived(n); };
}

void NotificationRepository::AddReceiveListener(NotificationType type, OnNotificationReceived handler) {
  receiveListeners[type] = std::move(handler);
}

void NotificationRepository::RemoveReceiveListener(NotificationType type) { receiveListeners.erase(type); }

void NotificationRepository::AddReceiveListener(AllianceNotificationType type,
                                                AllianceNotificationListener& listener) {
  allianceReceiveListeners[type] = [&listener](const trelk::game::model::AllianceNotificationTO& n) {
    listener.OnNotificationReceived(n);
  };
}

void NotificationRepository::AddReceiveListener(AllianceNotificationType type,
                                                OnAllianceNotificationReceived handler) {
  allianceReceiveListeners[type] = std::move(handler);
}

void NotificationRepository::RemoveReceiveListener(AllianceNotificationType type) {
  allianceReceiveListeners.erase(type);
}

void NotificationRepository::OnReceived(const trelk::game::model::AllianceNotificationTO& notification) {
  const std::string id = notification.notificationId.value_or(std::string());
  const auto stored = allianceNotifications.find(id);
  // The times are compared for equality, not order: with 500 stored, a copy sent at 400 replaces
  // it and is dispatched.
  if (stored != allianceNotifications.end() && stored->second.timeSent == notification.timeSent) return;
  allianceNotifications.insert_or_assign(id, notification);
  const auto found = allianceReceiveListeners.find(notification.notificationType);
  if (found == allianceReceiveListeners.end() || !found->second) return;
  const OnAllianceNotificationReceived handler = found->second;
  handler(notification);
}

void NotificationRepository::OnReceived(const NotificationTO& notification) {
  const std::string id = notification.notificationId.value_or(std::string());
  if (notifications.contains(id)) return;
  notifications.emplace(id, notification);
  // An id removed earlier may arrive again. Its old place is dropped so that it is listed once, at
  // the end: a, b, then a removed and received again gives b, a.
  std::erase(arrival_, id);
  arrival_.push_back(id);
  OnCallNotificationListner(notification);
}

void NotificationRepository::OnCallNotificationListner(const NotificationTO& notification) {
  const auto found = receiveListeners.find(notification.notificationType);
  // Without a handler the notification is not queued for one; registering later does not replay
  // it.
  if (found == receiveListeners.end() || !found->second) return;
  // A handler may replace or remove itself.
  const OnNotificationReceived handler = found->second;
  handler(notification);
}

int32_t NotificationRepository::GetNumNotifications(NotificationType type) const {
  return static_cast<int32_t>(std::count_if(notifications.begin(), notifications.end(), [&](const auto& e) {
    return e.second.notificationType == type;
  }));
}

const NotificationTO* NotificationRepository::GetBattleRewardNotification(const std::string& battleId) const {
  for (const std::string& id : arrival_) {
    const auto found = notifications.find(id);
    // Removing a notification erases it from the map only, so its id may still be listed here.
    if (found == notifications.end()) continue;
    const NotificationTO& n = found->second;
    if (n.notificationType == NotificationType::BattleRewards && n.battleRewardsNotificationTO &&
        n.battleRewardsNotificationTO->battleId == battleId) {
      // Points into the map: later insertions leave it valid, removing or clearing the
      // notification does not.
      return &n;
    }
  }
  return nullptr;
}
