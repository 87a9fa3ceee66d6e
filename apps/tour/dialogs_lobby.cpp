// The matchmaking lobby over the home screen, as a player waits in it: the
// lobby filling, and the battle loading with a tip.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/rooms/testing/recording_lobby_screens.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/lobby/root_lobby_screens.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;

constexpr int kW = 1280, kH = 720;
constexpr const char* kLevel = "tour-lobby-1";


// The built-in content and its English, with a map of six to wait for.
DialogSceneSetup Setup() {
  DialogSceneSetup s = BuiltInSetup();
  gameconfig::MapTemplate map;
  map.id = "tour-lobby";
  // Write puts three participants in the lobby, so both pictures show it with three of the map's
  // six places still open.
  map.playerCount = 6;
  s.config.maps.Add(*map.id, map);
  gameconfig::MapLevelTemplate level;
  level.levelId = kLevel;
  // The waiting dialog is given only kLevel, so the player count is reachable only through this
  // chain: level id, then the level's mapId, then the map with its count of six.
  level.mapId = map.id;
  s.config.mapLevels.Add(kLevel, level);
  return s;
}

trelk::game::model::BattleParticipantTO Player(const std::string& id, int32_t team, bool bot) {
  trelk::game::model::BattleParticipantTO p;
  p.playerId = id;
  p.teamId = team;
  p.isBot = bot;
  return p;
}

struct LobbyShot {
  std::string name;
  bool loading;
};

void Write(TourContext& tour, const LobbyShot& shot) {
  DialogScene scene(Setup());
  templates::RegisterBuiltInTemplates(scene.templates);
  const auto sheets = InstallScreenSheets(tour, scene);
  QuietRpc& rpc = scene.M().engine.CreateObject("GameNet").AddComponent<QuietRpc>();
  // The context takes plain pointers to the RPC service, the screens and the sessions. The service
  // is a component inside the scene's engine, while the other two are locals declared after the
  // scene and so destroyed before it.
  scene.context->BindGameRpcService(&rpc);
  RootLobbyScreens screens(*scene.context);
  rooms::RecordingBattleSessions sessions;
  scene.context->BindLobbyScreens(&screens, &sessions);
  scene.player.playerId = "me";
  auto& profile = scene.player.player->profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 2;
  scene.SetBalance(gameconfig::CurrencyType::Coins, 12500);
  scene.SetBalance(gameconfig::CurrencyType::Premium, 340);

  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  scene.root->ShowMainDialog(false);
  scene.Step(30);

  auto& lobby = screens.OpenWaitingDialog();
  lobby.Init(rooms::WaitingDialogInit{gameconfig::MatchMakingType::ExactNumOfPlayers, "slot", std::nullopt, kLevel,
                                      false, false});
  rooms::LobbyValues values;
  // Readiness is the only lobby value that differs between the two shots. The filling one stays at
  // three players waiting, while the loading one goes on to a battle session.
  values.ready = shot.loading;
  values.battleId = "tour";
  values.participants = {Player("me", 1, false), Player("p2", 1, false), Player("p3", 2, false)};
  lobby.UpdateWaiting(std::move(values));
  scene.Step(30);
  // Calling back() on an empty vector is undefined, so the progress report is sent only if a
  // session was created during the steps above. Without one the shot is still taken, just without
  // progress and tip.
  if (shot.loading && !sessions.created.empty()) {
    const std::string tip = scene.context->localisationRepository->GetTranslation("Battle_Loading_Tips_1");
    // Progress is reported once and left at 0.45, so the picture catches the loading a little
    // before its middle, with the translated tip beside it.
    sessions.created.back().progress(0.45f, tip);
  }
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "dialogs" / (shot.name + ".png"));
  // The dialogs are closed and given one step while the screens and the RPC service are still
  // bound. Unbinding follows, because the context outlives both screens and sessions and must not
  // keep pointers to them.
  scene.root->CloseAll();
  scene.Step(1);
  scene.context->BindLobbyScreens(nullptr, nullptr);
  scene.context->UnbindGameRpcService();
}

}  // namespace

int WriteLobbyDialogs(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "dialogs");
  int written = 0;
  for (const LobbyShot& shot : {LobbyShot{"WaitingForPlayersDialog-filling", false},
                                LobbyShot{"WaitingForPlayersDialog-loading", true}}) {
    Write(tour, shot);
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
