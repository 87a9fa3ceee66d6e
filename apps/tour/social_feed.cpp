// The alliance feed, the global chat and the private room's chat over the
// home screen, in the built-in content and its English, with lines like the
// mock's: others' lines and the player's own, a join and a leave note, and
// a name that is markup as typed.
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/alliance_feed.h"
#include "platform/present/frame.h"
#include "platform/ui/graphics.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_ui.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
namespace ui = platform::ui;

// A fixed base in milliseconds, not a clock reading, so the sent times are the same in every run.
// Feed and Lines place their entries by offsets from it.
constexpr int64_t kNow = 1'767'168'000'000;


// A scene together with the flow services that the social screens reach through the context. It
// binds the services in the constructor and unbinds them in the destructor, so a shot only has to
// keep one of these alive while its screens are open.
struct FeedTour {
  // Setup is static because it runs in the initializer list, before any member exists.
  explicit FeedTour(TourContext& tour) : scene(Setup()) {
    templates::RegisterBuiltInTemplates(scene.templates);
    sheets = InstallScreenSheets(tour, scene);
    GlobalContext& context = *scene.context;
    // The services need the scene's context, which is only there once the scene is built. That is
    // why `flows` is optional and filled here.
    flows.emplace(FlowServices{context, context.GetBackendContext(), rpc, flowsUi, allianceFeed, analytics});
    // The context gets the address of the value inside the optional, so `flows` must not be reset
    // or filled again while it is bound.
    context.BindFlowServices(&*flows);
    auto& me = scene.player.player.GetOrCreate();
    me.playerId = "me";
    scene.player.playerId = "me";
    me.profile.GetOrCreate().playerName = "Ada";
    me.profile->level = 3;
    me.coreInfo.GetOrCreate().allianceId = "wolves";
    std::vector<trelk::game::model::PlayerInfoTO> cards;
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"me", "Ada"}, {"morwen", "Morwen"}, {"bo", "<b>NOT</b> amused"}, {"cy", "Corvina"}, {"old", "Brindle"}}) {
      trelk::game::model::PlayerInfoTO card;
      card.playerId = id;
      card.name = name;
      cards.push_back(card);
    }
    // Chat lines and notes carry only a sender's id. These cards give the name for each id used in
    // Feed and Lines; "bo", for one, has a name that is markup as typed.
    scene.player.CachePlayerInfos(cards);
  }
  // Runs before the members are destroyed, so the context lets go of the services while they and
  // the scene still exist.
  ~FeedTour() { scene.context->BindFlowServices(nullptr); }

  static dialogs_testing::DialogSceneSetup Setup() {
    trelk::wiring::RegisterClientTypes();
    return BuiltInSetup();
  }

  // A dark board over the dimmed home screen, holding the screen.
  platform::engine::GameObject& Board(ui::Vector2 size) {
    ui::RectTransform& dim = templates::parts::Stretched(*scene.dialogs, "Dim");
    dim.Object().AddComponent<ui::Image>().SetColor(templates::parts::kDim);
    // The board hangs under the dimming layer, anchored at its middle with no offset, so it stays
    // centred whatever its size.
    ui::RectTransform& board = templates::parts::Place(dim.Object(), "Board", {0.5f, 0.5f}, {0, 0}, size);
    templates::parts::Picture(board.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
    return board.Object();
  }

  // The order of these members matters. The scene is built first and destroyed last, and `flows`,
  // which is made from the others, is destroyed first.
  DialogScene scene;
  std::unique_ptr<ScreenServices> sheets;
  QuietRpc rpc;
  OfflineFlowsUi flowsUi;
  OfflineAllianceFeed allianceFeed;
  RecordingFlowAnalytics analytics;
  std::optional<FlowServices> flows;
};

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;

// Leaves the room unset; Lines adds it for the lines that belong to one.
trelk::game::model::ChatMessageTO Said(int64_t at, const std::string& who, const std::string& text) {
  trelk::game::model::ChatMessageTO line;
  line.senderId = who;
  line.timeOfSending = at;
  line.text = text;
  return line;
}

AllianceNotificationTO Entry(AllianceNotificationType type, const std::string& id, int32_t seconds) {
  AllianceNotificationTO n;
  n.notificationType = type;
  n.notificationId = id;
  // The offset is widened before it is multiplied, as a 32-bit product would overflow above
  // 2,147,483 seconds. An offset of 60 gives kNow + 60,000.
  n.timeSent = kNow + int64_t{seconds} * 1000;
  return n;
}

