#pragma once

// The matchmaking lobby as its dialog drives it: the lobby states copied into
// the battle connection, the refresh while the lobby fills, the handled
// notifications deleted at the backend, the battle created when the lobby is
// ready and started at the server's start time with its entry costs paid,
// a cancelled battle re-joined or ended, and leaving. The dialog's scene
// object carries it; drawing is the dialog's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/rooms/lobby_state.h"
#include "platform/engine/scene.h"

namespace rooms {

class LobbyFlow final : public platform::engine::Component, public IWaitingForPlayersDialog {
 public:
  enum class Stage : int32_t { Waiting = 0, Ready = 1, Started = 2, Closed = 3 };
  static constexpr double kBattleStartBarSeconds = 1.0;
  static constexpr int32_t kDefaultBotWaitSeconds = 3;

  explicit LobbyFlow(const LobbyServices& services);

  void Init(const WaitingDialogInit& init) override;
  void UpdateWaiting(const BattleWaitingNotificationTO* state) override;
  void UpdateWaiting(LobbyValues values) override;
  void EnableUpdate() override;
  void Leave();
  // Seconds since Init on the server clock, halves rounded to even.
  double GetMatchMakingWaitingTimeSecs() const;

  Stage stage = Stage::Waiting;
  WaitingDialogInit init;
  OptText battleId;
  int64_t lastLobbyUpdate = 0;
  bool enabledUpdate = false;
  // Every player count the dialog showed, in order.
  std::vector<int32_t> shownCounts;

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
  void OnRoomNoLongerExists();
  void EndCurrentSessionAndReturn(const std::string& titleKey, const std::string& messageKey);
  Home HomeRoute() const;
  // Runs without the dialog: its popups may outlive it.
  static void ReturnToMainDialog(const LobbyServices& s, const Home& home);

  LobbyServices s_;
  bool singlePlayerMap_ = false;
  bool coopMap_ = false;
  int32_t mapPlayerCount_ = 0;
  bool mapKnown_ = false;
  int64_t matchMakingStartTimeMs_ = 0;
  // Kicked or gone: polling stays off.
  bool ended_ = false;
};

}  // namespace rooms
