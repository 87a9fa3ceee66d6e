#pragma once

// What the flows need of the league screens, which live above this layer:
// the promotion dialog and the season reward popup open by their template
// paths and are filled through these.

#include <functional>

#include "player/notifications.h"

class ILeagueChangeDialog {
 public:
  static constexpr const char* kTemplatePath = "UI/League/LeagueChangePopup";
  static constexpr const char* kDialogId = "LeagueChangePopup";

  virtual ~ILeagueChangeDialog() = default;
  // The home screen's purchaser draws the gift; `onClosed` runs as the
  // button closes the dialog.
  virtual void InitFromNotification(const trelk::game::model::NotificationTO& notification,
                                    std::function<void()> onClosed) = 0;
};

class ILeaderboardRewardPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/League/LeaderboardRewardPopup";
  static constexpr const char* kPopupId = "LeaderboardRewardPopup";

  virtual ~ILeaderboardRewardPopup() = default;
  // The home screen's purchaser draws the gift as the popup closes.
  virtual void InitFromNotification(const trelk::game::model::NotificationTO& notification) = 0;
};
