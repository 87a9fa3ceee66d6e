/*
 * Shows the score and progress of the objective modes: loot collected by two teams, a boss fought
 * together, NPCs killed, and players still alive. In each area InitDependencies comes first, since
 * it reads the battle settings and the win condition that the later calls rely on; Init then
 * starts the clock, and UpdatePlayerUI copies the model's progress into the widgets. The areas and
 * their bars remember what they last showed, so that repeated updates with the same progress do
 * not replay cell animations or completion messages. Widgets may be missing from a template, which
 * is why they are checked for null before use, and callbacks that run later hold weak references.
 */
#include "hud/areas/objective_areas.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "foundation/common/logger.h"
#include "model/battle_state.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/win_conditions.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::model::BattlePlayerInitTO;
using trelk::simulation::BattleModel;

namespace {

// Callers dereference initSettings and progress without further checks once this has returned
// true.
bool Ready(const BattleModel* model) {
  return model != nullptr && model->battle.initSettings && model->battle.progress;
}

void SetText(platform::ui::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void SetShown(GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

void SetShown(platform::engine::Component* c, bool on) {
  if (c != nullptr) c->Object().SetActive(on);
}

// Null when the map has no win condition or is played under a different rule. The pointer is
// borrowed from the level template, which keeps ownership, so it must not be deleted or kept
// longer than that template.
template <class Rule>
const Rule* RuleOf(const BattleModel* model) {
  if (model == nullptr || model->mapLevelTemplate == nullptr) return nullptr;
  return dynamic_cast<const Rule*>(model->mapLevelTemplate->winCondition.get());
}

// The clock's frame turns to its last-seconds look.
std::function<void()> FinalCountdownHook(platform::ui::Image* normal, platform::ui::Image* final) {
  // The hook runs long after it is made, when either image may be gone, so it holds weak
  // references. Without the last-seconds image it changes nothing and the usual frame stays
  // visible.
  WeakRef<platform::ui::Image> normalRef(normal);
  WeakRef<platform::ui::Image> finalRef(final);
  return [normalRef, finalRef] {
    platform::ui::Image* last = finalRef.Get();
    if (last == nullptr) return;
    last->Object().SetActive(true);
    if (platform::ui::Image* usual = normalRef.Get()) usual->Object().SetActive(false);
  };
}

}  // namespace

// ------------------------------------------------------------ collect bar cells

void CollectBarGrid::Take() {
  // The resting scale may be read just once, before an animation changes it. A second reading in
  // the middle of a fill would take the enlarged scale for the resting one, and the cell would
  // grow with each fill.
  if (taken_) return;
  taken_ = true;
  fillImage_ = Object().GetComponent<platform::ui::Image>();
  if (auto* rect = Object().GetComponent<platform::ui::RectTransform>()) origin_ = rect->LocalScale();
}

// `a` is the distance from rest: 0 is the resting size and opaque, 0.5 is one and a half times the
// size at half alpha, 1 would be double size and invisible. The scale is computed from origin_ and
// not from the current scale, so steps do not add up. origin_ must already be taken, which Fill
// does before it starts the routine.
void CollectBarGrid::Draw(float a) {
  if (auto* rect = Object().GetComponent<platform::ui::RectTransform>()) {
    rect->SetLocalScale({origin_.x * (1 + a), origin_.y * (1 + a), origin_.z * (1 + a)});
  }
  SetAlpha(1 - a);
}

void CollectBarGrid::SetAlpha(float alpha) {
  Take();
  if (fillImage_ == nullptr) return;
  platform::ui::Color c = fillImage_->GetColor();
  c.a = alpha;
  fillImage_->SetColor(c);
}

void CollectBarGrid::Empty() {
  Take();
  // The animation has to stop before the cell is cleared, or its next step would make the cell
  // visible again.
  rountine_.Stop();
  SetAlpha(0);
  if (auto* rect = Object().GetComponent<platform::ui::RectTransform>()) rect->SetLocalScale(origin_);
}

void CollectBarGrid::Fill() {
  Take();
  rountine_.Stop();
  // The finished look is set before the animation starts, so a cell that is inactive in the
  // hierarchy, and gets no animation, still shows as filled.
  SetAlpha(1);
  if (auto* rect = Object().GetComponent<platform::ui::RectTransform>()) rect->SetLocalScale(origin_);
  if (Object().ActiveInHierarchy()) rountine_ = StartTask(FillRoutine(kFillStep));
}

platform::engine::Task<> CollectBarGrid::FillRoutine(float step) {
  // Counted in whole steps, so that five steps of 0.2 reach 1 exactly.
  const int32_t steps = std::max(1, static_cast<int32_t>(1.0f / step + 0.5f));
  // With a step of 0.2 there are 5 steps: this loop draws 0, 0.2, 0.4, 0.6 and 0.8, so the cell
  // swells and fades.
  int32_t k = 0;
  for (; k < steps; ++k) {
    Draw(static_cast<float>(k) * step);
    co_await platform::engine::WaitSeconds(kFillStepSeconds);
  }
  // Runs the same values back down, from 0.8 to 0, starting from the k the first loop ended with.
  while (k > 0) {
    --k;
    Draw(static_cast<float>(k) * step);
    co_await platform::engine::WaitSeconds(kFillStepSeconds);
  }
  Draw(0);
}

// ------------------------------------------------------------ collect bar

void CollectBar::ShowCollected() { SetText(lootAmount, std::to_string(collected_)); }

void CollectBar::EmptyAllBars() {
  for (CollectBarGrid* cell : bars) {
    if (cell != nullptr) cell->Empty();
  }
}

// Resets the bar and fits its cells to `items`, one cell per item. A template with 2 cells and 5
// items gets 3 more built; with 1 item the second cell is destroyed. Cells are removed from the
// back, so those that remain keep their indexes.
void CollectBar::Init(int32_t items) {
  EmptyAllBars();
  collected_ = 0;
  ShowCollected();
  itemsToCollect = items;
  while (static_cast<int32_t>(bars.size()) > std::max(items, 0)) {
    if (bars.back() != nullptr) bars.back()->Object().Destroy();
    bars.pop_back();
  }
  // The first two cells show which way the row runs, so nothing can be added without both. A bar
  // for one item or none also ends here, having already been cut to size.
  if (bars.size() < 2 || bars[0] == nullptr || bars[1] == nullptr || !cellTemplate) return;
  GameObject& first = bars[0]->Object();
  // Cells that run backwards have the second before the first.
  const bool backwards = bars[1]->Object().SiblingIndex() < first.SiblingIndex();
  while (static_cast<int32_t>(bars.size()) < itemsToCollect) {
    GameObject& made = cellTemplate(GetEngine(), first.Parent());
    if (backwards) {
      // Later cells go in front of the earlier ones, so that index order keeps running against
      // sibling order as in the first two cells.
      made.SetAsFirstSibling();
    } else {
      made.SetAsLastSibling();
    }
    auto* cell = made.GetComponent<CollectBarGrid>();
    // An object without a cell component would leave the vector at its old size, and the loop
    // would never end.
    if (cell == nullptr) break;
    cell->Empty();
    bars.push_back(cell);
  }
}

// Moves the bar from the count it shows to `amount`, touching just the cells between the two.
// Going from 4 to 6 fills cells 4 and 5; going from 7 to 4 empties cells 6, 5 and 4. An unchanged
// amount does nothing, so this can be called on each update without restarting animations.
void CollectBar::UpdateBar(int32_t amount) {
  // A score above the target shows as the target: 12 of 10 becomes 10. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp requires.
  amount = std::clamp(amount, 0, std::max(itemsToCollect, 0));
  // There may be fewer cells than items when the bar could not be extended, so an index past the
  // end gives null and the number alone shows the rest.
  const auto cell = [this](int32_t i) -> CollectBarGrid* {
    return i >= 0 && i < static_cast<int32_t>(bars.size()) ? bars[static_cast<size_t>(i)] : nullptr;
  };
  if (amount < collected_) {
    for (int32_t i = collected_ - 1; i >= amount; --i) {
      if (CollectBarGrid* c = cell(i)) c->Empty();
    }
    collected_ = amount;
    ShowCollected();
  } else if (amount > collected_) {
    // Written from `amount` and not through ShowCollected, because collected_ must keep the old
    // count as the start of the loop below.
    SetText(lootAmount, std::to_string(amount));
    for (int32_t i = collected_; i < amount; ++i) {
      if (CollectBarGrid* c = cell(i)) c->Fill();
    }
    collected_ = amount;
    if (valueChangeAnimation != nullptr) valueChangeAnimation->Play();
  }
}

// ------------------------------------------------------------ collect area

void CollectModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  const BattleModel* model = Model();
  winCondition_ = RuleOf<trelk::simulation::wins::CollectLoot>(model);
  if (!Ready(model)) return;
  // Distinct team ids, in the order in which the players list them.
  std::vector<int32_t> teams;
  for (const BattlePlayerInitTO& player : model->battle.initSettings->players) {
    if (std::find(teams.begin(), teams.end(), player.teamId) == teams.end()) teams.push_back(player.teamId);
  }
  // The area has one ally bar and one enemy bar, so any other number of teams stops the setup with
  // an exception.
  if (teams.size() != 2) {
    common::MWLogger::ErrorCh("battle", 1, "Collect mode must have 2 teams");
    const std::string level =
        model->mapLevelTemplate != nullptr ? model->mapLevelTemplate->levelId.value_or("") : std::string();
    throw std::runtime_error("Collect mode must have 2 teams. mapLevel: " + level +
                             ", actual size: " + std::to_string(teams.size()));
  }
  const int32_t allyTeam = model->battle.progress->TeamIdOr(model->localMappedPlayerId, teams[0]);
  // With teams 3 and 7, an ally team of 3 gives enemy team 7, and an ally team of 7 gives 3.
  const int32_t enemyTeam = allyTeam == teams[0] ? teams[1] : teams[0];
  const int32_t target = winCondition_ != nullptr ? winCondition_->totalLootToCollect : 0;
  if (allyCollectBar != nullptr) {
    allyCollectBar->teamId = allyTeam;
    allyCollectBar->Init(target);
  }
  if (enemyCollectBar != nullptr) {
    enemyCollectBar->teamId = enemyTeam;
    enemyCollectBar->Init(target);
  }
  allyCompleteMsg_ = Translate("SelfHoldXSecs");
  enemyCompleteMsg_ = Translate("EnemyCollectEnoughLoots");
}

// Two labels share the place of the clock. constantTimerText shows the running match time from the
// start; timeText stays hidden until UpdateHoldCountdown starts the end countdown.
void CollectModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  SetText(constantTimerText, "");
  SetText(timeText, "");
  SetShown(constantTimerText, true);
  SetShown(timeText, false);
  StartTimer(constantTimerText, targetTick, std::move(callback), {});
}

