#pragma once

// The dash button (the battle's default chain spell, clickable while the
// simulation reports the dash ready) and the power-up buttons, which buy the
// battle's power-ups with the chain's coins and show the bonus reached.

#include <cstdint>
#include <string>

#include "battleclient/session/battle_context.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/spell_templates.h"
#include "hud/controls/hud_services.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class BattleEventBatcher;
class SimpleTransformAnimation;
class TrelkWorldService;
class UIHelper;

namespace trelk::gameconfig {
class MaxPowerUpConfig;
}
namespace trelk::model {
class TrelkTO;
}
namespace trelk::simulation {
class BattleConfigHandler;
class BattleModel;
}  // namespace trelk::simulation

class DashButton final : public platform::engine::Component {
 public:
  // Throws BattleCreationException when the configuration lacks its
  // default chain spell.
  void InitDependencies(BattleContext& context, const HudServices& services);
  bool dashReady() const { return m_DashReady; }
  void setDashReady(bool ready);
  void Dash();
  void SetVisibility(bool visible);
  void RefreshButton();

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  TrelkWorldService* trelkWorldService = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  const trelk::gameconfig::spells::SpellTemplate* defaultTrelkSpell = nullptr;
  BattleEventBatcher* battleEventBatcher = nullptr;
  trelk::model::TrelkTO* playerTrelk = nullptr;
  // Set in the template.
  platform::engine::WeakRef<SimpleTransformAnimation> animator;
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Image> buttonImage;
  bool m_DashReady = false;

 private:
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }
};

// The coins collected towards a power-up's cost.
class CoinBar final : public platform::engine::Component {
 public:
  void Init(int32_t coins, int32_t requiredCoins);
  void ApplyChanges(int32_t coins);

  platform::engine::WeakRef<platform::ui::Slider> slider;
  int32_t currentCoins = 0;
};

class PowerUpButton final : public platform::engine::Component {
 public:
  using PowerUpInfo = trelk::gameconfig::PowerUpInfo;

  void InitDependencies(BattleContext& context, const HudServices& services);
  void Init(const trelk::gameconfig::InBattlePowerUpTemplate& powerUp);
  void Upgrade();
  void SetVisibility(bool usable);
  void RefreshButton();
  bool PlayerDoesNotHaveMaxPowerUpStats(const PowerUpInfo* status) const;
  // The figure shown for a bonus: the attack or the health part, as the
  // power-up raises one, or the larger of the two.
  int32_t ShownPercentage(int32_t attack, int32_t health) const;

  // Set in the template.
  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Label> totalPercentageText;
  platform::engine::WeakRef<platform::ui::Label> currentPercentageText;
  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<CoinBar> coinBar;

  platform::engine::WeakRef<BattleContext> battleContext;
  trelk::simulation::BattleModel* battleModel = nullptr;
  TrelkWorldService* trelkWorldService = nullptr;
  BattleEventBatcher* battleEventBatcher = nullptr;
  const trelk::gameconfig::InBattlePowerUpTemplate* powerUpTemplate = nullptr;
  const trelk::gameconfig::MaxPowerUpConfig* maxPowerUpConfig = nullptr;
  const UIHelper* uiHelper = nullptr;
  int32_t delayTicks = 0;

 private:
  trelk::simulation::BattleModel* Model() const { return battleContext.Get() ? battleModel : nullptr; }
  trelk::model::TrelkTO* FetchTrelk() const;
};
