#pragma once

// The player-versus-player battle page: the player's battle slots as a list
// of slot items in slot order, the chosen slot's map entry with its battle
// and room buttons, the special event, the battle chest's Keys, the squad
// and mode buttons, and the league button's animations after a battle.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/task.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "screens/home/map_panel.h"
#include "ui/widgets/panel_button.h"

class BattleGachaProgressDisplay;
class BattleSlotSelector;
class DialogOpener;
class LeagueDialogOpener;
class MultiplayerMapMenu;
class SpecialEventDisplayer;
struct CurrencyChange;

class PvPMapPanel : public MapPanel {
 public:
  static constexpr const char* kTemplatePath = "UI/Panel/PvPMapPanel";
  static constexpr const char* kCreateRoomKey = "CreateRoomButton_MapPanel";
  static constexpr double kTrophyDelaySeconds = 0.25;

  void InitPanel() override;
  void RefreshMapNodeList() override;
  bool OpenMenuForMapLevel(const std::string& mapLevelId) override;

  void SelectBattleSlot(const std::string& slotId);
  // The first slot in order the player can play now; empty when none.
  std::string GetFirstUnlockedBattleSlot();
  bool DoesWorldMapNodeContainMapLevel(const std::string& worldMapNodeId, const std::string& mapLevelId) const;
  void OnCreateRoomClicked(const OptText& worldMapNodeId, const OptText& mapLevelId);
  // Runs the after-battle animation on the page.
  void ShowBattleRewardCurrency(std::vector<CurrencyChange> changes, std::string mapLevelId,
                                int32_t previousTrophies, int32_t newTrophies);
  platform::engine::Task<> ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes,
                                                            std::string mapLevelId, int32_t previousTrophies,
                                                            int32_t newTrophies);
  void ShowLeagueChange(const std::string& leagueId);

  // Set in the template.
  platform::engine::WeakRef<BattleGachaProgressDisplay> battleGachaProgressDisplay;
  platform::engine::WeakRef<platform::ui::Button> createRoomButton;
  std::vector<platform::engine::WeakRef<DialogOpener>> dialogOpeners;
  std::string battleSlotSelectorTemplate;
  platform::engine::WeakRef<platform::engine::GameObject> battleSlotSelectorParent;
  platform::engine::WeakRef<PanelButton> squadButton;
  platform::engine::WeakRef<PanelButton> modeSelectButton;
  platform::engine::WeakRef<MultiplayerMapMenu> multiplayerMapMenu;
  platform::engine::WeakRef<SpecialEventDisplayer> specialEventMapMenu;
  platform::engine::WeakRef<LeagueDialogOpener> leagueDialogOpener;

  std::vector<trelk::game::model::BattleSlotTO> orderedBattleSlots;
  std::map<std::string, platform::engine::WeakRef<BattleSlotSelector>> battleSlotSelectors;
  // Every item made, in list order; reused across refreshes.
  std::vector<platform::engine::WeakRef<BattleSlotSelector>> battleSlotSelectorItems;
  std::string selectedBattleSlot;
  std::string lastPlayedBattleSlotId;
  platform::engine::TaskHandle leagueChangeRoutine;

 protected:
  void OnEnabledStateChanged(bool enabled) override;

 private:
  BattleSlotSelector* CreateBattleSlotSelector();
  void SetSelectorsEnabled(bool enabled);
};
