#pragma once

// Small helpers of the battle pages (sheet sprites, the profile rules, the
// special event's node) and the gacha's name and picture. The battle mode
// info and the league widgets have files of their own.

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
#include "screens/home/battle_mode_info.h"
#include "screens/home/league_display.h"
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
