// The player's profile over the home screen, in the built-in content and its
// English: the own profile, another member of the local player's alliance
// with the management buttons, the rename and picture popups, the level-up
// dialog showing the new levels, and the home screen with its profile area.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/profile/profile_area.h"
#include "screens/profile/profile_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerTO;
using trelk::game::model::ResultType;

// Builds a config with extra icons, fills in a local player called Ada, and then lets each shot's
// function open or change something before the picture is taken. The small helpers write one part
// of a player each, and Ada and Brindle share them, which is what puts both in one alliance. The
// config must be complete before the scene is made from it, and Ada before the home screen is
// shown. This id serves as the key of the alliance and of its badge icon, so the two stay in step.
constexpr const char* kAllianceId = "wolves";

// The built-in content with pictures to choose (a portrait of each hero and
// the coloured stars) and a badge for the alliance.
DialogSceneSetup ProfileContent() {
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup = BuiltInSetup();
  gameconfig::GameConfig& c = setup.config;
  std::vector<std::string> ids;
  // Hero portraits go in ahead of the stars, so the first id, used below as a new player's
  // picture, is a portrait whenever the config has a hero.
  for (const auto& [id, hero] : c.heroes) ids.push_back("portrait_" + id);
  for (const char* colour : {"Red", "Blue", "Green", "Gold", "Purple"}) ids.push_back(std::string("Star_") + colour + "_Profile");
  for (const std::string& id : ids) {
    gameconfig::IconTemplate icon;
    icon.name = id;
    icon.spriteName = id;
    // Key, name and sprite name are the same string, for example Star_Red_Profile.
    c.playerIcons.Add(id, icon);
  }
  gameconfig::IconTemplate badge;
  badge.name = kAllianceId;
  badge.spriteName = "Star_Blue_Profile";
  // Filed under the alliance id because Alliance() writes that same id as the badge id.
  c.allianceIcons.Add(kAllianceId, badge);
  // Alliance() makes 17 members, which leaves the alliance short of this limit.
  c.root->allianceConfig.GetOrCreate().maxMembersPerAlliance = 30;
  // The league badges the sheet draws for each league.
  for (auto& [id, league] : c.leagues) league.icon = "league_" + id;
  if (!ids.empty()) c.root->newPlayerConfig.GetOrCreate().initPlayerProfileId = ids.front();
  return setup;
}

// Adds one entry per result type, with the amounts in the order of the parameters: for Ada 48
// wins, 3 draws, 21 losses, then 12 and 2 for the two MVP results.
void Stats(PlayerTO& p, int32_t wins, int32_t draws, int32_t losses, int32_t winMvps, int32_t lossMvps) {
  auto& stats = p.profile.GetOrCreate().winStats;
  const std::pair<ResultType, int32_t> all[] = {{ResultType::Win, wins},
                                                {ResultType::Draw, draws},
                                                {ResultType::Lose, losses},
                                                {ResultType::WinMVP, winMvps},
                                                {ResultType::LoseMVP, lossMvps}};
  for (const auto& [type, amount] : all) {
    trelk::game::model::WinStats s;
    s.resultType = type;
    s.amount = amount;
    stats.Add(type, s);
  }
}

// The alliance id is written to the player's core info, the alliance and the alliance's own core
// info, and the three have to agree. Only the role differs between callers.
void Alliance(PlayerTO& p, AllianceRole role) {
  p.coreInfo.GetOrCreate().allianceId = kAllianceId;
  p.coreInfo->allianceRole = role;
  auto& alliance = p.playerAlliance.GetOrCreate();
  alliance.id = kAllianceId;
  auto& core = alliance.coreInfo.GetOrCreate();
  core.id = kAllianceId;
  core.name = "Northern Wolves";
  core.badgeId = kAllianceId;
  core.totalTrophies = 12840;
  auto& members = alliance.membersInfo.GetOrCreate();
  // Seventeen default members: they give the list its length but carry no names or ids.
  members.members.resize(17);
}

void Heroes(const gameconfig::GameConfig& config, PlayerTO& p, size_t count, int32_t level) {
  size_t n = 0;
  for (const auto& [id, hero] : config.heroes) {
    // Compares before counting, so a count of 4 adds heroes 0 to 3 and stops at the fifth. A
    // config with fewer heroes gives all it has.
    if (n++ == count) break;
    trelk::game::model::PlayerHeroTO h;
    h.heroTemplateId = id;
    h.level = level;
    p.heroes.GetOrCreate().unlockedHeroes.Add(id, h);
  }
}

// Writes a whole new balance and does not add to the old one: 900 after Ada's 420 leaves 900, not
// 1320.
void Xp(PlayerTO& p, int32_t amount) {
  p.coreInfo.GetOrCreate().currencies.Set("PlayerXP", trelk::game::model::Currency("PlayerXP", amount));
}

