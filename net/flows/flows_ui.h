#pragma once

// What the flows need of the screens and services around them: the home
// screen's dialogs and popups, the gacha reveal, the purchase transition
// screen, native dialogs, local notifications, the alliance feed list and the
// analytics events of purchases. The client's screens implement them; the
// offline feed and analytics here record what reaches them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "net/backend/backend_context.h"
#include "player/notifications.h"
#include "proto/alliance_feed_messages.h"

class IFlowsUi {
 public:
  using Currency = trelk::game::model::Currency;

  virtual ~IFlowsUi() = default;

  // The home screen ("MainDialog") exists.
  virtual bool HasHomeScreen() = 0;
  // The id of the popup open in the popup frame ("PopupDialog") and not
  // closing; 0 when none.
  virtual int32_t OpenPopupNotClosing() = 0;
  // Runs `action` once when that popup closes.
  virtual void AddPopupCloseAction(int32_t popupId, std::function<void()> action) = 0;
  // Closes the popup frame, whatever popup it shows.
  virtual void ClosePopupFrame() = 0;

  // Shows the rewards on the battle result dialog (booked while it is hidden,
  // kept for it while it is not open yet).
  virtual void ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) = 0;
  // Refreshes the home screen's alliance tabs when its clan panel is shown.
  virtual void UpdateAllianceTabs() = 0;
  // The league-change popup; `onClosed` runs when it closes.
  virtual void ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                                     std::function<void()> onClosed) = 0;
  // Switches the home screen to its battle page and shows the new league.
  virtual void ShowLeagueChangeOnHome(const std::string& newLeagueId) = 0;
  // The leaderboard reward popup as a child of `parentPopupId` (0: none); its id.
  virtual int32_t ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                             const trelk::game::model::NotificationTO& notification) = 0;
  // A one-button confirmation popup; closes an open popup frame first.
  virtual void ShowOkConfirmation(const std::string& title, const std::string& message) = 0;

  // The gacha reveal dialog: opened with the gacha before the reply (with a
  // ribbon for a reward position above 0), then given what was drawn.
  virtual void OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) = 0;
  virtual void ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                             const std::vector<std::string>& newHeroes) = 0;
  // Closes the reveal dialog of a draw that failed.
  virtual void CloseGachaReveal() = 0;
  // The shop's confirmation of a paid gacha; `ok` and `cancel` may be empty.
  virtual void ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha,
                                             std::function<void()> ok, std::function<void()> cancel) = 0;
  // The not-enough-currency popup of a price check.
  virtual void ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type,
                                     int32_t price) = 0;
  // A rewarded video: `watched` after it was shown, else `cancelled`.
  virtual void ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) = 0;
  virtual void ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) = 0;

  // Closes a dialog of the root UI by id; nothing when none is open.
  virtual void CloseDialog(const std::string& dialogId) = 0;
  // A native one-button dialog.
  virtual void ShowNativeDialog(const std::string& title, const std::string& message,
                                const std::string& button) = 0;
};

// The local player's alliance feed list.
class IAllianceFeed {
 public:
  virtual ~IAllianceFeed() = default;
  virtual void AddAllianceNotification(const trelk::game::model::AllianceNotificationTO& notification) = 0;
  virtual void ClearAllianceNotifications() = 0;
};

// The analytics events of draws and store purchases.
class FlowAnalytics {
 public:
  using Currency = trelk::game::model::Currency;

  virtual ~FlowAnalytics() = default;
  virtual void LogEventNewHero(const std::string& heroTemplateId) = 0;
  virtual void LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool oneTimeGacha,
                                 const std::vector<Currency>& rewarded, const std::vector<std::string>& icons) = 0;
  virtual void LogEventIAP(const std::string& iapId, const std::optional<std::string>& name, int32_t usdPrice,
                           const std::vector<Currency>& granted, const std::string& receipt,
                           const std::string& transactionId) = 0;
};

class OfflineAllianceFeed final : public IAllianceFeed {
 public:
  void AddAllianceNotification(const trelk::game::model::AllianceNotificationTO& notification) override {
    feed.push_back(notification);
  }
  void ClearAllianceNotifications() override {
    feed.clear();
    ++clears;
  }
  std::vector<trelk::game::model::AllianceNotificationTO> feed;
  int32_t clears = 0;
};

class RecordingFlowAnalytics final : public FlowAnalytics {
 public:
  void LogEventNewHero(const std::string& heroTemplateId) override;
  void LogEventOpenGacha(const trelk::gameconfig::GatchaTemplate& gacha, bool oneTimeGacha,
                         const std::vector<Currency>& rewarded, const std::vector<std::string>& icons) override;
  void LogEventIAP(const std::string& iapId, const std::optional<std::string>& name, int32_t usdPrice,
                   const std::vector<Currency>& granted, const std::string& receipt,
                   const std::string& transactionId) override;
  std::vector<std::string> calls;
};

class GameRpcService;

// Everything a flow reaches; all of it outlives the flow. `client` is where
// rules queue their audits (the session's queue in the client).
struct FlowServices {
  ClientContext& client;
  BackendContext& backend;
  GameRpcService& rpc;
  IFlowsUi& ui;
  IAllianceFeed& allianceFeed;
  FlowAnalytics& analytics;
};
