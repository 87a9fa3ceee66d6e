#pragma once

// The battle-session container: the backend session's scene object
// ("GameNet"), and at most one battle session ("BattleSession") at a time,
// new, single-player, rejoined or a replay. It prepares each battle's
// configuration, registers online battles with the backend, rebuilds a
// battle the backend still runs and gives a rejoin up after its time-out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battleclient/backend/battle_backend.h"
#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "gameconfig/config_info.h"
#include "gameconfig/loading/config_handler.h"
#include "model/recording.h"
#include "net/backend/backend_rpc_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "player/player_parts.h"
#include "player/player_services.h"
#include "proto/battle_messages.h"
#include "simulation/init_helpers.h"

class NotificationRepository;

class IReplayLoadingDialog {
 public:
  virtual ~IReplayLoadingDialog() = default;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
};

// The dialogs, sounds and pools the container reaches.
class IGameContainerUi {
 public:
  virtual ~IGameContainerUi() = default;
  // The open rejoin dialog, or null.
  virtual std::shared_ptr<IRejoinDialog> FindRejoinDialog() = 0;
  // Opens the rejoin dialog (or finds it open); null when none can be made.
  virtual std::shared_ptr<IRejoinDialog> OpenRejoinDialog() = 0;
  virtual void CloseRejoinDialog() = 0;
  virtual void ShowMainDialog(bool checkTutorialAndBundles) = 0;
  // An OK popup of translated texts; `action` runs on OK and on any other
  // close.
  virtual void ShowOkConfirmation(const std::string& title, const std::string& message,
                                  std::function<void()> action) = 0;
  virtual void StopAllNumberChangeSounds() = 0;
  virtual std::shared_ptr<IReplayLoadingDialog> ShowLoadingDialog() = 0;
  virtual void CloseAllDialogsExcept(const IReplayLoadingDialog* keep) = 0;
  // The hero, battle and sound pools emptied, then unreferenced assets let go.
  virtual void ClearBattlePools() = 0;
  virtual void ReleaseUnusedAssets() = 0;
};

// What the container takes from the client-wide context. Everything must
// outlive the container.
struct GameContainerDependencies {
  // The battles' view of the client; the container becomes its container
  // and, when none is set, its backend.
  BattleGlobalContext* battle = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  // For battle configurations of an older version (none: no download).
  platform::http::IHttpClient* http = nullptr;
  const platform::patch::IPatchApplier* patcher = nullptr;
  UserProfile* localPlayer = nullptr;
  NotificationRepository* notificationRepository = nullptr;
  // What "GameNet"'s service is made with.
  BackendContext* backendContext = nullptr;
  // The global context's bound backend service, and its binding.
  std::function<GameRpcService*()> gameRpcService;
  std::function<void(GameRpcService*)> bindGameRpcService;
  std::function<void()> prepareSpritesheetsForLobbyOnly;
  // Fills the battles' build settings from the build configuration as it is
  // now; run before every battle.
  std::function<void(BattleSessionConfig&)> readBattleSettings;
  IGameContainerUi* ui = nullptr;
  // Whatever owns the above; held until the container is gone.
  std::shared_ptr<const void> keepAlive;
};

class GameContainer final : public platform::engine::Component, public ISessionContainer {
 public:
  using ConfigInfo = trelk::game::proto::ConfigInfo;
  using Participants = std::vector<trelk::simulation::BattleParticipantTO>;
  using StatusCallback = std::function<void(trelk::game::proto::GetBattleRespStatus)>;

  ~GameContainer() override;

  // The lobby's participants as battle creation takes them.
  static Participants ToBattleParticipants(const std::vector<trelk::game::model::BattleParticipantTO>& lobby);

  void InitDependencies(GameContainerDependencies dependencies);

  BattleSession* GetCurrentBattleSession() const;
  GameRpcService* GetGameRpcService() const;

  // A new "GameNet" (the old one destroyed) with a BackendRpcService bound
  // into the global context.
  BackendRpcService& StartGameNet();
  // The same with another kind of game service (the offline one of the
  // developer tools), made from `args`.
  template <class Service, class... Args>
    requires std::is_base_of_v<GameRpcService, Service>
  Service& StartGameNetWith(Args&&... args) {
    if (gameNet_) gameNet_->Destroy();
    gameNet_ = &GetEngine().CreateObject("GameNet", &Object());
    auto& service = gameNet_->AddComponent<Service>(std::forward<Args>(args)...);
    if (deps_.backendContext) service.InitDependencies(*deps_.backendContext);
    if (deps_.bindGameRpcService) deps_.bindGameRpcService(&service);
    return service;
  }
  void ShutdownGame();

