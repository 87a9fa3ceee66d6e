/*
 * Stands in for the screens by appending one formatted line to `calls` for each action and drawing
 * nothing. Popups go into one map under rising ids, enter it through a single opener and leave
 * through `ClosePopup`, which runs the actions gathered for them. Callbacks of the purchase
 * confirmation and the rewarded video are stored in public fields, and a test plays the user by
 * invoking them. State queries and the popup helpers for tests add no line, so an expected list
 * names only what a flow asked for.
 */
#pragma once

// The flows' screens as a recording: each call one line of text, in order,
// and the popups it showed held so that tests can close them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/enum_names.h"
#include "net/flows/flows_ui.h"

class OfflineFlowsUi final : public IFlowsUi {
 public:
  bool HasHomeScreen() override { return homeScreen; }
  int32_t OpenPopupNotClosing() override;
  void AddPopupCloseAction(int32_t popupId, std::function<void()> action) override;
  void ClosePopupFrame() override;
  void ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) override;
  void UpdateAllianceTabs() override { calls.push_back("UpdateAllianceTabs"); }
  void ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                             std::function<void()> onClosed) override;
  void ShowLeagueChangeOnHome(const std::string& newLeagueId) override;
  int32_t ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                     const trelk::game::model::NotificationTO& notification) override;
  void ShowOkConfirmation(const std::string& title, const std::string& message) override;
  void OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) override;
  void ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                     const std::vector<std::string>& newHeroes) override;
  void CloseGachaReveal() override { calls.push_back("CloseGachaReveal"); }
  void ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha, std::function<void()> ok,
                                     std::function<void()> cancel) override;
  void ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type, int32_t price) override;
  void ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) override;
  void ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) override;
  void CloseDialog(const std::string& dialogId) override { calls.push_back("CloseDialog " + dialogId); }
  void ShowNativeDialog(const std::string& title, const std::string& message, const std::string& button) override;

  // Closes an open popup, running its close actions (and a league popup's
  // closing action).
  void ClosePopup(int32_t popupId);
  // Opens a popup of some other screen in the popup frame.
  int32_t OpenOtherPopup(const std::string& name);
  // The newest open popup of that name; 0 when none.
  int32_t FindPopup(const std::string& name) const;

  // The league popups have frames of their own; the others share the popup
  // frame.
  struct Popup {
    // Real ids start at 1, so 0 can mean no popup.
    int32_t id = 0;
    std::string name;
    bool inPopupFrame = true;
    // A popup marked so is passed over by `OpenPopupNotClosing` but stays in the map, and
    // `ClosePopupFrame` still closes it.
    bool closing = false;
    std::vector<std::function<void()>> closeActions;
  };
  bool homeScreen = true;
  std::vector<std::string> calls;
  // Ordered by id, and ids only grow, so iteration runs from the oldest popup to the newest. Both
  // lookups depend on that order.
  std::map<int32_t, Popup> openPopups;
  // Each new confirmation overwrites this pair. Calling one leaves both set, so a test decides how
  // often they run.
  std::function<void()> confirmOk;
  std::function<void()> confirmCancel;
  std::function<void()> videoWatched;
  std::function<void()> videoCancelled;

 private:
  int32_t Open(std::string name, bool inPopupFrame = true);
  int32_t nextPopupId_ = 1;
};

namespace flows_testing_detail {

// Gives "Coins:40,HeroPiecemage:6" for two balances and an empty string for none. A currency
// without an id keeps its colon, as in ":40".
inline std::string ListedForRecord(const std::vector<trelk::game::model::Currency>& currencies) {
  std::string out;
  for (const auto& c : currencies) {
    if (!out.empty()) out += ",";
    out += c.currencyTemplateId.value_or("") + ":" + std::to_string(c.amount);
  }
  return out;
}

inline std::string ListedForRecord(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += ",";
    out += id;
  }
  return out;
}

}  // namespace flows_testing_detail

inline int32_t OfflineFlowsUi::Open(std::string name, bool inPopupFrame) {
  const int32_t id = nextPopupId_++;
  Popup popup;
  popup.id = id;
  popup.name = std::move(name);
  popup.inPopupFrame = inPopupFrame;
  // The id is fresh from the counter, so the insertion meets no popup opened earlier.
  openPopups.emplace(id, std::move(popup));
  return id;
}

inline int32_t OfflineFlowsUi::OpenPopupNotClosing() {
  // The first match is the lowest id, so with several candidates the oldest popup is returned.
  // League and leaderboard popups are skipped because they lie outside the frame.
  for (const auto& [id, popup] : openPopups) {
    if (popup.inPopupFrame && !popup.closing) return id;
  }
  return 0;
}

inline void OfflineFlowsUi::AddPopupCloseAction(int32_t popupId, std::function<void()> action) {
  const auto found = openPopups.find(popupId);
  // For an id that is not open the action is dropped and no line is recorded.
  if (found == openPopups.end()) return;
  calls.push_back("AddPopupCloseAction " + found->second.name);
  found->second.closeActions.push_back(std::move(action));
}

