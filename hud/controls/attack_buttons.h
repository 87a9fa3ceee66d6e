#pragma once

// The attack bar: the spell buttons, the power-up buttons, the dash button
// and the attack button, set up from the local player's battle set-up and
// refreshed every frame; and the attack button, which turns a tap or an
// aimed drag into an attack battle event for the chain's leading hero.

#include <cstdint>
#include <optional>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "foundation/common/long_position.h"
#include "hud/controls/hud_services.h"
#include "model/players.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class BattleEventBatcher;
class BattleView;
class BattleViewService;
class DashButton;
class InventorySpellButton;
class PowerUpButton;
class SimpleTransformAnimation;
class SpellAimControls;
class TemplatePool;
class TutorialUIIndicator;
class UIElementFlipper;

namespace trelk::model {
class TrelkTO;
}
namespace trelk::simulation {
class BattleConfigHandler;
class BattleEventFactory;
class BattleModel;
}  // namespace trelk::simulation

class AttackButton final : public platform::engine::Component {
 public:
  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init();
  void RefreshButton();
  void AttackWithoutAiming();
  void TriggerAttack(std::optional<common::LongPosition> aimPosition);
  void EnableTutorialComponent();
  void EnableAutoAim();
  void DisableAutoAim();
  TutorialUIIndicator* tutorialSpellButton() const { return tutorialSpellButton_.Get(); }

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  BattleEventBatcher* battleEventBatcher = nullptr;
  const trelk::simulation::BattleEventFactory* battleEventFactory = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  BattleView* battleView = nullptr;
  BattleViewService* battleViewService = nullptr;
  trelk::model::TrelkTO* trelk = nullptr;
  int32_t leaderHeroId = 0;
  // Set in the template.
  platform::engine::WeakRef<SpellAimControls> spellAimControls;
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::ui::SpriteRef aimingBtnSprite;
  platform::ui::SpriteRef nonAimingBtnSprite;
  platform::engine::WeakRef<SimpleTransformAnimation> pressAnimation;

 private:
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }
  trelk::model::TrelkTO* FetchTrelk() const;

  int tapListener_ = -1;
  platform::engine::WeakRef<TutorialUIIndicator> tutorialSpellButton_;
};

class AttackButtonsUI final : public platform::engine::Component {
 public:
  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init(const trelk::model::BattlePlayerInitTO& localPlayer);
  void RefreshButtons();
  void UpdateDashReadyState(bool ready);
  void ToggleAttackButtonAutoAim(bool enable);
  void EnableTutorialComponents();
  void ShowTutorialArrowOnSpellButton(int32_t index);
  void HideTutorialArrowOnSpellButton(int32_t index);
  void ShowTutorialArrowOnAttackbutton();
  void HideTutorialArrowOnAttackButton();
  bool Initialised() const { return initialised_; }

  // Placed in the template, in their order.
  std::vector<platform::engine::WeakRef<InventorySpellButton>> spellButtons;
  std::vector<platform::engine::WeakRef<PowerUpButton>> powerUpButtons;
  platform::engine::WeakRef<AttackButton> attackButton;
  platform::engine::WeakRef<DashButton> dashButton;
  TemplatePool* templatePool = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  // The bar's own mirror, when it has one.
  UIElementFlipper* flipper = nullptr;

 protected:
  void Update() override;

 private:
  InventorySpellButton* SpellButtonAt(int32_t index) const;

  platform::engine::WeakRef<BattleContext> battleContext_;
  bool initialised_ = false;
};
