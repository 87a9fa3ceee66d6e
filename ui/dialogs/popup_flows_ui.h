#pragma once

// The flows' screens over the root UI: the home screen is its MainDialog,
// the popup frame its top-level frame, the confirmations, the gacha reveal
// and the league dialogs open from their templates, and the rewarded videos
// and local notifications go to the platform's services.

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
  // What the flows call, on every feed entry that may tell of a change of
  // membership; a tab that keeps what the player has open overrides it.
  virtual void UpdateAllianceTabs() { ChoosePanelMode(); }
};

class PopupFlowsUi final : public IFlowsUi {
 public:
  PopupFlowsUi() = default;
  // `observer` also hears each call that shows something, without the
  // callbacks (the screens alone run them); its answers go unused. Tests
  // keep a recording there.
  explicit PopupFlowsUi(IFlowsUi& observer) : observer_(&observer) {}
  // Without a root (or once it is gone) nothing is shown.
  void SetRoot(RootUI* root) { root_ = root; }

  bool HasHomeScreen() override;
  // The top-level frame unless it is closing or shows a leaderboard reward
  // (those stack up instead of waiting).
  int32_t OpenPopupNotClosing() override;
  // On the frame's popup, once it has one; at once when the frame is gone
  // or closing.
  void AddPopupCloseAction(int32_t popupId, std::function<void()> action) override;
  // As its close button: the popup's close actions run now.
  void ClosePopupFrame() override;
  // On the open result screen, shown or hidden; kept on the root for the
  // next one while none is open.
  void ShowBattleRewards(const trelk::game::model::BattleRewardsNotificationTO& rewards) override;
  // The home screen's alliance page, when there is one.
  void UpdateAllianceTabs() override;
  // The league change dialog from its template, which runs `onClosed`;
  // without the dialog there is nothing to wait for and it runs at once.
  void ShowLeagueChangePopup(const trelk::game::model::NotificationTO& notification,
                             std::function<void()> onClosed) override;
  void ShowLeagueChangeOnHome(const std::string& newLeagueId) override;
  // The popup opens in the league frame, as a child frame of the parent's
  // chain while that shows, else in a new top-level one.
  int32_t ShowLeaderboardRewardPopup(int32_t parentPopupId,
                                     const trelk::game::model::NotificationTO& notification) override;
  void ShowOkConfirmation(const std::string& title, const std::string& message) override;
  // The reveal dialog opened from its template, then told the draw; closed
  // at once for a refused draw.
  void OpenGachaReveal(const trelk::gameconfig::GatchaTemplate& gacha, int32_t ribbonPosition) override;
  void ShowGachaData(const std::vector<Currency>& rewarded, const std::vector<std::string>& icons,
                     const std::vector<std::string>& newHeroes) override;
  void CloseGachaReveal() override;
  // In a new popup frame; `cancel` runs at once when none opens.
  void ShowGachaPurchaseConfirmation(const trelk::gameconfig::GatchaTemplate& gacha, std::function<void()> ok,
                                     std::function<void()> cancel) override;
  void ShowNotEnoughCurrency(const std::string& title, trelk::gameconfig::CurrencyType type, int32_t price) override;
  // Through the context's ad component; without one, cancelled.
  void ShowRewardedVideo(std::function<void()> watched, std::function<void()> cancelled) override;
  void ScheduleLocalNotification(int32_t minutesAhead, const std::string& text) override;
  void CloseDialog(const std::string& dialogId) override;
  void ShowNativeDialog(const std::string& title, const std::string& message, const std::string& button) override;

 private:
  IGachaRevealDialog* FindGachaReveal();
  // A new league frame as the innermost child of `parent`'s chain.
  PopUpDialog* NewChildFrame(RootUI& root, PopUpDialog& parent);
  // The id the flows know a frame by, the same while it lives.
  int32_t IdOf(PopUpDialog& frame);
  PopUpDialog* FrameOf(int32_t id);
  bool ShowsReward(const PopUpDialog& frame);

  IFlowsUi* observer_ = nullptr;
  platform::engine::WeakRef<RootUI> root_;
  std::map<int32_t, platform::engine::WeakRef<PopUpDialog>> frames_;
  // The frames of the reward popups shown, by the ids given for them.
  std::map<int32_t, platform::engine::WeakRef<PopUpDialog>> rewardFrames_;
  int32_t nextId_ = 1;
};