// Each maker takes the common part from Entry and then fills the one body that matches its type.
// The unnamed first argument is ignored: times come from kNow and `seconds`, so passing another
// base changes nothing.
struct Make {
  static AllianceNotificationTO CreateAllianceMessageNotification(int64_t, const std::string& id, int32_t seconds,
                                                                  const std::string& who, const std::string& text) {
    AllianceNotificationTO n = Entry(AllianceNotificationType::MessageAlliance, id, seconds);
    // The message gets the entry's own time, so the line and the note that holds it agree.
    n.messageAllianceNotificationTO.emplace().message = Said(n.timeSent, who, text);
    return n;
  }
  static AllianceNotificationTO CreateJoinAllianceNotification(int64_t, const std::string& id, int32_t seconds,
                                                               const std::string& who) {
    AllianceNotificationTO n = Entry(AllianceNotificationType::JoinAlliance, id, seconds);
    n.joinAllianceMessageNotificationTO.emplace().playerId = who;
    return n;
  }
  static AllianceNotificationTO CreateLeaveAllianceNotification(int64_t, const std::string& id, int32_t seconds,
                                                                const std::string& who) {
    AllianceNotificationTO n = Entry(AllianceNotificationType::LeaveAlliance, id, seconds);
    n.leaveAllianceMessageNotificationTO.emplace().playerId = who;
    return n;
  }
};

// The first map level of the configuration and the node that offers it.
std::pair<std::string, std::string> FirstLevelAndNode(const gameconfig::GameConfig& c) {
  // Goes through the nodes in the configuration's order and skips those with no level id or an
  // empty one. The level comes first in the pair and the node second; both are empty when no node
  // has a level.
  for (const auto& [id, node] : c.worldNodes) {
    if (node.mapLevelTemplateId && !node.mapLevelTemplateId->empty()) return {*node.mapLevelTemplateId, id};
  }
  return {"", ""};
}

// The entries are added in order of time, from 0 to 300 seconds, not of their ids: id6 at 270 and
// id7 at 285 come before id5 at 300.
void Feed(UserProfile& player, const gameconfig::GameConfig& config) {
  const auto [level, node] = FirstLevelAndNode(config);
  const auto add = [&player](AllianceNotificationTO n) { AddAllianceNotification(player, n); };
  add(Make::CreateLeaveAllianceNotification(kNow, "id0", 0, "old"));
  add(Make::CreateAllianceMessageNotification(kNow, "id1", 60, "morwen", "Who is up for a friendly battle tonight?"));
  add(Make::CreateAllianceMessageNotification(kNow, "id2", 120, "bo", "<b>NOT</b> amused"));
  add(Make::CreateJoinAllianceNotification(kNow, "id3", 180, "cy"));
  add(Make::CreateAllianceMessageNotification(kNow, "id4", 240, "me", "Welcome, Corvina! I'll open a room."));
  // The room and replay rows are the search family's: shown where their
  // templates are registered.
  AllianceNotificationTO room = Entry(AllianceNotificationType::PrivateBattleRequest, "id6", 270);
  // The request comes from the player's own id, so the row is pictured as its sender sees it. It
  // shows one of four places taken.
  auto& request = room.privateBattleRequestAllianceNotificationTO.emplace();
  request.playerId = "me";
  request.playerName = "Ada";
  request.roomId = "K7Q2X";
  request.mapLevelId = level;
  request.worldMapNodeId = node;
  request.playersInLobby = 1;
  request.maxPlayers = 4;
  request.isOpen = true;
  add(room);
  AllianceNotificationTO replay = Entry(AllianceNotificationType::AllianceReplay, "id7", 285);
  // Two optional parts are nested here, the body and the replay inside it, and both have to be
  // created before the fields can be set.
  auto& info = replay.allianceReplayNotificationTO.emplace().replayInfo.emplace();
  info.replayId = "replay-id7";
  info.mapLevelTemplateId = level;
  info.worldMapNodeId = node;
  // Two hours, or 7,200,000 ms, before kNow, while the note itself was sent 285 seconds after it.
  // The end of the battle and the posting are separate times.
  info.battleEndTime = kNow - 2 * 3600 * 1000LL;
  // Two teams of two: Ada and Morwen against Corvina and Bo. These names are stored in the replay
  // itself, so they do not go through the cached cards.
  for (const auto& [name, team] : {std::pair{"Ada", 1}, std::pair{"Morwen", 1}, std::pair{"Corvina", 2},
                                   std::pair{"Bo", 2}}) {
    trelk::model::BattlePlayerInitTO p;
    p.playerName = name;
    p.teamId = team;
    info.players.push_back(p);
  }
  add(replay);
  add(Make::CreateAllianceMessageNotification(kNow, "id5", 300, "cy", "Thanks, glad to be here"));
}

