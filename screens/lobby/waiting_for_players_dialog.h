#pragma once

// The matchmaking lobby as a player sees it: how many players have joined,
// then the loading bar with its percentage and the loading tips, the leave
// button, the lobby music over the hexagon background. The rules are the
// flow's (rooms::LobbyFlow), which the dialog's object carries from
// InitDependencies on; the dialog only draws what the flow tells it.

#include <cstdint>
#include <string>

#include "net/rooms/lobby_flow.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"

class GlobalContext;

class WaitingForPlayersDialog final : public GameUIDialog, public rooms::ILobbyView {
 public:
  static constexpr const char* kDialogId = "WaitingForPlayersDialog";
  static constexpr const char* kTemplatePath = "UI/BattleWaitingLobby/WaitingforPlayersDialog";
  static constexpr const char* kPlayerCountKey = "PlayerCount_MatchmakingLobbyDialog";
  static constexpr const char* kTitleKey = "Title_MatchmakingLobbyDialog";
  // The title while the battle is made.
  static constexpr const char* kLoadingTitleKey = "Loading_MatchmakingLobbyDialog";
  static constexpr const char* kLeaveKey = "Leave_MatchmakingLobbyDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  // Makes the flow on the dialog's object, over the context's lobby screens
  // and battle sessions; it takes the lobby notifications from here on.
  void InitDependencies(GlobalContext& globalContext) override;

  // Null before InitDependencies.
  rooms::LobbyFlow* Flow() const { return flow_.Get(); }
  void Leave();

  // The flow's view.
  void OnLobbyInit(bool singlePlayerMap) override;
  void ShowPlayerCount(int32_t shown, int32_t capacity) override;
  void ShowTip(const std::string& text) override;
  void ShowLoadingBar(bool shown) override;
  void SetLoadingBar(float value) override;

  // A bar value as a whole percentage: 0.45 reads "45%".
  static std::string PercentText(float value);

  // Set in the template. The music is a clip name of the music folder.
  platform::ui::Label* playerCountText = nullptr;
  std::string audioClip;
  platform::engine::GameObject* loadingBarObject = nullptr;
  platform::ui::Slider* loadingBar = nullptr;
  platform::ui::Label* loadingBarLabel = nullptr;
  platform::ui::Button* leaveButton = nullptr;
  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* leaveButtonLabel = nullptr;

 private:
  void PlayMusic();
  std::string Translate(const char* key) const;

  GlobalContext* globalContext_ = nullptr;
  platform::engine::WeakRef<rooms::LobbyFlow> flow_;
  platform::engine::GameObject* background_ = nullptr;
};
