/*
 * Drives the local player's spell button as a state machine, along with two small spell displays.
 * InventorySpellButton::RefreshButton reads the battle afresh, follows hero changes and rollbacks,
 * then passes the trelk and the spell's owner to the current state's Update. A state leaves
 * through ChangeState, which deactivates it and calls back into SetState to activate the next. The
 * ready state casts through TriggerSpell, reached by a click or by the aim controls' release
 * callback. Cooldown and readiness are both judged from the hero's nextSpellAvailableTick, so the
 * slider and the state changes agree. InitDependencies has to run before Init, and Init before
 * RefreshButton has any effect.
 */
#include "hud/controls/spell_buttons.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/trelk_world_service.h"
#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "hud/controls/hud_services.h"
#include "hud/controls/spell_aim.h"
#include "hud/controls/tutorial_indicator.h"
#include "model/battle_state.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "platform/engine/engine.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace sim = trelk::simulation;
using trelk::model::HeroTO;
using trelk::model::TrelkTO;
using DeckHero = trelk::model::BattlePlayerInitHeroTO;

namespace {

// Null when the model or its config handler is missing; callers then treat templates as not found.
const trelk::gameconfig::GameConfig* ConfigOf(const sim::BattleModel* model) {
  return model && model->battleConfigHandler ? model->battleConfigHandler->config.get() : nullptr;
}

void Play(const platform::engine::WeakRef<TransformAnimationPlayer>& player) {
  if (TransformAnimationPlayer* p = player.Get()) p->Play();
}

}  // namespace

// Share of the cooldown already served, 1 meaning ready. With a cooldown of 100 ticks, a current
// tick of 500 and the spell available at 525, 25 ticks remain and the result is 75 / 100 = 0.75.
// No owner or no spell gives 0, an empty slider.
float SpellCooldownProgress(const sim::BattleModel& model, const HeroTO* owner,
                            const trelk::gameconfig::spells::SpellTemplate* spell) {
  if (!owner || !spell) return 0;
  const int32_t tick = model.GetCurrentTickNum();
  // Widened to 64 bits before subtracting, so far apart ticks cannot overflow.
  const int64_t remaining = static_cast<int64_t>(owner->nextSpellAvailableTick) - tick;
  if (remaining < 1) return 1;
  const int32_t cooldown = spell->GetActualCooldownTicks(tick, model.mapTemplate);
  // A spell without a cooldown counts as ready; this also keeps zero out of the division below.
  if (cooldown <= 0) return 1;
  return static_cast<float>(cooldown - remaining) / static_cast<float>(cooldown);
}

// ---------------------------------------------------------------- the states

void SpellButtonState::InitDependencies(BattleContext& context, const HudServices& services,
                                        InventorySpellButton& button,
                                        const std::optional<std::string>& heroTemplateId,
                                        const std::optional<std::string>& spellTemplateId) {
  battleContext = &context;
  battleModel = context.battleModel;
  uiHelper = services.global ? services.global->uiHelper.get() : nullptr;
  button_ = &button;
  // Comes last because SetHero finds the config through Model(), which needs the context and model
  // stored above.
  SetHero(heroTemplateId, spellTemplateId);
}

// Resolves the templates again without touching the active visuals. Icons are set in OnActivate,
// so a new hero's icon appears when a state is next activated. An unknown id or a missing config
// leaves the template null.
void SpellButtonState::SetHero(const std::optional<std::string>& heroTemplateId,
                               const std::optional<std::string>& spellTemplateId) {
  heroTemplateId_ = heroTemplateId;
  const trelk::gameconfig::GameConfig* config = ConfigOf(Model());
  heroTemplate_ = config && heroTemplateId ? config->HeroById(*heroTemplateId) : nullptr;
  equippedSpellTemplate_ = config && spellTemplateId ? config->GetSpellTemplate(*spellTemplateId) : nullptr;
}

void SpellButtonState::Activate(ExitCallback onExit) {
  // Stored before OnActivate, so the state can already leave through ChangeState from there on.
  onStateExit = std::move(onExit);
  for (auto& o : gameObjectsToActivate) {
    if (platform::engine::GameObject* g = o.Get()) g->SetActive(true);
  }
  OnActivate();
}

