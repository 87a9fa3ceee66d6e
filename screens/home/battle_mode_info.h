#pragma once

// The battle mode of a world-map node, or of one map level of it.

#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;

// The node's map picture, its colour on the tinted graphics, the mode's
// icon (a boss portrait on a boss level, the padlock while locked) and the
// name; grey while locked. Every reference is optional.
class BattleModeInfo : public platform::engine::Component {
 public:
  static constexpr const char* lockedColorHex = "BFBFBFFF";
  static constexpr const char* kLockedIconSprite = "Graphic_Locked_Icon";
  static constexpr const char* kPvENameKey = "PvELevelName_BattleMode";

  // Binds the services, then shows nothing.
  void InitDependencies(GlobalContext& context);
  void ShowEmpty();
  // A null node shows nothing.
  void Init(const trelk::gameconfig::WorldMapNode* node, bool locked);
  // A null level shows the node alone.
  void Init(const trelk::gameconfig::WorldMapNode* node, const trelk::gameconfig::MapLevelTemplate* level,
            bool locked);

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Image> worldMapNodeImage;
  bool useSmallWorldMapImage = false;
  platform::engine::WeakRef<platform::ui::Image> battleModeIcon;
  platform::engine::WeakRef<platform::ui::Label> battleModeNameText;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> mapColouredGraphics;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> lockableGraphics;
  bool useBossIcon = true;

  // What it shows now.
  std::optional<std::string> shownNodeId;
  std::optional<std::string> shownLevelId;
  bool shownLocked = false;

 private:
  void ShowNode(const trelk::gameconfig::WorldMapNode& node, bool locked);
  void SetIcon(const std::string& sheet, const std::string& sprite);

  GlobalContext* context_ = nullptr;
};
