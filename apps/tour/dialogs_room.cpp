// The private room over the home screen, in the built-in content and its
// English: a friendly room of two teams with the leader and a member on the
// leader's side and one member on the other (once more with the kick offer
// open on the member's card), and a ranked room of the leader alone.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::BattleParticipantTO;

DialogSceneSetup BuiltIn() {
  // The maps' spawn points are polymorphic.
  trelk::wiring::RegisterClientTypes();
  // The registration above has to come before the content is set up. That is why the scenes here
  // are built through this function and not from BuiltInSetup directly.
  return BuiltInSetup();
}

// A node whose map has two teams and is not co-op.
const gameconfig::WorldMapNode* TeamNode(const gameconfig::GameConfig& config) {
  // The search follows node, level and map, and a node whose level, mapId or map is missing is
  // passed over. The first match wins. The returned pointer leads into the config, so it is valid
  // only while the config lives and its nodes stay unchanged.
  for (const auto& [id, node] : config.worldNodes) {
    const auto* level = config.GetMapLevelById(node.mapLevelTemplateId);
    const auto* map = level != nullptr && level->mapId ? config.maps.Find(*level->mapId) : nullptr;
    if (map != nullptr && !map->IsCoopMap() && map->GetPlayerTeams().size() >= 2) return &node;
  }
  return nullptr;
}

// Makes a participant with a single hero. The one level serves both player and hero, and the
// trophies follow from it: level 3 gives 360 and level 5 gives 600.
BattleParticipantTO Member(const std::string& id, const std::string& name, int32_t team, const std::string& hero,
                           int32_t level) {
  BattleParticipantTO p;
  p.playerId = id;
  p.teamId = team;
  auto& info = p.playerInfo.GetOrCreate();
  // The id is stored twice, on the participant and in its player info, and the two must agree.
  info.playerId = id;
  info.name = name;
  info.level = level;
  info.trophyCount = 120 * level;
  trelk::game::model::PlayerHeroTO h;
  h.heroTemplateId = hero;
  h.level = level;
  p.heroes.push_back(h);
  return p;
}

void PrepareHome(DialogScene& scene) {
  auto& player = scene.player.player.GetOrCreate();
  player.playerId = "me";
  // The id "me" is also the id of the first member in each shot and the one handed to InitRoom. It
  // has to be the same in all these places for the room to find the local player among its
  // members.
  scene.player.playerId = "me";
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 3;
  trelk::game::model::HeroDeck deck;
  deck.heroes = {"ranger", "knight", "mender"};
  profile.decks.Add(0, deck);
  // Each hero of the deck is also added as unlocked, so that the deck refers only to heroes the
  // player owns. All are at level 3, like the profile and the local member's own card.
  for (const std::string& id : deck.heroes) {
    trelk::game::model::PlayerHeroTO hero;
    hero.heroTemplateId = id;
    hero.level = 3;
    player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
  }
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 260;
  // The home screen opens last, when the name, level, deck and league it may read are already in
  // the profile.
  scene.root->ShowMainDialog(false);
}

struct RoomShot {
  const char* name;
  tproto::PrivateRoomType type;
  std::vector<BattleParticipantTO> members;
  // The leader has tapped the second card of the team: its kick offer shows.
  bool kickOffer = false;
};

}  // namespace

int WriteRoomDialogs(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  // The kick shot repeats the friendly room's type and members and differs only in its last field.
  // The other shots leave that field out and get its default of false.
  const std::vector<RoomShot> shots = {
      {"friendly",
       tproto::PrivateRoomType::Friendly,
       {Member("me", "Ada", 1, "ranger", 3), Member("p2", "Brindle", 1, "knight", 5),
        Member("p3", "Corvina", 2, "mender", 4)}},
      {"kick",
       tproto::PrivateRoomType::Friendly,
       {Member("me", "Ada", 1, "ranger", 3), Member("p2", "Brindle", 1, "knight", 5),
        Member("p3", "Corvina", 2, "mender", 4)},
       true},
      {"ranked", tproto::PrivateRoomType::Ranked, {Member("me", "Ada", 1, "ranger", 3)}},
  };
  int written = 0;
  for (const RoomShot& shot : shots) {
    DialogScene scene(BuiltIn());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareHome(scene);
    const gameconfig::GameConfig* config = scene.context->GetGameConfig();
    const gameconfig::WorldMapNode* node = config != nullptr ? TeamNode(*config) : nullptr;
    // A missing map or dialog stops the whole tour with an exception, so a room picture is never
    // silently left out of the count.
    if (node == nullptr) throw std::runtime_error("the built-in content has no map of two teams");
    auto* dialog = scene.root->ShowDialog<MatchmakingRoomDialog>(MatchmakingRoomDialog::kTemplatePath);
    if (dialog == nullptr) throw std::runtime_error("no room dialog");
    // The dialog needs its services before its flow is used. The flow is then set up in order: the
    // room's type and map, its code and player, and last the members in it.
    dialog->InitDependencies(*scene.context);
    rooms::RoomFlow* room = dialog->Flow();
    // The node id and the level id come from the same node, so the room's place on the world map
    // and the map it plays on agree.
    room->Init(shot.type, std::nullopt, node->id, node->mapLevelTemplateId);
    room->InitRoom("K7Q2X", "me");
    rooms::BattleWaitingNotificationTO state;
    state.participants = shot.members;
    room->UpdateWaitingList(state);
    // The cards of the local team are looked up only after two steps, once the member list has had
    // time to reach the views. The remaining 58 steps bring each shot to 60, with or without the
    // kick offer.
    scene.Step(2);
    // Index 1 is the second card on the leader's side, Brindle's in the kick shot. The size check
    // keeps the access in range if that card was not built.
    if (shot.kickOffer && dialog->localTeamPlayerViews.size() > 1) dialog->localTeamPlayerViews[1]->ToggleKickButtons();
    scene.Step(58);
    frame.Render();
    const std::string file = std::string(rooms::kRoomDialogId) + "-" + shot.name + ".png";
    Save(tour, frame, tour.out / "dialogs" / file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
