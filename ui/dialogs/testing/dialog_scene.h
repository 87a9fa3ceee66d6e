#pragma once

// A scene ready for dialogs, for tests: a manual engine with a UI system and a
// canvas, a global context made over a temporary folder (with the given game
// configuration and English translations), a local player, a template
// registry behind the context's UI template pool, and a root UI whose dialogs
// sit on a stretched object under the canvas.

#include <map>
#include <memory>
#include <string>

#include "gameconfig/game_config.h"
#include "platform/engine/templates.h"
#include "platform/services/platform_services.h"
#include "platform/ui/testing/ui_scene.h"
#include "player/player_services.h"
#include "shell/game.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"

namespace dialogs_testing {

struct DialogSceneSetup {
  float width = 1280;
  float height = 720;
  // English translations by key.
  std::map<std::string, std::string> translations;
  trelk::gameconfig::GameConfig config;
};

class DialogScene {
 public:
  explicit DialogScene(DialogSceneSetup setup = {});
  ~DialogScene();
  DialogScene(const DialogScene&) = delete;
  DialogScene& operator=(const DialogScene&) = delete;

  platform::engine::ManualEngine& M() { return ui.m; }
  void Step(int frames = 1, double seconds = 1.0 / 60) { ui.m.loop.Frames(frames, seconds); }
  double Now() const { return ui.m.engine.GetTime().GameTime(); }
  // The local player's balance of a currency kind (unbound).
  void SetBalance(trelk::gameconfig::CurrencyType type, int32_t amount);
  // The recording phone services the context was made over.
  platform::services::OfflinePlatformServices& Services();

 private:
  struct Platform;
  std::unique_ptr<Platform> platform_;

 public:
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  UserProfile player;
  // Closes the scene before what it points at goes.
  platform::ui::testing::UiScene ui;
  GlobalContext* context = nullptr;
  platform::engine::GameObject* dialogs = nullptr;
  RootUI* root = nullptr;
  // The root as the shell calls it.
  std::unique_ptr<IRootUI> rootById;
};

}  // namespace dialogs_testing
