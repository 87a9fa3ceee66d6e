#pragma once

// The social flows' screen interface with nothing shown: each screen
// overrides what it shows and leaves the rest, so a flow that reaches a
// screen with a call it has no place for changes nothing.

#include "net/social/social_ui.h"

class SocialScreenUi : public ISocialUi {
 public:
  void ShowChatRow(const std::string&, const trelk::game::model::ChatMessageTO&) override {}
  void RefreshChatRow(const std::string&, const trelk::game::model::ChatMessageTO&) override {}
  void RekeyChatRow(const std::string&, const std::string&) override {}
  void RemoveChatRow(const std::string&) override {}
  void SetChatInputEnabled(bool) override {}
  void ShowFeedElement(const std::string&, FeedElementKind, const trelk::game::model::AllianceNotificationTO&) override {}
  void RefreshFeedElement(const std::string&, FeedElementKind,
                          const trelk::game::model::AllianceNotificationTO&) override {}
  void RekeyFeedElement(const std::string&, const std::string&) override {}
  void RemoveFeedElement(const std::string&) override {}
  void ShowFriends(const std::vector<FriendRow>&) override {}
  void ShowPlayerLeaderboard(const PlayerLeaderboardView&) override {}
  void ShowAllianceLeaderboard(const AllianceLeaderboardView&) override {}
  void ShowHallOfFame(const std::vector<HallOfFameSeason>&) override {}
  void ShowAlliance(const trelk::game::model::AllianceTO*) override {}
  void ShowNotice(const std::string&) override {}
  void SetAllianceButtonEnabled(const std::string&, bool) override {}
  void SetMemberActions(const MemberActions&) override {}
  void AskConfirmation(const std::string&, std::function<void()>) override {}
};
