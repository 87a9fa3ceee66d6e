// The alliance search, the member list and the feed's room and replay rows
// over the home screen, on a page the size the alliance tab gives them, with
// data like the mock backend's (a name typed as markup included).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "platform/present/frame.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/templates.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_search.h"
#include "screens/alliance/feed_room_elements.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::AllianceRole;

// Keeps what is sent; the pictures answer it by hand.
class HeldRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // Shares ownership of the command, so it stays alive until a picture answers it, however soon
  // the sender lets go. The flag is ignored.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override { sent.push_back(std::move(command)); }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  // Finds the newest command of type C, or of a type derived from it, by walking the list
  // backwards. Returns null when none was sent, so callers test the result. The pointer is
  // borrowed: `sent` keeps the command alive.
  template <class C>
  C* Last() {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
      if (auto* c = dynamic_cast<C*>(it->get())) return c;
    }
    return nullptr;
  }
  // In the order of sending. Nothing is removed, so an answered command is still found by Last
  // until a newer one of its type arrives.
  std::vector<std::shared_ptr<BackEndServiceCommand>> sent;
};

// Shared by Content, which adds the level under this id, and Rooms, which puts a room on it.
constexpr const char* kLockedLevel = "tour_locked_level";
// 2027-01-01, so that replays tell how long ago they ended.
constexpr int64_t kNowMs = 1798761600000;

// Extends the built-in configuration with a player icon for each hero, an alliance limit of 30 and
// one locked level. Portraits, FirstLevel and NodeOf later read the result through the scene's
// context.
DialogSceneSetup Content() {
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup = BuiltInSetup();
  gameconfig::GameConfig& c = setup.config;
  for (const auto& [id, hero] : c.heroes) {
    gameconfig::IconTemplate icon;
    // A hero with the id "x" gets the icon "portrait_x". The same text serves as the icon's name,
    // its sprite and its key in playerIcons, so an id from Portraits can be used directly as a
    // card's portrait.
    icon.name = "portrait_" + id;
    icon.spriteName = icon.name;
    c.playerIcons.Add(*icon.name, icon);
  }
  c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
  // A level nobody has the token for: its rooms show the padlock.
  for (const auto& [id, level] : c.mapLevels) {
    // Copies the first level that is not a boss map, so the locked one differs from an ordinary
    // level just in its id and its required token.
    if (level.IsBossMap()) continue;
    gameconfig::MapLevelTemplate locked = level;
    locked.levelId = kLockedLevel;
    locked.requiredMapTokens = {"tour_vault_key"};
    c.mapLevels.Add(kLockedLevel, locked);
    // Leaving the loop here is necessary as well as quick: the line above has just added to the
    // container being walked.
    break;
  }
  return setup;
}

// Lists the icon ids in the configuration's order. The result may be empty, which is why callers
// check it before taking a remainder by its size.
std::vector<std::string> Portraits(const gameconfig::GameConfig& config) {
  std::vector<std::string> out;
  for (const auto& [id, icon] : config.playerIcons) out.push_back(id);
  return out;
}

// A cream page where the alliance tab shows its content.
platform::engine::GameObject& Page(DialogScene& scene, ui::Vector2 size) {
  // The page belongs to the scene's dialog layer; callers get a reference that is valid while the
  // scene lives.
  ui::RectTransform& page = ui::CreateUiObject(*scene.dialogs, "AlliancePage");
  page.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Between the home screen's top and bottom bars.
  page.SetAnchoredPosition({0, 14});
  // Both anchors sit on the same centre point, so this is the page's whole size and not an offset
  // from its parent's.
  page.SetSizeDelta(size);
  ui::Image& face = page.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Panel", {96, 96}, "CommonUI"));
  // Sliced, because a sprite of 96 by 96 has to cover a page up to 960 wide.
  face.SetType(ui::Image::Type::Sliced);
  return page.Object();
}

trelk::game::model::AllianceSearchInfo Alliance(const char* id, const char* name, const char* badge, int32_t members,
                                                int32_t trophies) {
  trelk::game::model::AllianceSearchInfo a;
  a.id = id;
  a.name = name;
  a.badgeId = badge;
  a.numberOfMembers = members;
  a.totalTrophies = trophies;
  return a;
}

