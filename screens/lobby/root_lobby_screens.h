#pragma once

// The lobby's and private rooms' screens over the client's root UI: the
// confirmation popup, the home screen's pages and its page lock, and the
// lobby and room dialogs opened from their templates.

#include <functional>
#include <string>

#include "net/rooms/lobby_screens.h"

class GlobalContext;
class RootUI;

class RootLobbyScreens final : public rooms::ILobbyScreens {
 public:
  static constexpr const char* kCannotChangePageKey = "CannotChangePage_MatchmakingRoomDialog";

  // The context outlives these screens; its root UI may come later.
  explicit RootLobbyScreens(GlobalContext& context) : context_(&context) {}

  // Without a root UI that can show the popup, `onClose` runs at once.
  void ShowConfirmation(std::string title, std::string message, std::function<void()> onClose) override;
  bool SwitchMainDialog(rooms::MainDialogPage page) override;
  rooms::IWaitingForPlayersDialog* GetWaitingDialog() override;
  rooms::IMatchmakingRoomDialog* GetRoomDialog() override;
  // std::runtime_error when the template gives no such dialog.
  rooms::IWaitingForPlayersDialog& OpenWaitingDialog() override;
  rooms::IMatchmakingRoomDialog& OpenRoomDialog() override;
  void CloseDialog(const std::string& dialogId) override;
  void CloseAllDialogs() override;
  void ShowHome(const rooms::OptText& mapLevelId, bool pveMap) override;
  void SetPageChangesAllowed(bool allowed) override;

 private:
  RootUI* Root() const;
  // The guided alliance step comes first once the level unlocking it is won.
  bool AllianceTutorialWillTrigger() const;

  GlobalContext* context_;
};
