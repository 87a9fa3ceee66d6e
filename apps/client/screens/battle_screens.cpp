/*
 * Hands the global context to the battle layers, makes the dialogs the HUD opens, and gives the
 * scene its sprite loader and screen size.
 */
#include "apps/client/screens/battle_screens.h"

#include "shell/global_context.h"

namespace trelk::client {

void BattleScreens::Bind(GlobalContext& context, platform::render::SheetRegistry& sheets,
                         const std::vector<std::string>& sheetNames, int screenWidth, int screenHeight) {
  base.BindGlobal(&context);
  scene.BindGlobal(context);
  hud.BindGlobal(&context);
  dialogs.BindGlobal(&context);
  battleDialogs = std::make_unique<RootBattleDialogs>(context);
  hud.SetDialogs(battleDialogs.get());
  // Made on the first call only: a later one keeps this loader and ignores the sheets and names it
  // is given.
  if (!sprites) sprites.emplace(sheets, sheetNames);
  scene.MutableServices().spriteLoader = &*sprites;
  scene.MutableServices().screenWidth = screenWidth;
  scene.MutableServices().screenHeight = screenHeight;
}

}  // namespace trelk::client
