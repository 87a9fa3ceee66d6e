/*
 * Places three deck heroes by the player's death count and runs the countdown to the respawn.
 * InitDependencies takes the battle's services and lets each portrait remember its anchors; Init
 * then fills and resets the portraits, plays the opening clip and starts the timer. The clip's
 * event calls MoveHeroes, which sends each portrait to the remembered place of another.
 */
#include "hud/dialogs/respawn_dialog.h"

#include <algorithm>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "model/trelk.h"
#include "platform/animation/animator.h"
#include "presentation/world/view_service.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/animation/interpolation.h"
#include "ui/dialogs/ui_helper.h"

namespace ui = platform::ui;
using platform::engine::WeakRef;

// ---------------------------------------------------------------- the portraits

void RespawnHeroProfile::InitDependencies(GlobalContext& globalContext) {
  uiHelper_ = globalContext.uiHelper.get();
  // The helper is taken anew on each call, but the anchors only once: read after a glide, they
  // would be those of another portrait.
  if (setUp_) return;
  rectTransform = Object().GetComponent<ui::RectTransform>();
  if (rectTransform != nullptr) {
    originalAnchorMin = rectTransform->AnchorMin();
    originalAnchorMax = rectTransform->AnchorMax();
  }
  setUp_ = true;
}

void RespawnHeroProfile::Init(const trelk::gameconfig::HeroTemplate* hero) {
  shownHero = hero;
  if (uiHelper_ != nullptr && heroProfileImage != nullptr) uiHelper_->SetHeroIcon(hero, heroProfileImage);
}

void RespawnHeroProfile::MoveToPosition(ui::Vector2 anchorMin, ui::Vector2 anchorMax) {
  // Two glides at once would both write the anchors in each frame.
  moving_.Stop();
  moving_ = StartTask(Move(anchorMin, anchorMax));
}

void RespawnHeroProfile::ReturnToSetUp() {
  moving_.Stop();
  moving_ = {};
  if (rectTransform != nullptr && setUp_) rectTransform->SetAnchors(originalAnchorMin, originalAnchorMax);
}

platform::engine::Task<> RespawnHeroProfile::Move(ui::Vector2 anchorMin, ui::Vector2 anchorMax) {
  const ui::Vector2 fromMin = originalAnchorMin;
  const ui::Vector2 fromMax = originalAnchorMax;
  float t = 0;
  while (t < 1) {
    // t is the share of the way done: with a moveTime of 0.66 and frames of 0.033 it grows by
    // 0.05, so the glide takes about twenty frames. The lower bound keeps a moveTime of 0 from
    // dividing by zero.
    t += static_cast<float>(GetEngine().GetTime().FrameTime()) / std::max(moveTime, 1e-3f);
    if (rectTransform != nullptr && t >= 1) {
      // Exactly on the place, which a blend may miss by a rounding.
      rectTransform->SetAnchors(anchorMin, anchorMax);
    } else if (rectTransform != nullptr) {
      rectTransform->SetAnchors(Interpolator::Interpolate(fromMin, anchorMin, t, InterpolationMode::Linear),
                                Interpolator::Interpolate(fromMax, anchorMax, t, InterpolationMode::Linear));
    }
    co_await platform::engine::NextFrame();
  }
}

// ---------------------------------------------------------------- the dialog

void RespawnDialog::InitDependencies(BattleContext& context) {
  // The count is hosted by the battle, not by the dialog, which is why OnDestroy has to stop it.
  taskHost = &context;
  battleViewService = ViewServiceOf(context);
  battleConfigHandler =
      context.battleRepositoryFactory ? context.battleRepositoryFactory->battleConfigHandler.get() : nullptr;
  battleModel = context.battleModel;
  GlobalContext* global = GlobalContextAbove(Object());
  localisationRepository = global ? global->localisationRepository.get() : nullptr;
  if (global) {
    for (RespawnHeroProfile* profile : {previousHero, currentHero, nextHero}) {
      if (profile != nullptr) profile->InitDependencies(*global);
    }
  }
}

