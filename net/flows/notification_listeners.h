#pragma once

// The listeners of server notifications that the client registers at start:
// each applies its notification to the local player, tells the backend it
// was handled (an audit change that travels with the next command) and
// shows what goes with it. League changes, leaderboard rewards and friend
// requests wait, as per-frame tasks, until the home screen can take their
// popup; the last two also until no league change is stored, so a league
// change shows first.

#include <cstdint>
#include <memory>
#include <string>

#include "net/backend/repositories.h"
#include "net/flows/flows_ui.h"

class BattleRewardsNotificationListener final : public NotificationListener {
 public:
  explicit BattleRewardsNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

class UpdatedQuestsNotificationListener final : public NotificationListener {
 public:
  explicit UpdatedQuestsNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

class MessageNotificationListener final : public NotificationListener {
 public:
  explicit MessageNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

class KickedFromAllianceNotificationListener final : public NotificationListener {
 public:
  explicit KickedFromAllianceNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

class UnlockBundleNotificationListener final : public NotificationListener {
 public:
  explicit UnlockBundleNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

// The alliance feed's entries: kept in the local player's feed list; a
// member's leave also refreshes the alliance tabs.
class AllianceFeedNotificationListener : public AllianceNotificationListener {
 public:
  AllianceFeedNotificationListener(FlowServices services, bool refreshTabs)
      : services_(services), refreshTabs_(refreshTabs) {}
  void OnNotificationReceived(const trelk::game::model::AllianceNotificationTO& notification) override;

 private:
  FlowServices services_;
  bool refreshTabs_;
};

class AllianceMsgNotificationListener final : public AllianceFeedNotificationListener {
 public:
  explicit AllianceMsgNotificationListener(FlowServices s) : AllianceFeedNotificationListener(s, false) {}
};
class JoinAllianceMsgNotificationListener final : public AllianceFeedNotificationListener {
 public:
  explicit JoinAllianceMsgNotificationListener(FlowServices s) : AllianceFeedNotificationListener(s, false) {}
};
class LeaveAllianceNotificationListener final : public AllianceFeedNotificationListener {
 public:
  explicit LeaveAllianceNotificationListener(FlowServices s) : AllianceFeedNotificationListener(s, true) {}
};
class PrivateRoomMsgNotificationListener final : public AllianceFeedNotificationListener {
 public:
  explicit PrivateRoomMsgNotificationListener(FlowServices s) : AllianceFeedNotificationListener(s, false) {}
};
class AllianceReplayNotificationListener final : public AllianceFeedNotificationListener {
 public:
  explicit AllianceReplayNotificationListener(FlowServices s) : AllianceFeedNotificationListener(s, false) {}
};

// The popups' listeners run their waits on the backend context's task host;
// a wait outlives nothing: it holds what it needs.
class LeaderboardRewardsNotificationListener final : public NotificationListener {
 public:
  explicit LeaderboardRewardsNotificationListener(FlowServices services)
      : services_(services), lastPopupId_(std::make_shared<int32_t>(0)) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;
  int32_t LastPopupId() const { return *lastPopupId_; }

 private:
  FlowServices services_;
  std::shared_ptr<int32_t> lastPopupId_;
};

class LeagueChangeNotificationListener final : public NotificationListener {
 public:
  explicit LeagueChangeNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

class FriendRequestNotificationListener final : public NotificationListener {
 public:
  explicit FriendRequestNotificationListener(FlowServices services) : services_(services) {}
  void OnNotificationReceived(const trelk::game::model::NotificationTO& notification) override;

 private:
  FlowServices services_;
};

// The thirteen start-up listeners, registered in their order; they must
// outlive the repository's use.
class NotificationListeners {
 public:
  explicit NotificationListeners(FlowServices services);
  NotificationListeners(const NotificationListeners&) = delete;
  NotificationListeners& operator=(const NotificationListeners&) = delete;

  void Register(NotificationRepository& repository);

  BattleRewardsNotificationListener battleRewards;
  UpdatedQuestsNotificationListener updatedQuests;
  MessageNotificationListener message;
  KickedFromAllianceNotificationListener kickedFromAlliance;
  UnlockBundleNotificationListener unlockBundle;
  AllianceMsgNotificationListener allianceMsg;
  JoinAllianceMsgNotificationListener joinAllianceMsg;
  LeaveAllianceNotificationListener leaveAlliance;
  PrivateRoomMsgNotificationListener privateRoomMsg;
  AllianceReplayNotificationListener allianceReplay;
  LeaderboardRewardsNotificationListener leaderboardRewards;
  LeagueChangeNotificationListener leagueChange;
  FriendRequestNotificationListener friendRequest;
};
