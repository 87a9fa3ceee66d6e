#pragma once

// The social flows' screens as a record: each call as a line of text beside
// what is shown now.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/social/social_ui.h"

class RecordingSocialUi final : public ISocialUi {
 public:
  void ShowChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) override;
  void RefreshChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) override;
  void RekeyChatRow(const std::string& from, const std::string& to) override;
  void RemoveChatRow(const std::string& key) override;
  void SetChatInputEnabled(bool enabled) override;
  void ShowFeedElement(const std::string& id, FeedElementKind kind,
                       const trelk::game::model::AllianceNotificationTO& entry) override;
  void RefreshFeedElement(const std::string& id, FeedElementKind kind,
                          const trelk::game::model::AllianceNotificationTO& entry) override;
  void RekeyFeedElement(const std::string& from, const std::string& to) override;
  void RemoveFeedElement(const std::string& id) override;
  void ShowFriends(const std::vector<FriendRow>& rows) override;
  void ShowPlayerLeaderboard(const PlayerLeaderboardView& view) override;
  void ShowAllianceLeaderboard(const AllianceLeaderboardView& view) override;
  void ShowHallOfFame(const std::vector<HallOfFameSeason>& seasons) override;
  void ShowAlliance(const trelk::game::model::AllianceTO* alliance) override;
  void ShowNotice(const std::string& text) override;
  void SetAllianceButtonEnabled(const std::string& button, bool enabled) override;
  void SetMemberActions(const MemberActions& actions) override;
  void AskConfirmation(const std::string& key, std::function<void()> onConfirm) override;

  // Runs the newest open confirmation; false when there is none.
  bool Confirm();

  std::vector<std::string> calls;
  // Calls a screen could not follow: a second row under a key, a refresh,
  // re-key or removal of a row it does not have.
  std::vector<std::string> faults;
  std::map<std::string, trelk::game::model::ChatMessageTO> chatRows;
  bool chatInputEnabled = true;
  std::map<std::string, FeedElementKind> feedElements;
  std::vector<FriendRow> friends;
  std::optional<PlayerLeaderboardView> playerBoard;
  std::optional<AllianceLeaderboardView> allianceBoard;
  std::optional<std::vector<HallOfFameSeason>> hallOfFame;
  std::optional<std::optional<trelk::game::model::AllianceTO>> alliance;
  std::vector<std::string> notices;
  std::map<std::string, bool> buttons;
  MemberActions memberActions;
  std::vector<std::pair<std::string, std::function<void()>>> confirmations;
};