void SpellButtonState::Deactivate() {
  for (auto& o : gameObjectsToActivate) {
    if (platform::engine::GameObject* g = o.Get()) g->SetActive(false);
  }
  OnDeactivate();
}

// The old state is switched off before the callback activates the next one, so an object listed by
// both ends up active. The callback runs synchronously: when this returns, the next state is
// already current, and the caller is a state that has been left.
void SpellButtonState::ChangeState(SpellButtonStateType next) {
  Deactivate();
  if (onStateExit) onStateExit(next);
}

// Present means more than a non-null record: the hero must carry a spell and be alive at the
// current tick. spellOwner has to be refreshed before this is asked, which the Update methods do
// first.
bool SpellButtonState::IsHeroPresent() const {
  const sim::BattleModel* model = Model();
  return model && spellOwner && spellOwner->spellTemplateId && spellOwner->IsAlive(model->GetCurrentTickNum());
}

bool SpellButtonState::IsSpellReady() const {
  const sim::BattleModel* model = Model();
  // The available tick itself counts as ready: a spell available at 300 can be cast at tick 300,
  // where SpellCooldownProgress also returns 1.
  return model && spellOwner && model->GetCurrentTickNum() >= spellOwner->nextSpellAvailableTick;
}

void SpellButtonDisabled::OnActivate() {
  if (platform::ui::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(0);
    // Alpha alone would only hide the button; with raycasts off it no longer takes pointer input
    // either.
    g->SetBlocksRaycasts(false);
  }
}

void SpellButtonDisabled::OnDeactivate() {
  if (platform::ui::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(1);
    g->SetBlocksRaycasts(true);
  }
}

void SpellButtonDisabled::Update(TrelkTO* trelk, HeroTO* owner) {
  spellOwner = owner;
  // A living trelk is enough to leave. Whether it has a hero with a spell is settled by the
  // waiting state.
  if (trelk && !trelk->IsDead()) ChangeState(SpellButtonStateType::WaitingForHero);
}

void SpellButtonWaitingForHero::OnActivate() {
  if (uiHelper && heroTemplate_) uiHelper->SetHeroIcon(heroTemplate_, heroImage.Get());
  // An empty handle lets the next Update start a new wait for this activation.
  waitingToExitRoutine = {};
}

void SpellButtonWaitingForHero::Update(TrelkTO* trelk, HeroTO* owner) {
  spellOwner = owner;
  if (trelk) Play(collectionAnimationPlayer);
  if (platform::ui::Slider* s = heroProgressSlider.Get()) s->SetValue(1);
  // On the button itself: a button destroyed with the battle ends the wait.
  // A hidden button (a hidden HUD, a replay's) waits once it shows again.
  if (!waitingToExitRoutine.IsRunning() && button_ && button_->IsActiveAndEnabled()) {
    waitingToExitRoutine = button_->StartTask(button_->WaitToExit(button_));
  }
}

void SpellButtonWaitingForHero::FinishWaiting() {
  // The hero as the battle holds it now: a second is long enough for a
  // rollback to have replaced the one seen at the start.
  spellOwner = button_ ? button_->SpellOwnerIn(button_->FetchTrelk()) : nullptr;
  // If the hero is still absent the state stays as it is, and the handle emptied below makes a
  // later Update start another wait. A present hero goes straight to ready when its cooldown has
  // already passed.
  if (IsHeroPresent()) {
    ChangeState(IsSpellReady() ? SpellButtonStateType::ReadyToFire : SpellButtonStateType::WaitingForSpell);
    Play(exitAnimationPlayer);
  }
  waitingToExitRoutine = {};
}

void SpellButtonWaitingForSpell::OnActivate() {
  if (uiHelper && equippedSpellTemplate_) uiHelper->SetSpellIcon(equippedSpellTemplate_, spellImage.Get());
}

void SpellButtonWaitingForSpell::OnDeactivate() { Play(exitAnimationPlayer); }

