#include "net/flows/flows_ui.h"

#include <utility>

#include "foundation/common/enum_names.h"

namespace {

std::string Listed(const std::vector<trelk::game::model::Currency>& currencies) {
  std::string out;
  for (const auto& c : currencies) {
    if (!out.empty()) out += ",";
    out += c.currencyTemplateId.value_or("") + ":" + std::to_string(c.amount);
  }
  return out;
}

std::string Listed(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += ",";
    out += id;
  }
  return out;
}

}  // namespace

int32_t OfflineFlowsUi::Open(std::string name, bool inPopupFrame) {
  const int32_t id = nextPopupId_++;
  Popup popup;
  popup.id = id;
  popup.name = std::move(name);
  popup.inPopupFrame = inPopupFrame;
  openPopups.emplace(id, std::move(popup));
  return id;
}

int32_t OfflineFlowsUi::OpenPopupNotClosing() {
  for (const auto& [id, popup] : openPopups) {
    if (popup.inPopupFrame && !popup.closing) return id;
  }
  return 0;
}

void OfflineFlowsUi::AddPopupCloseAction(int32_t popupId, std::function<void()> action) {
  const auto found = openPopups.find(popupId);
  if (found == openPopups.end()) return;
  calls.push_back("AddPopupCloseAction " + found->second.name);
  found->second.closeActions.push_back(std::move(action));
}

void OfflineFlowsUi::ClosePopup(int32_t popupId) {
  const auto found = openPopups.find(popupId);
  if (found == openPopups.end()) return;
  std::vector<std::function<void()>> actions = std::move(found->second.closeActions);
  openPopups.erase(found);
  for (auto& action : actions) {
    if (action) action();
  }
}

void OfflineFlowsUi::ClosePopupFrame() {
  calls.push_back("ClosePopupFrame");
  std::vector<int32_t> ids;
  for (const auto& entry : openPopups) {
    if (entry.second.inPopupFrame) ids.push_back(entry.first);
  }
  for (int32_t id : ids) ClosePopup(id);
}

int32_t OfflineFlowsUi::OpenOtherPopup(const std::string& name) { return Open(name); }

int32_t OfflineFlowsUi::FindPopup(const std::string& name) const {
  int32_t found = 0;
  for (const auto& [id, popup] : openPopups) {
    if (popup.name == name) found = id;
  }
  return found;
}

void OfflineFlowsUi::ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) {
  calls.push_back("ShowBattleRewards " + Listed(rewards.rewardedCurrencies));
}

void OfflineFlowsUi::ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                                           std::function<void()> onClosed) {
  calls.push_back("ShowLeagueChangePopup " + notification.notificationId.value_or(""));
  const int32_t id = Open("LeagueChangePopup", false);
  openPopups[id].closeActions.push_back(std::move(onClosed));
}

void OfflineFlowsUi::ShowLeagueChangeOnHome(const std::string& newLeagueId) {
  calls.push_back("ShowLeagueChangeOnHome " + newLeagueId);
}

int32_t OfflineFlowsUi::ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                                   const trelk::game::model::NotificationTO& notification) {
  const int32_t id = Open("LeaderboardRewardPopup", false);
  calls.push_back("ShowLeaderboardRewardPopup " + notification.notificationId.value_or("") + " parent " +
                  std::to_string(parentPopupId) + " id " + std::to_string(id));
  return id;
}

void OfflineFlowsUi::ShowOkConfirmation(const std::string& title, const std::string& message) {
  calls.push_back("ShowOkConfirmation " + title + " " + message);
  // The confirmation replaces whatever the popup frame shows.
  std::vector<int32_t> ids;
  for (const auto& entry : openPopups) {
    if (entry.second.inPopupFrame) ids.push_back(entry.first);
  }
  for (int32_t id : ids) ClosePopup(id);
  Open("ConfirmationPopup");
}

void OfflineFlowsUi::OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) {
  calls.push_back("OpenGachaReveal " + gacha.gatchaId.value_or("") +
                  (ribbonPosition > 0 ? " ribbon " + std::to_string(ribbonPosition) : std::string()));
}

void OfflineFlowsUi::ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                                   const std::vector<std::string>& newHeroes) {
  calls.push_back("ShowGachaData " + Listed(rewarded) + " | " + Listed(icons) + " | " + Listed(newHeroes));
}

void OfflineFlowsUi::ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha,
                                                   std::function<void()> ok, std::function<void()> cancel) {
  calls.push_back("ShowGachaPurchaseConfirmation " + gacha.gatchaId.value_or(""));
  confirmOk = std::move(ok);
  confirmCancel = std::move(cancel);
}

void OfflineFlowsUi::ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type,
                                           int32_t price) {
  calls.push_back("ShowNotEnoughCurrency " + title + " " + std::string(common::NameOf(type)) + " " +
                  std::to_string(price));
}

void OfflineFlowsUi::ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) {
  calls.push_back("ShowRewardedVideo");
  videoWatched = std::move(watched);
  videoCancelled = std::move(cancelled);
}

void OfflineFlowsUi::ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) {
  calls.push_back("ScheduleLocalNotification " + std::to_string(minutesAhead) + " " + text);
}

void OfflineFlowsUi::ShowNativeDialog(const std::string& title, const std::string& message,
                                      const std::string& button) {
  calls.push_back("ShowNativeDialog " + title + " / " + message + " / " + button);
}

void RecordingFlowAnalytics::LogEventNewHero(const std::string& heroTemplateId) {
  calls.push_back("LogEventNewHero " + heroTemplateId);
}

void RecordingFlowAnalytics::LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool oneTimeGacha,
                                               const std::vector<Currency>& rewarded,
                                               const std::vector<std::string>& icons) {
  calls.push_back("LogEventOpenGacha " + gacha.gatchaId.value_or("") + (oneTimeGacha ? " once " : " ") +
                  Listed(rewarded) + " | " + Listed(icons));
}

void RecordingFlowAnalytics::LogEventIAP(const std::string& iapId, const std::optional<std::string>& name,
                                         int32_t usdPrice, const std::vector<Currency>& granted,
                                         const std::string& receipt, const std::string& transactionId) {
  calls.push_back("LogEventIAP " + iapId + " " + name.value_or("") + " " + std::to_string(usdPrice) + " " +
                  Listed(granted) + " " + receipt + " " + transactionId);
}