// Shows the search panel and then plays the server's part: it looks up the search the panel has
// sent and answers it with five alliances, or with none if `empty` is set.
void Search(DialogScene& scene, HeldRpc& rpc, bool empty) {
  auto& panel = templates::social::BuildFindAlliance(Page(scene, {960, 500}), {920, 480});
  panel.InitDependencies(*scene.context);
  panel.Init({}, {});
  // Gives the panel time to send its first search before an answer is looked for.
  scene.Step(2);
  std::vector<trelk::game::model::AllianceSearchInfo> found;
  if (!empty) {
    found = {Alliance("a1", "Northern Wolves", "Star_Blue_Profile", 28, 48210),
             Alliance("a2", "<b>NOT</b> amused", "", 17, 30544),
             Alliance("a3", "Owl Parliament", "Star_Green_Profile", 30, 29980),
             Alliance("a4", "Foxes of the Long Night", "Star_Gold_Profile", 9, 8120),
             Alliance("a5", "Tiny Tigers", "Star_Purple_Profile", 2, 410)};
  } else {
    // Typed before the lookup below, so that if the new text sends another search, Last finds that
    // one and not the earlier one.
    panel.searchInput->SetText("zzq");
  }
  // Just the latest search is answered. If the panel has sent none, there is nothing to answer and
  // the panel stays as it is.
  if (auto* command = rpc.Last<SearchAlliancesCommand>()) command->OnResponded(found);
}

// Data arrives in two parts, as the lister expects: first the members with their roles and
// trophies, then the player cards with names, levels and portraits, given as the answer to the
// lister's own request.
void Members(DialogScene& scene, HeldRpc& rpc) {
  auto& lister = templates::social::BuildAllianceMembers(Page(scene, {960, 500}), {920, 480});
  lister.InitDependencies(*scene.context);
  const std::vector<std::string> portraits = Portraits(*scene.context->GetGameConfig());
  struct Who {
    const char* id;
    const char* name;
    AllianceRole role;
    int32_t trophies, level;
  };
  // Sorted neither by role nor by trophies (1840, 2210, 1975 and so on), so the picture shows what
  // order the lister itself gives them.
  const std::vector<Who> who = {{"p1", "Brindle", AllianceRole::Lord, 1840, 7},
                                {"p2", "Ada", AllianceRole::Owner, 2210, 9},
                                {"p3", "<b>NOT</b> amused", AllianceRole::Member, 1975, 6},
                                {"p4", "Cyrus", AllianceRole::Lord, 1320, 5},
                                {"p5", "Dot", AllianceRole::Member, 640, 3},
                                {"p6", "Ember", AllianceRole::Member, 1190, 4}};
  std::vector<trelk::game::model::AlliancePlayerInfo> members;
  std::vector<trelk::game::model::PlayerInfoTO> cards;
  for (size_t i = 0; i < who.size(); ++i) {
    trelk::game::model::AlliancePlayerInfo m;
    // The two lists use different forms of the id: this one is "Memberp1" where the card below has
    // plain "p1". Changing one form alone could break the match between a member and the card.
    m.memberId = std::string("Member") + who[i].id;
    m.allianceRole = who[i].role;
    m.trophyCount = who[i].trophies;
    members.push_back(m);
    trelk::game::model::PlayerInfoTO card;
    card.playerId = who[i].id;
    card.name = who[i].name;
    card.level = who[i].level;
    card.trophyCount = who[i].trophies;
    // Wraps around when there are fewer portraits than members: with four portraits, the fifth
    // member (i = 4) gets index 0 again. The check for an empty list prevents a remainder by zero.
    if (!portraits.empty()) card.portrait = portraits[i % portraits.size()];
    cards.push_back(card);
  }
  lister.GetMissingPlayerInfosAndShowMembers(members);
  // No step comes between the call above and this lookup, so the request has to be sent during
  // that call. Without one, the cards are not delivered.
  if (auto* command = rpc.Last<GetPlayerInfosCommand>()) command->OnResponded(cards, {});
}

// Takes the first level, in the configuration's order, whose boss flag equals `boss`.
std::string FirstLevel(const gameconfig::GameConfig& c, bool boss) {
  for (const auto& [id, level] : c.mapLevels) {
    if (level.IsBossMap() == boss) return id;
  }
  return "";
}

