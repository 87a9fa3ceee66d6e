#pragma once

// The tour: pictures of what the client draws, for people to look at. Each
// part writes its PNG files below the output folder and returns how many.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/backend/backend_rpc_service.h"
#include "platform/present/frame.h"
#include "platform/render/cairo_backend.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/screen_services.h"

namespace dialogs_testing {
class DialogScene;
struct DialogSceneSetup;
}

namespace trelk::tour {

// A backend that takes every command and answers none: the tour sends
// nothing anywhere.
class QuietRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand>, bool) override {}
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}
};

struct TourContext {
  std::filesystem::path out;
  const platform::resources::IResources& files;  // the built-in resources
  platform::render::SheetRegistry& sheets;       // the built-in sheets, registered
  platform::render::PangoText& text;
  // Each drawn text that does not resolve, with the first picture it is in.
  std::map<std::string, std::string> unresolved;
};

// Writes the frame's picture to `file`, noting in `tour.unresolved` each
// text it drew that reads "Invalid Text" or still holds a "{0}"-style
// argument.
void Save(TourContext& tour, const platform::present::FrameRenderer& frame, const std::filesystem::path& file);

// render.png: the renderer's sample frame.
int WriteRenderSample(TourContext& tour);
// sheets/<sheet>.png: every sprite of each built-in sheet, with its name.
int WriteSheets(TourContext& tour);
// screens/<path>.png: every built-in "UI/" template on a 1280 x 720 screen.
int WriteScreens(TourContext& tour);
// world.png: a battlefield of ground tiles, props and the heroes under a
// top-down camera, a UI label over it.
int WriteWorld(TourContext& tour);
// battles/<level>-<start|mid|end>.png: built-in battles of every mode and a
// boss level, played by bots.
int WriteBattles(TourContext& tour);
// hud/<level>.png: each mode's battle with its HUD, mid-fight, and one HUD
// in replay mode.
int WriteHud(TourContext& tour);
// dialogs/<dialog>[-<case>].png: the dialogs around a battle, each family
// in a file of its own (dialogs_<family>.cpp), over a built-in battle or the
// home screen.
int WriteDialogs(TourContext& tour);
int WriteInBattleDialogs(TourContext& tour);
int WriteBattleEndDialogs(TourContext& tour);
int WriteBattleResultDialogs(TourContext& tour);
int WriteLobbyDialogs(TourContext& tour);
int WriteRoomDialogs(TourContext& tour);
// meta/<screen>[-<case>].png: the hero, deck and profile screens, each
// family in a file of its own (meta_<family>.cpp), over the home screen.
int WriteMetaScreens(TourContext& tour);
int WriteHeroWidgetScreens(TourContext& tour);
int WriteHeroProfileScreens(TourContext& tour);
int WriteDeckScreens(TourContext& tour);
int WriteFirstHeroScreens(TourContext& tour);
int WriteProfileScreens(TourContext& tour);
// shop/<screen>[-<case>].png: the shop and gacha screens, each family in a
// file of its own (shop_<family>.cpp), over the home screen.
int WriteShopScreens(TourContext& tour);
int WriteShopPageScreens(TourContext& tour);
int WriteGachaShopScreens(TourContext& tour);
int WriteGachaRevealScreens(TourContext& tour);
// social/<screen>[-<case>].png: the social screens, each family in a file
// of its own (social_<family>.cpp), over the home screen.
int WriteSocialScreens(TourContext& tour);
int WriteAllianceTabScreens(TourContext& tour);
int WriteAllianceSearchScreens(TourContext& tour);
int WriteSocialFeedScreens(TourContext& tour);
int WriteInboxScreens(TourContext& tour);
int WriteLeaderboardScreens(TourContext& tour);
// progress/<screen>[-<case>].png: the progress screens, each family in a
// file of its own (progress_<family>.cpp), over the home screen.
int WriteProgressScreens(TourContext& tour);
int WriteReplayScreens(TourContext& tour);
int WriteLeagueScreens(TourContext& tour);
int WriteLeagueChangeScreens(TourContext& tour);
int WriteSlotScreens(TourContext& tour);
int WritePveScreens(TourContext& tour);
int WriteQuestScreens(TourContext& tour);
int WriteTutorialHudScreens(TourContext& tour);
int WriteUITutorialScreens(TourContext& tour);
// devtools/Minimap-<level>.png: each built-in level's minimap, scaled up;
// devtools/Gizmos-<part>.png: each part of the battle's debug overlay over a
// built-in battle.
int WriteDevtools(TourContext& tour);
// languages/<language>-<home|hud>.png: the home screen and a battle's HUD
// in German, Russian, Arabic (right to left) and Japanese.
int WriteLanguages(TourContext& tour);
// The home screen's player of the screens part: slots, a deck of three
// owned heroes, an alliance, balances and a league.
void SetUpHomePlayer(dialogs_testing::DialogScene& scene);
// The screens' pools over the tour's sheets for a dialog scene, with the
// sheets the client has cached on its home screen loaded (icons of heroes,
// players and currencies); keep it while the scene draws.
// The built-in content's configuration and every text of its English, for a
// dialog scene.
dialogs_testing::DialogSceneSetup BuiltInSetup();
std::unique_ptr<ScreenServices> InstallScreenSheets(TourContext& tour, dialogs_testing::DialogScene& scene);

}  // namespace trelk::tour
