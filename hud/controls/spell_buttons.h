/*
 * Splits a spell button into a component and four small state objects that it holds by value, so a
 * change of look needs no new object. A state's Update takes the chain and its leading hero, and a
 * state asks to be left through the exit callback it got on activation, naming the state that
 * follows. The battle is reached through a weak context reference paired with a raw model pointer,
 * and that pair is to be read through Model(). A wait that spans frames is a task of the
 * component, since the states are plain objects. The two display components at the end stand apart
 * from this machine.
 */
#pragma once

// A spell button of the attack bar: the spell of the local chain's leading
// hero, shown through one of four states (hidden while the chain is dead, the
// arriving hero's face, the cooling spell, the spell ready to fire), and sent
// as a spell battle event by a tap or an aimed drag. Beside it two small
// spell displays: a deploying spell's fill and a spell preview.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "foundation/common/long_position.h"
#include "hud/controls/hud_services.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/spell_templates.h"
#include "model/players.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class BattleEventBatcher;
class InventorySpellButton;
class SpellAimControls;
class SpriteOverrider;
class TransformAnimationPlayer;
class TutorialUIIndicator;
class UIHelper;

namespace trelk::model {
class HeroTO;
class TrelkTO;
}  // namespace trelk::model
namespace trelk::simulation {
class BattleConfigHandler;
class BattleModel;
}  // namespace trelk::simulation

// Also the key under which the button keeps its states in a map. ReadyToFire is the one value
// whose state accepts touches.
enum class SpellButtonStateType : int32_t { Disabled = 0, WaitingForHero = 1, WaitingForSpell = 2, ReadyToFire = 3 };

// The cooldown shown: 0 without an owner or spell, 1 when ready, else the
// part of the (boosted near the end) cooldown already passed.
float SpellCooldownProgress(const trelk::simulation::BattleModel& model, const trelk::model::HeroTO* owner,
                            const trelk::gameconfig::spells::SpellTemplate* spell);

// One look and behaviour of a spell button; a plain object the button keeps.
class SpellButtonState {
 public:
  using ExitCallback = std::function<void(SpellButtonStateType)>;
  using HeroTemplate = trelk::gameconfig::HeroTemplate;
  using SpellTemplate = trelk::gameconfig::spells::SpellTemplate;

  virtual ~SpellButtonState() = default;
  virtual SpellButtonStateType stateType() const = 0;
  virtual bool interactable() const = 0;

  void InitDependencies(BattleContext& context, const HudServices& services, InventorySpellButton& button,
                        const std::optional<std::string>& heroTemplateId,
                        const std::optional<std::string>& spellTemplateId);
  // Takes the ids alone, without context, services or button, so one button can pass on to the
  // chain's next hero without being wired again.
  void SetHero(const std::optional<std::string>& heroTemplateId, const std::optional<std::string>& spellTemplateId);
  // Activate and Deactivate are not virtual; what differs between states goes into OnActivate and
  // OnDeactivate, whose defaults are empty. The callback receives the state to go to, so a state
  // needs no pointer to its siblings.
  void Activate(ExitCallback onExit);
  void Deactivate();
  void ChangeState(SpellButtonStateType next);
  bool IsHeroPresent() const;
  bool IsSpellReady() const;
  // Keeps the owner as a raw pointer into the battle's records. A rollback or rejoin replaces the
  // chain's record, so the pointer has to be renewed by the next Update. An override that does not
  // call this version must set spellOwner itself.
  virtual void Update(trelk::model::TrelkTO* /*trelk*/, trelk::model::HeroTO* owner) { spellOwner = owner; }

  const std::optional<std::string>& heroTemplateId() const { return heroTemplateId_; }
  const HeroTemplate* heroTemplate() const { return heroTemplate_; }
  const SpellTemplate* equippedSpellTemplate() const { return equippedSpellTemplate_; }
  trelk::model::HeroTO* SpellOwner() const { return spellOwner; }

  // Shown exactly while the state is active; set in the template.
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> gameObjectsToActivate;

