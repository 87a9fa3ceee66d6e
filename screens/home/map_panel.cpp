/*
 * Compares the live configuration and player with a snapshot taken at the last rebuild, and turns
 * a click on an entry into a battle. A click passes from OnBattleClicked to OnMapSelected, which
 * stores the selection in the player's battle connection before it branches by the kind of map;
 * the single-player start and a lobby reopened later read it back from there. InitPanel has to run
 * first with globalContext set, since it fills the pointers the other methods test. Work that may
 * finish after the page is gone sits in static methods whose callbacks capture the GlobalContext,
 * not the page.
 */
#include "screens/home/map_panel.h"

#include <utility>
#include <vector>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/rooms/lobby_state.h"
#include "screens/home/league_display.h"
#include "shell/battle_start.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/media/audio_service.h"

using trelk::gameconfig::GameConfig;
using trelk::gameconfig::MapLevelTemplate;
namespace gp = trelk::game::proto;

namespace {

trelk::game::model::PlayerBattleConnectionTO* ConnectionOf(GlobalContext& context) {
  UserProfile* profile = context.GetLocalPlayerOrNull();
  return profile ? rooms::BattleConnectionOf(*profile) : nullptr;
}

std::string Text(GlobalContext& context, const char* key) {
  return context.localisationRepository ? context.localisationRepository->GetTranslation(key) : std::string(key);
}

}  // namespace

// Reads through the handler on each call, so a configuration replaced later is picked up. Null
// before InitPanel or while the handler holds none.
const GameConfig* MapPanel::Config() const {
  return gameConfigHandler ? gameConfigHandler->config.get() : nullptr;
}

void MapPanel::InitPanel() {
  GlobalContext& context = *globalContext;
  rootUI = context.GetRootUI();
  localisationRepository = context.localisationRepository.get();
  localPlayer = context.GetLocalPlayerOrNull();
  gameConfigHandler = context.gameConfigHandler.get();
  serverTime = &context.serverTime;
  // Rooms() logs a warning without a session, so it is called here only when one is bound.
  if (context.GetGameRpcService() != nullptr) Rooms();
  TakeSnapshot();
  RefreshMapNodeList();
}

rooms::RoomCreationService* MapPanel::Rooms() {
  if (globalContext == nullptr || globalContext->GetGameRpcService() == nullptr) {
    common::MWLogger::Warn("private room asked for without a backend session: nothing sent");
    return nullptr;
  }
  GlobalContext& context = *globalContext;
  // Each call destroys the previous service and builds a new one on the current session, so a
  // pointer from an earlier call must not be kept.
  roomCreationService = std::make_unique<rooms::RoomCreationService>(
      LobbyServicesOf(context, context.GetLobbyScreens(), context.GetLobbySessions()));
  return roomCreationService.get();
}

void MapPanel::TakeSnapshot() {
  const GameConfig* config = Config();
  // A copy, not a reference: HasConfigChanged needs the old nodes to stay as they were when the
  // live ones change.
  worldMapNodesClone = config ? std::optional<Nodes>(config->worldNodes) : std::nullopt;
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  numberOfUnlockedHeroes = player && player->heroes ? player->heroes->unlockedHeroes.Count() : 0;
  playerLeagueId = player && player->profile ? player->profile->currentLeague : std::nullopt;
}

bool MapPanel::HasConfigChanged() const {
  const GameConfig* config = Config();
  // Without a configuration the page counts as unchanged and keeps its entries instead of being
  // rebuilt from nothing.
  if (config == nullptr) return false;
  const Nodes& nodes = config->worldNodes;
  if (!nodes.empty() && !worldMapNodesClone) return true;
  const size_t held = worldMapNodesClone ? worldMapNodesClone->size() : 0;
  if (nodes.size() != held) return true;
  // With equal sizes, finding every live id also rules out removed nodes: going from {A, B} to {A,
  // C} keeps the size at 2, but C is not found. The loop body runs only when nodes exist, and the
  // checks above have then shown that the clone exists, so it can be dereferenced.
  for (const auto& [id, node] : nodes) {
    const auto* old = worldMapNodesClone->Find(id);
    if (old == nullptr || !(*old == node)) return true;
  }
  return false;
}