inline void OfflineFlowsUi::ClosePopup(int32_t popupId) {
  const auto found = openPopups.find(popupId);
  if (found == openPopups.end()) return;
  // The actions are moved out and the entry erased before any of them runs. An action may open or
  // close popups itself, and closing this same id again then finds nothing, so each action runs at
  // most once.
  std::vector<std::function<void()>> actions = std::move(found->second.closeActions);
  openPopups.erase(found);
  for (auto& action : actions) {
    // Calling an empty std::function would throw, and flows may pass `{}` as a callback.
    if (action) action();
  }
}

inline void OfflineFlowsUi::ClosePopupFrame() {
  calls.push_back("ClosePopupFrame");
  // Ids are collected first because closing erases from the map while it would be iterated. A
  // popup that a close action opens is not in the list and stays open; one that an action already
  // closed is ignored.
  std::vector<int32_t> ids;
  for (const auto& entry : openPopups) {
    if (entry.second.inPopupFrame) ids.push_back(entry.first);
  }
  for (int32_t id : ids) ClosePopup(id);
}

inline int32_t OfflineFlowsUi::OpenOtherPopup(const std::string& name) {
  return Open(name);
}

inline int32_t OfflineFlowsUi::FindPopup(const std::string& name) const {
  int32_t found = 0;
  for (const auto& [id, popup] : openPopups) {
    // Later matches overwrite earlier ones, which leaves the highest id, the newest popup.
    if (popup.name == name) found = id;
  }
  return found;
}

inline void OfflineFlowsUi::ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) {
  calls.push_back("ShowBattleRewards " + flows_testing_detail::ListedForRecord(rewards.rewardedCurrencies));
}

inline void OfflineFlowsUi::ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                                                  std::function<void()> onClosed) {
  calls.push_back("ShowLeagueChangePopup " + notification.notificationId.value_or(""));
  // Opened outside the popup frame, so `ClosePopupFrame` and a confirmation leave it open;
  // `onClosed` waits until `ClosePopup` gets this id.
  const int32_t id = Open("LeagueChangePopup", false);
  openPopups[id].closeActions.push_back(std::move(onClosed));
}

inline void OfflineFlowsUi::ShowLeagueChangeOnHome(const std::string& newLeagueId) {
  calls.push_back("ShowLeagueChangeOnHome " + newLeagueId);
}

inline int32_t OfflineFlowsUi::ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                                          const trelk::game::model::NotificationTO& notification) {
  // Opened before the line is recorded, because the line quotes the new id.
  const int32_t id = Open("LeaderboardRewardPopup", false);
  calls.push_back("ShowLeaderboardRewardPopup " + notification.notificationId.value_or("") + " parent " +
                  std::to_string(parentPopupId) + " id " + std::to_string(id));
  return id;
}

inline void OfflineFlowsUi::ShowOkConfirmation(const std::string& title, const std::string& message) {
  // Recorded ahead of the closing below, so lines caused by close actions follow this one.
  calls.push_back("ShowOkConfirmation " + title + " " + message);
  // The confirmation replaces whatever the popup frame shows.
  std::vector<int32_t> ids;
  for (const auto& entry : openPopups) {
    if (entry.second.inPopupFrame) ids.push_back(entry.first);
  }
  for (int32_t id : ids) ClosePopup(id);
  // Opened last; opened earlier, it would be among the ids just closed.
  Open("ConfirmationPopup");
}

inline void OfflineFlowsUi::OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) {
  // Only a positive position is written, as in "OpenGachaReveal free ribbon 2"; zero or less
  // leaves the suffix off.
  calls.push_back("OpenGachaReveal " + gacha.gatchaId.value_or("") +
                  (ribbonPosition > 0 ? " ribbon " + std::to_string(ribbonPosition) : std::string()));
}

inline void OfflineFlowsUi::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                          const std::vector<std::string>& newHeroes) {
  // The separators are written even for empty lists, so a draw with nothing in it reads
  // "ShowGachaData  |  | ".
  calls.push_back("ShowGachaData " + flows_testing_detail::ListedForRecord(rewarded) + " | " +
                  flows_testing_detail::ListedForRecord(icons) + " | " +
                  flows_testing_detail::ListedForRecord(newHeroes));
}

inline void OfflineFlowsUi::ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha,
                                                          std::function<void()> ok, std::function<void()> cancel) {
  calls.push_back("ShowGachaPurchaseConfirmation " + gacha.gatchaId.value_or(""));
  // Nothing is answered here: the purchase waits until a test calls one of the two.
  confirmOk = std::move(ok);
  confirmCancel = std::move(cancel);
}

inline void OfflineFlowsUi::ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type,
                                                  int32_t price) {
  calls.push_back("ShowNotEnoughCurrency " + title + " " + std::string(common::NameOf(type)) + " " +
                  std::to_string(price));
}

inline void OfflineFlowsUi::ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) {
  calls.push_back("ShowRewardedVideo");
  videoWatched = std::move(watched);
  videoCancelled = std::move(cancelled);
}

inline void OfflineFlowsUi::ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) {
  calls.push_back("ScheduleLocalNotification " + std::to_string(minutesAhead) + " " + text);
}

inline void OfflineFlowsUi::ShowNativeDialog(const std::string& title, const std::string& message,
                                             const std::string& button) {
  calls.push_back("ShowNativeDialog " + title + " / " + message + " / " + button);
}
