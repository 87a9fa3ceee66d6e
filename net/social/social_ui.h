#pragma once

// What the social flows show: chat rows, the alliance feed's elements, the
// friends list, leaderboards, alliance views and notices, and the member
// actions of another player's profile. The screens implement it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/notifications.h"
#include "player/player_parts.h"
#include "proto/alliance_feed_messages.h"
#include "proto/leaderboard_messages.h"

enum class FeedElementKind : int32_t { ChatLine = 0, JoinOrLeave = 1, RoomInvitation = 2, Replay = 3 };

struct FriendRow {
  trelk::game::model::PlayerInfoTO info;
  bool online = false;
};

template <class Row>
struct RankedRow {
  int32_t rank = 0;
  Row row;
};
using RankedPlayer = RankedRow<trelk::game::model::PlayerInfoTO>;
using RankedAlliance = RankedRow<trelk::game::model::AllianceSearchInfo>;

enum class LeaderboardTab : int32_t { League = 0, GlobalPlayers = 1 };

struct PlayerLeaderboardView {
  LeaderboardTab tab = LeaderboardTab::League;
  // Empty: the tab shows its no-results text.
  std::vector<RankedPlayer> rows;
  std::optional<RankedPlayer> ownRow;
  // League tab: the reward tiers, or the not-enough-players notice.
  bool showRewards = false;
  int32_t minPlayersForRewards = 0;
  int64_t nextResetTime = 0;
};

struct AllianceLeaderboardView {
  std::vector<RankedAlliance> rows;
  // Hidden without a positive position.
  std::optional<RankedAlliance> ownRow;
  int64_t nextResetTime = 0;
};

struct HallOfFameSeason {
  int64_t storedTime = 0;
  std::vector<RankedPlayer> rows;
};

struct MemberActions {
  bool promote = false;
  bool demote = false;
  bool remove = false;
  // False while a request is under way.
  bool enabled = true;
};

class ISocialUi {
 public:
  virtual ~ISocialUi() = default;

  // Chat rows, under their line's key.
  virtual void ShowChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) = 0;
  virtual void RefreshChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) = 0;
  virtual void RekeyChatRow(const std::string& from, const std::string& to) = 0;
  virtual void RemoveChatRow(const std::string& key) = 0;
  virtual void SetChatInputEnabled(bool enabled) = 0;

  // Alliance-feed elements, under their entry's id.
  virtual void ShowFeedElement(const std::string& id, FeedElementKind kind,
                               const trelk::game::model::AllianceNotificationTO& entry) = 0;
  virtual void RefreshFeedElement(const std::string& id, FeedElementKind kind,
                                  const trelk::game::model::AllianceNotificationTO& entry) = 0;
  virtual void RekeyFeedElement(const std::string& from, const std::string& to) = 0;
  virtual void RemoveFeedElement(const std::string& id) = 0;

  virtual void ShowFriends(const std::vector<FriendRow>& rows) = 0;
  virtual void ShowPlayerLeaderboard(const PlayerLeaderboardView& view) = 0;
  virtual void ShowAllianceLeaderboard(const AllianceLeaderboardView& view) = 0;
  // Empty: the hall of fame's no-seasons text.
  virtual void ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons) = 0;

  // Null: the empty alliance view.
  virtual void ShowAlliance(const trelk::game::model::AllianceTO* alliance) = 0;
  // A notice: a localisation key, or a status name where no key exists.
  virtual void ShowNotice(const std::string& text) = 0;
  virtual void SetAllianceButtonEnabled(const std::string& button, bool enabled) = 0;
  virtual void SetMemberActions(const MemberActions& actions) = 0;
  virtual void AskConfirmation(const std::string& key, std::function<void()> onConfirm) = 0;
};
