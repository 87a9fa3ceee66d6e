#pragma once

// A built-in battle with the whole HUD, shown as a battle manager shows it:
// the HUD dialog under the root UI, the battle's own UI service, the
// stand-in in-battle dialogs, the timer's callback counted.

#include <functional>
#include <memory>
#include <string>

#include "battleclient/testing/recording_presentation.h"
#include "hud/battle_hud.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/hud_presentation.h"
#include "hud/testing/stand_in_battle_dialogs.h"

namespace hud_testing {

class HudBattle {
 public:
  // `beforeHud` sees the battle once made, before its HUD is built.
  explicit HudBattle(const std::string& levelId, HudSceneOptions options = {},
                     const std::function<void(trelk::simulation::BattleModel&)>& beforeHud = {});
  ~HudBattle();

  HudScene& Scene() const { return *scene; }
  platform::ui::UiDriver& Driver() const { return scene->Driver(); }

  RecordingBattlePresentation recording;
  // The in-battle dialogs, recorded; the result goes to `recording`.
  StandInBattleDialogs dialogs{&recording};
  HudPresentation presentation{recording};
  std::unique_ptr<HudScene> scene;
  BattleHud* hud = nullptr;
  BattleUIService* service = nullptr;
  int32_t timerCallbacks = 0;
};

}  // namespace hud_testing