void SpellButtonWaitingForSpell::Update(TrelkTO*, HeroTO* owner) {
  spellOwner = owner;
  sim::BattleModel* model = Model();
  if (!model) return;
  const bool boost = model->IsInBoostPeriod();
  if (SpriteOverrider* o = sliderSpriteOverrider.Get()) o->SetUseOverrideSprite(boost);
  if (SpriteOverrider* o = sliderBGSpriteOverrider.Get()) o->SetUseOverrideSprite(boost);
  if (platform::ui::Slider* s = spellProgressSlider.Get()) {
    // The slider is written before any state change, so it shows the final value on the frame the
    // state is left.
    s->SetValue(SpellCooldownProgress(*model, spellOwner, equippedSpellTemplate_));
  }
  // Absence is tested first: a dead hero whose cooldown has run out goes back to waiting for a
  // hero, not to ready.
  if (!IsHeroPresent()) {
    ChangeState(SpellButtonStateType::WaitingForHero);
  } else if (IsSpellReady()) {
    ChangeState(SpellButtonStateType::ReadyToFire);
  }
}

void SpellButtonReady::OnActivate() {
  BattleContext* context = battleContext.Get();
  TrelkTO* trelk = button_ && context ? button_->FetchTrelk() : nullptr;
  // Without a living trelk there is nobody to cast, so no aim callback or click listener is set up
  // in this activation.
  if (!trelk || trelk->IsDead()) return;
  spellOwner = trelk->GetHeroById(heroTemplateId_);
  battleEventBatcher = context->battleEventBatcher;
  battleConfigHandler = context->battleRepositoryFactory ? context->battleRepositoryFactory->battleConfigHandler.get()
                                                         : nullptr;
  if (SpellAimControls* aim = spellAimControls.Get()) {
    if (spellOwner) {
      // InitDependencies supplies the battle view and view service that Init uses to find the
      // hero's view, so the order matters. Both run on every activation, which gives the aim
      // controls the current hero and spell.
      aim->InitDependencies(*context, button_->Services());
      aim->Init(spellOwner->belongsTOTrelkId, spellOwner->heroId, equippedSpellTemplate_,
                [this](common::LongPosition p) { TriggerSpell(std::move(p)); });
    }
    aim->SetEnabled(true);
  }
  if (uiHelper && equippedSpellTemplate_) uiHelper->SetSpellIcon(equippedSpellTemplate_, spellImage.Get());
  platform::ui::Button* b = button.Get();
  // Listeners are cleared before adding one, so a repeated activation cannot make one click cast
  // twice.
  if (b) b->onClick.RemoveAllListeners();
  // With auto aim disabled the click listener is left out, while the aim controls enabled above
  // still allow a dragged cast.
  if (!autoAimDisabled) {
    if (b) b->onClick.AddListener([this] { OnSpellButtonClicked(); });
    setButtonInteractable(true);
  }
}

