#pragma once

// The battle mode of a world-map node and an entry of the mode selector.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;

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

