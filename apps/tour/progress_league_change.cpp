// The league change dialog and the season reward popup over the home screen, in the built-in content and its English.
#include <optional>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/progress/league_change.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using trelk::game::model::LeaderboardChampion;
using trelk::game::model::NotificationTO;
using trelk::game::model::NotificationType;

// Turns each shot into a notification and shows it in the dialog or popup that reads that kind.
// The promotion flag is tested twice, once to choose the payload and once to choose the window,
// and the two choices must match. The player and the home screen come first, then the
// notification, and the picture is taken a second after the window opens. Each shot has its own
// scene.
struct Shot {
  const char* file;
  bool promotion;
  std::optional<LeaderboardChampion> icon;
  int32_t position;
};

// Fills only the payload that belongs to the type: a promotion gets the new league and leaves icon
// and position unread, a reward gets the position and perhaps an icon.
NotificationTO NotificationOf(const Shot& shot) {
  NotificationTO n;
  n.notificationId = "n-1";
  if (shot.promotion) {
    n.notificationType = NotificationType::LeagueChange;
    auto& payload = n.leagueChangeNotificationTO.emplace();
    payload.newLeagueId = "silver";
    payload.gachaId = "battle-chest";
  } else {
    n.notificationType = NotificationType::LeaderboardRewards;
    auto& payload = n.leaderboardRewardsNotificationTO.emplace();
    // An empty optional leaves the icon info out altogether. LeaderboardChampion::None is still a
    // value, so the position shot gets icon info that holds None.
    if (shot.icon) payload.iconInfo.emplace().icon = *shot.icon;
    payload.position = shot.position;
    payload.gachaId = "battle-chest";
  }
  return n;
}

}  // namespace

int WriteLeagueChangeScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {
      {"LeagueChangeDialog", true, std::nullopt, 0},
      {"LeaderboardRewardPopup-medal", false, LeaderboardChampion::LastLeagueSeasonFirst, 1},
      {"LeaderboardRewardPopup-hall", false, LeaderboardChampion::HallOfFameSecond, 2},
      {"LeaderboardRewardPopup-position", false, LeaderboardChampion::None, 12},
  };
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    DialogScene scene(BuiltInSetup());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    player.profile.GetOrCreate().playerName = "Ada";
    // The same league the promotion names as the new one, so the player already stands in silver
    // when the dialog opens.
    player.profile->currentLeague = "silver";
    player.coreInfo.GetOrCreate();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    scene.Step(30);
    const NotificationTO notification = NotificationOf(shot);
    if (shot.promotion) {
      // The dialog is returned at once and gets its notification here, before any further step. If
      // it is null, Init is skipped and the home screen alone is drawn.
      auto* dialog = scene.root->ShowDialogByDefault<LeagueChangeDialog>(LeagueChangeDialog::kTemplatePath);
      if (dialog != nullptr) dialog->Init(notification, nullptr, {});
    } else {
      // The immediate form also returns the popup directly, so no callback is needed. It is opened
      // in the league frame.
      auto* popup = scene.root->ShowPopupImmediate<LeaderboardRewardPopup>(LeaderboardRewardPopup::kTemplatePath,
                                                                           PopUpDialog::kLeagueFrame, false);
      if (popup != nullptr) popup->Init(notification, nullptr);
    }
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
