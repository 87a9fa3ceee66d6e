/*
 * Shows the battle state in the player areas of the kill player team, deathmatch, kill tower and
 * kill zombies modes. For each area, InitDependencies runs the base class's part first and then
 * prepares the widgets, Init starts the clock, and UpdatePlayerUI reads the state again and writes
 * it to labels and sliders. Flags kept between updates, such as who is winning or who is already
 * dead, turn the repeated reads into messages shown on a change. Much of the code accepts null
 * widgets and a battle that is not ready, and then leaves out that part of the display.
 */
#include "hud/areas/fight_areas.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "model/battle_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/geometry.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/battle_view.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/init_helpers.h"
#include "simulation/win_conditions.h"
#include "ui/dialogs/messages.h"
#include "ui/widgets/fit_text.h"

using trelk::model::BattlePlayerInitTO;
using trelk::model::HeroTO;
using trelk::model::MVPStat;
using trelk::simulation::BattleModel;

namespace {

// Dereferences the init settings and the progress, so callers must have passed Ready first.
bool IsLocalPlayerOrAlly(const BattleModel& model, int32_t mappedPlayerId) {
  return trelk::simulation::BattleInitSettingsHelper::IsLocalPlayerOrAlly(
      *model.battle.initSettings, *model.battle.progress, model.localMappedPlayerId, mappedPlayerId);
}

// The base's share of its full health; 0 for a hero without any.
float HealthShare(const HeroTO& hero) {
  const int32_t max = trelk::simulation::BattleHeroService::GetHeroMaxHealth(&hero);
  // The casts come before the division because an integer quotient would be 0 for any health below
  // the maximum. 250 of 1000 gives 0.25.
  return max > 0 ? static_cast<float>(hero.hp) / static_cast<float>(max) : 0.0f;
}

// This and the next three helpers skip a null widget, so the mode code can write to optional
// widgets without testing each one.
void SetMax(platform::ui::Slider* slider, float max) {
  if (slider != nullptr) slider->SetRange(0, max);
}

void SetValue(platform::ui::Slider* slider, float value) {
  if (slider != nullptr) slider->SetValue(value);
}

void SetText(platform::ui::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void SetShown(platform::engine::Component* c, bool on) {
  if (c != nullptr) c->Object().SetActive(on);
}

// Guards the dereferences of the settings and the progress in the areas below; each of them
// returns early when this is false.
bool Ready(const BattleModel* model) {
  return model != nullptr && model->battle.initSettings && model->battle.progress;
}

// The players of a side share their row: where fewer stand in it than it
// was made for, each takes the room the others leave, so that a longer
// name reads whole.
void ShareRow(platform::engine::GameObject* row) {
  if (row == nullptr) return;
  const auto* rowRect = row->GetComponent<platform::ui::RectTransform>();
  if (rowRect == nullptr) return;
  std::vector<KillPlayerElement*> players;
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    // Children without a KillPlayerElement do not count as players and take no share.
    if (auto* element = row->Child(i)->GetComponent<KillPlayerElement>()) players.push_back(element);
  }
  if (players.empty()) return;
  const auto* layout = row->GetComponent<platform::ui::HorizontalLayoutGroup>();
  const float gaps = layout != nullptr ? layout->Spacing() * static_cast<float>(players.size() - 1) : 0;
  // n players leave n - 1 gaps. A row 620 wide with spacing 20 and two players gives (620 - 20) /
  // 2 = 300 each.
  const float slot = (rowRect->SizeDelta().x - gaps) / static_cast<float>(players.size());
  for (KillPlayerElement* element : players) {
    auto* rect = element->Object().GetComponent<platform::ui::RectTransform>();
    // Elements are widened but not narrowed: in a full row, where the slot is no wider than the
    // element, the template's size stays.
    if (rect == nullptr || slot <= rect->SizeDelta().x) continue;
    rect->SetSizeDelta({slot, rect->SizeDelta().y});
    if (element->nameText != nullptr) {
      // The name label has a size of its own, so it must grow with the element for the longer name
      // to gain room.
      platform::ui::RectTransform& name = element->nameText->Rect();
      name.SetSizeDelta({slot, name.SizeDelta().y});
    }
  }
}

}  // namespace

