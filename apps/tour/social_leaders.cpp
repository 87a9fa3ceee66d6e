// The leaderboard popup over the home screen, one picture per tab, each
// filled with boards like the mock's (22 players or alliances, the local
// player among them, a name with markup typed into it).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/social/leaderboards.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/toggle_button.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::AllianceSearchInfo;
using trelk::game::model::PlayerInfoTO;

// Has to stay at or below the number of entries in kNames, because Board reads kNames[i] for each
// row up to this count. Both are 22 now.
constexpr int kRows = 22;
// The order matters: index 1 is the local player's profile name, which Board pairs with the id
// "me", and index 2 carries the markup that the popup has to draw as plain text.
const char* const kNames[] = {"Brindle",    "Ada",   "<b>NOT</b> amused", "Quill",  "Marrow", "Tansy",
                              "Oberon",     "Wren",  "Hollis",            "Juniper", "Pike",  "Sorrel",
                              "Fenwick",    "Ivy",   "Corwin",            "Mabel",  "Thistle", "Rook",
                              "Larkspur",   "Nettle", "Bramble",          "Esme"};

// Starts from the built-in configuration and changes just what the popup needs: league icons, the
// alliance size limit, the reward threshold and the silver league's rewards. The client types are
// registered before the configuration is built.
DialogSceneSetup LeaderboardContent() {
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup = BuiltInSetup();
  gameconfig::GameConfig& c = setup.config;
  for (auto& [id, league] : c.leagues) league.icon = "league_" + id;
  c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
  c.root->leaderboardStorageConfig.GetOrCreate().minPlayersRequiredForLeaderboardRewards = 10;
  // Season rewards of the silver league: the chests the shop sells.
  std::vector<std::string> chests;
  // Takes the first three gachas, in the configuration's order, that have a sprite name, since a
  // chest without one has no picture to show.
  for (const auto& [id, gacha] : c.availableGatchas) {
    if (gacha.spriteName && chests.size() < 3) chests.push_back(id);
  }
  // The check for an empty list also protects the index below, where chests.size() - 1 would wrap
  // around at zero. Without a silver league or a chest, the built-in rewards stay as they are.
  if (auto* silver = c.leagues.Find("silver"); silver != nullptr && !chests.empty()) {
    silver->leaderboardRewards.clear();
    const int32_t positions[] = {1, 3, 10};
    for (size_t i = 0; i < 3; ++i) {
      gameconfig::LeaderboardRewards tier;
      tier.minPosition = positions[i];
      // With fewer than three chests the last one is repeated: for two chests, tier 2 takes index
      // min(2, 1) = 1, the same chest as tier 1.
      tier.gachaId = chests[std::min(i, chests.size() - 1)];
      silver->leaderboardRewards.push_back(tier);
    }
  }
  return setup;
}

// Fills in the local player, then shows the home screen, in that order, so the screen opens on
// finished data. The id "me" is set on both the profile holder and the player object, and it is
// the id Board gives to the second row.
void PrepareHome(DialogScene& scene) {
  auto& me = scene.player.player.GetOrCreate();
  me.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = me.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 12;
  profile.currentLeague = "silver";
  profile.totalTrophyScore = 1520;
  auto& alliance = me.playerAlliance.GetOrCreate();
  alliance.id = "wolves";
  auto& core = alliance.coreInfo.GetOrCreate();
  core.id = "wolves";
  core.name = "Northern Wolves";
  core.totalTrophies = 9600;
  // Seventeen default members: they give the alliance a head count, below the limit of 30, but no
  // names.
  alliance.membersInfo.GetOrCreate().members.resize(17);
  me.coreInfo.GetOrCreate().allianceId = "wolves";
  scene.root->ShowMainDialog(false);
}

// `withMe`: the local player is second, as in the profile.
trelk::game::model::LeaderBoardTO Board(int32_t top, int32_t step, bool withMe) {
  // Scores fall by `step` per row. Board(1580, 60, true) gives 1580, then 1520 for the local
  // player, which equals the profile's total in PrepareHome. Rows 3 and 4 both get 1400, as row 4
  // has one step added back; rows 8 and 9 tie the same way.
  trelk::game::model::LeaderBoardTO board;
  for (int i = 0; i < kRows; ++i) {
    PlayerInfoTO p;
    p.playerId = withMe && i == 1 ? "me" : "player-" + std::to_string(i);
    // Without the local player, row 1 needs another name, or "Ada" would appear on a board that
    // she is not on.
    p.name = !withMe && i == 1 ? "Hazel" : kNames[i];
    // Two pairs of equal scores share their ranks.
    p.trophyCount = top - step * i + (i == 4 || i == 9 ? step : 0);
    // Integer division drops one level every three rows, from 12 down to 5 in row 21. Row 1 gets
    // 12, the level in the local profile.
    p.level = 12 - i / 3;
    board.players.push_back(p);
  }
  return board;
}

