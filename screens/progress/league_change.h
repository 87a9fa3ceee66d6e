#pragma once

// What the backend decided about leagues and leaderboards, as the player
// sees it: the promotion dialog with the new league, and the season reward
// popup with the champion medal or hall-of-fame trophy won, or else the
// final position. Both hand the gift draw to the home screen's purchaser.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/notifications.h"
#include "ui/dialogs/league_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/ui_dialog.h"

class ClientLocalisationRepository;
class GachaPurchaser;
class LeagueDisplay;
class UIHelper;

// The home screen's purchaser while it is up; null otherwise.
GachaPurchaser* HomeScreenGachaPurchaser(GlobalContext& context);

class LeagueChangeDialog : public GameUIDialog, public ILeagueChangeDialog {
 public:
  static constexpr const char* kDialogId = ILeagueChangeDialog::kDialogId;
  static constexpr const char* kTemplatePath = ILeagueChangeDialog::kTemplatePath;

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(GlobalContext& globalContext) override;
  // Shows the new league and arms the button: clicks within minDisplayTime
  // of now are ignored; a later one opens the gift draw, runs `onClosed`
  // and closes the dialog. A promotion that comes while the dialog shows
  // takes it over; the earlier one's gift and callback go with the click.
  void Init(const trelk::game::model::NotificationTO& notification, GachaPurchaser* purchaser,
            std::function<void()> onClosed);
  // Init with the home screen's purchaser, looked up as the button is pressed.
  void InitFromNotification(const trelk::game::model::NotificationTO& notification,
                            std::function<void()> onClosed) override;
  // Nothing unless both ids are given.
  void OpenGacha(const std::optional<std::string>& gachaTemplateId, const std::optional<std::string>& notificationId);

  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<platform::ui::Label> text1;
  platform::engine::WeakRef<platform::ui::Button> button;
  // Optional: the heading and the button's label, written from their keys.
  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<platform::ui::Label> buttonText;
  float minDisplayTime = 1.5f;
  double timeDialogOpened = 0;

 private:
  double Now() const;
  void OnButtonClicked();
  GachaPurchaser* Purchaser() const;

  GlobalContext* globalContext_ = nullptr;
  ClientLocalisationRepository* localisation_ = nullptr;
  UIHelper* uiHelper_ = nullptr;
  GachaPurchaser* gachaPurchaser_ = nullptr;
  bool purchaserOfHomeScreen_ = false;
  struct Promotion {
    trelk::game::model::NotificationTO notification;
    std::function<void()> onClosed;
  };
  // Oldest first; the last is the one shown.
  std::vector<Promotion> promotions_;
};

class LeaderboardRewardPopup : public UIPopup, public ILeaderboardRewardPopup {
 public:
  static constexpr const char* kTemplatePath = ILeaderboardRewardPopup::kTemplatePath;
  static constexpr const char* kPopupId = ILeaderboardRewardPopup::kPopupId;

  LeaderboardRewardPopup() { SetSize(0.7f, 0.85f); }

  std::string GetPopupID() const override { return kPopupId; }
  void InitDependencies(GlobalContext& globalContext) override;
  // Fills the popup from the notification's rewards; a gift draw opens as
  // the popup closes, whichever way it closes.
  void Init(const trelk::game::model::NotificationTO& notification, GachaPurchaser* purchaser);
  void InitFromNotification(const trelk::game::model::NotificationTO& notification) override;
  // Nothing without a gacha id.
  void OpenGacha(const std::optional<std::string>& gachaId, int32_t position,
                 const std::optional<std::string>& notificationId);

  platform::engine::WeakRef<platform::ui::Label> titleText;
  platform::engine::WeakRef<platform::ui::Label> titleText2;
  platform::engine::WeakRef<platform::ui::Label> textLabel;
  platform::engine::WeakRef<platform::ui::Label> positionText;
  platform::engine::WeakRef<platform::engine::GameObject> specialIconArea;
  platform::engine::WeakRef<platform::ui::Label> specialIconLabel;
  platform::engine::WeakRef<platform::ui::Image> medalImage;
  platform::engine::WeakRef<platform::engine::GameObject> hallOfFameObject;

 protected:
  // A frame destroyed with its parent's never closed this popup: the gift
  // draw must not be lost with it.
  void OnDestroy() override;

 private:
  std::string Text(std::string_view key) const;

  GlobalContext* globalContext_ = nullptr;
  ClientLocalisationRepository* localisation_ = nullptr;
  UIHelper* uiHelper_ = nullptr;
  GachaPurchaser* gachaPurchaser_ = nullptr;
  bool purchaserOfHomeScreen_ = false;
  std::optional<std::string> gachaId_;
  int32_t position_ = 0;
  std::optional<std::string> notificationId_;
};