// ------------------------------------------------------------ kill player team

void KillPlayerElement::SetPlayer(BattleContext& context, const BattlePlayerInitTO& player,
                                  const std::string& name) {
  context_ = &context;
  const BattleModel* model = context.battleModel;
  const int32_t id = player.mappedPlayerId;
  const bool local = model != nullptr && model->localMappedPlayerId == id;
  ShowPlayerNumber(playerNumber, ownPlayerGraphic, id, local);
  if (model != nullptr && model->mapLevelTemplate != nullptr) {
    // The number of lives comes from the level's rule. Under any other kind of rule maxLives keeps
    // the value it had. This must come before the slider range and the lives text are set from it.
    if (const auto* rule =
            dynamic_cast<const trelk::simulation::wins::KillPlayerTeam*>(model->mapLevelTemplate->winCondition.get())) {
      maxLives = rule->totalPlayerLives;
    }
  }
  SetMax(lifeSlider, static_cast<float>(maxLives));
  SetText(livesText, std::to_string(maxLives));
  name_ = name;
  fittedWidth_ = -1;
  FitName();
  if (deadObject != nullptr) deadObject->SetActive(false);
  if (playerBtn != nullptr) {
    // The listener can outlive the battle, so it holds a weak reference and looks the context up
    // at the time of the click.
    platform::engine::WeakRef<BattleContext> battle(&context);
    playerBtn->onClick.AddListener([battle, id] { PlayerUIArea::SpectateWhileLocalDead(battle.Get(), id); });
  }
}

// Fits the name again when the label's width or the text measurer differs from the last fit. This
// is needed because SetPlayer fits the name before ShareRow widens the label, so the first fit can
// be for a narrower one.
void KillPlayerElement::Update() {
  if (nameText == nullptr) return;
  const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(GetEngine());
  const void* measurer = ui != nullptr ? &ui->TextMeasurer() : nullptr;
  if (nameText->Rect().Size().x != fittedWidth_ || measurer != fittedMeasurer_) FitName();
}

void KillPlayerElement::FitName() {
  if (nameText == nullptr) return;
  const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(GetEngine());
  fittedMeasurer_ = ui != nullptr ? &ui->TextMeasurer() : nullptr;
  const float width = nameText->Rect().Size().x;
  // Recorded before any early return, so that Update does not repeat the fit every frame for the
  // same width.
  fittedWidth_ = width;
  // The label's own font size is taken once, at the first fit, so later fits start from it and not
  // from a size that an earlier fit left behind.
  if (nameSize_ <= 0) nameSize_ = nameText->FontSize();
  // An earlier fit may have left a cut name in the label, so the full name goes back in before it
  // is measured.
  nameText->SetText(name_);
  // Cutting is the last resort, for a name that does not fit by shrinking. A label without a width
  // yet keeps the full name until Update sees a width.
  if (ShrinkToWidth(*nameText, nameSize_, width) || width <= 0) return;
  ShowCutToFit(*nameText, name_, width);
}

// Takes the total number of deaths so far, not an increase, so repeating the same value is
// harmless. With three lives, one death shows 2; the third shows 0 and marks the player as killed.
// After that further calls change nothing.
void KillPlayerElement::UpdatePlayerDeaths(int32_t timesDied) {
  if (dead_) return;
  SetValue(lifeSlider, static_cast<float>(maxLives - timesDied));
  SetText(livesText, std::to_string(std::max(0, maxLives - timesDied)));
  if (timesDied >= maxLives) SetPlayerKilled();
}

void KillPlayerElement::SetPlayerKilled() {
  // Not reset anywhere here, so the dead look stays for the life of the element. UpdatePlayerUI
  // compares this state before and after an update to notice the moment a player goes out.
  dead_ = true;
  SetValue(lifeSlider, 0);
  SetText(livesText, "0");
  if (playerNumberGraphic != nullptr && deadPlayerNumberSprite) playerNumberGraphic->SetSprite(deadPlayerNumberSprite);
  if (deadObject != nullptr) deadObject->SetActive(true);
}

void KillPlayerModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  // The captions need no battle state, so they are set before the readiness check can return.
  SetText(allyCaption, Translate(kAllyCaptionKey));
  SetText(enemyCaption, Translate(kEnemyCaptionKey));
  const BattleModel* model = Model();
  if (!Ready(model)) return;
  for (const BattlePlayerInitTO& player : model->battle.initSettings->players) {
    const bool ally = IsLocalPlayerOrAlly(*model, player.mappedPlayerId);
    const platform::engine::TemplateBuilder& make = ally ? allyPlayerTemplate : enemyPlayerTemplate;
    platform::engine::GameObject* parent = ally ? allyPlayerParent : enemyPlayerParent;
    // A player whose side has no template or parent gets no view. It is then missing from
    // playerViews_, and UpdatePlayerUI passes over it.
    if (!make || parent == nullptr) continue;
    KillPlayerElement* element = make(GetEngine(), parent).GetComponent<KillPlayerElement>();
    if (element == nullptr) continue;
    element->SetPlayer(context, player, ShownPlayerName(player, localisation_));
    playerViews_[player.mappedPlayerId] = element;
  }
  // The slot width depends on how many elements stand in the row, so sharing waits until all of
  // them are made.
  ShareRow(allyPlayerParent);
  ShareRow(enemyPlayerParent);
}

void KillPlayerModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  StartTimer(timeText, targetTick, std::move(callback), {});
}

void KillPlayerModePlayerUIArea::UpdatePlayerUI() {
  ShowLastMinuteAndSpellBoostMsgs();
  BattleModel* model = Model();
  if (!Ready(model)) return;
  bool localWentOut = false;
  // sideOut starts true and is narrowed by each living ally, so on its own it would also hold for
  // a side without any views. sideSeen rules that case out.
  bool sideSeen = false;
  bool sideOut = true;
  for (const BattlePlayerInitTO& player : model->battle.initSettings->players) {
    const auto view = playerViews_.find(player.mappedPlayerId);
    if (view == playerViews_.end()) continue;
    const trelk::model::BattlePlayerOngoingTO* progress =
        model->battle.progress->GetPlayerProgress(player.mappedPlayerId);
    // Must be read before UpdatePlayerDeaths: the change from alive to dead shows in a single
    // update, and the out-of-lives message depends on catching it.
    const bool wasDead = view->second->isDead();
    if (progress != nullptr) view->second->UpdatePlayerDeaths(progress->numberOfTimesDied);
    if (player.mappedPlayerId == model->localMappedPlayerId && !wasDead && view->second->isDead()) {
      localWentOut = true;
    }
    if (IsLocalPlayerOrAlly(*model, player.mappedPlayerId)) {
      sideSeen = true;
      sideOut = sideOut && view->second->isDead();
    }
    // The slider already holds this update's remaining lives. With three lives in total the
    // warning comes at the second death, 3 - 2 = 1, and the flag keeps it from repeating.
    if (player.mappedPlayerId == model->localMappedPlayerId && !showedLastLife_ &&
        view->second->lifeSlider != nullptr && view->second->lifeSlider->Value() <= 1) {
      showedLastLife_ = true;
      ShowBattleMessage(Translate("LastLifeLeft"), hud_areas::kEnemyColor);
    }
  }
  // The local chain out for good: no respawn countdown follows, so the
  // player is told why the controls went; with the side's last life gone
  // the match is over, and that stays on until its screens come.
  if (sideSeen && sideOut && !showedSideOut_) {
    showedSideOut_ = true;
    if (services_.messageDisplayer != nullptr) {
      // Goes straight to the displayer to give its own duration, after hiding the current message
      // so that it does not stand in the way.
      services_.messageDisplayer->HideMessage();
      services_.messageDisplayer->ShowMessage(Translate(kMatchOverKey), kMatchOverSeconds, hud_areas::kEnemyColor);
    }
  } else if (localWentOut && !showedSideOut_) {
    // Reached when the local player is out while an ally still lives.
    ShowBattleMessage(Translate(kOutOfLivesKey), hud_areas::kEnemyColor);
  }
}

