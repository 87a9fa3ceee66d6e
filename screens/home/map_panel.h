#pragma once

// The home screen's battle pages share this base: a page that offers
// world-map nodes and turns the player's choice into a battle. It polls the
// game configuration, the player's unlocked heroes and league every 2 s and
// rebuilds its entries when one of them changed; a battle click first offers
// to rejoin the player's last battle, else starts a single-player battle, a
// friendly private room on a co-op map, or the matchmaking lobby.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/protobuf/keyed_map.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/world_map.h"
#include "net/rooms/room_creation_service.h"
#include "platform/engine/task.h"
#include "ui/dialogs/dialog_panels.h"

class RootUI;
class ClientLocalisationRepository;
class UserProfile;
class GameRpcService;
namespace common {
class ServerTime;
}
namespace trelk::gameconfig {
class GameConfigHandler;
}

class LeagueDialogOpener;

class MapPanel : public UIDialogCanvasPanel {
 public:
  using OptText = std::optional<std::string>;
  using Nodes = protobuf::KeyedMap<std::string, trelk::gameconfig::WorldMapNode>;

  static constexpr double kConfigPollSeconds = 2.0;
  static constexpr const char* kConfigChangedLine = "Config changed. Updating battle mode data";
  static constexpr const char* kRejoinTitleKey = "RejoinMessageTitle_MapPanel";
  static constexpr const char* kRejoinMessageKey = "RejoinMessage_MapPanel";
  static constexpr const char* kRejoinFailedTitleKey = "Failed_RejoinBattleTitle";
  static constexpr const char* kRejoinFailedMessageKey = "Failed_RejoinBattleMessage";

  void InitPanel() override;

  // Rebuilds the page's entries.
  virtual void RefreshMapNodeList() = 0;
  // True when the page opened the menu of that level.
  virtual bool OpenMenuForMapLevel(const std::string& mapLevelId) = 0;
  virtual bool HasConfigChanged() const;
  bool HasUnlockedNewHeroes() const;
  bool PlayerLeagueChanged() const;
  // True when it rebuilt the page.
  bool RefreshConfig();

  // Where every battle button of the map pages ends.
  void OnBattleClicked(const OptText& battleSlotId, const OptText& worldMapNodeId, const OptText& mapLevelId);
  void OnMapSelected(const OptText& battleSlotId, const OptText& worldMapNodeId, const OptText& mapLevelId);
  void JoinSinglePlayerBattle();
  void JoinLobby(const OptText& battleSlotId, const OptText& worldMapNodeId,
                 const trelk::gameconfig::MapLevelTemplate& mapLevel);
  void LoadBattleLobby();
  void RejoinBattle();

  // What a page reads of the global context, and the snapshot of its last
  // rebuild.
  RootUI* rootUI = nullptr;
  ClientLocalisationRepository* localisationRepository = nullptr;
  UserProfile* localPlayer = nullptr;
  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  common::ServerTime* serverTime = nullptr;
  std::optional<Nodes> worldMapNodesClone;
  int32_t numberOfUnlockedHeroes = 0;
  OptText playerLeagueId;
  std::unique_ptr<rooms::RoomCreationService> roomCreationService;
  double lastUpdateTime = 0;

  // Reachable without the page: a rejoin's answer may come after the home
  // screen (and so the page) has gone.
  static void LoadBattleLobbyOf(GlobalContext& context);
  static void RejoinBattleOf(GlobalContext& context);
  static void RejoinFailed(GlobalContext& context);
  // An OK popup of translated texts; `action` runs however it closes.
  static void ShowOkPopup(GlobalContext& context, const std::string& title, const std::string& message,
                          std::function<void()> action);
  // The home screen, closed when it is open.
  static void CloseHomeScreen(GlobalContext& context);
  // True when no dialog lies over the home screen (or there is none).
  bool HomeScreenOnTop() const;

 protected:
  void Update() override;
  void TakeSnapshot();
  const trelk::gameconfig::GameConfig* Config() const;
  // The page's room service over the backend session bound now; null (and
  // logged) while none is bound, so that no room is asked of a service that
  // is gone.
  rooms::RoomCreationService* Rooms();
  // Shows the new league on `opener` once nothing covers the home screen,
  // checked frame by frame: any number of dialogs may come and go first.
  static platform::engine::Task<> ShowNewLeagueWhenOnTop(platform::engine::WeakRef<MapPanel> page,
                                                         platform::engine::WeakRef<LeagueDialogOpener> opener,
                                                         std::string leagueId);
};
