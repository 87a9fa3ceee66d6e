/*
 * Runs the dash button, the coin bar and the power-up buttons, which read the local player's chain
 * from the battle model and send their requests through the trelk world service. InitDependencies
 * must come first, as it fetches the services and hooks up the tap; a power-up button also needs
 * Init to give it a template. A refresh looks the chain up again and sets the widgets from it, and
 * a tap checks the chain once more before sending. The buttons do not change the chain themselves:
 * new coins or percentages show up at a later refresh.
 */
#include "hud/controls/dash_powerup.h"

#include <algorithm>
#include <string>

#include "battleclient/session/trelk_world_service.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "model/battle_state.h"
#include "model/trelk.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "simulation/creation.h"
#include "simulation/repository_factory.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/ui_helper.h"

namespace sim = trelk::simulation;
using trelk::model::TrelkTO;

namespace {

// Shared by both kinds of button. A null model is accepted, so the result of Model() can be passed
// straight in.
TrelkTO* LocalTrelk(sim::BattleModel* model) {
  if (!model || !model->battle.progress) return nullptr;
  return model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
}

}  // namespace

// ---------------------------------------------------------------- dash

void DashButton::InitDependencies(BattleContext& context, const HudServices&) {
  battleContext = &context;
  battleModel = context.battleModel;
  trelkWorldService = context.trelkWorldService.get();
  battleConfigHandler =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  battleEventBatcher = context.battleEventBatcher;
  // Keeps the address of what the service returns by reference, so that spell must outlive the
  // button.
  defaultTrelkSpell = &TrelkWorldService::DefaultTrelkSpell(battleConfigHandler);
  playerTrelk = LocalTrelk(battleModel);
  if (platform::ui::Button* b = button.Get()) {
    // Clearing first keeps a repeated call from adding a second tap and dashing twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { Dash(); });
  }
}

void DashButton::setDashReady(bool ready) {
  SimpleTransformAnimation* readyAnimation = animator.Get();
  // Plays only on the change from not ready to ready, so m_DashReady must still hold the old value
  // here. Repeating true does not replay it.
  if (readyAnimation && !m_DashReady && ready) readyAnimation->Play();
  m_DashReady = ready;
  if (platform::ui::Button* b = button.Get()) b->SetInteractable(ready);
}

void DashButton::SetVisibility(bool visible) {
  if (platform::ui::Image* image = buttonImage.Get()) image->SetEnabled(visible);
  // Hidden it takes no taps; shown again it keeps the readiness it had.
  const bool ready = m_DashReady;
  if (visible) {
    // Passing back the stored value restores the button's interactable state without starting the
    // ready animation, which matters because each refresh comes through here.
    setDashReady(ready);
  } else {
    if (platform::ui::Button* b = button.Get()) b->SetInteractable(false);
  }
}

void DashButton::RefreshButton() {
  sim::BattleModel* model = Model();
  if (!model) return;
  playerTrelk = LocalTrelk(model);
  // A dead or missing chain hides the button; the refresh after a respawn shows it again.
  SetVisibility(playerTrelk && !playerTrelk->IsDead());
}

void DashButton::Dash() {
  sim::BattleModel* model = Model();
  TrelkTO* trelk = LocalTrelk(model);
  if (!model || !trelk || trelk->IsDead() || !defaultTrelkSpell || !trelkWorldService) return;
  const int32_t tick = model->GetCurrentTickNum();
  // Readiness is not tested here: it reaches the tap only through the button's interactable state,
  // so a new caller of Dash must check it itself.
  if (trelk->isStopped || trelk->isDizzy || !trelk->IsTrelkMovable(tick)) return;
  const trelk::gameconfig::RootConfig* root = battleConfigHandler ? battleConfigHandler->Root() : nullptr;
  // With a battle config the service works out the delay from it and the spell; without one the
  // spell's own castDelayTicks is used.
  const int32_t delay = root && root->battleConfig
                            ? TrelkWorldService::GetSpellCastDelayTicks(*root->battleConfig, *defaultTrelkSpell)
                            : defaultTrelkSpell->castDelayTicks;
  trelkWorldService->ApplyDefaultSpell(*model, battleEventBatcher, delay, defaultTrelkSpell->id, trelk->trelkId);
}

// ---------------------------------------------------------------- coins

void CoinBar::Init(int32_t coins, int32_t requiredCoins) {
  if (platform::ui::Slider* s = slider.Get()) {
    // The range is set before the value. Its upper end is the cost, so a cost of 10 with 5 coins
    // stands at half.
    s->SetRange(0, static_cast<float>(requiredCoins));
    s->SetValue(static_cast<float>(coins));
  }
  currentCoins = coins;
}

void CoinBar::ApplyChanges(int32_t coins) {
  // Refreshes repeat the same amount most of the time, so the slider is touched only on a change.
  if (coins == currentCoins) return;
  if (platform::ui::Slider* s = slider.Get()) s->SetValue(static_cast<float>(coins));
  currentCoins = coins;
}

// ---------------------------------------------------------------- power-ups