bool MapPanel::HasUnlockedNewHeroes() const {
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (player == nullptr || !player->heroes) return false;
  // The snapshot holds 0 when there was no hero data, so heroes that arrive later count as a
  // change. With 5 held, a count of 6 rebuilds the page.
  return player->heroes->unlockedHeroes.Count() != numberOfUnlockedHeroes;
}

bool MapPanel::PlayerLeagueChanged() const {
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (player == nullptr || !player->profile) return false;
  // Both sides are optional, so going from no league to a first league is a change too.
  return player->profile->currentLeague != playerLeagueId;
}

bool MapPanel::RefreshConfig() {
  if (!HasConfigChanged() && !HasUnlockedNewHeroes() && !PlayerLeagueChanged()) return false;
  // The snapshot must be renewed together with the entries; otherwise the same difference would be
  // found again at each poll and the page rebuilt every time.
  TakeSnapshot();
  RefreshMapNodeList();
  common::MWLogger::Log(kConfigChangedLine);
  return true;
}

void MapPanel::Update() {
  if (globalContext == nullptr) return;
  const double now = GetEngine().GetTime().GameTime();
  // Zero means no poll has happened yet, so the first frame polls at once. After a poll at 10.0 a
  // frame at 11.9 returns here and one at 12.0 polls.
  if (lastUpdateTime != 0 && now - lastUpdateTime < kConfigPollSeconds) return;
  lastUpdateTime = now;
  RefreshConfig();
}

// ---------------------------------------------------------------- battle entry

void MapPanel::OnBattleClicked(const OptText& battleSlotId, const OptText& worldMapNodeId,
                               const OptText& mapLevelId) {
  if (globalContext == nullptr) return;
  // The player sees the refreshed entries and clicks again.
  if (RefreshConfig()) return;
  // A local copy, so that the popup's action captures the context and not the page, which may be
  // gone when the popup closes.
  GlobalContext* context = globalContext;
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  const auto* connection = player ? player->battleConnection.get() : nullptr;
  const bool hasTicket = connection && connection->lastBattleTicket && !connection->lastBattleTicket->empty();
  const bool hasBattle = connection && connection->lastBattleId && !connection->lastBattleId->empty();
  if (hasTicket || hasBattle) {
    ShowOkPopup(*context, Text(*context, kRejoinTitleKey), Text(*context, kRejoinMessageKey),
                [context, hasTicket] {
                  // A ticket lets the container ask for the battle again. With only a battle id,
                  // the waiting dialog is reopened from the values stored in the connection.
                  if (hasTicket) {
                    RejoinBattleOf(*context);
                  } else {
                    LoadBattleLobbyOf(*context);
                  }
                });
    // The clicked level is dropped here: no new battle starts while a ticket or battle id is
    // stored.
    return;
  }
  OnMapSelected(battleSlotId, worldMapNodeId, mapLevelId);
}

void MapPanel::OnMapSelected(const OptText& battleSlotId, const OptText& worldMapNodeId, const OptText& mapLevelId) {
  if (globalContext == nullptr) return;
  GlobalContext& context = *globalContext;
  const GameConfig* config = Config();
  const MapLevelTemplate* level = config ? config->GetMapLevelById(mapLevelId) : nullptr;
  const auto* map = level && config ? config->MapById(level->mapId) : nullptr;
  // Both lookups must succeed before anything is written, so an unknown id leaves the stored
  // selection untouched.
  if (level == nullptr || map == nullptr) {
    common::MWLogger::Warn("battle asked for on an unknown map level ", mapLevelId.value_or(""), ": nothing started");
    return;
  }
  // Must come before the branches: JoinSinglePlayerBattle takes its level and node from the
  // connection, not from arguments, and would otherwise start the previous selection.
  if (auto* connection = ConnectionOf(context)) {
    connection->selectedMapLevelTemplateId = mapLevelId;
    connection->selectedWorldMapNodeId = worldMapNodeId;
    connection->selectedBattleSlotId = battleSlotId;
  }
  if (map->isSinglePlayerMap) {
    CloseHomeScreen(context);
    JoinSinglePlayerBattle();
  } else if (map->IsCoopMap()) {
    // This path leaves the home screen open. Rooms() is asked again rather than reusing the held
    // service, because the session may have changed since.
    if (rooms::RoomCreationService* service = Rooms()) {
      service->CreatePrivateRoom(worldMapNodeId, battleSlotId, mapLevelId, gp::PrivateRoomType::Friendly);
    }
  } else {
    JoinLobby(battleSlotId, worldMapNodeId, *level);
  }
  // Stays empty when the player has no profile or no current deck; the event is logged all the
  // same.
  std::vector<std::string> heroes;
  const auto* player = localPlayer ? localPlayer->player.get() : nullptr;
  if (player && player->profile) {
    if (const auto* deck = player->profile->GetCurrentDeck()) heroes = deck->heroes;
  }
  context.analyticsHelper.LogEventBattleStart(*level, *map, heroes);
}

