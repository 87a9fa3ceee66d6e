#pragma once

// What each reply is to bring back, and the notifications received this run,
// each handed once to the handler of its type.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "net/backend/backend_messages.h"
#include "player/notifications.h"
#include "proto/alliance_feed_messages.h"

class PullingRepository {
 public:
  PullingRepository() {
    pullingFlags.pullPlayerNotification = true;
    pullingFlags.pullAllianceNotification = true;
  }

  void SetPlayerNotification(bool on) { pullingFlags.pullPlayerNotification = on; }
  void SetAllianceNotification(bool on) { pullingFlags.pullAllianceNotification = on; }
  void SetAllianceChat(bool on) { pullingFlags.pullAllianceChat = on; }
  void SetGlobalChat(bool on) { pullingFlags.pullGlobalChat = on; }
  void SetBattleChatRoomId(std::optional<std::string> roomId) {
    pullingFlags.battleChatRoomId = std::move(roomId);
  }
  // None: no chat; "@global": the global chat; any other id: that room.
  void SetChatRoomId(const std::optional<std::string>& roomId);
  trelk::game::proto::PullingFlags GetCopy() const { return pullingFlags; }

  trelk::game::proto::PullingFlags pullingFlags;
};

class NotificationListener {
 public:
  virtual ~NotificationListener() = default;
  virtual void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) = 0;
};

class AllianceNotificationListener {
 public:
  virtual ~AllianceNotificationListener() = default;
  virtual void OnNotificationReceived(const trelk::game::model::AllianceNotificationTO& notification) = 0;
};

class NotificationRepository {
 public:
  using NotificationType = trelk::game::model::NotificationType;
  using AllianceNotificationType = trelk::game::model::AllianceNotificationType;
  using OnNotificationReceived = std::function<void(const trelk::game::model::NotificationTO&)>;
  using OnAllianceNotificationReceived = std::function<void(const trelk::game::model::AllianceNotificationTO&)>;

  // The listener must outlive its registration.
  void AddReceiveListener(NotificationType type, NotificationListener& listener);
  // A later registration for the same type replaces the earlier one.
  void AddReceiveListener(NotificationType type, OnNotificationReceived handler);
  void RemoveReceiveListener(NotificationType type);
  void AddReceiveListener(AllianceNotificationType type, AllianceNotificationListener& listener);
  void AddReceiveListener(AllianceNotificationType type, OnAllianceNotificationReceived handler);
  void RemoveReceiveListener(AllianceNotificationType type);
  int32_t GetReceiveListenersCount() const { return static_cast<int32_t>(receiveListeners.size()); }

  // Stored and dispatched unless its id was received before in this run.
  void OnReceived(const trelk::game::model::NotificationTO& notification);
  // Dispatches without storing (a notification the client made itself).
  void OnCallNotificationListner(const trelk::game::model::NotificationTO& notification);
  // Ignored when the same id with the same sending time is stored; a newer
  // version replaces the stored one and is dispatched again.
  void OnReceived(const trelk::game::model::AllianceNotificationTO& notification);
  void RemoveNotification(const std::string& id) { notifications.erase(id); }
  void ClearAllNotifications() { notifications.clear(); }
  int32_t GetNumNotifications(NotificationType type) const;
  const trelk::game::model::NotificationTO* GetBattleRewardNotification(const std::string& battleId) const;

  std::map<NotificationType, OnNotificationReceived> receiveListeners;
  std::map<AllianceNotificationType, OnAllianceNotificationReceived> allianceReceiveListeners;
  std::map<std::string, trelk::game::model::AllianceNotificationTO> allianceNotifications;
  // Keyed by id; the order of arrival is kept beside it for lookups that
  // take the first match.
  std::map<std::string, trelk::game::model::NotificationTO> notifications;

 private:
  std::vector<std::string> arrival_;
};
