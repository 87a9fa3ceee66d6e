#pragma once

// Every battle starts here, through the global context: a single-player
// battle opens the lobby dialog and feeds it a ready lobby state at once (the
// dialog is only its loading screen); a multiplayer battle opens it and joins
// the lobby of a battle slot, whose reply feeds it. Offline a ready state is
// made up half a second after the reply.
//
// The requests hold only the global context and the screens, both of which
// outlive every reply and task they start, so they are copied freely.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "gameconfig/map_levels.h"
#include "net/rooms/find_battle_dialog_view_service.h"
#include "net/rooms/lobby_screens.h"
#include "net/rooms/lobby_state.h"
#include "platform/engine/task.h"
#include "proto/battle_messages.h"
#include "shell/global_context.h"

class GameContainer;

// The lobby's battle sessions are the container's. Each creation reports
// its steps through a start listener held here: the session keeps a pointer
// to it while it starts, which may be long after the creation's own task.
class ContainerBattleSessions final : public rooms::IBattleSessions {
 public:
  explicit ContainerBattleSessions(GameContainer& container,
                                   const LocalisationRepository* texts = nullptr)
      : container_(&container), texts_(texts) {}
  void CreateBattleSession(const rooms::OptText& battleId, uint32_t seed,
                           const rooms::ConfigInfo* configInfo,
                           const rooms::Participants& participants, bool friendlyBattle,
                           Progress progress) override;
  void CreateSinglePlayerBattleSession(const rooms::OptText& battleId, uint32_t seed,
                                       const rooms::Participants& participants,
                                       Progress progress) override;
  void StartPreparedBattleSession(int64_t startTimeMs) override;
  void StopBattleSessionCreation() override;
  void EndCurrentBattleSession(bool clearBattleCache) override;
  void ClearBattleCache() override;

 private:
  BattleStartListener* NewListener(Progress progress);

  GameContainer* container_;
  const LocalisationRepository* texts_;
  // The latest creation's listener and the one before: a creation ends the
  // session it replaces before the next creation comes.
  std::unique_ptr<BattleStartListener> listener_;
  std::unique_ptr<BattleStartListener> previousListener_;
  platform::engine::TaskHandle creation_;
};

// What the lobby and room flows run over, from the global context.
rooms::LobbyServices LobbyServicesOf(GlobalContext& context, rooms::ILobbyScreens& screens,
                                     rooms::IBattleSessions& sessions);

class BattleStartRequests {
 public:
  using OptText = std::optional<std::string>;
  static constexpr double kOfflineReadySeconds = 0.5;

  BattleStartRequests(GlobalContext& context, rooms::ILobbyScreens& screens)
      : context_(&context), screens_(&screens) {}

  // The level and the node may be unknown to the configuration; the battle
  // id is the level id, the seed the low 32 bits of the server time.
  void StartSinglePlayerBattle(const OptText& mapLevelId, const OptText& worldMapNodeId,
                               std::vector<trelk::game::model::BattleParticipantTO> participants);
  // The node must be known (std::invalid_argument); without a backend
  // session nothing is sent (std::logic_error).
  void StartMultiplayerBattle(const OptText& battleSlotId, const std::string& worldMapNodeId,
                              const trelk::gameconfig::MapLevelTemplate& mapLevel);
  void OnJoinLobbyResponded(const OptText& battleSlotId, const OptText& mapLevelId,
                            const trelk::game::proto::RespJoinLobby& reply);
  void OnJoinLobbyNotificationResponded(
      const trelk::game::model::BattleWaitingNotificationTO* state) {
    UpdateWaitingForPlayersDialog(state);
  }
  platform::engine::Task<> SendBattleWaitingNotificationWithReadyFlag() {
    return OfflineReady(*this);
  }
  // A state for a dialog that is not open is dropped.
  void UpdateWaitingForPlayersDialog(const trelk::game::model::BattleWaitingNotificationTO* state);

 private:
  static platform::engine::Task<> OfflineReady(BattleStartRequests requests);
  rooms::IWaitingForPlayersDialog& OpenLobbyDialog(const OptText& battleSlotId,
                                                   const OptText& worldMapNodeId,
                                                   const OptText& mapLevelId);

  GlobalContext* context_;
  rooms::ILobbyScreens* screens_;
};
