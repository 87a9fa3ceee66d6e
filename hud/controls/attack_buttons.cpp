/*
 * Builds and refreshes the row of battle buttons and turns a press of the attack button into a
 * battle event. The bar hands the context to its buttons in InitDependencies, then Init trims them
 * to the player's deck and the configured power-ups; from then on Update refreshes them while the
 * context lives. A refresh gives the leader's auto-attack spell to the aim controls, whose
 * callback ends in TriggerAttack just as a tap does. TriggerAttack makes the event and gives it to
 * the batcher and the local model. Tutorial arrows appear only after EnableTutorialComponents.
 */
#include "hud/controls/attack_buttons.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/event_batchers.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/root_config.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/spell_aim.h"
#include "hud/controls/spell_buttons.h"
#include "hud/controls/tutorial_indicator.h"
#include "model/battle_state.h"
#include "model/trelk.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/world/view_service.h"
#include "shell/global_context.h"
#include "simulation/battle_events.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/template_pool.h"

namespace sim = trelk::simulation;
using trelk::model::TrelkTO;

// ---------------------------------------------------------------- attack button

void AttackButton::InitDependencies(BattleContext& context, const HudServices& services) {
  // Held weakly, while the pointers below are plain. Model() tests this reference first and gives
  // null once the context is gone, so reach the model through it and not through battleModel.
  battleContext = &context;
  battleModel = context.battleModel;
  battleEventBatcher = context.battleEventBatcher;
  BattleRepositoryFactory* factory = context.battleRepositoryFactory.get();
  battleEventFactory = factory ? factory->battleEventFactory.get() : nullptr;
  battleConfigHandler = factory ? factory->battleConfigHandler.get() : nullptr;
  battleView = BattleViewOf(context);
  battleViewService = ViewServiceOf(context);
  // The aim controls get their dependencies here, ahead of the Init call that RefreshButton makes
  // on them.
  if (SpellAimControls* aim = spellAimControls.Get()) aim->InitDependencies(context, services);
}

TrelkTO* AttackButton::FetchTrelk() const {
  sim::BattleModel* model = Model();
  // There is no chain to find before the battle has progress, so callers must expect null.
  if (!model || !model->battle.progress) return nullptr;
  return model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
}

void AttackButton::Init() {
  if (platform::ui::Button* b = button.Get()) {
    // Clearing first makes a repeated Init harmless: one tap still sends one attack. The kept id
    // is what DisableAutoAim removes later, and -1 stands for no listener.
    b->onClick.RemoveAllListeners();
    tapListener_ = b->onClick.AddListener([this] { AttackWithoutAiming(); });
  }
  RefreshButton();
}

void AttackButton::EnableAutoAim() {
  platform::ui::Button* b = button.Get();
  // Once: a second listener would send two attacks per tap.
  if (!b || tapListener_ >= 0) return;
  tapListener_ = b->onClick.AddListener([this] { AttackWithoutAiming(); });
}

void AttackButton::DisableAutoAim() {
  // An attack that cannot be aimed keeps its tap: without it the player
  // would have no way to attack at all.
  const SpellAimControls* aim = spellAimControls.Get();
  const bool aimable = aim && aim->equippedSpellTemplate && aim->equippedSpellTemplate->canAim;
  if (!aimable) return;
  // Only this button's own listener is removed. Setting the id back to -1 afterwards lets
  // EnableAutoAim add it again.
  if (platform::ui::Button* b = button.Get(); b && tapListener_ >= 0) b->onClick.RemoveListener(tapListener_);
  tapListener_ = -1;
}

void AttackButton::EnableTutorialComponent() {
  // A second call changes nothing. An indicator already on the object is reused before a new one
  // is added.
  if (tutorialSpellButton_) return;
  TutorialUIIndicator* indicator = Object().GetComponent<TutorialUIIndicator>();
  tutorialSpellButton_ = indicator ? indicator : &Object().AddComponent<TutorialUIIndicator>();
}