void SpellButtonReady::OnDeactivate() {
  setButtonInteractable(false);
  if (SpellAimControls* aim = spellAimControls.Get()) {
    // The drag is cancelled while the aim controls are still enabled, so no half-finished aim
    // carries over to the next activation.
    aim->CancelDragging();
    aim->SetEnabled(false);
  }
  if (platform::ui::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}

void SpellButtonReady::setButtonInteractable(bool value) {
  _IsButtonInteractable = value;
  if (platform::ui::Button* b = button.Get()) b->SetInteractable(value);
  // Button and aim controls are switched together, so a blocked button cannot be used by dragging
  // either.
  if (SpellAimControls* aim = spellAimControls.Get()) aim->SetEnabled(value);
}

void SpellButtonReady::Update(TrelkTO*, HeroTO* owner) {
  spellOwner = owner;
  RefreshState();
}

void SpellButtonReady::RefreshState() {
  if (!IsHeroPresent()) {
    ChangeState(SpellButtonStateType::WaitingForHero);
  } else if (!IsSpellReady()) {
    ChangeState(SpellButtonStateType::WaitingForSpell);
  }
}

// True from the cast until its delay has passed. A cast at tick 200 with a delay of 10 sets
// deployTick to 210, so ticks 200 to 209 are deploying and 210 is not. It blocks repeated casts
// independently of the hero's nextSpellAvailableTick.
bool SpellButtonReady::IsDeploying() const {
  const sim::BattleModel* model = Model();
  return model && model->GetCurrentTickNum() < deployTick;
}

void SpellButtonReady::DeploySpell(int32_t castDelayTicks) {
  if (const sim::BattleModel* model = Model()) deployTick = model->GetCurrentTickNum() + castDelayTicks;
  Play(pressAnimationPlayer);
}

void SpellButtonReady::OnSpellButtonClicked() {
  const SpellAimControls* aim = spellAimControls.Get();
  // A click that arrives during an aim drag is ignored, so one gesture does not also cast without
  // a position.
  if (!(aim && aim->aiming()) && isButtonInteractable()) TriggerSpell(std::nullopt);
  RefreshState();
}

// Common end of both ways to cast: an empty aimPosition means no aimed position was given,
// otherwise it is the map position from the drag. A cast that fails one of the checks is dropped
// silently and leaves the deploy tick and animation alone.
void SpellButtonReady::TriggerSpell(std::optional<common::LongPosition> aimPosition) {
  sim::BattleModel* model = Model();
  BattleContext* context = battleContext.Get();
  if (!model || !context || !button_) return;
  // The owner is fetched again because the aim callback may come between updates, when the stored
  // pointer could belong to a replaced record.
  spellOwner = button_->SpellOwnerIn(button_->FetchTrelk());
  if (!IsHeroPresent() || !equippedSpellTemplate_ || IsDeploying() || !IsSpellReady()) return;
  const trelk::gameconfig::RootConfig* root = battleConfigHandler ? battleConfigHandler->Root() : nullptr;
  // The battle config decides the delay when it is available. The fallback is the template's own
  // delay, with a negative value raised to 0.
  const int32_t delay = root && root->battleConfig
                            ? TrelkWorldService::GetSpellCastDelayTicks(*root->battleConfig, *equippedSpellTemplate_)
                            : std::max(0, equippedSpellTemplate_->castDelayTicks);
  // Marks the deployment before the spell is handed to the world service, so a second trigger
  // within the delay stops at IsDeploying().
  DeploySpell(delay);
  if (TrelkWorldService* world = context->trelkWorldService.get()) {
    world->ApplySpell(*model, battleEventBatcher, delay, equippedSpellTemplate_->id, spellOwner->heroId,
                      std::move(aimPosition));
  }
}

// Removes the listener of the current activation, while the flag keeps later OnActivate calls from
// adding it again. Casting by drag or through TriggerSpellWithoutAim still works.
void SpellButtonReady::DisableAutoAim() {
  if (platform::ui::Button* b = button.Get()) b->onClick.RemoveAllListeners();
  autoAimDisabled = true;
}

// ---------------------------------------------------------------- the button

void InventorySpellButton::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext = &context;
  battleModel = context.battleModel;
  services_ = services;
}

TrelkTO* InventorySpellButton::FetchTrelk() const {
  sim::BattleModel* model = Model();
  if (!model || !model->battle.progress) return nullptr;
  return model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
}

// Returns the hero only if it is the one this button is set up for. After a swap to a hero without
// a deck entry the ids differ, so the states see no owner and treat the hero as absent.
HeroTO* InventorySpellButton::SpellOwnerIn(TrelkTO* trelk) const {
  if (!trelk || !trelk->hero || trelk->hero->templateId != heroTemplateId) return nullptr;
  return trelk->hero.get();
}

// The returned pointer refers into initDeckHeros and is invalid once Init replaces that list.
const trelk::model::BattlePlayerInitHeroTO* InventorySpellButton::DeckEntry(
    const std::optional<std::string>& templateId) const {
  for (const auto& entry : initDeckHeros) {
    if (entry.heroTemplateId == templateId) return &entry;
  }
  return nullptr;
}

SpellButtonState* InventorySpellButton::CurrentState() const {
  const auto it = spellButtonStates.find(currentStateType);
  return it == spellButtonStates.end() ? nullptr : it->second;
}

