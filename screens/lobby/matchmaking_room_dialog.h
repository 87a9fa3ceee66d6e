#pragma once

// The private room as a player sees it: the room code, friendly or ranked,
// the mode and map, a column of cards for the leader's team and one for the
// opposing team, the leader's start button and the quit button. Its object
// carries the room's flow (rooms::RoomFlow), which decides everything shown
// here; the dialog only draws the flow's state and passes presses on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/rooms/room_flow.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"

class BattleModeInfo;
class ChatUI;
class ClientLocalisationRepository;
class PlayerElement;
class PlayerHeroDisplay;
class UIHelper;

// One player's card in a room column.
class MatchmakingRoomPlayer : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/MatchmakingRoom/MatchmakingRoomPlayer";
  static constexpr const char* kReadyColor = "#26FF00FF";
  using KickCallback = std::function<void(const std::string& playerId)>;

  void InitDependencies(GlobalContext& globalContext);
  // Without a callback the kick button does nothing.
  void Init(KickCallback onKickClicked);
  virtual void ShowPlayer(const rooms::BattleParticipantTO& participant, const std::string& leaderId);
  virtual void ShowEmpty();
  void SetReadyState(bool ready);
  void SetGameStartState();
  // The card's own press: the leader opens or closes a member's kick button.
  void ToggleKickButtons();
  void SetRoomLeader(bool leader);

  bool isEmpty() const { return playerId.empty(); }
  bool localPlayerIsLeader() const;
  bool KickButtonsShown() const;

  platform::engine::WeakRef<platform::engine::GameObject> localPlayerObject;
  platform::engine::WeakRef<PlayerElement> playerDisplay;
  platform::engine::WeakRef<PlayerHeroDisplay> playerHeroDisplay;
  platform::engine::WeakRef<platform::ui::Label> readyStateText;
  platform::engine::WeakRef<platform::ui::Label> emptyText;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> hideWhenEmpty;
  std::vector<platform::engine::WeakRef<platform::engine::GameObject>> showWhenEmpty;
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Button> kickPlayerButton;
  platform::engine::WeakRef<platform::ui::Label> kickPlayerLabel;
  platform::engine::WeakRef<platform::engine::GameObject> buttonArea;

  bool gameStarted = false;
  std::string playerId;
  std::string leaderPlayerId;
  bool isRoomLeader = false;
  bool ready = false;
  KickCallback onKickClicked;

 protected:
  void Start() override;

 private:
  void SetKickButtonsShown(bool shown);

  GlobalContext* globalContext_ = nullptr;
  const ClientLocalisationRepository* localisationRepository_ = nullptr;
};

class MatchmakingRoomDialog : public GameUIDialog, public rooms::IRoomView {
 public:
  static constexpr const char* kDialogId = rooms::kRoomDialogId;
  static constexpr const char* kTemplatePath = rooms::kRoomDialogResource;
  static constexpr const char* kAllyTitleKey = "YourTeam_MatchmakingRoomDialog";
  static constexpr const char* kEnemyTitleKey = "Opponents_MatchmakingRoomDialog";
  static constexpr const char* kChatKey = "ChatSoon_MatchmakingRoomDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  // Once per dialog: makes the room's flow on this object (it registers the
  // lobby notification handlers) and binds the widgets.
  void InitDependencies(GlobalContext& globalContext) override;
  void ShowRoom(const rooms::RoomFlow& room) override;

  // The flow, made by InitDependencies; null before.
  rooms::RoomFlow* Flow() const { return flow_.Get(); }

  platform::engine::WeakRef<platform::ui::Button> startBattleButton;
  platform::engine::WeakRef<platform::ui::Button> quitButton;
  platform::engine::WeakRef<BattleModeInfo> battleModeInfo;
  platform::engine::WeakRef<platform::ui::Label> roomCodeText;
  platform::engine::WeakRef<platform::ui::Label> roomCodeLabel;
  platform::engine::WeakRef<platform::ui::Label> rankedLabel;
  platform::engine::WeakRef<platform::engine::GameObject> rankedGraphic;
  platform::engine::WeakRef<platform::engine::GameObject> allyPlayerParent;
  platform::engine::WeakRef<platform::engine::GameObject> enemyPlayerParent;
  // The opposing column.
  platform::engine::WeakRef<platform::engine::GameObject> enemyArea;
  platform::engine::WeakRef<platform::ui::Label> allyTitle;
  platform::engine::WeakRef<platform::ui::Label> enemyTitle;
  // The room's chat: it follows the room from the first room id shown and
  // leaves it when the dialog closes. The placeholder shows without one.
  platform::engine::WeakRef<platform::engine::GameObject> chatArea;
  platform::engine::WeakRef<platform::ui::Label> chatPlaceholder;
  platform::engine::WeakRef<ChatUI> chatUI;
  std::function<void()> onClosed;

  std::vector<MatchmakingRoomPlayer*> localTeamPlayerViews;
  std::vector<MatchmakingRoomPlayer*> enemyTeamPlayerViews;

 protected:
  void OnDestroy() override;

 private:
  MatchmakingRoomPlayer* MakeCard(platform::engine::GameObject* parent);
  void ShowColumn(std::vector<MatchmakingRoomPlayer*>& cards, const std::vector<rooms::RoomSeat>& seats,
                  platform::engine::GameObject* parent, const rooms::RoomFlow& room);
  void OnKickPlayerClicked(const std::string& playerId);
  void OnStartPressed();
  void OnQuitPressed();
  void ShowChat(const rooms::RoomFlow& room);

  GlobalContext* globalContext_ = nullptr;
  const ClientLocalisationRepository* localisationRepository_ = nullptr;
  platform::engine::WeakRef<rooms::RoomFlow> flow_;
  std::optional<std::string> shownNodeId_;
  std::optional<std::string> shownLevelId_;
  bool modeShown_ = false;
  // The room was left or ended: closing runs `onClosed`.
  bool returned_ = false;
};