void AttackButton::RefreshButton() {
  sim::BattleModel* model = Model();
  if (!model) return;
  // Fetched anew at each refresh, as the chain object may not be the one seen last time.
  trelk = FetchTrelk();
  const bool alive = trelk && !trelk->IsDead();
  // A dead or missing chain hides the whole button. It can come back because the bar, not the
  // button itself, drives the refresh.
  if (Object().ActiveSelf() != alive) Object().SetActive(alive);
  // The rest runs only when the leader changes. With hero 7 leading, further refreshes stop here
  // until, say, hero 9 takes over; without this the aim controls would be set up again every
  // frame.
  if (!alive || trelk->hero->heroId == leaderHeroId) return;
  const trelk::model::HeroTO& leader = *trelk->hero;
  leaderHeroId = leader.heroId;
  const trelk::gameconfig::GameConfig* config = battleConfigHandler ? battleConfigHandler->config.get() : nullptr;
  const trelk::gameconfig::HeroTemplate* hero =
      config && leader.templateId ? config->HeroById(*leader.templateId) : nullptr;
  // Null when the config, the hero or its auto-attack spell is missing. The aim controls are then
  // given null, and the button shows the sprite for attacks that are not aimed.
  const trelk::gameconfig::spells::SpellTemplate* spell =
      config && hero && hero->autoAttackSpellId ? config->GetSpellTemplate(*hero->autoAttackSpellId) : nullptr;
  if (SpellAimControls* aim = spellAimControls.Get()) {
    aim->Init(trelk->trelkId, leader.heroId, spell,
              [this](common::LongPosition p) { TriggerAttack(std::move(p)); });
  }
  platform::ui::Button* b = button.Get();
  // The button's target graphic is preferred; an image on this object is the fallback when there
  // is none or it is not an image.
  auto* image = b ? dynamic_cast<platform::ui::Image*>(b->TargetGraphic()) : nullptr;
  if (!image) image = Object().GetComponent<platform::ui::Image>();
  if (image) image->SetSprite(spell && spell->canAim ? aimingBtnSprite : nonAimingBtnSprite);
}

void AttackButton::AttackWithoutAiming() {
  const SpellAimControls* aim = spellAimControls.Get();
  // While the player is aiming, a tap must not send an unaimed attack on top of the aimed one.
  if (aim && aim->aiming()) return;
  TriggerAttack(std::nullopt);
}

void AttackButton::TriggerAttack(std::optional<common::LongPosition> aimPosition) {
  sim::BattleModel* model = Model();
  // The chain is looked up again instead of using the trelk field, which dates from the last
  // refresh.
  TrelkTO* chain = FetchTrelk();
  if (!model || !chain || chain->IsDead()) return;
  const int32_t tick = model->GetCurrentTickNum();
  // An attack refused here ends without a sign to the player; only a lack of bullets, further
  // down, plays the unable-to-attack view.
  if (!chain->IsAllowedToFireBullet(tick)) return;
  const trelk::model::HeroTO& leader = *chain->hero;
  if (leader.numAvailableBullets > 0) {
    if (!battleEventFactory) return;
    const trelk::gameconfig::RootConfig* root = battleConfigHandler ? battleConfigHandler->Root() : nullptr;
    // Without a battle config the event carries a delay of 0 ticks.
    const int32_t delay = root && root->battleConfig ? root->battleConfig->battleTicksPerBatch : 0;
    // Taken only once the event is sure to be made, so refused presses use up no sequence id.
    const int32_t seq = model->NextEventSeqId();
    sim::BattleEventPtr event =
        battleEventFactory->ApplyAttack(model->localMappedPlayerId, tick, delay, seq, leader.heroId,
                                        std::move(aimPosition));
    if (battleEventBatcher) battleEventBatcher->BatchEvent(event);
    const bool singlePlayer = model->mapTemplate && model->mapTemplate->isSinglePlayerMap;
    // On a single-player map the event is also handed to the receive handler at once, with the
    // current tick. It is still needed for that call, so it is copied into the model here and
    // moved in the other branch.
    if (singlePlayer && model->OnReceivedBattleEvent) {
      model->AddLocalBattleEvent(event);
      model->OnReceivedBattleEvent(tick, *event);
    } else {
      model->AddLocalBattleEvent(std::move(event));
    }
    if (SimpleTransformAnimation* press = pressAnimation.Get()) press->Play();
    return;
  }
  // Reached only with no bullets left; the leader's view shows that the attack failed, if there is
  // a view.
  if (battleView && battleViewService) {
    if (Hero3DView* view = battleViewService->GetHero3DViewById(*battleView, chain->trelkId, leader.heroId)) {
      view->ShowUnableToAttack();
    }
  }
}

// ---------------------------------------------------------------- the bar

void AttackButtonsUI::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext_ = &context;
  battleConfigHandler =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  // Null without a global context, and then the tutorial arrows are not shown.
  templatePool = services.global ? services.global->templatePool.get() : nullptr;
  for (auto& b : spellButtons) {
    if (InventorySpellButton* button = b.Get()) button->InitDependencies(context, services);
  }
  for (auto& b : powerUpButtons) {
    if (PowerUpButton* button = b.Get()) button->InitDependencies(context, services);
  }
  if (AttackButton* button = attackButton.Get()) button->InitDependencies(context, services);
  if (DashButton* button = dashButton.Get()) button->InitDependencies(context, services);
}