// Finds the world node a level belongs to. For each node the easy, hard and hell lists are
// searched first, then the node's own template id; the first node that matches wins.
std::string NodeOf(const gameconfig::GameConfig& c, const std::string& level) {
  for (const auto& [id, node] : c.worldNodes) {
    for (const auto* list : {&node.easyMapLevels, &node.hardMapLevels, &node.hellMapLevels}) {
      for (const std::string& l : *list) {
        if (l == level) return id;
      }
    }
    if (node.mapLevelTemplateId == level) return id;
  }
  // Levels that no node lists fall back to the first node. The locked level takes this path, since
  // Content adds it to mapLevels and to no node.
  return c.worldNodes.begin() != c.worldNodes.end() ? c.worldNodes.begin()->first : "";
}

// Creates one feed element from the template at `path` and hangs it on the page. The template's
// root must carry both a RectTransform and a T, as both are dereferenced at once. Dependencies are
// set here, so callers can go straight to RefreshInfo.
template <class T>
T& Row(DialogScene& scene, platform::engine::GameObject& page, const char* path, float y) {
  auto made = scene.context->templatePool->LoadTemplate(path);
  platform::engine::GameObject& o = made->Instantiate(&page);
  auto* rect = o.GetComponent<ui::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  // Anchor and pivot are both at the top centre, so `y` places the element's upper edge measured
  // from the page's: -24 is 24 units below it.
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, y});
  T& element = *o.GetComponent<T>();
  element.InitDependencies(*scene.context);
  return element;
}

void Rooms(DialogScene& scene) {
  platform::engine::GameObject& page = Page(scene, {800, 470});
  const gameconfig::GameConfig& c = *scene.context->GetGameConfig();
  const std::string boss = FirstLevel(c, true), plain = FirstLevel(c, false);
  struct Room {
    const char* name;
    std::string level;
    int32_t players, most;
    trelk::game::proto::PrivateRoomType type;
    const char* creator;
  };
  // Three different cases: a friendly room on a boss map with free places, a full ranked room (2
  // of 2), and a ranked room on the locked level.
  const std::vector<Room> rooms = {
      {"Brindle", boss, 1, 3, trelk::game::proto::PrivateRoomType::Friendly, "p1"},
      {"<b>NOT</b> amused", plain, 2, 2, trelk::game::proto::PrivateRoomType::Ranked, "p3"},
      {"Cyrus", kLockedLevel, 1, 4, trelk::game::proto::PrivateRoomType::Ranked, "p4"},
  };
  // The creators' cards the feed has cached: their pictures show.
  const std::vector<std::string> portraits = Portraits(c);
  std::vector<trelk::game::model::PlayerInfoTO> cards;
  for (const Room& r : rooms) {
    trelk::game::model::PlayerInfoTO card;
    card.playerId = r.creator;
    card.name = r.name;
    // Uses the number of cards made so far, 0, 1 and 2, in steps of three to spread the choice:
    // with five portraits the indexes are 0, 3 and 1.
    if (!portraits.empty()) card.portrait = portraits[cards.size() * 3 % portraits.size()];
    cards.push_back(card);
  }
  // Has to come before the rows are refreshed, because a notification carries the creator's id and
  // name but no portrait.
  scene.player.CachePlayerInfos(cards);
  float y = -24;
  for (const Room& r : rooms) {
    auto& element = Row<PrivateRoomNotificationElement>(scene, page, templates::social::kPrivateRoomElementPath, y);
    trelk::game::model::AllianceNotificationTO entry;
    entry.notificationId = std::string("room_") + r.creator;
    entry.notificationType = trelk::game::model::AllianceNotificationType::PrivateBattleRequest;
    auto& room = entry.privateBattleRequestAllianceNotificationTO.GetOrCreate();
    room.playerId = r.creator;
    room.playerName = r.name;
    room.mapLevelId = r.level;
    room.worldMapNodeId = NodeOf(c, r.level);
    room.playersInLobby = r.players;
    room.maxPlayers = r.most;
    room.isOpen = true;
    room.roomId = entry.notificationId;
    room.privateRoomType = r.type;
    element.RefreshInfo(entry);
    // Puts the three rows at -24, -164 and -304.
    y -= 140;
  }
}

