/*
 * Turns social replies into what the screen shows: sorted friend rows, ranked boards, alliance
 * views and member actions. A flow first sets its guard (a busy or fetched flag, or a disabled
 * button), then sends through its `SocialLogicHandler`; the reply callback locks a weak pointer
 * before it touches the flow and its `ISocialUi`. The view builders work on copies, so a reply
 * stays as received. `MemberAdministration` also edits its own copy of the shown player after a
 * success, and the next offer of actions is worked out from that copy.
 */
#include "net/social/social_screens.h"

#include <algorithm>
#include <utility>

#include "foundation/common/enum_names.h"
#include "gameconfig/game_config.h"

using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerInfoTO;

namespace {

// Null both when no config is held and when the config has no root, so callers need one check. The
// pointer leads into the client's config, so the callers here look it up at each use and don't
// store it.
const trelk::gameconfig::RootConfig* RootOf(ClientContext& client) {
  const trelk::gameconfig::GameConfig* config = client.GetGameConfig();
  return config != nullptr && config->root ? &*config->root : nullptr;
}

}  // namespace

// Takes the list by value: the sort and the moves below work on a copy, and the caller's order
// survives. Trophies 50, 80, 50 come out as 80, then the first 50, then the second. Without a
// configuration every row is offline.
std::vector<FriendRow> FriendRows(std::vector<PlayerInfoTO> friends, const trelk::gameconfig::FriendsConfig* config,
                                  int64_t serverNowMs) {
  std::stable_sort(friends.begin(), friends.end(),
                   [](const PlayerInfoTO& a, const PlayerInfoTO& b) { return a.trophyCount > b.trophyCount; });
  std::vector<FriendRow> rows;
  rows.reserve(friends.size());
  for (PlayerInfoTO& info : friends) {
    // Must be read before the next line moves `info` away.
    const bool online = config != nullptr && config->IsOnline(info.lastPollTime, serverNowMs);
    rows.push_back({std::move(info), online});
  }
  return rows;
}

// The constructor is private, so `std::make_shared` can't reach it. The shared pointer is still
// essential: without one, `weak_from_this` gives an empty pointer and `Done` would never run.
std::shared_ptr<FriendsList> FriendsList::Create(SocialLogicHandler logic, ISocialUi& ui,
                                                 common::ClockTime& serverTime) {
  return std::shared_ptr<FriendsList>(new FriendsList(logic, ui, serverTime));
}

bool FriendsList::Fetch() {
  // A missing page size means there is no friends configuration to list by. Refusing here, before
  // the cards are cleared, keeps the last list.
  if (fetching_ || !logic_.FriendsPageSize()) return false;
  cards_.clear();
  // Set before the request goes out, so a reply delivered within the call would still find the
  // flag to clear. The wait in `FetchIfDue` is counted from this start, not from the reply.
  fetching_ = true;
  lastFetchMs_ = serverTime_->GetCurrentTimeLongMs();
  UserProfile* profile = &logic_.Client().GetLocalPlayer();
  std::weak_ptr<FriendsList> weak = weak_from_this();
  // The page callback holds the profile and not the list, so cards are cached even once the list
  // is gone. The profile must therefore outlive the request. The second callback gets the whole
  // listing and needs the list alive.
  logic_.ListFriends([profile](const SocialLogicHandler::Infos& page) { profile->CachePlayerInfos(page); },
                     [weak](const SocialLogicHandler::Infos& all) {
                       if (auto self = weak.lock()) self->Done(all);
                     });
  return true;
}

bool FriendsList::FetchIfDue() {
  if (fetching_) return false;
  // With no earlier fetch there is nothing to wait for, and the first call goes straight to
  // `Fetch`.
  if (lastFetchMs_) {
    const auto* root = RootOf(logic_.Client());
    // Widened to 64 bits before the multiplication, so a large number of seconds can't overflow on
    // the way to milliseconds. Without a friends configuration the wait is 0.
    const int64_t waitMs =
        root != nullptr && root->friendsConfig ? int64_t{root->friendsConfig->secondsBetweenGetFriendsCheck} * 1000 : 0;
    // The exact limit is not yet due: with 30 seconds configured, 30000 ms after the last start
    // returns false and 30001 ms fetches.
    if (serverTime_->GetCurrentTimeLongMs() - *lastFetchMs_ <= waitMs) return false;
  }
  return Fetch();
}