void AttackButtonsUI::Init(const trelk::model::BattlePlayerInitTO& localPlayer) {
  const size_t deck = localPlayer.initDeckHeros.size();
  // Runs from the back so that erasing an entry does not shift those still to be visited. With
  // five buttons and a deck of three, indexes 4 and 3 are removed, then 2, 1 and 0 are set up.
  for (size_t i = spellButtons.size(); i-- > 0;) {
    InventorySpellButton* button = spellButtons[i].Get();
    if (i >= deck) {
      if (button) {
        // Its aim circle is drawn elsewhere on the bar and goes with it.
        SpellAimControls* aim = button->spellAimControls.Get();
        if (platform::ui::RectTransform* circle = aim ? aim->aimAreaIndicator.Get() : nullptr) {
          circle->Object().Destroy();
        }
        button->Object().Destroy();
      }
      spellButtons.erase(spellButtons.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (button) {
      button->Init(localPlayer);
      button->RefreshButton();
    }
  }
  const trelk::gameconfig::GameConfig* config = battleConfigHandler ? battleConfigHandler->config.get() : nullptr;
  for (size_t i = powerUpButtons.size(); i-- > 0;) {
    PowerUpButton* button = powerUpButtons[i].Get();
    // Template ids start at 1, so the button at index 0 takes template 1. Going backwards matters
    // here too: erasing an earlier entry first would pair the later buttons with the wrong ids.
    const auto* powerUp = config ? config->GetPowerUpTemplate(static_cast<int32_t>(i) + 1) : nullptr;
    if (!powerUp) {
      if (button) button->Object().Destroy();
      powerUpButtons.erase(powerUpButtons.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (button) {
      button->Init(*powerUp);
      button->RefreshButton();
    }
  }
  if (AttackButton* button = attackButton.Get()) {
    button->RefreshButton();
    // Init installs the tap, so the attack button starts with auto-aim on.
    button->Init();
  }
  initialised_ = true;
}

void AttackButtonsUI::Update() {
  // Nothing is refreshed before Init has trimmed the lists, nor after the context is gone.
  if (initialised_ && battleContext_.Get()) RefreshButtons();
}

void AttackButtonsUI::RefreshButtons() {
  for (auto& b : spellButtons) {
    if (InventorySpellButton* button = b.Get()) button->RefreshButton();
  }
  for (auto& b : powerUpButtons) {
    if (PowerUpButton* button = b.Get()) button->RefreshButton();
  }
  if (AttackButton* button = attackButton.Get()) button->RefreshButton();
  if (DashButton* button = dashButton.Get()) button->RefreshButton();
}

void AttackButtonsUI::UpdateDashReadyState(bool ready) {
  if (DashButton* button = dashButton.Get()) button->setDashReady(ready);
}

// Turning it off takes effect only for an attack that can be aimed; otherwise the tap stays.
void AttackButtonsUI::ToggleAttackButtonAutoAim(bool enable) {
  AttackButton* button = attackButton.Get();
  if (!button) return;
  if (enable) {
    button->EnableAutoAim();
  } else {
    button->DisableAutoAim();
  }
}

void AttackButtonsUI::EnableTutorialComponents() {
  for (auto& b : spellButtons) {
    if (InventorySpellButton* button = b.Get()) button->EnableTutorialComponent();
  }
  if (AttackButton* button = attackButton.Get()) button->EnableTutorialComponent();
}

InventorySpellButton* AttackButtonsUI::SpellButtonAt(int32_t index) const {
  // Init may have shortened the list, so an index that fits the template can be out of range: with
  // three buttons left, index 3 gives null.
  if (index < 0 || static_cast<size_t>(index) >= spellButtons.size()) return nullptr;
  return spellButtons[static_cast<size_t>(index)].Get();
}

void AttackButtonsUI::ShowTutorialArrowOnSpellButton(int32_t index) {
  InventorySpellButton* button = SpellButtonAt(index);
  TutorialUIIndicator* indicator = button ? button->tutorialSpellButton() : nullptr;
  // The indicator is missing until EnableTutorialComponents has run, and without the pool there is
  // no hand template to load.
  if (!indicator || !templatePool) return;
  indicator->ShowTutorialArrow(templatePool->LoadTemplate(TutorialUIIndicator::kHandClickPath), false, 1);
}

void AttackButtonsUI::HideTutorialArrowOnSpellButton(int32_t index) {
  InventorySpellButton* button = SpellButtonAt(index);
  if (TutorialUIIndicator* indicator = button ? button->tutorialSpellButton() : nullptr) indicator->HideTutorialArrow();
}

void AttackButtonsUI::ShowTutorialArrowOnAttackbutton() {
  AttackButton* button = attackButton.Get();
  TutorialUIIndicator* indicator = button ? button->tutorialSpellButton() : nullptr;
  if (!indicator || !templatePool) return;
  indicator->ShowTutorialArrow(templatePool->LoadTemplate(TutorialUIIndicator::kHandClickPath), false, 1);
}

void AttackButtonsUI::HideTutorialArrowOnAttackButton() {
  AttackButton* button = attackButton.Get();
  // Hiding needs no template, so unlike showing it works without the pool.
  if (TutorialUIIndicator* indicator = button ? button->tutorialSpellButton() : nullptr) indicator->HideTutorialArrow();
}