 protected:
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // Yields null once the context is gone, because battleModel is a raw pointer that says nothing
  // about whether the battle still exists. Use this instead of the field, and handle null.
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  const UIHelper* uiHelper = nullptr;
  // Not owned. The button holds its states as members, so this pointer does not outlive the button
  // it names.
  InventorySpellButton* button_ = nullptr;
  ExitCallback onStateExit;
  std::optional<std::string> heroTemplateId_;
  const HeroTemplate* heroTemplate_ = nullptr;
  const SpellTemplate* equippedSpellTemplate_ = nullptr;
  trelk::model::HeroTO* spellOwner = nullptr;
};

// While this state lasts, the canvas group is at alpha 0 and lets touches through. Both have to be
// undone on leaving, or the next look would stay invisible.
class SpellButtonDisabled final : public SpellButtonState {
 public:
  SpellButtonStateType stateType() const override { return SpellButtonStateType::Disabled; }
  bool interactable() const override { return false; }
  void Update(trelk::model::TrelkTO* trelk, trelk::model::HeroTO* owner) override;

  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

class SpellButtonWaitingForHero final : public SpellButtonState {
 public:
  // In seconds, not ticks: the face goes away even while the battle's tick stands still. In the
  // tests 30 frames without a tick leave it in place and 66 end it.
  static constexpr double kExitDelaySeconds = 1;

  SpellButtonStateType stateType() const override { return SpellButtonStateType::WaitingForHero; }
  bool interactable() const override { return false; }
  void Update(trelk::model::TrelkTO* trelk, trelk::model::HeroTO* owner) override;
  // Reads the task's handle, so no separate flag can fall out of step with the wait.
  bool ExitPending() const { return waitingToExitRoutine.IsRunning(); }

  platform::engine::WeakRef<platform::ui::Image> heroImage;
  platform::engine::WeakRef<platform::ui::Slider> heroProgressSlider;
  platform::engine::WeakRef<TransformAnimationPlayer> collectionAnimationPlayer;
  platform::engine::WeakRef<TransformAnimationPlayer> exitAnimationPlayer;

 protected:
  void OnActivate() override;

 private:
  // The friendship goes both ways: the state can reach the button's private WaitToExit, and the
  // button can reach FinishWaiting and the task handle.
  friend class InventorySpellButton;
  void FinishWaiting();
  platform::engine::TaskHandle waitingToExitRoutine;
};

// The slider follows SpellCooldownProgress: with a cooldown of 100 ticks and 25 left it stands at
// 0.75. ReadyToFire falls back to this state when the hero's next available tick moves into the
// future again.
class SpellButtonWaitingForSpell final : public SpellButtonState {
 public:
  SpellButtonStateType stateType() const override { return SpellButtonStateType::WaitingForSpell; }
  bool interactable() const override { return false; }
  void Update(trelk::model::TrelkTO* trelk, trelk::model::HeroTO* owner) override;

  platform::engine::WeakRef<platform::ui::Image> spellImage;
  platform::engine::WeakRef<platform::ui::Slider> spellProgressSlider;
  platform::engine::WeakRef<TransformAnimationPlayer> exitAnimationPlayer;
  platform::engine::WeakRef<SpriteOverrider> sliderSpriteOverrider;
  platform::engine::WeakRef<SpriteOverrider> sliderBGSpriteOverrider;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

class SpellButtonReady final : public SpellButtonState {
 public:
  SpellButtonStateType stateType() const override { return SpellButtonStateType::ReadyToFire; }
  bool interactable() const override { return true; }
  void Update(trelk::model::TrelkTO* trelk, trelk::model::HeroTO* owner) override;

  void RefreshState();
  bool IsDeploying() const;
  // Between a tap and its cast the hero's cooldown still reads as ready, so the deploy needs a
  // tick of its own; a second tap in that gap must send nothing.
  void SetDeployTick(int32_t tick) { deployTick = tick; }
  void DeploySpell(int32_t castDelayTicks);
  void OnSpellButtonClicked();
  // A tap passes no position. An aimed position is in map units, a thousand to a world unit, so a
  // world x of 2.5 is sent as 2500.
  void TriggerSpell(std::optional<common::LongPosition> aimPosition);
  void DisableAutoAim();
  bool isButtonInteractable() const { return _IsButtonInteractable; }
  void setButtonInteractable(bool value);

