#pragma once

// The lobby and room flows over the scripted backend behind the loopback
// gateway (TLS), on a manual engine: a small configuration of three maps,
// a synced local player, recording screens whose lobby and room dialogs are
// the real flows on scene objects, and recording battle sessions.
//
// Maps: "arena" (4 players, two teams of 2), "coop" (co-op, 4 players),
// "solo" (single-player). Levels "arena-1", "coop-1", "solo-1"; nodes
// "node-arena" (DeathMatch), "node-coop" (Coop), "node-solo". Currency
// templates: Coins, SkinPiece and SkinPieceknightGold (bound to knightGold).
// Bots wait 4 s before the second and 6 s before each later one.

#include <map>
#include <memory>
#include <string>

#include "gameconfig/game_config.h"
#include "net/backend/testing/scripted_backend.h"
#include "net/rooms/lobby_flow.h"
#include "net/rooms/room_flow.h"
#include "net/rooms/testing/recording_lobby_screens.h"

namespace rooms::testing {

inline constexpr const char* kLocalPlayerId = "me";

// "[key]" for every key, unless a text is set.
class MapTexts final : public LocalisationRepository {
 public:
  std::string GetTranslation(const std::optional<std::string>& key) const override;
  std::map<std::string, std::string> texts;
};

trelk::gameconfig::GameConfig LobbyConfig();
// Owns the knight with a deck of one; Coins 100, SkinPiece 50,
// SkinPieceknightGold 10.
trelk::game::model::PlayerTO LobbyPlayer();
trelk::game::model::BattleParticipantTO Participant(const std::string& id, int32_t team, bool bot = false);

class LobbyRig {
 public:
  // `realDialogs` false: the screens' dialogs only record.
  explicit LobbyRig(bool realDialogs = true);
  ~LobbyRig();

  bool Connect() { return f.StartAndConnect(); }
  // The open dialogs as flows (null when closed or recording only).
  LobbyFlow* Lobby();
  RoomFlow* Room();
  UserProfile& Profile() { return f.context.client.profile; }
  trelk::game::model::PlayerBattleConnectionTO& Connection();
  // Frames for `seconds` of game time.
  void Run(double seconds);
  // A header with one notification on the next reply of `type`.
  template <class E>
  void NotifyOn(E type, trelk::game::model::NotificationTO n, std::optional<protobuf::Bytes> body = protobuf::Bytes{}) {
    net::backend_testing::ScriptedReply reply = net::backend_testing::ScriptedReply::Answer(std::move(body));
    reply.headers.emplace().notifications.push_back(std::move(n));
    f.backend.Script(type, {reply, net::backend_testing::ScriptedReply::Answer()});
  }

  net::backend_testing::BackendFixture f;
  trelk::gameconfig::GameConfig config;
  EnvBuildConfig build;
  net::rpc::GameRpcServiceConfig rpcConfig;
  MapTexts texts;
  RecordingLobbyScreens screens;
  RecordingBattleSessions sessions;
  platform::services::OfflinePlatformServices platform;
  AnalyticsHelper analytics{platform.analytics, platform.socialLogin, platform.attribution};
  LobbyServices services;
};

}  // namespace rooms::testing

namespace rooms::testing {

// A backend session that keeps what it was asked; tests answer the commands.
class RecordingGameRpcService final : public GameRpcService {
 public:
  struct Executed {
    std::shared_ptr<BackEndServiceCommand> command;
    bool discardIfBusy = false;
  };
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange> change) override { audits.push_back(std::move(change)); }
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>> changes) override {
    for (auto& c : changes) audits.push_back(std::move(c));
  }
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool discardIfBusy) override {
    executed.push_back({std::move(command), discardIfBusy});
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override { silentMode = true; }
  void SwitchOffSilentMode() override { silentMode = false; }

  template <class C>
  std::vector<std::shared_ptr<C>> Of() const {
    std::vector<std::shared_ptr<C>> out;
    for (const auto& e : executed) {
      if (auto c = std::dynamic_pointer_cast<C>(e.command)) out.push_back(c);
    }
    return out;
  }

  std::vector<Executed> executed;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> audits;
  bool silentMode = false;
};

}  // namespace rooms::testing