// `cards_` keeps the received order, since `FriendRows` sorts a copy. Online state is worked out
// once, at the time of the reply, and isn't refreshed until the next listing.
void FriendsList::Done(const std::vector<PlayerInfoTO>& all) {
  fetching_ = false;
  cards_ = all;
  const auto* root = RootOf(logic_.Client());
  ui_->ShowFriends(FriendRows(cards_, root != nullptr && root->friendsConfig ? &*root->friendsConfig : nullptr,
                              serverTime_->GetCurrentTimeLongMs()));
}

// A reset at 5000 seen at 2000 leaves 3000; seen at 5000 or later it leaves 0.
int64_t TimeLeftMs(int64_t nextResetTime, int64_t serverNowMs) {
  return nextResetTime > serverNowMs ? nextResetTime - serverNowMs : 0;
}

std::shared_ptr<LeaderboardTabs> LeaderboardTabs::Create(SocialLogicHandler logic, ISocialUi& ui) {
  return std::shared_ptr<LeaderboardTabs>(new LeaderboardTabs(logic, ui));
}

namespace {

// Pairs each row with its rank by index. `rank` gets the rows by mutable reference and may reorder
// them, so it has to run before any row is moved out, and it must return at least one rank per
// row.
template <class Row>
std::vector<RankedRow<Row>> Ranked(std::vector<Row> rows, std::vector<int32_t> (*rank)(std::vector<Row>&)) {
  const std::vector<int32_t> ranks = rank(rows);
  std::vector<RankedRow<Row>> out;
  out.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) out.push_back({ranks[i], std::move(rows[i])});
  return out;
}

}  // namespace

// Builds the view from the reply and the local profile without touching the screen. The own row
// takes its position from the reply, not from the listed rows, so a player outside the listed rows
// can still have one. It is left out when the profile has no id or player, or the lookup finds no
// card.
PlayerLeaderboardView LeaderboardTabs::PlayerView(LeaderboardTab tab, const trelk::game::model::LeaderBoardTO& board,
                                                  int32_t playerPosition, UserProfile& localPlayer,
                                                  const trelk::gameconfig::LeaderboardStorageConfig* storage) {
  PlayerLeaderboardView view;
  view.tab = tab;
  view.rows = Ranked<PlayerInfoTO>(board.players, &tproto::RankPlayers);
  view.nextResetTime = board.nextResetTime;
  if (localPlayer.playerId && localPlayer.player) {
    if (const PlayerInfoTO* own = localPlayer.GetPlayerInfoById(*localPlayer.playerId)) {
      view.ownRow = RankedPlayer{playerPosition, *own};
    }
  }
  // Rewards depend on how many rows the board has, so this follows the ranking. With no storage
  // configuration the defaults stay: no rewards and a minimum of 0.
  if (tab == LeaderboardTab::League && storage != nullptr) {
    view.minPlayersForRewards = storage->minPlayersRequiredForLeaderboardRewards;
    view.showRewards = storage->ShowsLeaderboardRewards(static_cast<int32_t>(view.rows.size()));
  }
  return view;
}

// The reply gives only a position for the own alliance, so its row is put together from the local
// player's alliance. A position of 0 or below, or an alliance without core info, leaves the row
// out.
AllianceLeaderboardView LeaderboardTabs::AllianceView(const tproto::RespGetAlliancesLeaderBoard& reply,
                                                      const UserProfile& localPlayer) {
  AllianceLeaderboardView view;
  view.rows = Ranked<trelk::game::model::AllianceSearchInfo>(reply.alliances, &tproto::RankAlliances);
  view.nextResetTime = reply.nextResetTime;
  const auto* alliance = localPlayer.player && localPlayer.player->playerAlliance ? &*localPlayer.player->playerAlliance
                                                                                  : nullptr;
  if (reply.ownAlliancePosition > 0 && alliance != nullptr && alliance->coreInfo) {
    const trelk::game::model::AllianceCoreTO& core = *alliance->coreInfo;
    trelk::game::model::AllianceSearchInfo own;
    own.id = core.id;
    own.name = core.name;
    own.seqId = core.seqId;
    own.description = core.description;
    own.leader = core.leader;
    own.location = core.location;
    own.allianceType = core.allianceType;
    own.badgeId = core.badgeId;
    own.requiredTrophies = core.requiredTrophies;
    own.totalTrophies = core.totalTrophies;
    // The count comes from the member list, not the core info, and is 0 when no list is held.
    own.numberOfMembers = alliance->membersInfo ? static_cast<int32_t>(alliance->membersInfo->members.size()) : 0;
    view.ownRow = RankedAlliance{reply.ownAlliancePosition, std::move(own)};
  }
  return view;
}