void RespawnDialog::Init(int64_t targetTick, std::function<void()> callback) {
  if (waitTitle != nullptr && localisationRepository != nullptr) {
    waitTitle->SetText(localisationRepository->GetTranslation("Respawn_TimerTitle"));
  }
  ShowDeck();
  // Shown again while open: the wheel turns once more from its set-up.
  for (RespawnHeroProfile* profile : {previousHero, currentHero, nextHero}) {
    if (profile != nullptr) profile->ReturnToSetUp();
  }
  // Played after the portraits are back in place, since the clip's event starts their next glide.
  if (animator != nullptr) animator->Play(kOpenState);
  if (waitText != nullptr) waitText->SetText("");
  // Shown again while counting: the new count replaces the old.
  timer_.Stop();
  // Without one of these the dialog still opens with its portraits, but there is no count and the
  // callback is not run.
  if (taskHost == nullptr || battleViewService == nullptr || battleModel == nullptr) return;
  // The routine runs on the battle's host, so it holds the label weakly and skips the text once
  // the label has gone.
  WeakRef<ui::Label> text(waitText);
  auto show = [text](const BattleViewService::TimerText& shown) {
    if (ui::Label* label = text.Get()) label->SetText(shown.text);
  };
  timer_ = taskHost->StartTask(battleViewService->Timer_Routine(battleModel, static_cast<int32_t>(targetTick), true,
                                                                std::move(show), std::move(callback), nullptr, false));
}

namespace {

// A remainder in 0 .. n - 1 for any sign of `value`.
int32_t Wrap(int32_t value, int32_t n) { return ((value % n) + n) % n; }

}  // namespace

void RespawnDialog::ShowDeck() {
  if (battleModel == nullptr || !battleModel->battle.initSettings) return;
  const int32_t local = battleModel->localMappedPlayerId;
  const trelk::model::TrelkTO* trelk = battleModel->GetTrelkForPlayer(local);
  const trelk::model::BattlePlayerInitTO* player = battleModel->battle.initSettings->GetPlayer(local);
  if (trelk == nullptr || player == nullptr) return;
  const auto& deck = player->initDeckHeros;
  const auto n = static_cast<int32_t>(deck.size());
  // Wrap divides by the deck's size, so an empty deck has to leave here.
  if (n == 0) {
    for (RespawnHeroProfile* profile : {previousHero, currentHero, nextHero}) {
      if (profile != nullptr) profile->Object().SetActive(false);
    }
    return;
  }
  const int32_t deaths = trelk->GetDeaths();
  const trelk::gameconfig::GameConfig* config = battleConfigHandler ? battleConfigHandler->config.get() : nullptr;
  auto show = [&](RespawnHeroProfile* profile, int32_t index) {
    if (profile == nullptr) return;
    const auto& id = deck[static_cast<size_t>(Wrap(index, n))].heroTemplateId;
    // Without a config or an id the portrait is set to no hero.
    profile->Init(config && id ? config->HeroById(*id) : nullptr);
  };
  // In a deck of five after one death, next is slot 1, current slot 0 and previous slot 2. After
  // five deaths they are slots 0, 4 and 1: the deck starts over, and Wrap also turns the -1 of
  // zero deaths into slot 4.
  show(nextHero, deaths);
  show(currentHero, deaths - 1);
  show(previousHero, deaths + 1);
  // With two heroes, deaths - 1 and deaths + 1 fall on the same slot, so one side is hidden; with
  // one hero all three are the same and only nextHero stays.
  if (previousHero != nullptr) previousHero->Object().SetActive(n > 2);
  if (currentHero != nullptr) currentHero->Object().SetActive(n > 1);
  if (nextHero != nullptr) nextHero->Object().SetActive(true);
}

void RespawnDialog::MoveHeroes() {
  auto glide = [](RespawnHeroProfile* profile, const RespawnHeroProfile* to) {
    // A hidden portrait does not move, but its place still serves as a target for another.
    if (profile == nullptr || to == nullptr || !profile->Object().ActiveInHierarchy()) return;
    profile->MoveToPosition(to->originalAnchorMin, to->originalAnchorMax);
  };
  // The targets are the remembered anchors, not the present ones, so the order of these three
  // calls does not matter.
  glide(currentHero, previousHero);
  glide(previousHero, nextHero);
  glide(nextHero, currentHero);
}

void RespawnDialog::OnDestroy() { timer_.Stop(); }
