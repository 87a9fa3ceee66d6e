#pragma once

// The entries of the map pages: a player-versus-player entry of one battle
// slot (its mode, teams, lock state and the battle and room buttons), an
// entry of one map level in a level list, and the base of a world-map node
// entry.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "player/profile_rules.h"
#include "ui/dialogs/selectable_scroll_item.h"
#include "ui/widgets/color_changers.h"

class GlobalContext;
class BattleModeInfo;
class LeagueDisplay;

class MultiplayerMapMenu : public platform::engine::Component {
 public:
  using OptText = std::optional<std::string>;
  using BattleAction = std::function<void(const OptText& battleSlotId, const OptText& worldMapNodeId,
                                          const OptText& mapLevelId)>;
  using CreateRoomAction = std::function<void(const OptText& worldMapNodeId, const OptText& mapLevelId)>;

  static constexpr const char* kBattleKey = "Battle_MapPanel";
  // What the info panel says of how the battle finds its teams.
  static constexpr const char* kInfoKey = "TeamsByTrophies_MapPanel";
  static constexpr const char* kCreateRoomKey = "CreateRoomButton_MapPanel";
  static constexpr const char* kLockedByLeagueKey = "LockedBattleSlotByLeagueFormat_MapPanel";
  static constexpr const char* kLockedByHeroesKey = "LockedBattleSlotFormat_MapPanel";
  static constexpr const char* kDeckEmptyKey = "BattleDeck_Empty";

  void InitDependencies(GlobalContext& context);
  // May be called again for another slot: every click listener is replaced.
  void Init(const std::string& battleSlotId, BattleAction battleAction, CreateRoomAction createRoomAction);
  platform::ui::Button* GetBattleButton() const { return startBattleButton.Get(); }

  // True without player data or with a filled deck; otherwise the popup
  // that leads to the deck page.
  bool CheckIfCanStartBattle();
  void StartTutorialBattle(const std::string& mapLevelId);

  // Set in the template.
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<platform::ui::Label> descriptionText;
  platform::engine::WeakRef<platform::ui::Button> startBattleButton;
  platform::engine::WeakRef<platform::ui::Button> createRoomButton;
  std::vector<platform::engine::WeakRef<platform::ui::Image>> team1MemberIndicators;
  std::vector<platform::engine::WeakRef<platform::ui::Image>> team2MemberIndicators;
  platform::engine::WeakRef<platform::engine::GameObject> teamVsIcon;
  platform::engine::WeakRef<platform::ui::Button> infoButton;
  platform::engine::WeakRef<platform::engine::GameObject> infoObject;
  std::vector<platform::engine::WeakRef<LockedGraphicChanger>> lockedGraphicChangers;
  platform::engine::WeakRef<LeagueDisplay> lockedLeagueDisplay;
  platform::engine::WeakRef<platform::engine::GameObject> lockedByHeroImage;
  platform::engine::WeakRef<platform::engine::GameObject> lockedbyLeagueImage;
  platform::engine::WeakRef<platform::ui::Label> lockedExplanationText;

  // What the entry shows.
  std::optional<trelk::gameconfig::MapLevelTemplate> mapLevelTemplate;
  std::optional<trelk::gameconfig::MapTemplate> mapTemplate;
  std::string battleSlotId;
  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;
  OptText mapLevelTemplateId;
  BattleAction battleClickedAction;
  bool unlocked = false;

 private:
  // Indicator i shows while i is below the count.
  static void DisplayTeamInfo(const std::vector<platform::engine::WeakRef<platform::ui::Image>>& indicators,
                              int32_t count);
  void ShowTeams();
  void ShowLockState(const trelk::gameconfig::BattleSlotTemplate* slotTemplate);
  void OnBattleClicked();
  std::string Text(const std::string& key) const;

  GlobalContext* globalContext = nullptr;
};

class MapLevelScrollItem : public SelectableScrollItem {
 public:
  using SelectableScrollItem::Init;
  using SelectableScrollItem::InitLocked;

  void InitDependencies(GlobalContext& globalContext) override;
  void Init(const std::string& id, Callback callback) override;
  void Init(const std::string& sheet, const std::string& sprite, const std::string& id, Callback callback) override;
  void InitLocked(const std::string& id, Callback callback) override;
  void InitLocked(const std::string& sheet, const std::string& sprite, const std::string& id,
                  Callback callback) override;
  virtual void InitMapLevel(const std::string& mapLevelId, Callback callback);
  virtual void ShowMapName(const std::string& mapLevelId);
  // Holds the level's required map tokens.
  bool IsUnlocked() const;

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> mapNameText;
  platform::engine::WeakRef<platform::engine::GameObject> completedTick;
  platform::engine::WeakRef<platform::ui::Image> battleModeIcon;

  std::optional<trelk::gameconfig::MapLevelTemplate> mapLevelTemplate;
  bool levelCompleted = false;
};

// A world-map node entry; the kinds decide when they are unlocked and which
// levels they hold.
class WorldMapNodeScrollItem : public platform::engine::Component {
 public:
  using Callback = std::function<void(const std::string& worldMapNodeId)>;
  static constexpr const char* kLockedKey = "Locked_MapPanel";

  virtual void InitDependencies(GlobalContext& context);
  virtual void Refresh();
  virtual void Init(const std::string& worldMapNodeId, Callback onClicked);
  virtual void InitializeGraphics();
  virtual bool IsUnlocked() const = 0;
  virtual bool ContainsMapLevel(const std::string& mapLevelId) const = 0;
  virtual void OnClicked();
  virtual void SetLocked(bool locked);
  platform::ui::Button* GetButton() const { return button.Get(); }

  bool unlocked() const { return unlocked_; }
  std::string worldMapNodeId() const;
  bool useAlternateBGSprite() const;
  void SetUseAlternateBGSprite(bool alternate);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Image> mapImage;
  platform::engine::WeakRef<platform::ui::Image> battleModeIcon;
  std::string lockedMaterial;
  platform::engine::WeakRef<platform::ui::Label> mapNameText;
  platform::engine::WeakRef<platform::ui::Label> mapInfoText;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> lockedOnlyObjects;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> unlockedOnlyObjects;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> mapColouredGraphics;
  platform::engine::WeakRef<platform::ui::Image> backgroundImage;
  platform::ui::SpriteRef alternateBgSprite;
  platform::engine::WeakRef<platform::engine::GameObject> nodeLockedByLeagueObject;
  platform::engine::WeakRef<platform::ui::Label> lockedText;
  platform::engine::WeakRef<platform::ui::Label> lockedExplanationText;
  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;

  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;
  std::optional<trelk::game::model::BattleModeProgressTO> battleModeProgress;
  Callback onMapClicked;

 protected:
  void OnDestroy() override;
  void TakeProgress();

  GlobalContext* globalContext = nullptr;

 private:
  bool unlocked_ = false;
  // The first background sprite, remembered once either is used.
  std::optional<platform::ui::SpriteRef> originalBackgroundSprite_;
  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};
