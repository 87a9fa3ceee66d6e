/*
 * Builds a battle scene and puts the whole HUD on it. The dialogs and the global context are bound
 * before the battle is made, and the HUD is shown, bound to the battle and started after it.
 */
#include "hud/testing/hud_battle.h"

#include <stdexcept>

#include "shell/global_context.h"

namespace hud_testing {

HudBattle::HudBattle(const std::string& levelId, HudSceneOptions options,
                     const std::function<void(trelk::simulation::BattleModel&)>& beforeHud) {
  presentation.SetDialogs(&dialogs);
  options.presentation = &presentation;
  // Kept apart because the new hook replaces the caller's and still has to run it.
  auto before = options.beforeBattle;
  options.beforeBattle = [this, before](GlobalContext& global) {
    presentation.BindGlobal(&global);
    if (before) before(global);
  };
  scene = std::make_unique<HudScene>(levelId, options);
  if (beforeHud) beforeHud(scene->Model());
  BattleContext& context = scene->Context();
  service = dynamic_cast<BattleUIService*>(context.battleUIService);
  hud = dynamic_cast<BattleHud*>(presentation.ShowBattleHud(context));
  if (!hud || !service) throw std::runtime_error("the battle's HUD was not made");
  context.BindBattleHud(hud);
  scene->battle->session.hud = hud;
  hud->Init(scene->Model().battle.initSettings->durationInTicks, false, [this] { ++timerCallbacks; });
  hud->ShowAfterFlagCheck();
  scene->Frames(1);
}

HudBattle::~HudBattle() {
  // Closed while the scene it lives in still exists.
  if (hud) hud->Close();
  scene.reset();
}

}  // namespace hud_testing