// ------------------------------------------------------------ deathmatch

void DeathmatchPlayerElement::SetPlayer(BattleContext& context, const BattlePlayerInitTO& player) {
  context_ = &context;
  BattleModel* model = context.battleModel;
  const int32_t id = player.mappedPlayerId;
  ShowPlayerNumber(playerNumber, ownPlayerGraphic, id, model != nullptr && model->localMappedPlayerId == id);
  int32_t kills = 0;
  if (model != nullptr && model->battle.progress) {
    if (const auto* trelk = model->battle.progress->GetUniquePlayerTrelkByPlayerId(id)) {
      kills = trelk->GetStat(MVPStat::PlayerKill);
    }
    // The local player's trelk is looked up separately from the shown player's, because the click
    // handler below must test whether the local one is dead.
    if (const auto* local = model->battle.progress->GetUniquePlayerTrelkByPlayerId(model->localMappedPlayerId)) {
      localTrelkId_ = local->trelkId;
    }
  }
  ShowKills(kills);
  if (playerBtn != nullptr) {
    // The handler captures this element itself, so it must not run after the element is gone. The
    // battle, in contrast, is looked up through the weak reference and may be null.
    playerBtn->onClick.AddListener([this, id] {
      BattleContext* battle = context_.Get();
      if (battle == nullptr || battle->battleModel == nullptr || !battle->battleModel->battle.progress) return;
      const trelk::model::TrelkTO* local = battle->battleModel->battle.progress->GetTrelk(localTrelkId_);
      // A living local player keeps the view on their own trelk. If no local trelk is found, the
      // click goes through.
      if (local != nullptr && !local->IsDead()) return;
      if (BattleView* view = BattleViewOf(*battle)) view->UpdateSpectatingMappedPlayerId(id);
    });
  }
}

void DeathmatchPlayerElement::ShowKills(int32_t kills) { SetText(playerKills, "X " + std::to_string(kills)); }

void DeathmatchModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  const BattleModel* model = Model();
  if (!Ready(model) || playerScoreArea == nullptr) return;
  // Just one score element exists, and it belongs to the local player; the other players appear
  // only in the team totals.
  if (const BattlePlayerInitTO* local = model->battle.initSettings->GetPlayer(model->localMappedPlayerId)) {
    playerScoreArea->SetPlayer(context, *local);
  }
}

void DeathmatchModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  StartTimer(timeText, targetTick, std::move(callback), {});
}

void DeathmatchModePlayerUIArea::UpdatePlayerUI() {
  ShowLastMinuteAndSpellBoostMsgs();
  BattleModel* model = Model();
  if (!Ready(model)) return;
  trelk::model::BattleOngoingTO& progress = *model->battle.progress;
  // Without a team entry the local player gets -1, and then every team with another id is counted
  // on the enemy side.
  const int32_t localTeam = progress.TeamIdOr(model->localMappedPlayerId, -1);
  int32_t allyTotal = 0;
  int32_t enemyTotal = 0;
  for (const int32_t teamId : model->battle.initSettings->teamIds) {
    int32_t sum = 0;
    // The team's members as GetTrelksOnTeam lists them, without its list: this
    // runs every frame.
    for (const auto& [key, member] : progress.teams) {
      if (member.teamId != teamId) continue;
      const trelk::model::TrelkTO* trelk = progress.GetUniquePlayerTrelkByPlayerId(member.playerId);
      if (trelk == nullptr) continue;
      const int32_t kills = trelk->GetStat(MVPStat::PlayerKill);
      sum += kills;
      // The local player's own kills are picked up during the summing, which saves a second
      // lookup.
      if (trelk->mappedPlayerId == model->localMappedPlayerId && playerScoreArea != nullptr) {
        playerScoreArea->ShowKills(kills);
      }
    }
    if (teamId == localTeam) {
      SetText(allyKillsTotal, std::to_string(sum));
      allyTotal = sum;
    } else {
      SetText(enemyKillsTotal, std::to_string(sum));
      enemyTotal = sum;
    }
  }
  // A lead is announced when it passes to the other side. A tie changes no flag: after 3:2 and
  // then 3:3, going to 4:3 for the same side stays silent, while 3:4 announces the other side.
  if (allyTotal > enemyTotal && !allyIsWinning_) {
    allyIsWinning_ = true;
    enemyIsWinning_ = false;
    ShowBattleMessage(Translate("WinCondition_AllyWinning"), hud_areas::kAllyColor);
  } else if (enemyTotal > allyTotal && !enemyIsWinning_) {
    enemyIsWinning_ = true;
    allyIsWinning_ = false;
    ShowBattleMessage(Translate("WinCondition_EnemyWinning"), hud_areas::kEnemyColor);
  }
  // The bars carry no score in this mode and are held full.
  for (platform::ui::Slider* slider : {allySlider, enemySlider}) {
    if (slider != nullptr) slider->SetValue(slider->MaxValue());
  }
}