// Swaps the match clock for the end countdown and back. The countdown is due when a hold has set
// battleEndByPlayerTick, or when the match has reached battleCountDownTick. endCountStarted_
// records which of the two clocks is showing, so both switches happen once per change.
void CollectModePlayerUIArea::UpdateHoldCountdown() {
  BattleModel* model = Model();
  if (!Ready(model) || !model->tickConstants || battleContext_ == nullptr) return;
  const trelk::model::BattleOngoingTO& progress = *model->battle.progress;
  const bool nobodyHolds = progress.battleEndByPlayerTick < 1;
  // A hold that was lost before the regular countdown is due takes the countdown back. From
  // battleCountDownTick on it keeps running, held or not.
  if (nobodyHolds && progress.tickNum < model->tickConstants->battleCountDownTick) {
    if (!endCountStarted_) return;
    OnCountDownStopped();
    SetText(constantTimerText, "");
    // The task was started on the battle context, not on this area, so it has to be stopped there
    // too.
    battleContext_->StopTask(endCountRoutine_);
    endCountRoutine_ = {};
    endCountStarted_ = false;
    StopCountTween();
    SetShown(timeText, false);
    SetShown(constantTimerText, true);
    return;
  }
  // A second task would count down beside the first one.
  if (endCountStarted_) return;
  const int32_t duration = model->battle.initSettings->durationInTicks;
  const int32_t hold = progress.battleEndByPlayerTick;
  // The earlier of the hold's end and the match's end wins. With a duration of 3600, a hold ending
  // at 3000 gives 3000, while no hold or one ending at 4000 gives 3600.
  const int32_t endTick = hold > 0 && hold < duration ? hold : duration;
  endCountStarted_ = true;
  endCountRoutine_ = battleContext_->StartTask(CountDown(endTick));
  SetShown(timeText, true);
  SetShown(constantTimerText, false);
}

