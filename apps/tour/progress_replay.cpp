// The replay browser over the home screen, in the built-in content and its
// English: a versus list of EssenceMine, a co-op list, a mode without
// replays, and the loading dialog a row opens while its recording comes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "net/backend/game_commands.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/progress/replay_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using gameconfig::BattleModeType;
using trelk::game::model::BattleReplayInfo;
using trelk::model::BattlePlayerInitTO;

// Milliseconds, the unit of battleEndTime and of the server clock: 42 * kMinute is 2,520,000.
constexpr int64_t kMinute = 60 * 1000;

// Answers every replay list at once with the shot's replays.
class CannedReplays final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override {
    // The cast also fails for a null command. Commands of any other type get no response from
    // here, so whoever sent one gets nothing back from this service.
    if (dynamic_cast<ListRecentAllPlayersReplaysCommand*>(command.get()) == nullptr) return;
    net::rpc::RpcResponse response;
    response.requestType = command->RpcType();
    // The reply is serialised afresh for each request, so it must be filled in before the popup
    // asks for its list.
    response.responseBody = protobuf::MessageWriter::ToBytes(reply);
    command->ReceivedResponseBody(response);
  }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  trelk::game::proto::RespListRecentAllPlayersReplays reply;
};

// The name doubles as the player's id, so two players of one replay need different names. Every
// hero gets level 3, and the heroes keep the order of the list.
BattlePlayerInitTO Player(const char* name, int32_t team, std::vector<const char*> heroes) {
  BattlePlayerInitTO p;
  p.id = name;
  p.playerName = name;
  p.teamId = team;
  for (const char* h : heroes) {
    trelk::model::BattlePlayerInitHeroTO hero;
    hero.heroTemplateId = h;
    hero.level = 3;
    p.initDeckHeros.push_back(std::move(hero));
  }
  return p;
}

BattleReplayInfo Replay(const gameconfig::GameConfig& config, const char* id, const char* node, int64_t endTime,
                        std::vector<BattlePlayerInitTO> players) {
  BattleReplayInfo info;
  info.replayId = id;
  info.worldMapNodeId = node;
  info.battleEndTime = endTime;
  // A node the configuration doesn't know still yields a replay, but with mapLevelTemplateId left
  // at its default.
  if (const auto* n = config.GetWorldMapNodeById(node)) info.mapLevelTemplateId = n->mapLevelTemplateId;
  info.players = std::move(players);
  return info;
}

enum class Case { Versus, Coop, Empty, Loading };

struct Shot {
  const char* file;
  Case kind;
};

// End times are counted back from now, so the ages in the rows hold on any run: 20 seconds, 42
// minutes and 26 hours for the versus list, 5 minutes and 3 hours for the co-op one. Both lists
// run from newest to oldest.
std::vector<BattleReplayInfo> RepliesOf(Case kind, const gameconfig::GameConfig& config, int64_t now) {
  switch (kind) {
    case Case::Versus:
    case Case::Loading:
      // Teams alternate 1, 2, 1, 2 here, so sides can be told only by teamId, not by position. One
      // name carries markup characters, which lets the picture show how a row draws them.
      return {Replay(config, "v3", "quarry", now - 20 * 1000,
                     {Player("Ada", 1, {"ranger", "sniper", "mender"}), Player("Bo", 2, {"brawler", "bulwark"}),
                      Player("Cy", 1, {"spotter", "ranger"}), Player("<b>Dee</b>", 2, {"sniper", "mender"})}),
              Replay(config, "v2", "quarry", now - 42 * kMinute,
                     {Player("Fenwick", 1, {"bulwark", "sniper", "ranger", "mender"}),
                      Player("Gwen", 2, {"mender", "spotter", "brawler", "sniper"})}),
              Replay(config, "v1", "quarry", now - 26 * 60 * kMinute,
                     {Player("Hal", 1, {"ranger"}), Player("Iris", 2, {"brawler", "mender"})})};
    case Case::Coop:
      return {Replay(config, "c2", "lair", now - 5 * kMinute,
                     {Player("Ada", 1, {"ranger", "mender"}), Player("Bo", 1, {"brawler", "sniper"}),
                      Player("Cy", 1, {"bulwark", "spotter"})}),
              Replay(config, "c1", "lair", now - 3 * 60 * kMinute,
                     {Player("Dee", 1, {"sniper", "mender"}), Player("Eli", 1, {"ranger", "brawler"})})};
    case Case::Empty:
      return {};
  }
  // Reached only for a value that is none of the enumerators, since each case above returns.
  return {};
}

}  // namespace

int WriteReplayScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {{"ReplayPopup", Case::Versus},
                                   {"ReplayPopup-coop", Case::Coop},
                                   {"ReplayPopup-empty", Case::Empty},
                                   {"ReplayLoadingDialog", Case::Loading}};
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    // Tower is listed too, so the empty shot shows what an empty answer looks like, not a mode the
    // configuration leaves out. The setup must be changed before the scene takes it over below.
    setup.config.root->battleModeIdsWithReplays = {"EssenceMine", "Lives", "Coop", "Tower"};
    setup.config.root->maxReplays = 50;
    DialogScene scene(std::move(setup));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    CannedReplays rpc;
    scene.context->BindGameRpcService(&rpc);
    // A present-day server clock: the rows say how long ago each battle ended.
    common::ServerTime& clock = scene.context->serverTime;
    // Adding the target minus the present reading makes NowMs land on the target whatever the
    // offset was: a clock at 1,000 aimed at 5,000 gains 4,000.
    clock.serverTimeMsOffset += 1780272000000 - clock.NowMs();
    // Comes after the clock is moved, because the ages are measured from the same clock.
    rpc.reply.replayInfos = RepliesOf(shot.kind, *scene.context->GetGameConfig(), clock.NowMs());

    auto& player = scene.player.player.GetOrCreate();
    player.playerId = "me";
    scene.player.playerId = "me";
    player.profile.GetOrCreate().playerName = "Ada";
    player.coreInfo.GetOrCreate();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    const BattleModeType mode = shot.kind == Case::Coop ? BattleModeType::Coop
                                : shot.kind == Case::Empty ? BattleModeType::Tower
                                                           : BattleModeType::EssenceMine;
    scene.root->ShowPopup<ReplayPopup>(ReplayPopup::kTemplatePath, [mode](ReplayPopup* p) { p->Init(mode); });
    // The frame's opening and the rows coming in one by one.
    scene.Step(120);
    if (shot.kind == Case::Loading) {
      // Each link is tested, top frame, popup, list, first row; if one is absent the shot is still
      // saved, without the loading dialog.
      PopUpDialog* top = scene.root->GetTopLevelFrame();
      auto* popup = top != nullptr ? dynamic_cast<ReplayPopup*>(top->GetCurrentPopup()) : nullptr;
      if (popup != nullptr && popup->rows() != nullptr && !popup->rows()->items().empty()) {
        popup->rows()->items().front()->OnWatchReplayClicked();
      }
      scene.Step(20);
    }
    frame.Render();
    Save(tour, frame, tour.out / "progress" / (std::string(shot.file) + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
    // The service is a local that dies before the scene, which was declared earlier, so the
    // context must let go of its address first.
    scene.context->UnbindGameRpcService();
  }
  return written;
}

}  // namespace trelk::tour