void InventorySpellButton::Init(const trelk::model::BattlePlayerInitTO& localPlayer) {
  BattleContext* context = battleContext.Get();
  if (!context) return;
  trelkTO = FetchTrelk();
  initDeckHeros = localPlayer.initDeckHeros;
  // With no trelk or hero yet the id stays empty; RefreshButton fills it in when a hero from the
  // deck appears.
  heroTemplateId = trelkTO && trelkTO->hero ? trelkTO->hero->templateId : std::nullopt;
  const trelk::model::BattlePlayerInitHeroTO* entry = DeckEntry(heroTemplateId);
  const std::optional<std::string> spellId = entry ? entry->spellTemplateId : std::nullopt;

  spellButtonStates.clear();
  // The map holds plain pointers to states that are members of this button, so it owns nothing.
  for (SpellButtonState* state : std::initializer_list<SpellButtonState*>{
           &spellDisabledState, &waitingForHeroState, &waitingForSpellState, &spellReadyState}) {
    spellButtonStates[state->stateType()] = state;
    state->InitDependencies(*context, services_, *this, heroTemplateId, spellId);
  }
  // The other states are switched off before the default one is activated, so objects shared
  // between their lists stay on if the default needs them.
  for (auto& [type, state] : spellButtonStates) {
    if (type != defaultStateType) state->Deactivate();
  }
  currentStateType = defaultStateType;
  if (SpellButtonState* state = CurrentState()) state->Activate([this](SpellButtonStateType t) { SetState(t); });
}

void InventorySpellButton::SetState(SpellButtonStateType type) {
  currentStateType = type;
  if (SpellButtonState* state = CurrentState()) state->Activate([this](SpellButtonStateType t) { SetState(t); });
}

void InventorySpellButton::RefreshButton() {
  sim::BattleModel* model = Model();
  if (!model || spellButtonStates.empty()) return;
  // Read afresh every frame: a rollback or a rejoin replaces the chain's
  // record, and a kept pointer would outlive it.
  trelkTO = FetchTrelk();
  TrelkTO* trelk = trelkTO;

  if (trelk && trelk->hero && trelk->hero->templateId != heroTemplateId) {
    if (const DeckHero* entry = DeckEntry(trelk->hero->templateId)) {
      heroTemplateId = entry->heroTemplateId;
      // Every state gets the new hero, not just the current one, since any of them may be
      // activated next. The current state is kept; its own Update decides whether the new hero
      // calls for a change.
      for (auto& [type, state] : spellButtonStates) state->SetHero(heroTemplateId, entry->spellTemplateId);
    }
  }

  // Remembers a rollback until it is over. The aim controls then get the new hero view once; if
  // the hero is not found on that frame, the flag stays set and the lookup is tried again on the
  // next one.
  if (model->NeedToDoRevertTicks()) refreshAfterRevert = true;
  if (refreshAfterRevert && !model->NeedToDoRevertTicks()) {
    if (HeroTO* hero = trelk ? trelk->GetHeroById(heroTemplateId) : nullptr) {
      refreshAfterRevert = false;
      if (SpellAimControls* aim = spellAimControls.Get()) aim->UpdateHero(trelk->trelkId, hero->heroId);
    }
  }

  SpellButtonState* state = CurrentState();
  HeroTO* owner = SpellOwnerIn(trelk);
  if ((currentStateType != SpellButtonStateType::Disabled && !trelk) || (trelk && trelk->IsDead())) {
    if (state) state->Deactivate();
    SetState(SpellButtonStateType::Disabled);
  }
  if (state) state->Update(trelk, owner);
}

// The weak reference is held by the task across the wait, so a button destroyed in the meantime is
// noticed and nothing is called on it.
platform::engine::Task<> InventorySpellButton::WaitToExit(platform::engine::WeakRef<InventorySpellButton> self) {
  co_await platform::engine::WaitSeconds(SpellButtonWaitingForHero::kExitDelaySeconds);
  if (InventorySpellButton* button = self.Get()) button->waitingForHeroState.FinishWaiting();
}

void InventorySpellButton::EnableTutorialComponent() {
  if (!tutorialSpellButton_) {
    // An indicator already on the object is reused; one is added only if none exists. The stored
    // pointer makes later calls skip the lookup.
    TutorialUIIndicator* indicator = Object().GetComponent<TutorialUIIndicator>();
    tutorialSpellButton_ = indicator ? indicator : &Object().AddComponent<TutorialUIIndicator>();
  }
  spellReadyState.DisableAutoAim();
}

void InventorySpellButton::TriggerSpellWithoutAim() {
  // In the other states the call does nothing, as only the ready state has its owner and config
  // handler prepared for a cast.
  if (currentStateType == SpellButtonStateType::ReadyToFire) spellReadyState.TriggerSpell(std::nullopt);
}