// Opens the popup and selects the tab for `kind`. The callback writes to a local variable through
// a reference, so it has to run before this function returns; the steps give it time, and a popup
// that has not arrived by then ends the tour with an exception.
LeaderBoardPopup* Open(DialogScene& scene, LeaderboardKind kind) {
  LeaderBoardPopup* shown = nullptr;
  scene.root->ShowPopup<LeaderBoardPopup>(PopUpDialog::kColourChangingFrame, LeaderBoardPopup::kTemplatePath,
                                          [&shown](LeaderBoardPopup* p) { shown = p; });
  scene.Step(30);
  if (shown == nullptr) throw std::runtime_error("no leaderboard popup");
  if (LeaderboardTabView* tab = shown->Tab(kind)) tab->openTabButton()->SetIsOn(true);
  scene.Step(2);
  return shown;
}

// Builds a reply by hand for the tab and passes it through the LeaderboardTabs converters to the
// view, so no server is asked. The popup must already be open.
void Fill(DialogScene& scene, LeaderBoardPopup& popup, LeaderboardKind kind) {
  UserProfile& me = scene.player;
  const int64_t now = scene.context->serverTime.GetCurrentTimeLongMs();
  // Points into the configuration and is not a copy. LeaderboardContent creates this section, so
  // there is an object to point at.
  const auto* storage = &*scene.context->GetGameConfig()->root->leaderboardStorageConfig;
  switch (kind) {
    case LeaderboardKind::League:
    case LeaderboardKind::GlobalPlayers: {
      const bool league = kind == LeaderboardKind::League;
      // The world's best are far above the player, who stands 40th.
      auto board = league ? Board(1580, 60, true) : Board(4200, 120, false);
      // 38 hours, 18 minutes and 20 seconds from now: 137,900 seconds, or 137,900,000
      // milliseconds.
      board.nextResetTime = now + ((38 * 60 + 18) * 60 + 20) * 1000LL;
      const auto tab = league ? ::LeaderboardTab::League : ::LeaderboardTab::GlobalPlayers;
      popup.Tab(kind)->ShowPlayers(LeaderboardTabs::PlayerView(tab, board, league ? 2 : 40, me, storage));
      break;
    }
    case LeaderboardKind::Alliances: {
      tproto::RespGetAlliancesLeaderBoard reply;
      for (int i = 0; i < kRows; ++i) {
        AllianceSearchInfo a;
        a.id = "alliance-" + std::to_string(i);
        a.name = i == 2 ? std::string("<i>The</i> Owls") : "Alliance name " + std::to_string(i + 1);
        a.totalTrophies = 24000 - 700 * i;
        // Runs from 30, the configured maximum, down to 9 in the last row.
        a.numberOfMembers = 30 - i;
        reply.alliances.push_back(a);
      }
      // Position 31 lies beyond the 22 rows, so the player's own alliance is not among those
      // listed.
      reply.ownAlliancePosition = 31;
      reply.nextResetTime = now + 5 * 86400 * 1000LL;
      popup.Tab(kind)->ShowAlliances(LeaderboardTabs::AllianceView(reply, me));
      break;
    }
    case LeaderboardKind::HallOfFame: {
      tproto::RespGetHallOfFame reply;
      for (int season = 0; season < 3; ++season) {
        trelk::game::model::HallOfFameTO hall;
        // Season ends of late 2026, a month apart.
        hall.storedTime = 1793000000000LL - season * 30 * 86400 * 1000LL;
        auto& board = hall.leaderboard.GetOrCreate();
        const auto all = Board(6000 - 300 * season, 60, true).players;
        // Each season shows eight rows, starting one row later than the season before it in this
        // loop. The local player, row 1 of the full board, is therefore second in season 0, first
        // in season 1 and absent from season 2. The last row read is 9, well inside the 22.
        board.players.assign(all.begin() + season, all.begin() + season + 8);
        reply.hallsOfFame.push_back(hall);
      }
      popup.Tab(kind)->ShowHallOfFame(LeaderboardTabs::HallOfFame(reply));
      break;
    }
  }
}

}  // namespace

int WriteLeaderboardScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::pair<const char*, LeaderboardKind> shots[] = {
      {"LeaderBoardPopup-league.png", LeaderboardKind::League},
      {"LeaderBoardPopup-players.png", LeaderboardKind::GlobalPlayers},
      {"LeaderBoardPopup-alliances.png", LeaderboardKind::Alliances},
      {"LeaderBoardPopup-halloffame.png", LeaderboardKind::HallOfFame},
  };
  int written = 0;
  for (const auto& [file, kind] : shots) {
    // A new scene for each picture, so an open popup or selected tab never carries over to the
    // next one.
    DialogScene scene(LeaderboardContent());
    templates::RegisterBuiltInTemplates(scene.templates);
    // Not used by name again, but it has to live until the end of this pass, because the scene
    // draws from these sheets.
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareHome(scene);
    scene.Step(2);
    LeaderBoardPopup* popup = Open(scene, kind);
    Fill(scene, *popup, kind);
    // Lets the filled rows settle before the picture is taken.
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "social" / file);
    ++written;
    // Closes the dialogs and steps once more while the sheets and the renderer still exist.
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
