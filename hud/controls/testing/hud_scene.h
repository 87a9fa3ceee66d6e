#pragma once

// A built-in battle under a screen, for the HUD's tests, the tour and the
// benchmarks: one engine with a UI system and the root UI (a dialog scene
// over the built-in content and English), the battle drawn by its world on
// that engine, and an empty stretched HUD object under the dialogs that the
// parts are built in. The local player's chain waits for the test's input.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "platform/engine/scene.h"
#include "platform/ui/testing/ui_driver.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/screen_services.h"
#include "ui/dialogs/testing/dialog_scene.h"

class MessageDisplayer;

namespace hud_testing {

// A level of each built-in mode.
inline constexpr const char* kKillPlayerLevel = "meadow";
inline constexpr const char* kCollectLevel = "quarry";
inline constexpr const char* kSurviveLevel = "marsh";
inline constexpr const char* kKillTowerLevel = "bastion";
inline constexpr const char* kKillZombiesLevel = "graveyard";
inline constexpr const char* kDeathmatchLevel = "arena";
inline constexpr const char* kCoopBossLevel = "lairmossjaw";
inline constexpr const char* kKillNpcLevel = "training";

struct HudSceneOptions {
  bool localPlayerPlays = true;
  uint32_t seed = 134;
  // The battle's screens (the battle context asks them for its UI service).
  IBattlePresentation* presentation = nullptr;
  // The maps' view data and their background's sheets, for drawn battles.
  const platform::resources::IResources* resources = nullptr;
  platform::render::SheetRegistry* sheets = nullptr;
  // Runs once the client's context exists, before the battle is made.
  std::function<void(GlobalContext&)> beforeBattle;
};

class HudScene {
 public:
  explicit HudScene(const std::string& levelId, HudSceneOptions options = {});
  ~HudScene();
  HudScene(const HudScene&) = delete;
  HudScene& operator=(const HudScene&) = delete;

  // One tick, then one frame (the tick's view events play in it).
  void TickAndFrame() { battle->TickAndFrame(); }
  void Ticks(int32_t n) { battle->Ticks(n); }
  // Frames without ticks.
  void Frames(int32_t n) { battle->Frames(n); }

  BattleContext& Context() const { return *battle->context; }
  trelk::simulation::BattleModel& Model() const { return *battle->model; }
  platform::ui::UiDriver& Driver() { return dialogs.ui.driver; }
  platform::engine::ManualEngine& M() { return dialogs.M(); }

  dialogs_testing::DialogScene dialogs;
  std::unique_ptr<presentation::testing::BattleScene> battle;
  // Where a test builds the parts it looks at (stretched over the screen).
  platform::engine::GameObject* hudRoot = nullptr;
  MessageDisplayer* messages = nullptr;
  HudServices services;

 private:
  // The screens' pools over the given sheets, when there are any.
  std::unique_ptr<ScreenServices> screens_;
};

}  // namespace hud_testing
