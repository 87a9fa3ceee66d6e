#pragma once

// The flows' confirmations as the game's own popups: the one-button
// confirmation, the native dialog and the not-enough-currency popup open
// through the root UI. Every call
// also reaches the screens given (and only they serve the others), so what
// those record stays whole.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/flows/flows_ui.h"
#include "platform/engine/scene.h"

class IGachaRevealDialog;
class PopUpDialog;
class RootUI;

// The gacha purchase confirmation as the flows open it; the popup itself
// lives with the gacha screens.
class IGachaPurchaseConfirmation {
 public:
  static constexpr const char* kTemplatePath = "UI/Gatcha/GachaPurchaseConfirmation";

  virtual ~IGachaPurchaseConfirmation() = default;
  // OK runs `onOk` and closes; any other close runs `onCancel`.
  virtual void Init(const trelk::gameconfig::GatchaTemplate& gacha, std::function<void()> onOk,
                    std::function<void()> onCancel) = 0;
};

// The home screen's alliance page as the flows refresh it after a change of
// membership made elsewhere (a kick, a leave).
class IAllianceTab {
 public:
  virtual ~IAllianceTab() = default;
  // Shows the own alliance or the create-or-find view, as the player stands.
  virtual void ChoosePanelMode() = 0;
};

class PopupFlowsUi final : public IFlowsUi {
 public:
  explicit PopupFlowsUi(IFlowsUi& rest) : rest_(rest) {}
  // Without a root (or once it is gone) nothing is shown.
  void SetRoot(RootUI* root) { root_ = root; }

  bool HasHomeScreen() override { return rest_.HasHomeScreen(); }
  int32_t OpenPopupNotClosing() override { return rest_.OpenPopupNotClosing(); }
  void AddPopupCloseAction(int32_t popupId, std::function<void()> action) override {
    rest_.AddPopupCloseAction(popupId, std::move(action));
  }
  void ClosePopupFrame() override { rest_.ClosePopupFrame(); }
  // The open and active result screen first, then the rest.
  void ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) override;
  // The home screen's alliance page, when there is one, and the rest.
  void UpdateAllianceTabs() override;
  // The league change dialog from its template, which alone runs
  // `onClosed`; the rest has it on record. Without the dialog, the rest.
  void ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                             std::function<void()> onClosed) override;
  // On the open home screen, and told to the rest.
  void ShowLeagueChangeOnHome(const std::string& newLeagueId) override;
  // The rest's id; the popup opens in the league frame, as a child frame of
  // the parent's chain while that shows, else in a new top-level one.
  int32_t ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                     const trelk::game::model::NotificationTO& notification) override;
  void ShowOkConfirmation(const std::string& title, const std::string& message) override;
  // The reveal dialog opened from its template, then told the draw; closed
  // at once for a refused draw.
  void OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) override;
  void ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                     const std::vector<std::string>& newHeroes) override;
  void CloseGachaReveal() override;
  // In a new popup frame, and told to the rest.
  void ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha, std::function<void()> ok,
                                     std::function<void()> cancel) override;
  void ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type, int32_t price) override;
  void ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) override {
    rest_.ShowRewardedVideo(std::move(watched), std::move(cancelled));
  }
  void ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) override {
    rest_.ScheduleLocalNotification(minutesAhead, text);
  }
  void CloseDialog(const std::string& dialogId) override;
  void ShowNativeDialog(const std::string& title, const std::string& message, const std::string& button) override;

 private:
  IGachaRevealDialog* FindGachaReveal();
  // A new league frame as the innermost child of `parent`'s chain.
  PopUpDialog* NewChildFrame(RootUI& root, PopUpDialog& parent);

  IFlowsUi& rest_;
  platform::engine::WeakRef<RootUI> root_;
  // The frames of the reward popups shown, by the ids the rest gave them.
  std::map<int32_t, platform::engine::WeakRef<PopUpDialog>> rewardFrames_;
};