// ------------------------------------------------------------ kill tower

void KillTowerModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  UpdateHealth();
  SetMax(allyHealthSlider, 1);
  SetMax(enemyHealthSlider, 1);
}

void KillTowerModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  // The clock's last seconds change nothing more here.
  StartTimer(timeText, targetTick, std::move(callback), [] {});
}

void KillTowerModePlayerUIArea::UpdatePlayerUI() {
  UpdateHealth();
  ShowLastMinuteAndSpellBoostMsgs();
}

void KillTowerModePlayerUIArea::UpdateHealth() {
  BattleModel* model = Model();
  if (!Ready(model)) return;
  trelk::model::BattleOngoingTO& progress = *model->battle.progress;
  const trelk::model::PlayerTeamTO* localEntry = progress.teams.Find(model->localMappedPlayerId);
  const int32_t localTeam = localEntry != nullptr ? localEntry->teamId : -1;
  // Ownership goes by team. If the owner or the local player has no team entry, the answer is
  // false and the building counts as the enemy's.
  const auto isAlly = [&](int32_t owner) {
    const trelk::model::PlayerTeamTO* entry = progress.teams.Find(owner);
    return localEntry != nullptr && entry != nullptr && entry->teamId == localTeam;
  };

  // Both sides are zeroed first because the loop writes only the bases present in the list; a side
  // without one must show 0 and not its last value.
  SetText(allyTowerHealth, "0");
  SetText(enemyTowerHealth, "0");
  SetValue(allyHealthSlider, 0);
  SetValue(enemyHealthSlider, 0);
  int32_t allyHp = 0;
  int32_t enemyHp = 0;
  for (const HeroTO& base : progress.bases) {
    const bool ally = isAlly(base.mappedPlayerId);
    SetText(ally ? allyTowerHealth : enemyTowerHealth, std::to_string(base.hp));
    SetValue(ally ? allyHealthSlider : enemyHealthSlider, HealthShare(base));
    (ally ? allyHp : enemyHp) = base.hp;
  }

  // Unlike in deathmatch, a tie clears both flags, so a lead regained after it is announced again.
  // At 500:400 the ally message shows once, later updates with the same order stay silent, and
  // 400:400 makes both sides ready for a new message.
  if (enemyHp >= allyHp) {
    allyIsWinning_ = false;
  } else if (!allyIsWinning_) {
    ShowBattleMessage(Translate("WinCondition_AllyWinning"), hud_areas::kAllyColor);
    allyIsWinning_ = true;
  }
  if (allyHp >= enemyHp) {
    enemyIsWinning_ = false;
  } else if (!enemyIsWinning_) {
    ShowBattleMessage(Translate("WinCondition_EnemyWinning"), hud_areas::kEnemyColor);
    enemyIsWinning_ = true;
  }

  int32_t allyTowers = 0;
  int32_t enemyTowers = 0;
  for (const HeroTO& tower : progress.towers) {
    // Counts standing towers. Those whose owner has no team are left out, since isAlly would
    // otherwise put them on the enemy side.
    if (tower.hp < 1 || progress.teams.Find(tower.mappedPlayerId) == nullptr) continue;
    ++(isAlly(tower.mappedPlayerId) ? allyTowers : enemyTowers);
  }
  ShowTowers(allyTowerIndicators, allyTowerIndicatorTemplate, allyTowers);
  ShowTowers(enemyTowerIndicators, enemyTowerIndicatorTemplate, enemyTowers);
}