void PowerUpButton::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext = &context;
  battleModel = context.battleModel;
  uiHelper = services.global ? services.global->uiHelper.get() : nullptr;
  trelkWorldService = context.trelkWorldService.get();
  battleEventBatcher = context.battleEventBatcher;
  const sim::BattleConfigHandler* handler =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  const trelk::gameconfig::RootConfig* root = handler ? handler->Root() : nullptr;
  maxPowerUpConfig = root ? root->maxPowerUpConfig.get() : nullptr;
  // Read once here and used for each later upgrade; 0 without a battle config.
  delayTicks = root && root->battleConfig ? root->battleConfig->battleTicksPerBatch : 0;
  if (platform::ui::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { Upgrade(); });
  }
}

TrelkTO* PowerUpButton::FetchTrelk() const { return LocalTrelk(Model()); }

int32_t PowerUpButton::ShownPercentage(int32_t attack, int32_t health) const {
  // The power-up's own effect decides which number is shown. For one that raises health only, an
  // attack of 30 and a health of 20 show 20; for one that raises both, or without a template, the
  // larger shows, here 30.
  const PowerUpInfo* p = powerUpTemplate ? powerUpTemplate->powerUpInfo.get() : nullptr;
  if (!p) return std::max(attack, health);
  if (p->healthIncreasePercentage < 1) return attack;
  if (p->attackIncreasePercentage < 1) return health;
  return std::max(attack, health);
}

void PowerUpButton::Init(const trelk::gameconfig::InBattlePowerUpTemplate& powerUp) {
  // Only the address is kept, so the template must outlive the button.
  powerUpTemplate = &powerUp;
  if (uiHelper && powerUp.imageName) uiHelper->SetPowerUpIcon(*powerUp.imageName, icon.Get());
  if (CoinBar* bar = coinBar.Get()) bar->Init(0, powerUp.cost);
  const int32_t maxAttack = maxPowerUpConfig ? maxPowerUpConfig->maxAttackIncreasePercentage : 0;
  const int32_t maxHealth = maxPowerUpConfig ? maxPowerUpConfig->maxHealthIncreasePercentage : 0;
  // The total goes through the same choice as the current value, so both labels speak of the same
  // stat.
  if (platform::ui::Label* total = totalPercentageText.Get()) {
    total->SetText("/" + std::to_string(ShownPercentage(maxAttack, maxHealth)) + "%");
  }
  if (platform::ui::Label* current = currentPercentageText.Get()) current->SetText("+0%");
}

void PowerUpButton::RefreshButton() {
  if (!Model() || !powerUpTemplate) return;
  TrelkTO* trelk = FetchTrelk();
  // Without a chain the labels, the coins and the usable state stay as they were last set.
  if (!trelk) return;
  const PowerUpInfo* status = trelk->powerUpStatus.get();
  // No status yet means no power-up taken, shown as +0%.
  const int32_t shown = status ? ShownPercentage(status->attackIncreasePercentage, status->healthIncreasePercentage) : 0;
  if (platform::ui::Label* current = currentPercentageText.Get()) {
    current->SetText("+" + std::to_string(shown) + "%");
  }
  if (CoinBar* bar = coinBar.Get()) bar->ApplyChanges(trelk->battleCoins);
  // Both are needed: enough coins, and a stat that the power-up would still raise. Coins equal to
  // the cost are enough.
  SetVisibility(trelk->battleCoins >= powerUpTemplate->cost && PlayerDoesNotHaveMaxPowerUpStats(status));
}

void PowerUpButton::SetVisibility(bool usable) {
  if (platform::ui::Button* b = button.Get()) b->SetInteractable(usable);
  // An unusable button stays on screen at half opacity.
  if (platform::ui::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(usable ? 1.0f : 0.5f);
}

bool PowerUpButton::PlayerDoesNotHaveMaxPowerUpStats(const PowerUpInfo* status) const {
  // A chain without any power-up, or a missing template or maximum, counts as not at the maximum.
  if (!status) return true;
  const PowerUpInfo* add = powerUpTemplate ? powerUpTemplate->powerUpInfo.get() : nullptr;
  if (!add || !maxPowerUpConfig) return true;
  const PowerUpInfo sum = PowerUpInfo::SumWithMax(*status, *add, *maxPowerUpConfig);
  // One stat that still changes is enough: if attack stays at its value but health would rise, the
  // power-up is still offered.
  return sum.attackIncreasePercentage != status->attackIncreasePercentage ||
         sum.healthIncreasePercentage != status->healthIncreasePercentage;
}

void PowerUpButton::Upgrade() {
  sim::BattleModel* model = Model();
  TrelkTO* trelk = FetchTrelk();
  if (!model || !trelk || !powerUpTemplate || !trelkWorldService) return;
  // The coins are read again at the tap, because they may have dropped since the last refresh made
  // the button usable.
  if (trelk->battleCoins < powerUpTemplate->cost) return;
  trelkWorldService->ApplyPowerUp(*model, battleEventBatcher, powerUpTemplate->id, trelk->trelkId, delayTicks);
}