void MapPanel::JoinSinglePlayerBattle() {
  if (globalContext == nullptr || localPlayer == nullptr || !localPlayer->player) return;
  const auto& player = *localPlayer->player;
  const auto* connection = player.battleConnection.get();
  // The local player is the only participant handed over.
  std::vector<trelk::game::model::BattleParticipantTO> participants{
      player.AsParticipantInBattle(trelk::gameconfig::BattleModeType::PvELevel)};
  BattleStartRequests(*globalContext, globalContext->GetLobbyScreens())
      .StartSinglePlayerBattle(connection ? connection->selectedMapLevelTemplateId : std::nullopt,
                               connection ? connection->selectedWorldMapNodeId : std::nullopt,
                               std::move(participants));
}

void MapPanel::JoinLobby(const OptText& battleSlotId, const OptText& worldMapNodeId, const MapLevelTemplate& mapLevel) {
  if (globalContext == nullptr) return;
  GlobalContext& context = *globalContext;
  const GameConfig* config = Config();
  // Checked before the home screen closes: a refused start must leave the
  // player where they were.
  if (config == nullptr || !worldMapNodeId || config->worldNodes.Find(*worldMapNodeId) == nullptr) {
    common::MWLogger::Warn("lobby asked for on an unknown world-map node ", worldMapNodeId.value_or(""));
    return;
  }
  if (context.GetGameRpcService() == nullptr) {
    common::MWLogger::Warn("lobby asked for without a backend session: nothing sent");
    return;
  }
  CloseHomeScreen(context);
  BattleStartRequests(context, context.GetLobbyScreens()).StartMultiplayerBattle(battleSlotId, *worldMapNodeId, mapLevel);
}

void MapPanel::LoadBattleLobby() {
  if (globalContext != nullptr) LoadBattleLobbyOf(*globalContext);
}

void MapPanel::RejoinBattle() {
  if (globalContext != nullptr) RejoinBattleOf(*globalContext);
}

void MapPanel::LoadBattleLobbyOf(GlobalContext& context) {
  if (context.audioService) context.audioService->StopAllNumberChangeSounds();
  const auto* connection = ConnectionOf(context);
  // Without a stored level there is no lobby to show, so the home screen is left open.
  if (connection == nullptr || !connection->selectedMapLevelTemplateId) return;
  CloseHomeScreen(context);
  const GameConfig* config = context.GetGameConfig();
  // The node id is taken from the configuration: a stored node that no longer exists reaches the
  // dialog as no node, not as a stale id.
  const auto* node = config ? config->GetWorldMapNodeById(connection->selectedWorldMapNodeId) : nullptr;
  rooms::IWaitingForPlayersDialog& dialog = context.GetLobbyScreens().OpenWaitingDialog();
  dialog.Init(rooms::WaitingDialogInit{trelk::gameconfig::MatchMakingType::ExactNumOfPlayers,
                                       connection->selectedBattleSlotId, node ? node->id : std::nullopt,
                                       connection->selectedMapLevelTemplateId, false, false});
  // The battle is already known, so the dialog gets a single ready update built from the
  // connection's stored values. It is initialised first, then given these values, and only then
  // are its updates enabled.
  rooms::LobbyValues ready;
  ready.ready = true;
  ready.battleHost = connection->battleHost;
  ready.battlePort = connection->battlePort;
  ready.battleId = connection->lastBattleId;
  ready.battleSeed = connection->battleSeed;
  ready.configInfo = connection->lastBattleConfigInfo;
  ready.participants = connection->lastBattleParticipants;
  dialog.UpdateWaiting(std::move(ready));
  dialog.EnableUpdate();
}