// A stored season without a leaderboard is kept with its time and no rows, so the result has as
// many seasons as the reply, in the same order.
std::vector<HallOfFameSeason> LeaderboardTabs::HallOfFame(const tproto::RespGetHallOfFame& reply) {
  std::vector<HallOfFameSeason> seasons;
  seasons.reserve(reply.hallsOfFame.size());
  for (const auto& stored : reply.hallsOfFame) {
    HallOfFameSeason season;
    season.storedTime = stored.storedTime;
    if (stored.leaderboard) {
      season.rows = Ranked<PlayerInfoTO>(stored.leaderboard->players, &tproto::NumberHallOfFameRows);
    }
    seasons.push_back(std::move(season));
  }
  return seasons;
}

void LeaderboardTabs::ShowLeague() {
  // `std::exchange` sets the flag and returns its old value, so a second call stops here even
  // while the first reply is pending. Nothing resets the flag; fetching again takes a new
  // `LeaderboardTabs`.
  if (std::exchange(league_, true)) return;
  std::weak_ptr<LeaderboardTabs> weak = weak_from_this();
  logic_.GetLeagueLeaderboard([weak](const tproto::RespGetLeagueLeaderboard& reply) {
    auto self = weak.lock();
    if (!self) return;
    const auto* root = RootOf(self->logic_.Client());
    // Stands in for a missing board, so the tab still gets a view with no rows instead of no call
    // at all.
    const trelk::game::model::LeaderBoardTO none;
    self->ui_->ShowPlayerLeaderboard(
        PlayerView(LeaderboardTab::League, reply.leaderboard ? *reply.leaderboard : none, reply.playerPosition,
                   self->logic_.Client().GetLocalPlayer(),
                   root != nullptr && root->leaderboardStorageConfig ? &*root->leaderboardStorageConfig : nullptr));
  });
}

void LeaderboardTabs::ShowGlobalPlayers() {
  if (std::exchange(players_, true)) return;
  std::weak_ptr<LeaderboardTabs> weak = weak_from_this();
  logic_.GetGlobalBestTrophyLeaderBoard([weak](const tproto::RespGetGlobalBestTrophyLeaderBoard& reply) {
    auto self = weak.lock();
    if (!self) return;
    const trelk::game::model::LeaderBoardTO none;
    // Passes no storage configuration, as `PlayerView` reads it for the league tab only.
    self->ui_->ShowPlayerLeaderboard(PlayerView(LeaderboardTab::GlobalPlayers,
                                                reply.leaderBoard ? *reply.leaderBoard : none, reply.playerPosition,
                                                self->logic_.Client().GetLocalPlayer(), nullptr));
  });
}

void LeaderboardTabs::ShowAlliances() {
  if (std::exchange(alliances_, true)) return;
  std::weak_ptr<LeaderboardTabs> weak = weak_from_this();
  logic_.GetAlliancesLeaderBoard([weak](const tproto::RespGetAlliancesLeaderBoard& reply) {
    if (auto self = weak.lock()) {
      self->ui_->ShowAllianceLeaderboard(AllianceView(reply, self->logic_.Client().GetLocalPlayer()));
    }
  });
}

void LeaderboardTabs::ShowHallOfFame() {
  if (std::exchange(hallOfFame_, true)) return;
  std::weak_ptr<LeaderboardTabs> weak = weak_from_this();
  logic_.GetHallOfFame([weak](const tproto::RespGetHallOfFame& reply) {
    if (auto self = weak.lock()) self->ui_->ShowHallOfFame(HallOfFame(reply));
  });
}

// The status name sits between a fixed prefix and suffix, so renaming an enumerator can change the
// key looked up.
std::string JoinFailureKey(tproto::JoinAllianceRespStatus status) {
  return "JoinAllianceRespStatus_" + common::NameOf(status) + "_enum";
}

