#pragma once

// A league's badge, name and trophy bar, and the home screen's league button.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/messages.h"

class GlobalContext;
class UpgradeBar;

// One league: its badge, name and required trophies, the bar of the local
// player's trophies toward the next league and the next league's badges.
class LeagueDisplay : public platform::engine::Component {
 public:
  using LeagueTemplate = trelk::gameconfig::LeagueTemplate;

  void InitDependencies(GlobalContext& context);
  void ShowLeague(const LeagueTemplate& league);
  // Then the bar toward its next league; an id the configuration lacks
  // changes nothing.
  void ShowLeague(const std::optional<std::string>& leagueId);
  void ShowLocalPlayerLeague();
  // Without a next league (the top one) the bar is empty and labelled with
  // the player's trophies, and the next league's badges are hidden.
  void ShowNextLeague(const LeagueTemplate* nextLeague);
  // Empty when no league shows.
  std::string GetLeagueName() const;

  const std::optional<LeagueTemplate>& leagueTemplate() const { return leagueTemplate_; }

  platform::engine::WeakRef<platform::ui::Label> leagueNameText;
  platform::engine::WeakRef<platform::ui::Label> requiredTrophiesText;
  platform::engine::WeakRef<platform::ui::Image> leagueIconImage;
  platform::engine::WeakRef<UpgradeBar> trophyBar;
  std::vector<platform::engine::WeakRef<platform::ui::Image>> nextLeagueIconImages;

 private:
  int32_t PlayerTrophies() const;
  void ShowIcon(const LeagueTemplate& league, platform::ui::Image& image) const;

  GlobalContext* context_ = nullptr;
  std::optional<LeagueTemplate> leagueTemplate_;
};

// The home screen's league button: the player's league, opening the league
// overview, and the trophy bar's count after a battle.
class LeagueDialogOpener : public DialogOpener {
 public:
  static constexpr const char* kDialogPath = "UI/League/LeagueDialog";
  static constexpr const char* kChangeLeagueTrigger = "ChangeLeague";
  // Sent by the change animation where the new league takes the badge's place.
  static constexpr const char* kLeagueChangedEvent = "LeagueChanged";

  void SetTrophyValue(int32_t trophies);
  // The bar at once at the player's own count.
  void ShowPlayerTrophies();
  // From `previousTrophies` to the player's trophies; a rise waits for the
  // flying trophies to arrive.
  void AnimateFrom(int32_t previousTrophies);
  platform::ui::RectTransform* GetCurrencyTarget() const;
  // The bar toward the new league, then the change animation, at whose end
  // the badge shows the new league. Ids the configuration lacks are ignored.
  void ShowNewLeague(const std::string& leagueId);

  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<platform::animation::Animator> leagueAnimator;

 protected:
  void InitDialogOpener() override;
  void OnDestroy() override;

 private:
  UpgradeBar* TrophyBar() const;
  void OnLeagueChanged();

  std::optional<std::string> changingTo_;
  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};