  platform::engine::WeakRef<platform::ui::Image> spellImage;
  platform::engine::WeakRef<TransformAnimationPlayer> pressAnimationPlayer;
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<SpellAimControls> spellAimControls;
  BattleEventBatcher* battleEventBatcher = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  int32_t deployTick = 0;
  bool _IsButtonInteractable = true;
  bool autoAimDisabled = false;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

// The states are members, while spellButtonStates refers to states by plain pointer and owns
// nothing, so the button has to stay in place once the map is filled.
class InventorySpellButton final : public platform::engine::Component {
 public:
  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init(const trelk::model::BattlePlayerInitTO& localPlayer);
  void RefreshButton();
  void SetState(SpellButtonStateType type);
  void EnableTutorialComponent();
  void TriggerSpellWithoutAim();
  TutorialUIIndicator* tutorialSpellButton() const { return tutorialSpellButton_.Get(); }
  const HudServices& Services() const { return services_; }

  SpellButtonStateType CurrentStateType() const { return currentStateType; }
  SpellButtonState* CurrentState() const;
  // The local chain as the battle holds it now, or none.
  trelk::model::TrelkTO* FetchTrelk() const;
  // The chain's leading hero when it is this button's hero, else none.
  trelk::model::HeroTO* SpellOwnerIn(trelk::model::TrelkTO* trelk) const;

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  std::optional<std::string> heroTemplateId;
  // Points into the battle's records. After a rollback or rejoin the record is a different one, so
  // the chain must be fetched again before use.
  trelk::model::TrelkTO* trelkTO = nullptr;
  platform::engine::WeakRef<SpellAimControls> spellAimControls;
  // Set in the template.
  SpellButtonStateType defaultStateType = SpellButtonStateType::Disabled;
  SpellButtonWaitingForHero waitingForHeroState;
  SpellButtonWaitingForSpell waitingForSpellState;
  SpellButtonReady spellReadyState;
  SpellButtonDisabled spellDisabledState;

  std::map<SpellButtonStateType, SpellButtonState*> spellButtonStates;
  SpellButtonStateType currentStateType = SpellButtonStateType::Disabled;
  // A copy, since the list handed to Init may be a local of the caller; a later hero of the deck
  // can still be looked up after a death.
  std::vector<trelk::model::BattlePlayerInitHeroTO> initDeckHeros;
  // Stays true from a rollback until a tick has been played again.
  bool refreshAfterRevert = false;

 private:
  friend class SpellButtonWaitingForHero;
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }
  const trelk::model::BattlePlayerInitHeroTO* DeckEntry(const std::optional<std::string>& heroTemplateId) const;
  // The weak reference is copied into the coroutine's frame. By the time the wait ends the button
  // may be destroyed, which the this pointer cannot tell, so self has to be checked before a
  // member is touched.
  platform::engine::Task<> WaitToExit(platform::engine::WeakRef<InventorySpellButton> self);

  // Held by value, so the reference from Services() lasts as long as the button.
  HudServices services_;
  platform::engine::WeakRef<TutorialUIIndicator> tutorialSpellButton_;
};

// A spell being deployed: its icon and a fill that runs over the cast delay,
// then the widget removes itself.
class DeployingSpell final : public platform::engine::Component {
 public:
  void InitDependencies(const UIHelper* helper) { uiHelper = helper; }
  // The delay changes unit on the way: it comes in as ticks, while the private DeploySpell takes
  // seconds.
  void Init(const trelk::simulation::BattleModel& model, const trelk::gameconfig::spells::SpellTemplate& spell,
            int32_t delayTicks);

  const UIHelper* uiHelper = nullptr;
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Image> progress;

 private:
  platform::engine::Task<> DeploySpell(double seconds);
  void Finish();
};

// The leading hero's spell with its cooldown fill.
class SpellPreviewButton final : public platform::engine::Component {
 public:
  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init(int32_t index) { spellInventoryIndex = index; }
  void InitButton(trelk::model::HeroTO* hero);
  void RefreshButton();

  platform::engine::WeakRef<BattleContext> battleContext;
  // This class has no Model() helper, so battleContext must be checked by hand before this pointer
  // is used.
  trelk::simulation::BattleModel* battleModel = nullptr;
  const UIHelper* uiHelper = nullptr;
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Image> progress;
  int32_t spellInventoryIndex = 0;

 private:
  trelk::model::HeroTO* HeroAtPosition() const;
};