void MapPanel::RejoinBattleOf(GlobalContext& context) {
  const auto* connection = ConnectionOf(context);
  GameContainer* container = context.GetGameContainer();
  if (container == nullptr || connection == nullptr) {
    // The cover is not open yet at this point; RejoinFailed copes with a null container as well as
    // a null profile.
    RejoinFailed(context);
    return;
  }
  GlobalContext* c = &context;
  // The container rebuilds the battle under this cover and watches it for
  // the time-out once the battle is back.
  container->OpenRejoinDialog();
  container->RejoinBattleSession(
      connection->lastBattleTicket,
      [c](gp::GetBattleRespStatus status) {
        // A started battle leaves the cover to the container. Any status other than the two named
        // here ends in the failure popup.
        switch (status) {
          case gp::GetBattleRespStatus::BattleStarted: CloseHomeScreen(*c); break;
          case gp::GetBattleRespStatus::BattleWaitingToStart:
            // The lobby takes over: no cover is left behind it.
            if (GameContainer* g = c->GetGameContainer()) g->CloseRejoinDialog();
            LoadBattleLobbyOf(*c);
            break;
          default: RejoinFailed(*c); break;
        }
      },
      false);
}

void MapPanel::RejoinFailed(GlobalContext& context) {
  GlobalContext* c = &context;
  ShowOkPopup(context, Text(context, kRejoinFailedTitleKey), Text(context, kRejoinFailedMessageKey), [c] {
    // OnBattleClicked offers a rejoin for as long as a ticket or battle id is stored, hence the
    // clearing. The profile and container are looked up when the popup closes, since either may
    // have gone by then.
    if (UserProfile* profile = c->GetLocalPlayerOrNull()) profile->ClearLastBattleData();
    if (GameContainer* g = c->GetGameContainer()) g->CloseRejoinDialog();
  });
}

void MapPanel::ShowOkPopup(GlobalContext& context, const std::string& title, const std::string& message,
                           std::function<void()> action) {
  if (RootUI* root = context.GetRootUI()) {
    if (ConfirmationPopup* popup = root->ShowConfirmationPopup()) {
      // The action is moved only on this path, which returns at once, so the fallback below still
      // receives it intact.
      popup->InitOKMessage(title, message, std::move(action));
      return;
    }
  }
  context.GetLobbyScreens().ShowConfirmation(title, message, std::move(action));
}

void MapPanel::CloseHomeScreen(GlobalContext& context) {
  RootUI* root = context.GetRootUI();
  // Does nothing when no main dialog is open, so callers need not know whether the home screen has
  // closed already, as with a late rejoin answer.
  if (root != nullptr && root->GetMainDialog() != nullptr) root->CloseDialog(AbstractMainDialog::kDialogId);
}

bool MapPanel::HomeScreenOnTop() const {
  if (mainDialog == nullptr) return true;
  const platform::engine::GameObject& home = mainDialog->Object();
  const platform::engine::GameObject* parent = home.Parent();
  // Siblings are ordered, and the last child lies on top. Of three children, home at index 2 is on
  // top and at index 1 is covered. A parent has at least home as a child, so the index cannot be
  // negative.
  return parent == nullptr || parent->Child(parent->ChildCount() - 1) == &home;
}

// Frame by frame rather than WaitUntil with a capturing closure: stopped
// while waiting, such a closure made in the awaited expression is let go
// twice by the compiler.
platform::engine::Task<> MapPanel::ShowNewLeagueWhenOnTop(platform::engine::WeakRef<MapPanel> page,
                                                         platform::engine::WeakRef<LeagueDialogOpener> opener,
                                                         std::string leagueId) {
  while (page.Get() != nullptr && !page.Get()->HomeScreenOnTop()) co_await platform::engine::NextFrame();
  // The loop also ends when the page is destroyed during a wait, so the weak reference is tested
  // again before the league is shown.
  if (page.Get() == nullptr) co_return;
  if (LeagueDialogOpener* league = opener.Get()) league->ShowNewLeague(leagueId);
}
