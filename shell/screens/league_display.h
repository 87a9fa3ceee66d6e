#pragma once

// A league's badge, name and trophy bar, and the home screen's league button.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/messages.h"

class GlobalContext;
class UpgradeBar;

// A league's shield and name.
class LeagueDisplay : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& context);
  void ShowLeague(const std::optional<std::string>& leagueId);
  void ShowLocalPlayerLeague();
  // Empty when no league shows.
  std::string GetLeagueName() const;

  platform::engine::WeakRef<platform::ui::Image> icon;
  platform::engine::WeakRef<platform::ui::Label> nameText;
  platform::engine::WeakRef<UpgradeBar> trophyBar;

  std::optional<std::string> shownLeague;

 private:
  GlobalContext* context_ = nullptr;
};

// The league button: the player's league and a bar of trophies toward the
// next league.
class LeagueDialogOpener : public DialogOpener {
 public:
  void SetTrophyValue(int32_t trophies);
  // From `previous` up (or down) to the player's trophies.
  void AnimateFrom(int32_t previousTrophies);
  platform::ui::RectTransform* GetCurrencyTarget() const;
  void ShowNewLeague(const std::string& leagueId);

  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<UpgradeBar> trophyBar;

  std::vector<std::string> newLeaguesShown;
  int32_t presses = 0;

 protected:
  void InitDialogOpener() override;
  void OnDestroy() override;

 private:
  int32_t PlayerTrophies() const;
  // The trophies the next league needs; the current count at the top.
  int32_t NextLeagueTrophies(int32_t trophies) const;

  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};