std::shared_ptr<AllianceScreen> AllianceScreen::Create(SocialLogicHandler logic, ISocialUi& ui) {
  return std::shared_ptr<AllianceScreen>(new AllianceScreen(logic, ui));
}

void AllianceScreen::Open(std::string allianceId) {
  std::weak_ptr<AllianceScreen> weak = weak_from_this();
  logic_.GetAlliance(std::move(allianceId), true, [weak](const tproto::RespGetAlliance& reply) {
    // The pointer leads into the reply, so the screen must copy what it wants to keep after the
    // call.
    if (auto self = weak.lock()) self->ui_->ShowAlliance(reply.alliance ? &*reply.alliance : nullptr);
  });
}

void AllianceScreen::Join(std::string allianceId) {
  // Turned off before sending. The other order could switch the button off after a failed reply
  // had already switched it on.
  ui_->SetAllianceButtonEnabled(kJoinButton, false);
  std::weak_ptr<AllianceScreen> weak = weak_from_this();
  logic_.JoinAlliance(std::move(allianceId), logic_.Client().GetLocalPlayer(),
                      [weak](const tproto::RespJoinAlliance& reply) {
                        auto self = weak.lock();
                        if (!self) return;
                        // Success leaves the button off and shows the joined alliance; only a
                        // failure turns it on again.
                        if (reply.respStatus == tproto::JoinAllianceRespStatus::NoError) {
                          self->ui_->ShowAlliance(reply.alliance ? &*reply.alliance : nullptr);
                          return;
                        }
                        self->ui_->ShowNotice(JoinFailureKey(reply.respStatus));
                        self->ui_->SetAllianceButtonEnabled(kJoinButton, true);
                      });
}

void AllianceScreen::Leave(std::string allianceId) {
  ui_->SetAllianceButtonEnabled(kLeaveButton, false);
  std::weak_ptr<AllianceScreen> weak = weak_from_this();
  logic_.LeaveAlliance(std::move(allianceId), logic_.Client().GetLocalPlayer(),
                       [weak](const tproto::RespLeaveAlliance& reply) {
                         auto self = weak.lock();
                         if (!self) return;
                         if (reply.status == tproto::EditAllianceMemberRespStatus::NoError) {
                           // Null asks for the empty view, as the player now has no alliance to
                           // show.
                           self->ui_->ShowAlliance(nullptr);
                           return;
                         }
                         // Shows the bare status name, unlike `Join`, which builds a localisation
                         // key.
                         self->ui_->ShowNotice(common::NameOf(reply.status));
                         self->ui_->SetAllianceButtonEnabled(kLeaveButton, true);
                       });
}

std::shared_ptr<MemberAdministration> MemberAdministration::Create(SocialLogicHandler logic, ISocialUi& ui,
                                                                   trelk::game::model::PlayerTO shown) {
  return std::shared_ptr<MemberAdministration>(new MemberAdministration(logic, ui, std::move(shown)));
}

AllianceRole MemberAdministration::ShownRole() const {
  return shown_.coreInfo ? shown_.coreInfo->allianceRole : AllianceRole::Member;
}

// An owner may promote and remove a `Member`, and promote, demote and remove a `Lord`. A `Lord`
// may only remove a `Member`; other ranks get nothing. `enabled` follows `busy_` in every case,
// but the action flags do not, which is why the callers test `busy_` themselves.
MemberActions MemberAdministration::Offered() const {
  MemberActions actions;
  actions.enabled = !busy_;
  const UserProfile& local = logic_.Client().GetLocalPlayer();
  const auto* own = local.player && local.player->coreInfo ? &*local.player->coreInfo : nullptr;
  // The own alliance id is tested first because two absent ids compare equal, and two players
  // without an alliance would pass as members of the same one. The last test rules out the
  // player's own profile.
  if (own == nullptr || !own->allianceId || !shown_.coreInfo || shown_.coreInfo->allianceId != own->allianceId ||
      (shown_.playerId && shown_.playerId == local.playerId)) {
    return actions;
  }
  const AllianceRole shownRole = ShownRole();
  if (own->allianceRole == AllianceRole::Owner) {
    actions.promote = shownRole == AllianceRole::Member || shownRole == AllianceRole::Lord;
    actions.demote = shownRole == AllianceRole::Lord;
    actions.remove = true;
  } else if (own->allianceRole == AllianceRole::Lord) {
    actions.remove = shownRole == AllianceRole::Member;
  }
  return actions;
}

