/*
 * Draws a league's badge and the player's progress toward the next one, and runs the league button
 * that animates a change of league. LeagueDisplay writes the labels, icons and bar from the
 * configuration and the local player's profile, remembering the shown league in leagueTemplate_.
 * LeagueDialogOpener owns the timing: ShowNewLeague points the bar at the new league and starts
 * the animation, and the animation's event then calls OnLeagueChanged to swap the badge.
 * InitDialogOpener gives the display its context, without which there is neither a league nor a
 * trophy count to show.
 */
#include "screens/home/league_display.h"

#include <string>

#include "gameconfig/game_config.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/upgrade_bar.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;

namespace {

constexpr const char* kLeagueSheet = "League";

// Null at any missing link, from the context down to the profile; callers take that as zero
// trophies or as nothing to show.
const trelk::game::model::PlayerProfileTO* ProfileOf(GlobalContext* context) {
  UserProfile* player = context ? context->GetLocalPlayerOrNull() : nullptr;
  return player && player->player ? player->player->profile.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- badge

void LeagueDisplay::InitDependencies(GlobalContext& context) {
  context_ = &context;
  if (UpgradeBar* bar = trophyBar.Get()) bar->InitDependencies(context.templatePool.get());
}

void LeagueDisplay::ShowIcon(const LeagueTemplate& league, platform::ui::Image& image) const {
  const std::string icon = league.icon.value_or("");
  if (!icon.empty()) map_screens::ShowSheetSprite(context_ ? context_->uiHelper.get() : nullptr, kLeagueSheet, icon, &image);
  // A league without an icon hides the image, so the sprite of the league shown before does not
  // remain under the new name.
  image.SetEnabled(!icon.empty());
}

void LeagueDisplay::ShowLeague(const LeagueTemplate& league) {
  // Stored first, because GetLeagueName reads the league from this member and not from the
  // argument.
  leagueTemplate_ = league;
  if (platform::ui::Label* name = leagueNameText.Get()) name->SetText(GetLeagueName());
  if (platform::ui::Label* required = requiredTrophiesText.Get()) {
    required->SetText(std::to_string(league.requiredTrophies));
  }
  if (platform::ui::Image* image = leagueIconImage.Get()) ShowIcon(league, *image);
}

void LeagueDisplay::ShowLeague(const std::optional<std::string>& leagueId) {
  const GameConfig* config = context_ ? context_->GetGameConfig() : nullptr;
  if (config == nullptr || !leagueId || leagueId->empty()) return;
  const LeagueTemplate* league = config->leagues.Find(*leagueId);
  if (league == nullptr) return;
  // The order matters: ShowNextLeague starts the bar at leagueTemplate_'s required trophies, so
  // the new league has to be in place before it runs.
  ShowLeague(*league);
  ShowNextLeague(config->GetNextLeague(*leagueId));
}

void LeagueDisplay::ShowLocalPlayerLeague() {
  const auto* profile = ProfileOf(context_);
  if (profile != nullptr) ShowLeague(profile->currentLeague);
}

void LeagueDisplay::ShowNextLeague(const LeagueTemplate* nextLeague) {
  const int32_t trophies = PlayerTrophies();
  if (UpgradeBar* bar = trophyBar.Get()) {
    if (nextLeague != nullptr) {
      // The bar spans from this league's requirement to the next one's. With 100 and 300 required
      // and 150 trophies held, it runs from 100 to 300 and stands at 150. Before a league has been
      // shown it starts at 0.
      const int32_t from = leagueTemplate_ ? leagueTemplate_->requiredTrophies : 0;
      bar->Init(from, nextLeague->requiredTrophies, trophies, false);
    } else {
      bar->InitEmpty(std::to_string(trophies));
    }
  }
  for (const auto& ref : nextLeagueIconImages) {
    platform::ui::Image* image = ref.Get();
    if (image == nullptr) continue;
    if (nextLeague != nullptr) {
      ShowIcon(*nextLeague, *image);
    } else {
      image->SetEnabled(false);
    }
  }
}

std::string LeagueDisplay::GetLeagueName() const {
  if (!leagueTemplate_ || context_ == nullptr || !context_->localisationRepository) return "";
  return context_->localisationRepository->GetLeagueName(leagueTemplate_->id.value_or(""));
}

int32_t LeagueDisplay::PlayerTrophies() const {
  const auto* profile = ProfileOf(context_);
  return profile ? profile->totalTrophyScore : 0;
}

// ---------------------------------------------------------------- button

void LeagueDialogOpener::InitDialogOpener() {
  LeagueDisplay* display = leagueDisplay.Get();
  if (display != nullptr && globalContext != nullptr) {
    display->InitDependencies(*globalContext);
    display->ShowLocalPlayerLeague();
  }
  // The button may differ from the one of an earlier run, so the listener is removed from the
  // button that got it. A repeated run would otherwise open the dialog twice on one click.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = button;
  if (button != nullptr) {
    WeakRef<LeagueDialogOpener> self(this);
    listener_ = button->onClick.AddListener([self] {
      LeagueDialogOpener* opener = self.Get();
      if (opener != nullptr && opener->rootUI != nullptr) opener->rootUI->ShowDialogByDefault<GameUIDialog>(kDialogPath);
    });
  }
  if (platform::animation::Animator* animator = leagueAnimator.Get()) {
    WeakRef<LeagueDialogOpener> self(this);
    // The animation decides when the badge changes; this handler is the counterpart of the trigger
    // set in ShowNewLeague.
    animator->SetEventHandler(kLeagueChangedEvent, [self] {
      if (LeagueDialogOpener* opener = self.Get()) opener->OnLeagueChanged();
    });
  }
  UpgradeBar* bar = TrophyBar();
  SliderAnimator* counter = bar ? bar->GetSliderAnimator() : nullptr;
  if (counter != nullptr && globalContext != nullptr) {
    UserProfile* player = globalContext->GetLocalPlayerOrNull();
    // The counting sounds get the main dialog and the player's settings; without a player, a
    // default settings source takes their place.
    UIDialog* home = rootUI ? static_cast<UIDialog*>(rootUI->GetMainDialog()) : nullptr;
    counter->InitSounds(globalContext->audioService.get(),
                        player != nullptr ? SettingsOf(*player) : PlayerSettingsSource{}, home);
  }
}

void LeagueDialogOpener::OnDestroy() {
  // The button and the animator can outlive this component, so both are released from its
  // callbacks here.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  if (platform::animation::Animator* animator = leagueAnimator.Get()) {
    animator->SetEventHandler(kLeagueChangedEvent, nullptr);
  }
}

UpgradeBar* LeagueDialogOpener::TrophyBar() const {
  LeagueDisplay* display = leagueDisplay.Get();
  return display ? display->trophyBar.Get() : nullptr;
}

void LeagueDialogOpener::SetTrophyValue(int32_t trophies) {
  if (UpgradeBar* bar = TrophyBar()) bar->setCurrentValue(trophies);
}

void LeagueDialogOpener::ShowPlayerTrophies() {
  const auto* profile = ProfileOf(globalContext);
  SetTrophyValue(profile ? profile->totalTrophyScore : 0);
}

void LeagueDialogOpener::AnimateFrom(int32_t previousTrophies) {
  UpgradeBar* bar = TrophyBar();
  if (bar == nullptr) return;
  const auto* profile = ProfileOf(globalContext);
  const int32_t now = profile ? profile->totalTrophyScore : 0;
  // The profile already holds the new count, so the bar is first set back to the old one. Going
  // from 100 to 130, it jumps to 100, waits for the particles' flight time and counts to 130.
  // Going from 130 to 100, it starts without delay.
  bar->setCurrentValue(previousTrophies);
  float delay = 0;
  ParticleCurrencyAnimator* particles = rootUI ? rootUI->particleAnimator() : nullptr;
  if (previousTrophies < now && particles != nullptr) delay = particles->timeToReachDestination();
  bar->AnimateToValue(now, delay, {});
}

platform::ui::RectTransform* LeagueDialogOpener::GetCurrencyTarget() const {
  UpgradeBar* bar = TrophyBar();
  return bar ? bar->Object().GetComponent<platform::ui::RectTransform>() : nullptr;
}

void LeagueDialogOpener::ShowNewLeague(const std::string& leagueId) {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  const auto* league = config ? config->leagues.Find(leagueId) : nullptr;
  if (league == nullptr) return;
  // The display still holds the old league here, so the bar runs from the old league's requirement
  // to the new one's, and the next-league badges show the league just reached.
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowNextLeague(league);
  // Set before the trigger or the direct call, since OnLeagueChanged does nothing while no change
  // is pending. Without an animator there is no event to wait for, and the badge changes at once.
  changingTo_ = leagueId;
  if (platform::animation::Animator* animator = leagueAnimator.Get()) {
    animator->SetTrigger(kChangeLeagueTrigger);
  } else {
    OnLeagueChanged();
  }
}

void LeagueDialogOpener::OnLeagueChanged() {
  if (!changingTo_) return;
  const std::optional<std::string> leagueId = std::move(changingTo_);
  // Moving from an optional leaves it engaged with a moved-from string; the reset is what ends the
  // pending change, so a second animation event is ignored.
  changingTo_.reset();
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowLeague(leagueId);
}