void CollectModePlayerUIArea::UpdatePlayerUI() {
  UpdateHoldCountdown();
  ShowLastMinuteAndSpellBoostMsgs();
  BattleModel* model = Model();
  if (!Ready(model)) return;
  // A missing bar, or a team without a progress entry, scores 0.
  const auto score = [&](const CollectBar* bar) {
    if (bar == nullptr) return 0;
    const trelk::model::BattleTeamProgressTO* team = model->battle.progress->teamProgress.Find(bar->teamId);
    return team != nullptr ? team->battleTeamScore : 0;
  };
  const int32_t allyScore = score(allyCollectBar);
  const int32_t enemyScore = score(enemyCollectBar);
  if (allyCollectBar != nullptr) allyCollectBar->UpdateBar(allyScore);
  if (enemyCollectBar != nullptr) enemyCollectBar->UpdateBar(enemyScore);

  const int32_t target = winCondition_ != nullptr ? winCondition_->totalLootToCollect : 0;
  const bool allyComplete = allyScore >= target;
  const bool enemyComplete = enemyScore >= target;
  SetShown(allyCompletedBar, allyComplete);
  // Shown when the side goes from incomplete to complete. The flag follows the current state, so a
  // team that loses loot and reaches the target again gets the message again.
  if (allyComplete && !showedAllyCompletion_) ShowBattleMessage(allyCompleteMsg_, hud_areas::kAllyColor);
  showedAllyCompletion_ = allyComplete;
  SetShown(enemyCompletedBar, enemyComplete);
  if (enemyComplete && !showedEnemyCompletion_) {
    // When the ally side is complete too, the enemy's message waits for the length of one message,
    // so that two completions in the same update are shown one after the other.
    StartTask(ShowBattleMessage(enemyCompleteMsg_, allyComplete ? hud_areas::kMessageSeconds : 0.0,
                                hud_areas::kEnemyColor));
  }
  showedEnemyCompletion_ = enemyComplete;

  // While neither side is complete the colour is left as it was.
  if (timeText != nullptr) {
    if (allyComplete && enemyComplete) {
      timeText->SetColor(platform::ui::Color::White());
    } else if (allyComplete) {
      timeText->SetColor(ColorX::FromHex(hud_areas::kAllyColor));
    } else if (enemyComplete) {
      timeText->SetColor(ColorX::FromHex(hud_areas::kEnemyColor));
    }
  }
}

