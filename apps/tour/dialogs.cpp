// The dialogs around a battle: each family writes its own pictures.
#include <filesystem>

#include "apps/tour/tour.h"
#include "shell/global_context.h"
#include "ui/dialogs/screen_services.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/sprite_pools.h"

namespace trelk::tour {

int WriteDialogs(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "dialogs");
  return WriteLobbyDialogs(tour) + WriteRoomDialogs(tour) + WriteInBattleDialogs(tour) +
         WriteBattleEndDialogs(tour) + WriteBattleResultDialogs(tour);
}

std::unique_ptr<ScreenServices> InstallScreenSheets(TourContext& tour, dialogs_testing::DialogScene& scene) {
  auto screens = std::make_unique<ScreenServices>(
      ScreenPlatform{scene.M().engine, tour.files, tour.sheets, {}, scene.templates, nullptr});
  screens->Install(*scene.context);
  // What the client caches while its login dialog fills its bar.
  for (std::string_view sheet : {"CommonUI", "HomeScreen", "HeroSkinIcons", "HeroIcons", "HeroProfilePopup", "League",
                                 "WorldMapNodeImages", "SpellIcons", "AllianceAndPlayerIcons", "Popups"}) {
    scene.context->spritesheetPool->LoadSpritesheet(std::string(sheet));
  }
  return screens;
}

}  // namespace trelk::tour
