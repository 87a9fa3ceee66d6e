#pragma once

// The battles drawn, as both clients show them: the worlds of the sessions
// and their HUD, and the dialogs around a battle (the start countdown, the
// rejoin cover, and through the HUD's UI service the in-battle, end and
// result dialogs).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/root_battle_dialogs.h"
#include "hud/hud_presentation.h"
#include "hud/root_battle_presentation.h"
#include "presentation/world/scene_presentation.h"
#include "ui/media/sprite_pools.h"

class GlobalContext;

namespace trelk::client {

struct BattleScreens {
  // Once the global context has its screen services; the backgrounds come
  // from `sheets`.
  void Bind(GlobalContext& context, platform::render::SheetRegistry& sheets,
            const std::vector<std::string>& sheetNames, int screenWidth, int screenHeight);

  // The home screen and popups the layers pass on.
  RootBattlePresentation base;
  ScenePresentation scene{WorldServices{}, base};
  HudPresentation hud{scene};
  DialogsPresentation dialogs{hud};
  std::unique_ptr<RootBattleDialogs> battleDialogs;
  std::optional<RegistrySpriteLoader> sprites;
};

}  // namespace trelk::client