// ---------------------------------------------------------------- small displays

void DeployingSpell::Init(const sim::BattleModel& model, const trelk::gameconfig::spells::SpellTemplate& spell,
                          int32_t delayTicks) {
  if (uiHelper) uiHelper->SetSpellIcon(&spell, icon.Get());
  const int32_t interval = model.tickConstants ? model.tickConstants->tickIntervalMs : 0;
  // Ticks become seconds through the tick interval: 10 ticks of 50 ms give 0.5 seconds. Without
  // tick constants the duration is 0, so the display finishes without waiting for a frame.
  StartTask(DeploySpell(static_cast<double>(delayTicks) * interval / 1000.0));
}

platform::engine::Task<> DeployingSpell::DeploySpell(double seconds) {
  if (platform::ui::Image* p = progress.Get()) p->SetFillAmount(0);
  const double start = GetEngine().GetTime().GameTime();
  double passed = 0;
  while (passed < seconds) {
    co_await platform::engine::NextFrame();
    // Measured from the start rather than summed per frame, so rounding does not build up.
    passed = GetEngine().GetTime().GameTime() - start;
    if (platform::ui::Image* p = progress.Get()) {
      // The last frame usually overshoots: 0.52 seconds passed of 0.5 would be 1.04, which is
      // capped at 1.
      p->SetFillAmount(static_cast<float>(std::min(1.0, seconds > 0 ? passed / seconds : 1.0)));
    }
  }
  Finish();
}

void DeployingSpell::Finish() {
  if (platform::ui::Image* p = progress.Get()) p->SetFillAmount(0);
  // The display is used once and removes its own object, so nothing should hold on to it after the
  // delay.
  Object().Destroy();
}

void SpellPreviewButton::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext = &context;
  battleModel = context.battleModel;
  uiHelper = services.global ? services.global->uiHelper.get() : nullptr;
}

HeroTO* SpellPreviewButton::HeroAtPosition() const {
  sim::BattleModel* model = battleContext.Get() ? battleModel : nullptr;
  // A trelk has a single hero here, so index 0 is the one preview slot that can be filled; higher
  // indexes find no hero and end up hidden.
  if (!model || !model->battle.progress || spellInventoryIndex >= 1) return nullptr;
  TrelkTO* trelk = model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
  return trelk && trelk->hero ? trelk->hero.get() : nullptr;
}

void SpellPreviewButton::InitButton(HeroTO* hero) {
  sim::BattleModel* model = battleContext.Get() ? battleModel : nullptr;
  const trelk::gameconfig::GameConfig* config = ConfigOf(model);
  // A hero that is dead or has no spell is treated like an empty slot: the icon is cleared and the
  // object hidden. A later call with a living hero shows it again.
  if (model && hero && hero->spellTemplateId && hero->IsAlive(model->GetCurrentTickNum())) {
    Object().SetActive(true);
    const auto* spell = config ? config->GetSpellTemplate(*hero->spellTemplateId) : nullptr;
    if (uiHelper && spell) uiHelper->SetSpellIcon(spell, icon.Get());
    return;
  }
  if (uiHelper) uiHelper->SetSpellIconAsNone(icon.Get());
  Object().SetActive(false);
}

void SpellPreviewButton::RefreshButton() {
  HeroTO* hero = HeroAtPosition();
  // Runs on every refresh, so visibility and icon follow the hero's death, return or change of
  // spell before the cooldown is drawn.
  InitButton(hero);
  sim::BattleModel* model = battleContext.Get() ? battleModel : nullptr;
  const trelk::gameconfig::GameConfig* config = ConfigOf(model);
  const auto* spell = config && hero && hero->spellTemplateId ? config->GetSpellTemplate(*hero->spellTemplateId)
                                                              : nullptr;
  platform::ui::Image* fill = progress.Get();
  if (!model || !spell || !fill) return;
  if (model->IsInBoostPeriod()) fill->SetColor(ColorX::FromHex("00edff"));
  // Uses the same calculation as the spell button's slider, so a full image means the spell is
  // ready.
  fill->SetFillAmount(SpellCooldownProgress(*model, hero, spell));
}
