// The alliance tab over the home screen, in the built-in content and its
// English: locked, the create-or-find view of a player without an alliance,
// a member's own alliance with the feed, an owner's edit form, and the badge
// picker.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/alliance/alliance_creator.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/home/main_dialog.h"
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

// The player's alliance id, the alliance, its core info and the edit shot all use this one id, so
// the shot asks for the alliance the player is in.
constexpr const char* kAllianceId = "mockAlliance";
// TabContent picks by i % 5, so its ten badges use each colour twice: badge0 and badge5 are both
// Red.
const char* const kBadgeColours[] = {"Red", "Blue", "Green", "Gold", "Purple"};

// The built-in content with badges to choose and, when `locked`, the tab
// waiting for the first map level.
DialogSceneSetup TabContent(bool locked) {
  // The client types are registered before the content is built, the same order as in the feed's
  // setup.
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup = BuiltInSetup();
  gameconfig::GameConfig& c = setup.config;
  for (int i = 0; i < 10; ++i) {
    gameconfig::IconTemplate badge;
    badge.name = "badge" + std::to_string(i);
    badge.spriteName = std::string("Star_") + kBadgeColours[i % 5] + "_Profile";
    // The badge's name is also its key, and it is what the player's unlocked badges and the
    // alliance's badgeId refer to.
    c.allianceIcons.Add(*badge.name, badge);
  }
  auto& alliances = c.root->allianceConfig.GetOrCreate();
  // The member limit is set in any case, while the three limits below only replace values that are
  // zero or negative and keep what the content provides.
  alliances.maxMembersPerAlliance = 30;
  if (alliances.premiumCostOfCreatingAlliance <= 0) alliances.premiumCostOfCreatingAlliance = 500;
  if (alliances.maxAllianceDescriptionLength <= 0) alliances.maxAllianceDescriptionLength = 120;
  if (c.root->maxNameSize <= 0) c.root->maxNameSize = 20;
  auto& tutorial = c.root->tutorialConfig.GetOrCreate();
  // Any condition from the content is cleared first, so the tab is open unless `locked` asks
  // otherwise. With no map levels there is nothing to wait for, and the tab stays open even then.
  tutorial.unlockAllianceByMapLevel.reset();
  if (locked && !c.mapLevels.empty()) tutorial.unlockAllianceByMapLevel = c.mapLevels.begin()->first;
  return setup;
}

// An alliance as the mock backend gives it, with a name typed with markup.
void Alliance(PlayerTO& p, AllianceRole role) {
  // The membership is recorded twice, as an id and role in the player's core info and as the
  // alliance itself. Both have to name the same alliance.
  p.coreInfo.GetOrCreate().allianceId = kAllianceId;
  p.coreInfo->allianceRole = role;
  auto& alliance = p.playerAlliance.GetOrCreate();
  alliance.id = kAllianceId;
  auto& core = alliance.coreInfo.GetOrCreate();
  core.id = kAllianceId;
  core.name = "<b>NOT</b> amused";
  core.description = "We play every evening. Friendly folk welcome!";
  core.badgeId = "badge1";
  core.requiredTrophies = 200;
  core.totalTrophies = 12840;
  core.leader = "mock";
  auto& members = alliance.membersInfo.GetOrCreate();
  // Seventeen default members, of the 30 that TabContent allows. They carry no names or ids; only
  // their number is given.
  members.members.resize(17);
}

// Fills in the player completely before showing the home screen in the last line, so the screen
// starts from the finished state. The role is used only when `member` is true.
void PrepareHome(DialogScene& scene, bool member, AllianceRole role) {
  PlayerTO& me = scene.player.player.GetOrCreate();
  me.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = me.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 2;
  profile.totalTrophyScore = 640;
  if (member) Alliance(me, role);
  auto& badges = me.additionalCollectibles.GetOrCreate().unlockedAllianceBadgeIconIds;
  // Unlocks badge0, 2, 4, 6 and 8, then badge1, which the sample alliance wears. Badges 3, 5, 7
  // and 9 remain locked, so the picker has both kinds to show.
  for (int i = 0; i < 10; i += 2) badges.push_back("badge" + std::to_string(i));
  badges.push_back("badge1");
  // Enough for the 500 that TabContent fills in as the cost of creating an alliance when the
  // content has none.
  scene.SetBalance(gameconfig::CurrencyType::Premium, 900);
  scene.root->ShowMainDialog(false);
}

// Expects PrepareHome to have shown the home screen. It throws when the screen or the tab is not
// there, so callers can use the result without a null check.
AlliancePanel* Tab(DialogScene& scene) {
  auto* home = dynamic_cast<MainDialog*>(scene.root->GetMainDialog());
  if (home == nullptr) throw std::runtime_error("no home screen");
  home->ToPanel(PanelType::Clan);
  scene.Step(60);
  auto* tab = dynamic_cast<AlliancePanel*>(home->GetPanel(PanelType::Clan));
  if (tab == nullptr) throw std::runtime_error("no alliance tab");
  return tab;
}

// The shots fill this in by position, so the order of the fields matters.
// {"AlliancePanel-member.png", false, true} means unlocked and a member, with the default role and
// no further action.
struct TabShot {
  const char* file;
  bool locked = false;
  bool member = false;
  AllianceRole role = AllianceRole::Member;
  // Runs once the tab is open. Left empty, the tab is pictured as it opens, which is why the
  // caller tests it before the call.
  std::function<void(AlliancePanel&)> open = {};
};

}  // namespace

int WriteAllianceTabScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<TabShot> shots = {
      {"AlliancePanel-locked.png", true},
      {"AlliancePanel-create.png"},
      {"AlliancePanel-member.png", false, true},
      {"AlliancePanel-edit.png", false, true, AllianceRole::Owner,
       [](AlliancePanel& tab) { tab.ShowAlliancePropertiesAndMembers(kAllianceId); }},
      {"AllianceIconSelectionPopup.png", false, false, AllianceRole::Member,
       [](AlliancePanel& tab) { tab.allianceCreator.Get()->OnBrowseBadge(); }},
  };
  int written = 0;
  for (const TabShot& shot : shots) {
    // A new scene for each shot, because the lock is part of the content and cannot be left over
    // from the shot before.
    DialogScene scene(TabContent(shot.locked));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareHome(scene, shot.member, shot.role);
    scene.Step(2);
    AlliancePanel* tab = Tab(scene);
    // The panel has already had its 60 steps inside Tab; the 60 that follow are for what this
    // action opens.
    if (shot.open) shot.open(*tab);
    scene.Step(60);
    frame.Render();
    Save(tour, frame, tour.out / "social" / shot.file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
