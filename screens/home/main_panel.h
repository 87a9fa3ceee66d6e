#pragma once

// The home screen's Main page, where a battle starts: the chosen battle mode
// on the mode button, the battle and room buttons, the squad button, the
// battle-gacha widget, the league button and the dialog openers over a
// random background; it plays the rewards of the last battle and a league
// change. The mode selector lists the player's battle slots and the special
// event; a choice goes back to the Main page and is kept for the next start.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "screens/home/home_pages.h"
#include "screens/home/map_panel.h"
#include "ui/widgets/panel_button.h"

class BattleGachaProgressDisplay;
class DialogOpener;
class LeagueDialogOpener;
class BattleModeInfo;
class BattleSlotAdapter;

namespace map_screens {
inline constexpr const char* kLastPlayedSlotKey = "LastPlayedSlot";
// The player's slots by their template's sort order, ties by slot id.
std::vector<trelk::game::model::BattleSlotTO> OrderedBattleSlots(GlobalContext& context);
}  // namespace map_screens

class MainPanel : public MapPanel, public IMainPage {
 public:
  static constexpr const char* kSquadKey = "Deck_enum";
  static constexpr const char* kChangeModeKey = "ChangeMode_MapPanel";
  static constexpr const char* kBattleKey = "Battle_MapPanel";
  static constexpr const char* kCreateRoomKey = "CreateRoomButton_MapPanel";
  static constexpr const char* kNotEnoughKey = "NotEnoughCurrency_PurchaseConfirmationPopup";
  static constexpr double kTrophyDelaySeconds = 0.25;

  void InitPanel() override;
  void RefreshMapNodeList() override;
  bool OpenMenuForMapLevel(const std::string& /*mapLevelId*/) override { return false; }

  // IMainPage.
  PanelButton* GetSquadButton() const override { return squadButton.Get(); }
  void OnBattleModeSelected(const std::string& battleSlotId) override;
  platform::engine::Task<> ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes,
                                                            std::string mapLevelId, int32_t previousTrophies,
                                                            int32_t newTrophies) override;
  trelk::gameconfig::CurrencyType GachaCurrency() const override;
  platform::ui::RectTransform* GetGachaCurrencyTarget() const override;

  void OnBattleStartClicked();
  void OnCreateRoomClicked();
  // Starts the reward routine on the page.
  void ShowBattleRewardCurrency(std::vector<CurrencyChange> changes, std::string mapLevelId,
                                int32_t previousTrophies, int32_t newTrophies);
  void ShowLeagueChange(const std::string& newLeagueId) override;
  platform::ui::Button* GetBattleButton() const { return battleStartButton.Get(); }
  // The first slot in display order the player can play now; empty when none.
  std::string GetFirstUnlockedBattleSlot();

  // Set in the template.
  platform::engine::WeakRef<BattleGachaProgressDisplay> battleGachaProgressDisplay;
  std::vector<platform::engine::WeakRef<DialogOpener>> dialogOpeners;
  platform::engine::WeakRef<LeagueDialogOpener> leagueDialogOpener;
  platform::engine::WeakRef<PanelButton> squadButton;
  platform::engine::WeakRef<PanelButton> modeSelectButton;
  // The chosen mode, shown on the mode button.
  platform::engine::WeakRef<BattleModeInfo> modeSelectInfo;
  platform::engine::WeakRef<platform::ui::Button> battleStartButton;
  platform::engine::WeakRef<platform::ui::Button> roomButton;
  platform::engine::WeakRef<platform::ui::Image> renderBackground;

  std::optional<std::string> selectedBattleSlot;
  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;
  platform::engine::TaskHandle leagueChangeRoutine;
  std::vector<trelk::game::model::BattleSlotTO> orderedBattleSlots;
  // The background chosen, as a sprite path.
  std::string backgroundName;

 protected:
  void OnEnabledStateChanged(bool enabled) override;

 private:
  void PickBackground();
  void ReplaceClick(platform::ui::Button* button, std::function<void()> action);

  // Off while the home screen hides the page.
  bool pageEnabled_ = true;
};

class ModeSelectorPanel : public MapPanel {
 public:
  void InitPanel() override;
  void RefreshMapNodeList() override;
  bool OpenMenuForMapLevel(const std::string& /*mapLevelId*/) override { return false; }
  void ChangeBattleMode(const std::string& battleSlotId);

  // Set in the template: where the entries go and the entry's template.
  platform::engine::WeakRef<platform::engine::GameObject> modeButtonArea;
  std::string modeButtonTemplate;
  // The board's title, named as the page's button names it.
  platform::engine::WeakRef<platform::engine::GameObject> title;

  std::vector<trelk::game::model::BattleSlotTO> orderedBattleSlots;
  std::vector<platform::engine::WeakRef<BattleSlotAdapter>> modeButtons;

 protected:
  // Hidden, its slots' countdowns stop: the PvP page's rows count the same
  // modes down, and a mode's reset (which pays its rewards) is asked for
  // by the page in view only.
  void OnEnabledStateChanged(bool enabled) override;

 private:
  // Enough entries for the slots and the special event, the new ones bound.
  void EnsureEntries(size_t count);
};

// A difficulty toggle; no screen places it yet.
class LevelDifficutyButton : public platform::engine::Component {
 public:
  static constexpr const char* kLevelDifficultSelectColor = "#00FFF8FF";
  static constexpr const char* kLevelDifficultUnSelectColor = "#022230FF";
  static constexpr const char* kTextSelectColor = "#043547FF";
  static constexpr const char* kTextUnSelectColor = "#FFFFFFFF";

  void Init(int32_t buttonIndex, std::function<void(int32_t)> onSelected);
  void Select();
  void UnSelect();

  platform::engine::WeakRef<platform::ui::Image> bg;
  platform::engine::WeakRef<platform::ui::Label> text;
  platform::engine::WeakRef<platform::ui::Button> button;
  int32_t index = 0;
};
