/*
 * Shows a league's badge and name, and drives the button that pairs them with a trophy bar.
 * InitDialogOpener hands the context to the display and the pool to the bar before filling either,
 * then attaches the press listener. ShowLeague resolves an id against the configuration, and the
 * picture and name both follow from that lookup. The local player is read anew on each call, so a
 * profile that isn't there gives an empty badge and zero trophies.
 */
#include "shell/screens/league_display.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "shell/screens/map_stand_ins.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

// ---------------------------------------------------------------- leagues

void LeagueDisplay::InitDependencies(GlobalContext& context) { context_ = &context; }

// An id the configuration doesn't know counts as no id: shownLeague is emptied, the sprite name
// stays empty, which clears the image, and the name becomes "".
void LeagueDisplay::ShowLeague(const std::optional<std::string>& leagueId) {
  const GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  const auto* league = config && leagueId ? config->leagues.Find(*leagueId) : nullptr;
  shownLeague = league ? leagueId : std::nullopt;
  const UIHelper* helper = context_ ? context_->uiHelper.get() : nullptr;
  // Leagues without an icon of their own have the sheet's shield of their id.
  std::string sprite;
  // A league "gold" with a null or empty icon gives "league_gold". A league found implies that
  // leagueId holds a value.
  if (league != nullptr) sprite = league->icon && !league->icon->empty() ? *league->icon : "league_" + *leagueId;
  map_screens::ShowSheetSprite(helper, map_screens::kLeagueSheet, sprite, icon.Get());
  // Must follow the assignment of shownLeague, which GetLeagueName reads.
  if (auto* name = nameText.Get()) name->SetText(GetLeagueName());
}

void LeagueDisplay::ShowLocalPlayerLeague() {
  UserProfile* profile = context_ ? context_->GetLocalPlayerOrNull() : nullptr;
  const bool known = profile != nullptr && profile->player && profile->player->profile;
  ShowLeague(known ? profile->player->profile->currentLeague : std::nullopt);
}

std::string LeagueDisplay::GetLeagueName() const {
  if (!shownLeague || context_ == nullptr || !context_->localisationRepository) return "";
  return context_->localisationRepository->GetLeagueName(*shownLeague);
}

void LeagueDialogOpener::InitDialogOpener() {
  if (globalContext != nullptr) {
    if (LeagueDisplay* display = leagueDisplay.Get()) {
      display->InitDependencies(*globalContext);
      display->ShowLocalPlayerLeague();
    }
  }
  if (UpgradeBar* bar = trophyBar.Get()) bar->InitDependencies(globalContext ? globalContext->templatePool.get() : nullptr);
  SetTrophyValue(PlayerTrophies());
  // Detaches from the button listened to before, which may differ from the present one, so a
  // second run doesn't count each press twice.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = button;
  if (button == nullptr) return;
  // The handler holds a weak reference, so a press after the opener is gone does nothing.
  WeakRef<LeagueDialogOpener> self(this);
  // The league screen comes with the leagues' own screens; until then a
  // press is only counted.
  listener_ = button->onClick.AddListener([self] {
    if (LeagueDialogOpener* opener = self.Get()) ++opener->presses;
  });
}

void LeagueDialogOpener::OnDestroy() {
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
}

int32_t LeagueDialogOpener::PlayerTrophies() const {
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (profile == nullptr || !profile->player || !profile->player->profile) return 0;
  return profile->player->profile->totalTrophyScore;
}

// The bar's upper end, never below the count given: with the next league at 200, a count of 120
// gives 200 and a count of 230 gives 230.
int32_t LeagueDialogOpener::NextLeagueTrophies(int32_t trophies) const {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  UserProfile* profile = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (config == nullptr || profile == nullptr || !profile->player || !profile->player->profile) return trophies;
  const auto& current = profile->player->profile->currentLeague;
  const auto* next = current ? config->GetNextLeague(current) : nullptr;
  return next ? std::max(next->requiredTrophies, trophies) : trophies;
}

void LeagueDialogOpener::SetTrophyValue(int32_t trophies) {
  if (UpgradeBar* bar = trophyBar.Get()) bar->Init(NextLeagueTrophies(trophies), trophies, false);
}

void LeagueDialogOpener::AnimateFrom(int32_t previousTrophies) {
  UpgradeBar* bar = trophyBar.Get();
  if (bar == nullptr) return;
  const int32_t now = PlayerTrophies();
  // The range covers the larger of both counts. Falling from 180 to 150 with the next league at
  // 160 gives a range of 180, so the starting value still fits.
  bar->Init(NextLeagueTrophies(std::max(now, previousTrophies)), previousTrophies, false);
  bar->AnimateToValue(now, 0.0f, {});
}

platform::ui::RectTransform* LeagueDialogOpener::GetCurrencyTarget() const {
  UpgradeBar* bar = trophyBar.Get();
  return bar ? bar->Object().GetComponent<platform::ui::RectTransform>() : nullptr;
}

// The badge follows the id given, while the bar's goal still comes from the profile's current
// league.
void LeagueDialogOpener::ShowNewLeague(const std::string& leagueId) {
  newLeaguesShown.push_back(leagueId);
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowLeague(leagueId);
  SetTrophyValue(PlayerTrophies());
}