void CollectModePlayerUIArea::ShowTutorialIndicator() {
  if (allyCollectBar != nullptr) ShowTutorialIndicatorOn(allyCollectBar->Object(), services_);
}

void CollectModePlayerUIArea::HideTutorialIndicator() {
  if (allyCollectBar != nullptr) HideTutorialIndicatorOn(allyCollectBar->Object());
}

// ------------------------------------------------------------ co-op boss

void CoopPlayerBar::SetPlayer(BattleContext& context, const BattlePlayerInitTO& player,
                              const std::string& name) {
  SetShown(playerKilled, false);
  const BattleModel* model = context.battleModel;
  const int32_t id = player.mappedPlayerId;
  ShowPlayerNumber(playerNumber, ownPlayerGraphic, id, model != nullptr && model->localMappedPlayerId == id);
  if (playerName != nullptr) {
    // Players choose their names: never read as markup.
    playerName->SetText(playerName->RichText() ? platform::ui::EscapeRichText(name) : name);
  }
  if (playerBtn != nullptr) {
    // The listener stays on the button and may outlive the battle, hence the weak reference. Each
    // call of SetPlayer adds another listener, so a bar should be set up once.
    WeakRef<BattleContext> battle(&context);
    playerBtn->onClick.AddListener([battle, id] { PlayerUIArea::SpectateWhileLocalDead(battle.Get(), id); });
  }
}

// Called again on each update after the death, so the marker is switched on just the first time.
void CoopPlayerBar::SetPlayerKilled() {
  if (playerKilled != nullptr && !playerKilled->ActiveSelf()) playerKilled->SetActive(true);
  if (playerName != nullptr) playerName->SetColor(ColorX::FromHex(kKilledNameColor));
}

void CoopBossModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  const BattleModel* model = Model();
  if (!Ready(model)) return;
  for (const BattlePlayerInitTO& player : model->battle.initSettings->players) {
    if (!playerBarTemplate || playerBarParent == nullptr) break;
    auto* bar = playerBarTemplate(GetEngine(), playerBarParent).GetComponent<CoopPlayerBar>();
    // A built object without the bar component is skipped, and that player has no lookup entry;
    // UpdatePlayerUI allows for this.
    if (bar == nullptr) continue;
    bar->SetPlayer(context, player, ShownPlayerName(player, localisation_));
    playerBarLookup_[player.mappedPlayerId] = bar;
  }
  if (model->mapLevelTemplate != nullptr && !model->mapLevelTemplate->bossTrelk.empty() &&
      services.global != nullptr && services.global->uiHelper && bossIcon != nullptr) {
    services.global->uiHelper->SetBossIcon(model->mapLevelTemplate->bossTrelk.front().bossProfileIcon.value_or(""),
                                           bossIcon);
  }
  if (bossHealthBar != nullptr && services.global != nullptr) {
    bossHealthBar->InitDependencies(services.global->templatePool.get());
  }
}

void CoopBossModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  StartTimer(timeText, targetTick, std::move(callback), FinalCountdownHook(normalCountdown, finalCountdown));
  BattleModel* model = Model();
  if (!Ready(model) || bossHealthBar == nullptr) return;
  for (const trelk::model::TrelkTO& trelk : model->battle.progress->trelks) {
    // The first trelk marked as boss feeds the bar, both here and in UpdatePlayerUI. If it has no
    // hero yet, the bar is not initialised.
    if (!trelk.isBossTrelk) continue;
    if (trelk.hero) {
      bossHealthBar->Init(trelk::simulation::BattleHeroService::GetHeroMaxHealth(trelk.hero.get()), trelk.hero->hp,
                          false);
    }
    break;
  }
}

void CoopBossModePlayerUIArea::UpdatePlayerUI() {
  ShowLastMinuteAndSpellBoostMsgs();
  BattleModel* model = Model();
  if (!Ready(model)) return;
  for (const BattlePlayerInitTO& player : model->battle.initSettings->players) {
    const trelk::model::BattlePlayerOngoingTO* progress =
        model->battle.progress->GetPlayerProgress(player.mappedPlayerId);
    const auto bar = playerBarLookup_.find(player.mappedPlayerId);
    // One death is enough to mark a player as killed; the count beyond that does not matter here.
    if (progress != nullptr && progress->numberOfTimesDied > 0 && bar != playerBarLookup_.end()) {
      bar->second->SetPlayerKilled();
    }
  }
  if (bossHealthBar == nullptr) return;
  for (const trelk::model::TrelkTO& trelk : model->battle.progress->trelks) {
    if (!trelk.isBossTrelk) continue;
    // A boss whose hero is gone reads as 0 health. If no trelk is marked as boss, the bar keeps
    // its last value.
    bossHealthBar->setCurrentValue(trelk.hero ? trelk.hero->hp : 0);
    break;
  }
}

void CoopBossModePlayerUIArea::OnCountDownStarted() { SetShown(finalCountdown, false); }

void CoopBossModePlayerUIArea::OnCountDownStopped() { SetShown(finalCountdown, true); }

// ------------------------------------------------------------ kill NPCs

void KillNpcModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  winCondition_ = RuleOf<trelk::simulation::wins::KillNPCTrelks>(Model());
  // The slider gets its template pool here, before Init gives it a range and a value.
  if (npcKilledSlider != nullptr && services.global != nullptr) {
    npcKilledSlider->InitDependencies(services.global->templatePool.get());
  }
}

void KillNpcModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  SetText(lootAmount, "0");
  StartTimer(timeText, targetTick, std::move(callback), FinalCountdownHook(normalCountdown, finalCountdown));
  if (npcKilledSlider != nullptr) {
    // Under another win condition the target is 0.
    npcKilledSlider->Init(winCondition_ != nullptr ? winCondition_->numOfNPCTrelksToKill : 0, currentKilledNpcNum_,
                          false);
  }
}

