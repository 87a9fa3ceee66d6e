#pragma once

// The list item of one battle slot, a small machine of two states: Locked
// (the slot cannot be played now; it checks at once whether it can) and
// Active (playable; counts down to the mode's reset, which hands out the
// mode's expiry rewards and starts the mode afresh). A tap in either state
// reports the slot id. The mode selector's entry holds either such an item
// or the special event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/world_map.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "player/records/player_records.h"

class GlobalContext;
class ExpiryAnimation;
class UserProfile;
class BattleModeInfo;
class LockedGraphicChanger;
class SpecialEventDisplayer;
class TimeService;

enum class BattleSlotSelectorStateType : int32_t { Disabled = 0, Locked = 1, Active = 2 };

class BattleSlotSelectorState {
 public:
  using Selected = std::function<void(const std::string& battleSlotId)>;
  using StateExit = std::function<void(BattleSlotSelectorStateType)>;

  virtual ~BattleSlotSelectorState() = default;
  virtual BattleSlotSelectorStateType stateType() const = 0;

  // `taskHost` runs the state's tasks: the selector that owns it.
  void InitDependencies(GlobalContext& context, platform::engine::Component& taskHost);
  // Does nothing while active. An unknown slot leaves the state inactive.
  void Activate(const std::string& slotId, Selected selected, StateExit stateExit);
  void Deactivate();
  void ChangeState(BattleSlotSelectorStateType type);
  void SelectBattleSlot();
  bool isActive() const { return isActive_; }

  // Set in the template.
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> objectsToActivate;
  platform::engine::WeakRef<platform::ui::Button> button;

  // Looked up at activation.
  std::optional<trelk::gameconfig::BattleSlotTemplate> battleSlotTemplate;
  std::optional<trelk::gameconfig::WorldMapNode> worldMapNode;
  // None when the player has no progress in the node's mode.
  std::optional<trelk::game::model::BattleModeProgressTO> battleModeProgress;
  std::string battleSlotId;
  Selected onSelected;
  StateExit onStateExit;

 protected:
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnButtonClicked() {}
  // The player's progress record of the node's mode, afresh.
  void LookUpProgress();

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  platform::engine::Component* taskHost = nullptr;
  // The context's, or one of the state's own over the server clock.
  std::shared_ptr<TimeService> timeService;

 private:
  bool isActive_ = false;
};

class BattleSlotSelectorLocked final : public BattleSlotSelectorState {
 public:
  static constexpr const char* kLockedKey = "Locked_MapPanel";

  BattleSlotSelectorStateType stateType() const override { return BattleSlotSelectorStateType::Locked; }
  // The slot's node and level exist, the slot is open to the player and the
  // node can be played now.
  bool IsUnlocked() const;

  // Set in the template.
  platform::engine::WeakRef<platform::ui::Label> lockedText;
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<LockedGraphicChanger> lockedGraphicChanger;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnButtonClicked() override { SelectBattleSlot(); }
};

class BattleSlotSelectorActive final : public BattleSlotSelectorState {
 public:
  // A reward shows as ready this long at zero before the mode's reset is
  // asked for and the reward collected.
  static constexpr double kRewardReadySeconds = 1.0;

  BattleSlotSelectorStateType stateType() const override { return BattleSlotSelectorStateType::Active; }
  void OnTimerReachedZero();
  void OnBattleModeReset();

  // Set in the template.
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<platform::ui::Label> remainingTimeText;
  // Optional: what shows the time (its clock with it), hidden while there
  // is no time to show.
  platform::engine::WeakRef<platform::engine::GameObject> remainingTimeArea;
  // Optional: the mode's name, shown where the time would be while there is
  // none, so that a mode that never starts afresh does not leave the row
  // half empty.
  platform::engine::WeakRef<platform::ui::Label> battleModeKindText;
  // Optional: the expiry rewards' display: pending while the countdown
  // runs, ready at zero, then collected (flying to the home screen) as the
  // reset is asked for.
  platform::engine::WeakRef<ExpiryAnimation> expiryAnimation;

  platform::engine::TaskHandle timerRoutine;
  // The node's expiry rewards, summed per currency.
  std::vector<trelk::game::model::Currency> rewards;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnButtonClicked() override { SelectBattleSlot(); }

 private:
  // The mode's reset: its first start plus the node's period.
  common::DateTime EndTime() const;
  void StartCountdown();
  void ShowRemainingTime(std::string text);
  // The pending look while the mode pays something at its reset, else none.
  void ShowRewardsPending();
  // The balances of the rewarded currencies, to tell what the reset paid.
  std::vector<int32_t> RewardBalances() const;

  // The ready look's moment, then the reset asked for and its reward
  // collected.
  platform::engine::Task<> CollectAndReset();
  void AskForReset(bool collect);

  // While the reward of the last reset flies.
  bool collecting_ = false;
};

class BattleSlotSelector : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/Panel/BattleSlotSelector";
  using Click = std::function<void(const std::string& battleSlotId)>;

  void InitDependencies(GlobalContext& context);
  // An empty or unknown slot leaves the item as it was.
  void Init(const std::string& slotId, Click click);
  void SetState(BattleSlotSelectorStateType type);
  // Off deactivates the current state (its countdown stops); on activates it
  // again, which repeats its checks.
  void SetEnabled(bool enabled);
  bool ContainsMapLevel(const std::string& mapLevelId) const;
  const std::string& battleSlotId() const { return battleSlotId_; }
  BattleSlotSelectorState* CurrentState() const;

  BattleSlotSelectorLocked lockedState;
  BattleSlotSelectorActive activeState;
  // Set in the template: the mode's description, shown by the info button.
  platform::engine::WeakRef<platform::ui::Button> infoButton;
  platform::engine::WeakRef<platform::engine::GameObject> infoObject;
  platform::engine::WeakRef<platform::ui::Label> infoLabel;

  std::map<BattleSlotSelectorStateType, BattleSlotSelectorState*> states;
  BattleSlotSelectorStateType currentStateType = BattleSlotSelectorStateType::Disabled;
  BattleSlotSelectorStateType defaultStateType = BattleSlotSelectorStateType::Locked;
  Click onClick;

 private:
  GlobalContext* globalContext_ = nullptr;
  std::string battleSlotId_;
};

// One entry of the mode selector: a battle slot or the special event, the
// other one switched off.
class BattleSlotAdapter : public platform::engine::Component {
 public:
  using Click = std::function<void(const std::string& battleSlotId)>;

  void InitDependencies(GlobalContext& context);
  // The special event.
  void Init(Click click);
  void Init(const std::string& slotId, Click click);
  // The slot it shows, the event's slot for the special event.
  std::string battleSlotId() const;
  // Where a tap on the entry goes.
  platform::ui::Button* ClickTarget() const;

  bool isSpecialEvent = false;
  // Set in the template, each on an object of its own.
  platform::engine::WeakRef<BattleSlotSelector> battleSlotSelector;
  platform::engine::WeakRef<SpecialEventDisplayer> specialEventDisplayer;

 private:
  void Show(bool specialEvent);

  GlobalContext* globalContext = nullptr;
};