// Shows two replays: an older one between two teams of two, and a fresh one with a single team of
// three on a boss level.
void Replays(DialogScene& scene) {
  platform::engine::GameObject& page = Page(scene, {800, 440});
  const gameconfig::GameConfig& c = *scene.context->GetGameConfig();
  const std::string boss = FirstLevel(c, true), plain = FirstLevel(c, false);
  // Builds a complete notification for one replay. `players` pairs each name with a team number,
  // and `agoMs` tells how long before the scene's present time the battle ended.
  const auto note = [&](const char* id, const std::string& level, std::vector<std::pair<const char*, int>> players,
                        int64_t agoMs) {
    trelk::game::model::AllianceNotificationTO entry;
    entry.notificationId = id;
    entry.notificationType = trelk::game::model::AllianceNotificationType::AllianceReplay;
    auto& info = entry.allianceReplayNotificationTO.GetOrCreate().replayInfo.GetOrCreate();
    info.replayId = id;
    info.mapLevelTemplateId = level;
    info.worldMapNodeId = NodeOf(c, level);
    // Counted back from the scene's server time, which is fixed before this runs, so the age shown
    // does not depend on the day the tour is made.
    info.battleEndTime = scene.context->serverTime.NowMs() - agoMs;
    for (const auto& [name, team] : players) {
      trelk::model::BattlePlayerInitTO p;
      p.playerName = name;
      p.teamId = team;
      info.players.push_back(p);
    }
    return entry;
  };
  Row<ReplayNotificationElement>(scene, page, templates::social::kReplayElementPath, -24)
      .RefreshInfo(note("rep1", plain, {{"Ada", 1}, {"Brindle", 1}, {"<b>NOT</b> amused", 2}, {"Cyrus", 2}},
                        3 * 3600 * 1000LL));
  // 200 units below the first row. The battle ended 10,000 milliseconds ago, against three hours
  // (10,800,000) above, so the two rows show different units of time.
  Row<ReplayNotificationElement>(scene, page, templates::social::kReplayElementPath, -224)
      .RefreshInfo(note("rep2", boss, {{"Dot", 1}, {"Ember", 1}, {"Ada", 1}}, 10 * 1000LL));
}

// Pairs a file name with the function that fills the scene. Each function receives the held
// backend, though the room and replay pictures have no command to answer and ignore it.
struct Shot {
  const char* file;
  std::function<void(DialogScene&, HeldRpc&)> show;
};

}  // namespace

int WriteAllianceSearchScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {
      {"FindAlliance.png", [](DialogScene& s, HeldRpc& rpc) { Search(s, rpc, false); }},
      {"FindAlliance-empty.png", [](DialogScene& s, HeldRpc& rpc) { Search(s, rpc, true); }},
      {"AllianceMembers.png", [](DialogScene& s, HeldRpc& rpc) { Members(s, rpc); }},
      {"PrivateRoomNotificationElement.png", [](DialogScene& s, HeldRpc&) { Rooms(s); }},
      {"ReplayNotificationElement.png", [](DialogScene& s, HeldRpc&) { Replays(s); }},
  };
  int written = 0;
  for (const Shot& shot : shots) {
    // Each picture gets its own scene and backend, so Last can never find a command sent for an
    // earlier picture.
    DialogScene scene(Content());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    HeldRpc& rpc = scene.M().engine.CreateObject("GameNet").AddComponent<HeldRpc>();
    // Bound before any panel is built, so that panels taking their dependencies from the context
    // send their commands to this backend.
    scene.context->BindGameRpcService(&rpc);
    // Must come before show, because Replays reads this clock to work out when its battles ended.
    scene.context->serverTime.SetCurrentTime(kNowMs, 0);
    scene.player.playerId = "me";
    auto& me = *scene.player.player;
    me.playerId = "me";
    auto& profile = me.profile.GetOrCreate();
    profile.playerName = "Ada";
    profile.level = 5;
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    scene.root->ShowMainDialog(false);
    scene.Step(2);
    shot.show(scene, rpc);
    // The answers were given inside show; these steps let the panels lay out their rows before the
    // picture is taken.
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "social" / shot.file);
    ++written;
    // Done while the component still exists, since the context was given just a plain pointer to
    // it.
    scene.context->UnbindGameRpcService();
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