void KillNpcModePlayerUIArea::UpdatePlayerUI() {
  ShowLastMinuteAndSpellBoostMsgs();
  BattleModel* model = Model();
  if (!Ready(model)) return;
  trelk::model::BattleOngoingTO& progress = *model->battle.progress;
  // Kills and loot are displayed as they rise; a lower value from the model leaves the last one on
  // screen and the slider untouched.
  if (progress.numOfKilledNPCTrelks > currentKilledNpcNum_) {
    currentKilledNpcNum_ = progress.numOfKilledNPCTrelks;
    if (npcKilledSlider != nullptr) npcKilledSlider->setCurrentValue(currentKilledNpcNum_);
  }
  // The local player may have no trelk at the moment, in which case the loot text stays as it is.
  if (const trelk::model::TrelkTO* local = progress.GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId);
      local != nullptr && local->lootCollected > currentLootAmount_) {
    currentLootAmount_ = local->lootCollected;
    SetText(lootAmount, std::to_string(currentLootAmount_));
  }
}

void KillNpcModePlayerUIArea::OnCountDownStarted() { SetShown(finalCountdown, false); }

void KillNpcModePlayerUIArea::OnCountDownStopped() { SetShown(finalCountdown, true); }

// ------------------------------------------------------------ survive

void SurviveModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  const BattleModel* model = Model();
  if (!Ready(model)) return;
  const std::string n = std::to_string(model->battle.initSettings->players.size());
  SetText(numOfSurvivorsText, n + "/" + n);
  // Without a map template the gap is 0, which UpdatePlayerUI takes as a map without zone
  // warnings.
  poisonTileActivationTickGap_ = model->mapTemplate != nullptr ? model->mapTemplate->dynamicTileActivationTickGap : 0;
}

void SurviveModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  SetText(exitButtonText, Translate("LeaveReplayButton_BattleHud"));
  SetShown(exitButton, false);
  StartTimer(timeText, targetTick, std::move(callback), {});
}

void SurviveModePlayerUIArea::UpdatePlayerUI() {
  BattleModel* model = Model();
  if (!Ready(model)) return;
  trelk::model::BattleOngoingTO& progress = *model->battle.progress;
  const auto& players = model->battle.initSettings->players;
  int32_t dead = 0;
  for (const BattlePlayerInitTO& player : players) {
    const trelk::model::BattlePlayerOngoingTO* entry = progress.GetPlayerProgress(player.mappedPlayerId);
    // A player without a progress entry counts as alive.
    if (entry == nullptr || entry->numberOfTimesDied <= 0) continue;
    ++dead;
    if (player.mappedPlayerId == model->localMappedPlayerId) ShowExitButton();
  }
  const auto n = static_cast<int32_t>(players.size());
  // With 10 players of whom 3 have died this shows "7/10".
  SetText(numOfSurvivorsText, std::to_string(n - dead) + "/" + std::to_string(n));
  // A map whose zone never closes (no gap) has no warnings to give.
  if (poisonTileActivationTickGap_ <= 0 ||
      static_cast<int64_t>(progress.tickNum) <
          static_cast<int64_t>(poisonTileActivationTickGap_) * numOfShownWarnings_) {
    ShowLastMinuteAndSpellBoostMsgs();
  } else {
    // A warning is due once the tick reaches the gap times the counter. With a gap of 600 and the
    // counter at 2 it comes at tick 1200, and the next at 1800. If the ticks jump past several
    // marks, each update shows one warning until the counter has caught up. The last-minute
    // messages wait for an update that has no warning. The product is taken in 64 bits so that a
    // large gap cannot overflow.
    ShowBattleMessage(Translate("SurviveZoneReduced"), hud_areas::kEnemyColor);
    ++numOfShownWarnings_;
  }
}

void SurviveModePlayerUIArea::ShowExitButton() {
  // UpdatePlayerUI comes here on each update once the local player has died. An already visible
  // button returns early, so the listener is not replaced each time.
  if (exitButton == nullptr || exitButton->Object().ActiveSelf()) return;
  exitButton->Object().SetActive(true);
  exitButton->onClick.RemoveAllListeners();
  WeakRef<SurviveModePlayerUIArea> self(this);
  exitButton->onClick.AddListener([self] {
    if (SurviveModePlayerUIArea* area = self.Get()) area->LeaveBattle();
  });
}

void SurviveModePlayerUIArea::LeaveBattle() {
  const BattleModel* model = Model();
  if (model == nullptr || model->mapLevelTemplate == nullptr) return;
  // Leaving works through the survive rule itself; under any other win condition the press does
  // nothing.
  if (auto* rule = dynamic_cast<trelk::simulation::wins::SurviveWin*>(model->mapLevelTemplate->winCondition.get())) {
    rule->EndBattleForPlayer();
  }
}