// Gives the same four lines to both chats, 45 seconds apart: at 0, 45, 90 and 135 seconds after
// kNow.
std::vector<trelk::game::model::ChatMessageTO> Lines(const std::string& roomId) {
  std::vector<trelk::game::model::ChatMessageTO> lines;
  const std::vector<std::pair<std::string, std::string>> said = {
      {"morwen", "Anyone seen the new arena map?"},
      {"bo", "<b>NOT</b> amused by that last patch"},
      {"me", "The mine node pays well this week"},
      {"cy", "gg everyone"}};
  int64_t at = kNow;
  for (const auto& [who, text] : said) {
    trelk::game::model::ChatMessageTO line = Said(at, who, text);
    // An empty id leaves the room unset, as the global chat has it. The private room's lines carry
    // its id.
    if (!roomId.empty()) line.roomId = roomId;
    lines.push_back(line);
    at += 45'000;
  }
  return lines;
}

}  // namespace

int WriteSocialFeedScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  std::filesystem::create_directories(tour.out / "social");
  int written = 0;
  // Each call builds a new FeedTour, shows the home screen, lets `open` put one social screen over
  // it, and saves the result. `open` can therefore count on a running home screen and a player
  // without earlier messages.
  const auto shoot = [&](const char* file, const std::function<void(FeedTour&)>& open) {
    // Declared before the renderer, which uses its engine, so the renderer is destroyed first.
    FeedTour t(tour);
    platform::present::FrameRenderer frame(t.scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    t.scene.root->ShowMainDialog(false);
    t.scene.Step(2);
    open(t);
    t.scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "social" / file);
    ++written;
    t.scene.root->CloseAll();
    t.scene.Step(1);
  };

  shoot("AllianceMessages.png", [](FeedTour& t) {
    // The notes are stored with the player before the feed is built and initialised, so it has
    // them from the start.
    Feed(t.scene.player, *t.scene.context->GetGameConfig());
    platform::engine::GameObject& board = t.Board({900, 640});
    // The feed is 40 smaller than its board each way, which leaves a border of 20 on each side
    // when it is centred.
    AllianceMessagesUI& feed = templates::social::BuildAllianceMessages(board, {860, 600});
    feed.InitDependencies(*t.scene.context);
    feed.Init();
  });
  shoot("ChatUI.png", [](FeedTour& t) {
    // Without a room id the lines go to the global messages, matching the kGlobalRoom passed to
    // Init below.
    t.scene.player.AddNewGlobalMessages(Lines(""));
    platform::engine::GameObject& board = t.Board({760, 600});
    ChatUI& chat = templates::social::BuildChatUI(board, {720, 560});
    chat.InitDependencies(*t.scene.context);
    chat.Init("Global chat", ChatUI::kGlobalRoom);
    chat.StartRefreshUI();
  });
  shoot("MatchmakingRoomDialog-chat.png", [](FeedTour& t) {
    auto* dialog = t.scene.root->ShowDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kTemplatePath);
    // The dialog is used directly from here on, so a failed opening ends the run with a message.
    if (dialog == nullptr) throw std::runtime_error("no room dialog");
    dialog->InitDependencies(*t.scene.context);
    // The id has to be the same as the one given to InitRoom below, so that the lines belong to
    // the room on show.
    t.scene.player.AddNewBattleMessages(Lines("K7Q2X"));
    rooms::RoomFlow* room = dialog->Flow();
    const gameconfig::GameConfig* config = t.scene.context->GetGameConfig();
    // Looks for the first node whose map is played between teams. Nodes without a known level or
    // map, cooperative maps and maps with fewer than two teams are passed over, as the
    // participants below are in teams 1 and 2.
    for (const auto& [id, node] : config->worldNodes) {
      const auto* level = config->GetMapLevelById(node.mapLevelTemplateId);
      // Yields null at any missing link, whether the level, its map id or the map, so the test
      // below needs only one null check before it asks the map anything.
      const auto* map = level != nullptr && level->mapId ? config->maps.Find(*level->mapId) : nullptr;
      if (map == nullptr || map->IsCoopMap() || map->GetPlayerTeams().size() < 2) continue;
      room->Init(tproto::PrivateRoomType::Friendly, std::nullopt, node.id, node.mapLevelTemplateId);
      // Only the first match sets up the room; going on would initialise it again for each further
      // node.
      break;
    }
    room->InitRoom("K7Q2X", "me");
    rooms::BattleWaitingNotificationTO state;
    rooms::BattleParticipantTO me;
    me.playerId = "me";
    me.teamId = 1;
    auto& info = me.playerInfo.GetOrCreate();
    info.playerId = "me";
    info.name = "Ada";
    info.level = 3;
    // Starts from the finished entry for "me", so level 3 carries over. The id has to be replaced
    // in both places, the participant and its player info, along with the name and the team.
    rooms::BattleParticipantTO cy = me;
    cy.playerId = "cy";
    cy.playerInfo->playerId = "cy";
    cy.playerInfo->name = "Corvina";
    cy.teamId = 2;
    state.participants = {me, cy};
    // The list comes last, once the room has its id and knows who the local player is.
    room->UpdateWaitingList(state);
  });
  return written;
}

}  // namespace trelk::tour