void PrepareHome(DialogScene& scene) {
  PlayerTO& me = scene.player.player.GetOrCreate();
  me.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = me.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 2;
  profile.currentLeague = "silver";
  profile.totalTrophyScore = 640;
  profile.playerProfileIconId = "default";
  const gameconfig::GameConfig* config = scene.context->GetGameConfig();
  std::vector<std::string> deckIds;
  for (const auto& [id, hero] : config->heroes) {
    // Takes the first three heroes in config order. Heroes() below walks the same order and
    // unlocks the first six, so the deck holds only owned heroes.
    if (deckIds.size() < 3) deckIds.push_back(id);
  }
  trelk::game::model::HeroDeck deck;
  deck.heroes = deckIds;
  profile.decks.Add(0, deck);
  Heroes(*config, me, 6, 3);
  Alliance(me, AllianceRole::Owner);
  Stats(me, 48, 3, 21, 12, 2);
  Xp(me, 420);
  auto& pastIcons = me.additionalInfo.GetOrCreate().pastIcons;
  trelk::game::model::SpecialIconInfo second;
  second.icon = trelk::game::model::LeaderboardChampion::HallOfFameSecond;
  second.timesWon = 2;
  pastIcons.Add(second.icon, second);
  auto& unlocked = me.additionalCollectibles.GetOrCreate().unlockedIconIds;
  for (const auto& [id, icon] : config->playerIcons) {
    // Unlocks the first five icons in config order, or fewer if there are fewer.
    if (unlocked.size() < 5) unlocked.push_back(id);
  }
  // Comes last, so the home screen opens on the finished player.
  scene.root->ShowMainDialog(false);
}

// Needs the config only to pick heroes: the first four in its order, at level 5. The result is a
// separate value and does not touch the local player in the scene.
PlayerTO Brindle(const gameconfig::GameConfig& config) {
  PlayerTO p;
  p.playerId = "brindle";
  auto& profile = p.profile.GetOrCreate();
  profile.playerName = "Brindle";
  profile.level = 4;
  profile.totalTrophyScore = 1120;
  Alliance(p, AllianceRole::Lord);
  Heroes(config, p, 4, 5);
  Stats(p, 130, 9, 77, 31, 6);
  Xp(p, 2100);
  return p;
}

struct ProfileShot {
  const char* file;
  // Opens what the picture shows; the scene then runs a second.
  std::function<void(DialogScene&)> open;
  // Turned into steps at sixty a second. The level-up shot asks for 2.7, which gives 162 steps.
  double seconds = 1;
};

// Opens the popup on the local player and hands it back for further clicks. The callback fills a
// local variable by reference, so it has to run during the 30 steps here; if no popup has arrived
// by then, this throws.
PlayerProfilePopup* OpenOwn(DialogScene& scene) {
  PlayerProfilePopup* shown = nullptr;
  scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath, [&scene, &shown](PlayerProfilePopup* p) {
    if (p == nullptr) return;
    p->Init(*scene.player.player);
    shown = p;
  });
  scene.Step(30);
  if (shown == nullptr) throw std::runtime_error("no profile popup");
  return shown;
}

}  // namespace

int WriteProfileScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<ProfileShot> shots = {
      {"PlayerProfilePopup-own.png", [](DialogScene& scene) { OpenOwn(scene); }},
      {"PlayerProfilePopup-other.png",
       [](DialogScene& scene) {
         // Captured by value below, as this function returns before the scene is stepped again and
         // a reference to the local would not last.
         const PlayerTO other = Brindle(*scene.context->GetGameConfig());
         scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath, [other](PlayerProfilePopup* p) {
           if (p == nullptr) return;
           p->Init(other);
           p->setAllianceControlsActive(true);
         });
       }},
      {"ChangePlayerNamePopup.png", [](DialogScene& scene) { OpenOwn(scene)->OnChangePlayerNameClicked(); }},
      {"PlayerProfileImagePopup.png", [](DialogScene& scene) { OpenOwn(scene)->OnProfileImageSelectionClicked(); }},
      {"PlayerLevelUpDialog.png",
       // The profile area sees the XP within half a second and levels up.
       [](DialogScene& scene) { Xp(*scene.player.player, 900); },
       2.7},
      {"ProfileArea.png", [](DialogScene&) {}},
  };
  int written = 0;
  for (const ProfileShot& shot : shots) {
    // The content is rebuilt for each shot, so the XP raised for the level-up picture does not
    // carry over to the one after it.
    DialogScene scene(ProfileContent());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareHome(scene);
    // Lets the home screen run for two steps before the shot acts on it.
    scene.Step(2);
    shot.open(scene);
    // Counted on top of the steps an opener has already run: the own profile is drawn after 2, 30
    // and 60 steps.
    scene.Step(static_cast<int>(shot.seconds * 60));
    frame.Render();
    Save(tour, frame, tour.out / "meta" / shot.file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
