#pragma once

// How the home screen and its pages reach each other: the pages hold the
// home screen as the dialog framework's main dialog and ask it for the
// rest; the home screen finds its Main page among its panels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/task.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/panel_button.h"

class GachaPurchaser;

// What the pages ask of the home screen they sit in.
class IHomeScreen {
 public:
  virtual ~IHomeScreen() = default;
  // The home screen's own; null before the start-up made the flows.
  virtual GachaPurchaser* gachaPurchaser() = 0;
  // The mode selector's choice, passed to the Main page.
  virtual void OnBattleSelected(const std::string& battleSlotId) = 0;
  virtual PanelType GetCurrentlySelectedPanel() const = 0;
};

// What the home screen asks of its Main page.
class IMainPage {
 public:
  virtual ~IMainPage() = default;
  virtual PanelButton* GetSquadButton() const = 0;
  virtual void ShowLeagueChange(const std::string& newLeagueId) = 0;
  virtual void OnBattleModeSelected(const std::string& battleSlotId) = 0;
  virtual platform::engine::Task<> ShowBattleRewardCurrency_Routine(
      std::vector<CurrencyChange> changes, std::string mapLevelId, int32_t previousTrophies,
      int32_t newTrophies) = 0;
  // The battle-gacha widget's currency, and where its particles land (null
  // without the widget).
  virtual trelk::gameconfig::CurrencyType GachaCurrency() const = 0;
  virtual platform::ui::RectTransform* GetGachaCurrencyTarget() const = 0;
};

// The local player's area at the top of the home screen, as the home screen
// drives it: locked while page changes are refused, and the target of the
// XP that flies in.
class ProfileAreaPanel : public UIDialogPanel {
 public:
  virtual bool interactable() const = 0;
  virtual void setInteractable(bool value) = 0;
  // Run, in order, when the area is pressed while locked.
  virtual void AddNonInteractableClickListener(std::function<void()> action) = 0;
  virtual void ClearNonInteractableClickListeners() = 0;
  // The bar counts from the change's previous to its new XP; ends with it.
  virtual platform::engine::Task<> ShowXPChangeAndWait(platform::ui::RectTransform* source,
                                                       CurrencyChange change) = 0;
};

// The home screen behind a page's main dialog, or null.
inline IHomeScreen* HomeScreenOf(AbstractMainDialog* dialog) {
  return dynamic_cast<IHomeScreen*>(dialog);
}
