#pragma once

// The home screen's single-player page: a column of the world-map nodes that
// hold easy, hard and hell level lists, and the chosen node's menu with its
// difficulty toggles, completion stars, level list and boss level. A level
// tap starts the battle through the page's base.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "screens/home/map_items.h"
#include "screens/home/map_panel.h"
#include "ui/widgets/toggle_button.h"

class GlobalContext;
class BattleModeInfo;

// The boss level of a difficulty, highlighted once beaten.
class BossScrollItem : public MapLevelScrollItem {
 public:
  static constexpr const char* kDescriptionKey = "BossDescription_MapPanel";

  void InitMapLevel(const std::string& mapLevelId, Callback callback) override;

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> descriptionText;
};

// One node of the page's column.
class PVENodeSelector : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Map/PVENodeSelector";
  using Callback = std::function<void(const std::string& worldMapNodeId, bool locked)>;

  void InitDependencies(GlobalContext& context);
  void Init(const std::string& worldMapNodeId, Callback callback);
  bool ContainsMapLevel(const std::string& mapLevelId) const;
  // Empty without a node.
  std::string worldMapNodeId() const;
  bool selected() const { return selected_; }
  void SetSelected(bool value);
  bool locked() const { return locked_; }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::engine::GameObject> selectedBackground;
  platform::engine::WeakRef<platform::engine::GameObject> nonSelectedBackground;
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;

  // The node's playable levels: easy (without the finished tutorial's), hard, hell.
  std::vector<std::string> mapLevelTemplateIds;
  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;

 private:
  GlobalContext* globalContext = nullptr;
  bool selected_ = false;
  bool locked_ = false;
};

// The chosen node's menu.
class SinglePlayerMapMenu : public platform::engine::Component {
 public:
  using OptText = std::optional<std::string>;
  using LevelAction =
      std::function<void(const OptText& battleSlotId, const OptText& worldMapNodeId, const OptText& mapLevelId)>;

  static constexpr std::array<const char*, 3> kDifficultyKeys = {"Difficulty0", "Difficulty1", "Difficulty2"};
  static constexpr const char* kBattleKey = "battle";
  static constexpr const char* kComingSoonKey = "ComingSoon";
  static constexpr const char* kDeckEmptyKey = "BattleDeck_Empty";
  static constexpr int32_t kNoDifficulty = -100;

  void InitDependencies(GlobalContext& context);
  void Init(const std::string& worldMapNodeId, bool locked, LevelAction callback);
  void ShowMapLevelsForDifficulty(int32_t difficulty);
  void OnDifficultyButtonClicked(int32_t index);
  void ShowMapLevels();
  void OnMapLevelClicked(const std::string& mapLevelId);
  // The item's object, null outside the shown list.
  platform::engine::GameObject* GetMapLevelButton(int32_t index) const;
  // Whether the player may open that difficulty of the shown node.
  bool IsDifficultyOpen(int32_t difficulty) const;

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> mapNameText;
  std::string mapLevelItemTemplate;
  platform::engine::WeakRef<MapLevelScrollItem> bossMapLevelDisplay;
  platform::engine::WeakRef<platform::engine::GameObject> mapLevelItemParent;
  platform::engine::WeakRef<ToggleButtonGroup> difficultyButtonGroup;
  platform::engine::WeakRef<platform::ui::Label> comingSoonLabel;
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<platform::ui::Label> battleLabel;
  std::vector<platform::engine::WeakRef<ToggleButton>> completionStars;

  int32_t currentDifficulty = kNoDifficulty;
  std::vector<MapLevelScrollItem*> mapLevelScrollItems;
  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;
  std::vector<std::string> mapLevelsToShow;
  std::vector<std::string> bossLevelsToShow;
  LevelAction mapLevelChosenAction;
  // How many of easy, hard and hell the player completed on the shown node.
  int32_t highestCompletedDifficulty = 0;
  // A locked node shows its levels but starts none of them.
  bool nodeLocked = false;

 private:
  int32_t Clamp(int32_t difficulty) const;
  std::string Text(const char* key) const;
  MapLevelScrollItem* CreateMapLevelItem();
  void ListenToDifficulties();

  GlobalContext* globalContext = nullptr;
  platform::engine::WeakRef<ToggleButtonGroup> listenedGroup_;
  int groupListener_ = 0;
};

class PVEMapPanel : public MapPanel {
 public:
  // The home screen's Map page.
  static constexpr const char* kTemplatePath = "UI/Panel/PVEMapPanel";

  void InitPanel() override;
  void RefreshMapNodeList() override;
  bool OpenMenuForMapLevel(const std::string& mapLevelId) override;
  void OnMapNodeChosen(const std::string& worldMapNodeId, bool locked);
  PVENodeSelector* CreatePVENodeSelector();

  // Set in the template.
  std::string pveNodeSelectorTemplate;
  platform::engine::WeakRef<platform::engine::GameObject> pveNodeSelectorParent;
  platform::engine::WeakRef<SinglePlayerMapMenu> singlePlayerMapMenu;

  std::map<std::string, platform::engine::WeakRef<PVENodeSelector>> pveNodeSelectors;
  // The column's items in their order, the later ones hidden when unused.
  std::vector<PVENodeSelector*> pveNodeSelectorItems;
  std::string selectedWorldMapNode;
};