// True means the request was sent or the question was asked, so it doesn't promise a transfer.
// `busy_` stays false while the question is open, and an unanswered one blocks nothing.
bool MemberAdministration::Promote() {
  if (busy_ || !Offered().promote) return false;
  if (ShownRole() == AllianceRole::Lord) {
    std::weak_ptr<MemberAdministration> weak = weak_from_this();
    ui_->AskConfirmation("AllianceMember_TransferOwnership_Confirm", [weak] {
      // Checked again because another request may have started, or the offer may have gone, before
      // the player answers.
      if (auto self = weak.lock(); self && !self->busy_ && self->Offered().promote) self->Start(Action::Transfer);
    });
    return true;
  }
  Start(Action::Promote);
  return true;
}

bool MemberAdministration::Demote() {
  if (busy_ || !Offered().demote) return false;
  Start(Action::Demote);
  return true;
}

bool MemberAdministration::Remove() {
  if (busy_ || !Offered().remove) return false;
  Start(Action::Remove);
  return true;
}

void MemberAdministration::Start(Action action) {
  busy_ = true;
  // Comes after `busy_` is set, so the offer goes out with `enabled` false.
  ui_->SetMemberActions(Offered());
  std::weak_ptr<MemberAdministration> weak = weak_from_this();
  // The four replies have different types, so each callback passes on just its status. The action
  // travels along to tell `Finish` which change to apply.
  auto finish = [weak, action](tproto::EditAllianceMemberRespStatus status) {
    if (auto self = weak.lock()) self->Finish(action, status);
  };
  std::string memberId = shown_.playerId.value_or("");
  switch (action) {
    case Action::Promote:
      logic_.PromoteAllianceMember(std::move(memberId),
                                   [finish](const tproto::RespPromoteAllianceMember& r) { finish(r.status); });
      break;
    case Action::Demote:
      logic_.DemoteAllianceMember(std::move(memberId),
                                  [finish](const tproto::RespDemoteAllianceMember& r) { finish(r.status); });
      break;
    case Action::Remove:
      logic_.RemoveAllianceMember(std::move(memberId),
                                  [finish](const tproto::RespRemoveAllianceMember& r) { finish(r.status); });
      break;
    case Action::Transfer:
      logic_.TransferAllianceOwner(std::move(memberId),
                                   [finish](const tproto::RespTransferAllianceOwnership& r) { finish(r.status); });
      break;
  }
}

void MemberAdministration::Finish(Action action, tproto::EditAllianceMemberRespStatus status) {
  // Cleared first, so the offers sent below, after failure or success, are enabled again.
  busy_ = false;
  if (status != tproto::EditAllianceMemberRespStatus::NoError) {
    ui_->ShowNotice("AllianceMember_ActionFailed");
    ui_->SetMemberActions(Offered());
    return;
  }
  // Creates the core info if it is missing, so the new role always has a place to go.
  auto& core = shown_.coreInfo.GetOrCreate();
  switch (action) {
    case Action::Promote:
      core.allianceRole = AllianceRole::Lord;
      break;
    case Action::Demote:
      core.allianceRole = AllianceRole::Member;
      break;
    case Action::Transfer: {
      core.allianceRole = AllianceRole::Owner;
      UserProfile& local = logic_.Client().GetLocalPlayer();
      // The old owner drops to `Lord` in the local profile too. The offer below then sees a `Lord`
      // looking at an `Owner` and has no actions.
      if (local.player && local.player->coreInfo) local.player->coreInfo->allianceRole = AllianceRole::Lord;
      break;
    }
    case Action::Remove:
      // Without an alliance id the shown player no longer matches the local alliance, so `Offered`
      // returns no actions.
      core.allianceId.reset();
      core.allianceRole = AllianceRole::Member;
      shown_.playerAlliance.reset();
      break;
  }
  // A removal needs its own key: it leaves the role at `Member`, and the role's name alone would
  // read the same as a demotion.
  ui_->ShowNotice(action == Action::Remove ? std::string("AllianceMember_Removed")
                                           : "AllianceMember_" + common::NameOf(core.allianceRole));
  ui_->SetMemberActions(Offered());
}