  platform::engine::Task<> CreateBattleSession(std::string battleId, uint32_t seed, ConfigInfo configInfo,
                                               Participants participants, BattleStartListener* listener,
                                               bool isFriendlyBattle);
  platform::engine::Task<> CreateSinglePlayerBattleSession(std::string battleId, uint32_t seed,
                                                           Participants participants,
                                                           BattleStartListener* listener);
  platform::engine::Task<> OnBattleCreated(std::shared_ptr<BattleData> data, BattleContext* context,
                                           BattleStartListener* listener);
  platform::engine::Task<> OnSinglePlayerBattleCreated(std::shared_ptr<BattleData> data, BattleContext* context,
                                                       BattleStartListener* listener);
  // Fills `handler` with the battle's configuration. False when none of the
  // battle's version could be had; the handler is then left as it was.
  platform::engine::Task<bool> PrepareBattleConfig(ConfigInfo configInfo,
                                                   trelk::simulation::BattleConfigHandler& handler);

  void SendBattleStartNotification(int64_t startTime) override;
  void StartPreparedBattleSession(int64_t startTime);

  // The open rejoin dialog's (the home screen's path).
  void RejoinBattleSession(const std::optional<std::string>& battleTicket, StatusCallback done,
                           bool lostConnection);
  // The rejoin cover the home screen opens before it asks to rejoin, and
  // closes when the rejoin did not bring the battle back.
  std::shared_ptr<IRejoinDialog> OpenRejoinDialog() { return deps_.ui ? deps_.ui->OpenRejoinDialog() : nullptr; }
  void CloseRejoinDialog() {
    if (deps_.ui) deps_.ui->CloseRejoinDialog();
  }
  // The battle manager's path, with the dialog it opened.
  void RejoinBattleSession(const std::optional<std::string>& battleTicket, RejoinDone done, bool lostConnection,
                           std::shared_ptr<IRejoinDialog> dialog) override;
  platform::engine::Task<> OnBattleReloading(trelk::game::proto::RespGetBattle reply,
                                             std::shared_ptr<IRejoinDialog> dialog);
  platform::engine::Task<> TimeoutBattleRejoin(std::shared_ptr<IRejoinDialog> dialog) override;

  void LeaveBattleSession();
  void EndCurrentBattleSession(bool backToLobby) override;

  void StartBattleReplay(trelk::model::BattleRecordingTO recording, bool reverting, bool postBattleReplay,
                         int32_t tickToJumpTo, std::shared_ptr<IReplayLoadingDialog> loadingDialog);
  std::shared_ptr<IReplayLoadingDialog> ShowLoadingDialog();
  void ClearBattleCache() override;
  // Drops the context of a battle whose creation was stopped before a
  // session took it in; a registration reply still to come then finds none.
  void DropUnstartedBattleContext();

  // Why the last battle could not be built or started; empty when it was.
  std::string lastError;
  // Sees each new session before its start runs (tests, diagnostics).
  std::function<void(platform::engine::Component&)> onSessionCreated;

 private:
  BattleContext& CreateBattleContext();
  // Who plays and with which build settings: both may change between battles.
  void RefreshBattleGlobals();
  template <class Manager>
  platform::engine::Task<> CreateSession(std::shared_ptr<BattleData> data, BattleContext* context,
                                         BattleStartListener* listener);
  platform::engine::Task<> StartBattleReplay_Routine(trelk::model::BattleRecordingTO recording, bool reverting,
                                                     bool postBattleReplay, int32_t tickToJumpTo,
                                                     std::shared_ptr<IReplayLoadingDialog> loadingDialog);
  // The map level the player chose, in the battle's configuration.
  const trelk::gameconfig::MapLevelTemplate* SelectedLevel(const BattleContext& context) const;
  std::string SelectedNode() const;
  void Fail(BattleContext& context, std::string why);
  std::string Text(const char* key) const;

  GameContainerDependencies deps_;
  std::unique_ptr<GameRpcBattleBackend> battleBackend_;
  platform::engine::GameObject* gameNet_ = nullptr;
  platform::engine::WeakRef<platform::engine::Component> sessionComponent_;
  BattleSession* session_ = nullptr;
  platform::engine::WeakRef<BattleContext> newestContext_;
};
