#pragma once

// Small widgets the battle pages show until their own screens replace them:
// the battle mode of a world-map node, a battle-slot entry of the mode
// selector, a league badge, the league button with its trophy bar and a
// gacha's name and picture. Each shows what it was given and keeps it for
// the tests to read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/meta_templates.h"
#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/profile_rules.h"
#include "ui/dialogs/messages.h"

class GlobalContext;
class UIHelper;
class UpgradeBar;

namespace map_screens {

inline constexpr const char* kMapSheet = "WorldMapNodeImages";
inline constexpr const char* kCommonSheet = "CommonUI";
inline constexpr const char* kLeagueSheet = "League";
inline constexpr const char* kHomeSheet = "HomeScreen";

// From the loaded sheet through the helper when it has it, else straight
// from the renderer's sheet by name; an empty name clears the image.
void ShowSheetSprite(const UIHelper* helper, const std::string& sheet, const std::string& sprite,
                     platform::ui::Image* image);

// The context's profile rules, or rules of its own while the context has
// none (they keep no state).
class PlayerRules {
 public:
  explicit PlayerRules(GlobalContext& context);
  PlayerRules(const PlayerRules&) = delete;
  PlayerRules& operator=(const PlayerRules&) = delete;
  PlayerProfileService& Profiles() { return profiles_ != nullptr ? *profiles_ : ownProfiles_; }
  PlayerService& Players() { return players_ != nullptr ? *players_ : *ownPlayers_; }

 private:
  PlayerProfileService* profiles_ = nullptr;
  PlayerService* players_ = nullptr;
  PlayerProfileService ownProfiles_;
  std::optional<PlayerService> ownPlayers_;
};

// The battle slot that offers time-limited nodes, and the node it offers
// now; none when there is no such slot or none of its nodes is open.
const trelk::gameconfig::BattleSlotTemplate* SpecialEventSlot(GlobalContext& context);
std::optional<std::string> SpecialEventNodeId(GlobalContext& context);

}  // namespace map_screens

// A node, or one of its levels: the map picture tinted with the node's
// colour, the mode's icon (the padlock while locked) and the name.
class BattleModeInfo : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& context);
  // A null node clears the widget.
  void Init(const trelk::gameconfig::WorldMapNode* node, bool locked);
  void Init(const trelk::gameconfig::WorldMapNode* node, const trelk::gameconfig::MapLevelTemplate* level,
            bool locked);

  platform::engine::WeakRef<platform::ui::Image> mapImage;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> colouredGraphics;
  platform::engine::WeakRef<platform::ui::Image> modeIcon;
  platform::engine::WeakRef<platform::engine::GameObject> lockIcon;
  platform::engine::WeakRef<platform::ui::Label> nameText;

  std::optional<std::string> shownNodeId;
  std::optional<std::string> shownLevelId;
  bool shownLocked = false;

 private:
  GlobalContext* context_ = nullptr;
};

// One entry of the mode selector: a button with the node its slot offers.
class BattleSlotAdapter : public platform::engine::Component {
 public:
  using Action = std::function<void(const std::string& battleSlotId)>;

  void InitDependencies(GlobalContext& context);
  // One of the player's slots.
  void Init(const std::string& battleSlotId, Action action);
  // The special event; hidden while it offers no node.
  void Init(Action action);

  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Label> nameText;
  platform::engine::WeakRef<platform::ui::Image> mapIcon;
  platform::engine::WeakRef<platform::ui::Image> modeIcon;

  std::string battleSlotId;
  std::optional<std::string> worldMapNodeId;
  bool specialEvent = false;

 protected:
  void OnDestroy() override;

 private:
  void Show(const std::optional<std::string>& nodeId);
  void Listen(Action action);

  GlobalContext* context_ = nullptr;
  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};

// A league's shield and name.
class LeagueDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& context);
  void ShowLeague(const std::optional<std::string>& leagueId);
  void ShowLocalPlayerLeague();
  // Empty when no league shows.
  std::string GetLeagueName() const;

  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Label> nameText;
  platform::engine::WeakRef<UpgradeBar> trophyBar;

  std::optional<std::string> shownLeague;

 private:
  GlobalContext* context_ = nullptr;
};

// The league button: the player's league and a bar of trophies toward the
// next league.
class LeagueDialogOpener : public DialogOpener {
 public:
  void SetTrophyValue(int32_t trophies);
  // From `previous` up (or down) to the player's trophies.
  void AnimateFrom(int32_t previousTrophies);
  platform::ui::RectTransform* GetCurrencyTarget() const;
  void ShowNewLeague(const std::string& leagueId);

  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<UpgradeBar> trophyBar;

  std::vector<std::string> newLeaguesShown;
  int32_t presses = 0;

 protected:
  void InitDialogOpener() override;
  void OnDestroy() override;

 private:
  int32_t PlayerTrophies() const;
  // The trophies the next league needs; the current count at the top.
  int32_t NextLeagueTrophies(int32_t trophies) const;

  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};

// A gacha's name and picture.
class GachaDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& context);
  void ShowGacha(const trelk::gameconfig::GatchaTemplate& gacha);

  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Label> nameText;

  std::optional<std::string> shownGacha;

 private:
  GlobalContext* context_ = nullptr;
};
