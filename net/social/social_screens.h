#pragma once

// The flows of the friends list, the leaderboard tabs and the alliance
// screens (join, leave, fetch, and a member's administration from another
// player's profile), over the social rules and the screens' interface. Each
// is held by a shared pointer; replies that arrive after it is gone still
// apply the rules' local changes and show nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/clocks.h"
#include "net/social/social_logic.h"
#include "net/social/social_ui.h"

// Rows of the friends list: highest trophies first (ties keep the received
// order), online while the server clock is before the last poll plus the
// configured minutes.
std::vector<FriendRow> FriendRows(std::vector<trelk::game::model::PlayerInfoTO> friends,
                                  const trelk::gameconfig::FriendsConfig* config, int64_t serverNowMs);

class FriendsList : public std::enable_shared_from_this<FriendsList> {
 public:
  // `ui` and the server time must outlive the list.
  static std::shared_ptr<FriendsList> Create(SocialLogicHandler logic, ISocialUi& ui, common::ClockTime& serverTime);

  // Lists from the start; each page's cards also fill the card cache. False
  // when nothing is sent (no friends configuration, or a listing runs).
  bool Fetch();
  // While the list is shown: fetches again from the start once more than the
  // configured seconds have passed since the last fetch.
  bool FetchIfDue();
  const std::vector<trelk::game::model::PlayerInfoTO>& Cards() const { return cards_; }
  bool Fetching() const { return fetching_; }

 private:
  FriendsList(SocialLogicHandler logic, ISocialUi& ui, common::ClockTime& serverTime)
      : logic_(logic), ui_(&ui), serverTime_(&serverTime) {}
  void Done(const std::vector<trelk::game::model::PlayerInfoTO>& all);

  SocialLogicHandler logic_;
  ISocialUi* ui_;
  common::ClockTime* serverTime_;
  std::vector<trelk::game::model::PlayerInfoTO> cards_;
  std::optional<int64_t> lastFetchMs_;
  bool fetching_ = false;
};

// Time left until a season's reset, never below zero.
int64_t TimeLeftMs(int64_t nextResetTime, int64_t serverNowMs);

class LeaderboardTabs : public std::enable_shared_from_this<LeaderboardTabs> {
 public:
  static std::shared_ptr<LeaderboardTabs> Create(SocialLogicHandler logic, ISocialUi& ui);

  // Each tab fetches the first time it is shown only.
  void ShowLeague();
  void ShowGlobalPlayers();
  void ShowAlliances();
  void ShowHallOfFame();

  // The views a reply makes, ranked (ties share a rank; the hall of fame
  // numbers its rows).
  static PlayerLeaderboardView PlayerView(LeaderboardTab tab, const trelk::game::model::LeaderBoardTO& board,
                                          int32_t playerPosition, UserProfile& localPlayer,
                                          const trelk::gameconfig::LeaderboardStorageConfig* storage);
  static AllianceLeaderboardView AllianceView(const tproto::RespGetAlliancesLeaderBoard& reply,
                                              const UserProfile& localPlayer);
  static std::vector<HallOfFameSeason> HallOfFame(const tproto::RespGetHallOfFame& reply);

 private:
  LeaderboardTabs(SocialLogicHandler logic, ISocialUi& ui) : logic_(logic), ui_(&ui) {}

  SocialLogicHandler logic_;
  ISocialUi* ui_;
  bool league_ = false, players_ = false, alliances_ = false, hallOfFame_ = false;
};

// The notice of a failed join: the localisation key of the status.
std::string JoinFailureKey(tproto::JoinAllianceRespStatus status);

class AllianceScreen : public std::enable_shared_from_this<AllianceScreen> {
 public:
  static constexpr const char* kJoinButton = "join";
  static constexpr const char* kLeaveButton = "leave";

  static std::shared_ptr<AllianceScreen> Create(SocialLogicHandler logic, ISocialUi& ui);

  // Shows the fetched alliance, or the empty view when the reply has none.
  void Open(std::string allianceId);
  // The buttons stay off until the reply; a failure shows why and turns the
  // button on again.
  void Join(std::string allianceId);
  void Leave(std::string allianceId);

 private:
  AllianceScreen(SocialLogicHandler logic, ISocialUi& ui) : logic_(logic), ui_(&ui) {}

  SocialLogicHandler logic_;
  ISocialUi* ui_;
};

// Another player's profile: the member actions the local player's rank
// offers on a member of the same alliance, and their replies.
class MemberAdministration : public std::enable_shared_from_this<MemberAdministration> {
 public:
  static std::shared_ptr<MemberAdministration> Create(SocialLogicHandler logic, ISocialUi& ui,
                                                      trelk::game::model::PlayerTO shown);

  MemberActions Offered() const;
  // A `Member` is promoted to `Lord`; promoting a `Lord` hands the ownership
  // on, after the player confirms.
  bool Promote();
  bool Demote();
  bool Remove();
  const trelk::game::model::PlayerTO& Shown() const { return shown_; }

 private:
  MemberAdministration(SocialLogicHandler logic, ISocialUi& ui, trelk::game::model::PlayerTO shown)
      : logic_(logic), ui_(&ui), shown_(std::move(shown)) {}
  enum class Action { Promote, Demote, Remove, Transfer };
  void Start(Action action);
  void Finish(Action action, tproto::EditAllianceMemberRespStatus status);
  trelk::game::model::AllianceRole ShownRole() const;

  SocialLogicHandler logic_;
  ISocialUi* ui_;
  trelk::game::model::PlayerTO shown_;
  bool busy_ = false;
};