void KillTowerModePlayerUIArea::ShowTowers(std::vector<platform::ui::Graphic*>& indicators,
                                           const platform::engine::TemplateBuilder& makeOne, int32_t count) {
  // The first indicator supplies the engine and the parent for new ones, so without it nothing can
  // be shown.
  if (indicators.empty() || indicators.front() == nullptr) return;
  platform::engine::GameObject* parent = indicators.front()->Object().Parent();
  // The list grows but does not shrink; surplus indicators are hidden below. From one indicator, a
  // count of 3 makes two more, and a later count of 1 hides the entries at index 1 and 2 for
  // reuse.
  while (makeOne && static_cast<int32_t>(indicators.size()) < count) {
    platform::engine::GameObject& made = makeOne(indicators.front()->GetEngine(), parent);
    // New indicators go to the front of the parent but to the end of the vector, so the display
    // order and the index order differ.
    made.SetAsFirstSibling();
    auto* graphic = made.GetComponent<platform::ui::Graphic>();
    // Without a graphic the vector does not grow, and the loop would go on making objects without
    // end.
    if (graphic == nullptr) break;
    indicators.push_back(graphic);
  }
  for (size_t i = 0; i < indicators.size(); ++i) {
    if (indicators[i] != nullptr) indicators[i]->Object().SetActive(static_cast<int32_t>(i) < count);
  }
}

// ------------------------------------------------------------ kill zombies

void KillZombiesModePlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  PlayerUIArea::InitDependencies(context, services);
  const BattleModel* model = Model();
  // The empty check also protects the bases.front() call below.
  if (!Ready(model) || model->battle.progress->bases.empty()) {
    // Nothing to defend or attack: neither side's health shows.
    for (platform::engine::Component* c : std::initializer_list<platform::engine::Component*>{
             allyTowerHpSlider, allyTowerHealth, enemyTowerHpSlider, enemyTowerHealth}) {
      SetShown(c, false);
    }
    return;
  }
  // The side is decided once, from the owner of the first base, and UpdateHealth relies on it to
  // choose the widgets. It must therefore be set before the call at the end.
  isDefender_ = model->battle.progress->ArePlayersOnSameTeam(model->localMappedPlayerId,
                                                             model->battle.progress->bases.front().mappedPlayerId);
  SetShown(allyTowerHpSlider, isDefender_);
  SetShown(allyTowerHealth, isDefender_);
  SetShown(enemyTowerHpSlider, !isDefender_);
  SetShown(enemyTowerHealth, !isDefender_);
  // HealthShare gives a fraction, so the slider in use needs the range 0 to 1 before its first
  // value arrives.
  SetMax(isDefender_ ? allyTowerHpSlider : enemyTowerHpSlider, 1);
  UpdateHealth();
}

void KillZombiesModePlayerUIArea::Init(int64_t targetTick, bool /*isReplayMode*/, std::function<void()> callback) {
  StartTimer(timeText, targetTick, std::move(callback), {});
}

void KillZombiesModePlayerUIArea::UpdatePlayerUI() {
  UpdateHealth();
  ShowLastMinuteAndSpellBoostMsgs();
}

void KillZombiesModePlayerUIArea::UpdateHealth() {
  const BattleModel* model = Model();
  // With no base in the list the last shown health stays, whereas the kill tower area resets to 0
  // in that case.
  if (!Ready(model) || model->battle.progress->bases.empty()) return;
  const HeroTO& base = model->battle.progress->bases.front();
  SetText(isDefender_ ? allyTowerHealth : enemyTowerHealth, std::to_string(base.hp));
  SetValue(isDefender_ ? allyTowerHpSlider : enemyTowerHpSlider, HealthShare(base));
}
