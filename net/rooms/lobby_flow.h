#pragma once

// The matchmaking lobby as its dialog drives it: the lobby states copied into
// the battle connection, the refresh while the lobby fills, the handled
// notifications deleted at the backend, the battle created when the lobby is
// ready and started at the server's start time with its entry costs paid,
// a cancelled battle re-joined or ended, and leaving. The dialog's scene
// object carries it; drawing is the dialog's own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/rooms/lobby_state.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

namespace rooms {

// What the flow tells the screen that draws it.
class ILobbyView {
 public:
  virtual ~ILobbyView() = default;
  // The dialog has its set-up: the bar hidden at 0, the count label
  // hidden on a single-player map.
  virtual void OnLobbyInit(bool singlePlayerMap) = 0;
  virtual void ShowPlayerCount(int32_t shown, int32_t capacity) = 0;
  // A loading tip in the count label.
  virtual void ShowTip(const std::string& text) = 0;
  // Shown or hidden, at 0 either way.
  virtual void ShowLoadingBar(bool shown) = 0;
  virtual void SetLoadingBar(float value) = 0;
};

// The lobby's own tasks on the global context's host: going home stops
// these, not the host's other tasks.
class LobbyTasks {
 public:
  explicit LobbyTasks(platform::engine::TaskHost& host) : host_(&host) {}
  platform::engine::TaskHandle Start(platform::engine::Task<> task);
  void StopAll();

 private:
  platform::engine::TaskHost* host_;
  std::vector<platform::engine::TaskHandle> handles_;
};

class LobbyFlow final : public platform::engine::Component, public IWaitingForPlayersDialog {
 public:
  enum class Stage : int32_t { Waiting = 0, Ready = 1, Started = 2, Closed = 3 };
  static constexpr double kBattleStartBarSeconds = 1.0;
  static constexpr double LOADING_BAR_INCREASE_SECONDS = 0.5;
  static constexpr int32_t kDefaultBotWaitSeconds = 3;

  explicit LobbyFlow(const LobbyServices& services);

  void Init(const WaitingDialogInit& init) override;
  void UpdateWaiting(const BattleWaitingNotificationTO* state) override;
  void UpdateWaiting(LobbyValues values) override;
  void EnableUpdate() override;
  void Leave();
  // The view lives as long as `owner`.
  void BindView(platform::engine::Component& owner, ILobbyView& view);
  // The battle start's progress: one bar step towards `target`; a tip, when
  // given, shows in the count label.
  void StartIncrementLoadingBarTask(float target, const std::string& text);
  bool IsSinglePlayerMap() const { return singlePlayerMap_; }
  // Seconds since Init on the server clock, halves rounded to even.
  double GetMatchMakingWaitingTimeSecs() const;

  Stage stage = Stage::Waiting;
  WaitingDialogInit init;
  OptText battleId;
  int64_t lastLobbyUpdate = 0;
  bool enabledUpdate = false;
  // Every player count the dialog showed, in order.
  std::vector<int32_t> shownCounts;
  float loadingBarValue = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Home {
    OptText mapLevelId;
    bool pveMap = false;
  };

  void RegisterHandlers();
  void RemoveHandlers();
  void OnReceivedLobbyNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleReadyNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleCancelledNotification(const trelk::game::model::NotificationTO& n);
  void OnReceivedBattleStartNotification(const trelk::game::model::NotificationTO& n);
  platform::engine::Task<> Waiting(LobbyValues values, OptText kickedPlayerId, bool staggerBots);
  platform::engine::Task<> CountPlayers(Participants participants, bool staggerBots);
  void ShowPlayerCount(int32_t total);
  void CreateBattle(const LobbyValues& values);
  ILobbyView* View() const { return viewOwner_.Get() != nullptr ? view_ : nullptr; }
  void SetBar(float value);
  void StopBar();
  // Runs on without the flow, so that the battle start's full second passes.
  static platform::engine::Task<> AnimateBar(platform::engine::WeakRef<LobbyFlow> self,
                                             platform::engine::Engine* engine, float target, double seconds);
  static platform::engine::Task<> BattleStart(LobbyServices s, platform::engine::WeakRef<LobbyFlow> self,
                                              platform::engine::Engine* engine, int64_t startTime);
  void OnRoomNoLongerExists();
  void EndCurrentSessionAndReturn(const std::string& titleKey, const std::string& messageKey);
  Home HomeRoute() const;
  // Runs without the dialog: its popups may outlive it.
  static void ReturnToMainDialog(const LobbyServices& s, LobbyTasks& tasks, const Home& home);

  LobbyServices s_;
  std::shared_ptr<LobbyTasks> tasks_;
  ILobbyView* view_ = nullptr;
  platform::engine::WeakRef<platform::engine::Component> viewOwner_;
  platform::engine::TaskHandle bar_;
  bool singlePlayerMap_ = false;
  bool coopMap_ = false;
  int32_t mapPlayerCount_ = 0;
  bool mapKnown_ = false;
  int64_t matchMakingStartTimeMs_ = 0;
  // Kicked or gone: polling stays off.
  bool ended_ = false;
};

}  // namespace rooms
