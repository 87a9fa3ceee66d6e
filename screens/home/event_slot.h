#pragma once

// The special event's widget: the one battle slot that offers time-limited
// world-map nodes. It shows the node that runs or is about to, counts down
// to its close (playable) or its opening (in preparation), says why it is
// locked (the league, or no event), and starts a battle through its owner
// after checking the deck, the cost and the league.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/common/clocks.h"
#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class GlobalContext;
class UserProfile;
class BattleModeInfo;
class LockedGraphicChanger;
class TimeService;

class SpecialEventDisplayer : public platform::engine::Component {
 public:
  using BattleClick = std::function<void(const std::string& battleSlotId)>;

  static constexpr const char* kTemplatePath = "UI/Panel/SpecialEventDisplayer";
  static constexpr const char* kComingSoonKey = "EventComingSoon_MapPanel";
  static constexpr const char* kOpenFormatKey = "EventOpenFormat_MapPanel";
  static constexpr const char* kCloseFormatKey = "EventCloseFormat_MapPanel";
  static constexpr const char* kLockedByLeagueKey = "EventLockedByLeague_MapPanel";
  static constexpr const char* kDeckEmptyKey = "BattleDeck_Empty";
  static constexpr const char* kNotEnoughKey = "NotEnoughCurrency_PurchaseConfirmationPopup";

  void InitDependencies(GlobalContext& context);
  void Init(BattleClick battleClick);
  // Picks the event's node afresh; also where a countdown ends.
  void RefreshEventSlot();
  // Redraws the node it keeps (a league change may open or close it).
  void RefreshDisplay();
  void ShowNoEvent();
  void ShowTime(common::DateTime end, bool playable);
  void ShowLockedByLeague(const std::optional<std::string>& leagueId);
  // The deck first, then the cost, then the league; a popup says which.
  bool VerifyAbleToBeginBattle();

  // Set in the template.
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<platform::ui::Button> battleButton;
  platform::engine::WeakRef<platform::engine::GameObject> activationTimeArea;
  platform::engine::WeakRef<platform::ui::Label> activationTimeText;
  platform::engine::WeakRef<platform::engine::GameObject> cost;
  platform::engine::WeakRef<platform::ui::Button> infoButton;
  platform::engine::WeakRef<platform::engine::GameObject> infoObject;
  platform::engine::WeakRef<platform::ui::Label> infoLabel;
  platform::engine::WeakRef<platform::ui::Label> lockedExplanationLabel;
  platform::engine::WeakRef<LockedGraphicChanger> lockedGraphicChanger;
  platform::ui::SpriteRef noEventSprite;

  BattleClick onBattleClicked;
  std::string eventSlotId;
  std::optional<trelk::gameconfig::WorldMapNode> currentEventNode;
  platform::engine::TaskHandle timerTask;

 private:
  std::string Text(const std::string& key) const;
  void SetLocked(bool locked);

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  // The context's, or one of its own over the server clock.
  std::shared_ptr<TimeService> timeService_;
};
