#pragma once

// A built-in battle on screen for tests, the tour and benchmarks: the
// built-in content and templates, one level's battle played by bots, its
// BattleContext and a BattleWorld attached, frames stepped on a manual
// clock. Ticks and frames are stepped apart, so a test can let the views
// settle on a state.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "battleclient/testing/recording_presentation.h"
#include "devtools/pilot/tutorial_pilot.h"
#include "devtools/simulation/headless_simulation.h"
#include "gameconfig/game_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/templates.h"
#include "platform/render/sprite_sheet.h"
#include "platform/resources/resources.h"
#include "presentation/world/battle_world.h"
#include "presentation/world/testing/recording_view_hud.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/sprite_pools.h"

namespace presentation::testing {

// The session's part, recorded.
class RecordingSession final : public BattleSession {
 public:
  void StartPreparedBattle(int64_t) override {}
  void LeaveBattle(bool) override {}
  void EndBattle(int32_t endTick) override { ends.push_back(endTick); }
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return nullptr; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return nullptr; }
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return hud; }
  bool IsSinglePlayerSession() const override { return singlePlayer; }
  std::vector<int32_t> ends;
  bool singlePlayer = false;
  // The HUD the session shows; none by default.
  IBattleHudDialog* hud = nullptr;
};

// What the views show of a battle, to compare two scenes.
struct ViewDigest {
  struct Hero {
    bool active = false;
    float x = 0, y = 0;
    int32_t health = 0, totalHealth = 0;
    std::string key;
    bool operator==(const Hero&) const = default;
  };
  struct Tower {
    float x = 0, y = 0;
    int32_t health = 0;
    bool operator==(const Tower&) const = default;
  };
  // Chain id -> hero id -> hero.
  std::map<int32_t, std::map<int32_t, Hero>> chains;
  std::map<int32_t, Tower> towers;
  int32_t spectating = -1;
  bool operator==(const ViewDigest&) const = default;
};

struct SceneOptions {
  int width = 1280;
  int height = 720;
  // Reads the maps' view data and draws their background.
  const platform::resources::IResources* resources = nullptr;
  platform::render::SheetRegistry* sheets = nullptr;
  uint32_t seed = 134;
  // The level's tutorial, played in person by the local player through the
  // pilot of the developer tools: the tutorial world, a session with a HUD,
  // one chain of the person's (the rest is the tutorial's own), and a battle
  // clock whose pause holds the ticks. Step it with TutorialStep.
  bool tutorial = false;
  // The person's hero; the new player's first one when empty.
  std::string tutorialHero;
  // The local player's chain is left to the test's input (no bot steers it).
  bool localPlayerPlays = false;
  // The scene runs on this engine (one of its own when null), which must
  // outlive it.
  platform::engine::ManualEngine* engine = nullptr;
  // The client's context and the battle's screens, when the test has them.
  GlobalContext* global = nullptr;
  IBattlePresentation* presentation = nullptr;
};

class BattleScene {
 public:
  // The built-in content (made once per process).
  static const trelk::gameconfig::GameConfig& Content();

  // A world over a new battle of the level; the scene is built by Build.
  BattleScene(const std::string& levelId, SceneOptions options = {});
  // A world over a copy of another scene's battle state as it stands.
  BattleScene(const BattleScene& other, SceneOptions options);
  ~BattleScene();
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // Runs the world's start routine to its end and starts its updates.
  void Build();
  // One simulation tick, no frame (its view events wait for the next one).
  void Tick();
  // One simulation tick and one frame.
  void TickAndFrame();
  void Ticks(int32_t n);
  // Frames without ticks: the views move towards the state.
  void Frames(int32_t n);
  // Rolls the battle back to `tick` and re-simulates on the next tick.
  void RollBackTo(int32_t tick);
  // Replaces the battle with a copy of its own state and queues the resync,
  // as a rejoin does.
  void Rejoin();

  ViewDigest Digest() const;
  bool Ended() const { return ended_; }

  // ---- tutorial scenes
  // One step of the person's battle: a tick unless the clock is paused, then
  // a frame (in which the pilot steers, after the world played the events).
  // A message whose callback the HUD keeps, or a paused clock, is tapped once
  // it has waited `tapDelayFrames` steps.
  void TutorialStep();
  // Steps until the tutorial stands at `stage`; false when it did not within
  // `maxSteps` or the battle ended first.
  bool PlayTutorialUntil(trelk::model::tutorial::TutorialStage stage, int32_t maxSteps);
  // The tap on the tutorial's continue button: the clock runs again and the
  // kept callback, if any, runs between two ticks. False when nothing waited.
  bool TapTutorial();
  trelk::model::tutorial::TutorialStage CurrentTutorialStage() const;
  devtools::TutorialPilot* Pilot() const { return pilot_; }
  // Steps a waiting message stays before the person taps it.
  int32_t tapDelayFrames = 6;
  // Taps that found something waiting.
  int32_t taps = 0;

 private:
  std::optional<platform::engine::ManualEngine> ownEngine_;

 public:
  platform::engine::ManualEngine& engine;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  TemplatePool battlePool{engine.engine, source};
  TemplatePool heroPool{engine.engine, source};
  std::unique_ptr<ISpriteLoader> sprites;
  RecordingBattleViewHud hud;
  RecordingSession session;
  // The HUD dialog tutorial scenes give the session (others may too).
  RecordingBattleHud sessionHud;
  BattleGlobalContext global;
  BattleContext* context = nullptr;
  std::unique_ptr<trelk::simulation::BattleModel> model;
  BattleWorld* world = nullptr;
  platform::world::Camera* camera = nullptr;

 private:
  void MakeContext(const SceneOptions& options);
  void MakeWorld(const SceneOptions& options);
  void MakeTutorialBattle(const std::string& levelId, const SceneOptions& options);

  std::unique_ptr<trelk::devtools::HeadlessSimulation> simulation_;
  std::unique_ptr<trelk::devtools::HeadlessBattleManager> manager_;
  std::unique_ptr<trelk::simulation::TickRunner> runner_;
  std::unique_ptr<trelk::simulation::InitializerCollisionWorlds> worlds_;
  platform::engine::GameObject* root_ = nullptr;
  bool ended_ = false;
  bool tutorial_ = false;
  devtools::TutorialPilot* pilot_ = nullptr;
  int32_t waited_ = 0;
};

}  // namespace presentation::testing
