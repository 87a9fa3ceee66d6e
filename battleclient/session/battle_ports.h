#pragma once

// What a battle session needs of the tiers above it: the screens (battle
// world, HUD, dialogs, popups), the backend and the shell's session
// container. The client tier implements them; offline_ports.h and
// battleclient/testing hold recording implementations.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battleclient/transport/battle_rpc_service.h"
#include "foundation/common/clocks.h"
#include "model/battle_state.h"
#include "model/results.h"
#include "net/rpc/rpc_commands.h"
#include "net/rpc/rpc_service.h"
#include "net/transport/network_config.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "proto/battle_messages.h"
#include "simulation/battle_model.h"
#include "simulation/battle_services.h"

class BattleContext;
class BattleSession;
class ITurnIndicationService;

class ITutorialBattleHud {
 public:
  virtual ~ITutorialBattleHud() = default;
};

class IBattleHudDialog : public IBattleHud {
 public:
  // The HUD's timer runs `action` when the battle reaches `targetTick`.
  virtual void Init(int64_t targetTick, bool replayMode, std::function<void()> action) = 0;
  virtual void ShowAfterFlagCheck() = 0;
  virtual void Hide() = 0;
  virtual bool IsShowing() const = 0;
  virtual void SignalBadConnection() = 0;
  virtual void Close() = 0;

  ITutorialBattleHud* tutorialBattleHud = nullptr;
  std::function<void()> OnOneTickClickedEvent;
  bool isReplayPaused = false;
};

class IRejoinDialog {
 public:
  virtual ~IRejoinDialog() = default;
  virtual void ShowLostConnection() = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
};

// The battle's scene: builds the views of the model and follows it.
class IBattleWorld {
 public:
  virtual ~IBattleWorld() = default;
  virtual platform::engine::Task<> StartBattle(trelk::simulation::BattleModel& model) = 0;
  virtual void StartUpdate() = 0;
};

enum class BattleWorldKind { Online, Tutorial, Replay };

class IBattlePresentation {
 public:
  virtual ~IBattlePresentation() = default;
  // A world component added to `sessionObject`; it dies with it.
  virtual IBattleWorld& AddBattleWorld(platform::engine::GameObject& sessionObject,
                                       BattleContext& context, BattleSession& session,
                                       BattleWorldKind kind) = 0;
  virtual IBattleUIService* BattleUIService(BattleContext& context) = 0;
  virtual ITurnIndicationService* TurnIndication() = 0;
  virtual IBattleHudDialog* ShowBattleHud(BattleContext& context) = 0;
  virtual ITutorialBattleHud* ShowTutorialBattleHud(BattleContext& context) = 0;
  // Counts down to the model's start time, then runs `done`. Returns an id
  // for CloseDialog.
  virtual int32_t ShowWaitingDialog(BattleContext& context, trelk::simulation::BattleModel& model,
                                    std::function<void()> done) = 0;
  virtual std::shared_ptr<IRejoinDialog> ShowRejoinDialog() = 0;
  virtual void CloseDialog(int32_t dialogId) = 0;
  virtual bool IsDialogOpen(int32_t dialogId) const = 0;
  virtual void ShowMainDialog(bool fromBattle) = 0;
  // The battle result screen (its caller has set the stage and hidden the HUD).
  virtual void ShowResultDialog(BattleContext& context) = 0;
  // A one-button popup of translated texts; the button or a dismissal runs
  // `done`.
  virtual void ShowNativePopup(const std::string& title, const std::string& message,
                               const std::string& button, std::function<void()> done) = 0;
  virtual void ShowLag(int64_t lagMs) = 0;
  virtual void ShowSignal(net::rpc::NetworkIssueSignalType signal) = 0;
  // The camera: zoom out and come back over `seconds`, or follow at once.
  virtual void MoveCameraToTarget(float seconds) = 0;
  virtual void ResumeCameraFollowing() = 0;
};

// The backend calls of a battle (the lead binds them to the backend commands).
class IBattleBackend {
 public:
  virtual ~IBattleBackend() = default;
  virtual void SendBattleReady(const trelk::game::proto::ReqBattleReady& request,
                               std::function<void(trelk::game::proto::BattleReadyRespStatus)> reply) = 0;
  // No reply (absent) when the request failed without one.
  virtual void VerifyBattleResult(
      const trelk::game::proto::ReqVerifyBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifyBattleResult>&)> reply) = 0;
  virtual void VerifySinglePlayerBattleResult(
      const trelk::game::proto::ReqVerifySinglePlayerBattleResult& request,
      std::function<void(const std::optional<trelk::game::proto::RespVerifySinglePlayerBattleResult>&)>
          reply) = 0;
  virtual void Poll() = 0;
  virtual void SetSilentMode(bool silent) = 0;
};

// The shell's battle-session container.
class ISessionContainer {
 public:
  using RejoinDone = std::function<void(trelk::game::proto::GetBattleRespStatus)>;
  virtual ~ISessionContainer() = default;
  virtual void EndCurrentBattleSession(bool backToLobby) = 0;
  // Fetches the battle and, on BattleStarted, builds a new session whose
  // start data carries `dialog`; then calls `done`.
  virtual void RejoinBattleSession(const std::optional<std::string>& battleTicket, RejoinDone done,
                                   bool lostConnection, std::shared_ptr<IRejoinDialog> dialog) = 0;
  // Watches a rebuilt session's rejoin dialog in one-second steps: still open
  // after the configuration's rejoin time-out, the rejoin is given up (the
  // session left, the home screen and the time-out popup shown, the last
  // battle forgotten and the backend told). A closed dialog ends the watch.
  virtual platform::engine::Task<> TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) = 0;
  virtual void ClearBattleCache() = 0;
  virtual void SendBattleStartNotification(int64_t startTime) = 0;
};

struct BattleUserProfile {
  std::optional<std::string> playerId;
  bool isOnline = true;
};

// The build settings a battle reads.
struct BattleSessionConfig {
  BattleNetworkConfig battleNetConfig;
  net::rpc::RpcServiceConfig rpcServiceConfig;
  int32_t battlePingTimes = 20;
  int32_t battlePingDurationMS = 1000;
  int32_t quadTreeDefaultCapacity = 100;
  bool replayWithReverting = true;
  bool isProduction = true;
  BattleBuildConfig battle;
};

// The client-wide services a battle borrows; the shell's global context
// fills it. Everything must outlive the battles.
// The developer menu of a running battle: made when the battle starts and
// taken down (with its entries) when it is dropped.
class IBattleDebugMenu {
 public:
  virtual ~IBattleDebugMenu() = default;
};
using BattleDebugMenuFactory = std::function<std::unique_ptr<IBattleDebugMenu>(BattleContext&)>;

struct BattleGlobalContext {
  common::ServerTime* serverTime = nullptr;
  const platform::engine::IDeviceClock* deviceClock = nullptr;
  net::rpc::TrelkTicketService* ticketService = nullptr;
  BattleUserProfile localPlayer;
  BattleSessionConfig buildConfig;
  const LocalisationRepository* localisation = nullptr;
  IBattlePresentation* presentation = nullptr;
  IBattleBackend* backend = nullptr;
  ISessionContainer* container = nullptr;
  // Set outside production builds only; replays get no menu.
  BattleDebugMenuFactory makeDebugMenu;
};
