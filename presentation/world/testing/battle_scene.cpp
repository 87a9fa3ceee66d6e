/*
 * Sets up a battle and its world in a fixed order: MakeContext, then a model, then MakeWorld,
 * which needs both. The model comes from the tutorial setup, from the headless simulation or from
 * another scene's state, and that choice decides what Tick runs: runner_, manager_ or nothing.
 * Build must follow the constructor before frames show the battle. Ticks change the model and
 * queue events, and engine frames let the world play them; Digest then reads the views, not the
 * model.
 */
#include "presentation/world/testing/battle_scene.h"

#include "shell/global_context.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "gameconfig/map_levels.h"
#include "gameconfig/new_player.h"
#include "gameconfig/root_config.h"
#include "modes/tutorial/tutorial_machine.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/views/tower_view.h"
#include "resources/content/content.h"
#include "resources/templates/templates.h"
#include "simulation/battle_model.h"
#include "simulation/creation.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"
#include "wiring/client_types.h"

namespace presentation::testing {

namespace {

using platform::engine::GameObject;

// Names the local player in the context, the model and the battle configuration; localPlayerPlays
// finds its participant by this exact id.
const std::string kLocalPlayer = "auto-player1";

}  // namespace

// The static's initializer runs on the first call only, and registers the client types before the
// content is built. Later calls return the same object.
const trelk::gameconfig::GameConfig& BattleScene::Content() {
  static const trelk::gameconfig::GameConfig config = [] {
    trelk::wiring::RegisterClientTypes();
    return trelk::content::BuildGameConfig();
  }();
  return config;
}

void BattleScene::MakeContext(const SceneOptions& options) {
  trelk::templates::RegisterBuiltInTemplates(templates);
  trelk::templates::RegisterHeroModelTemplates(templates, Content());
  trelk::templates::RegisterBattleTemplates(templates, Content());
  // This one object carries the context, the world and the pilot, so destroying it in the
  // destructor takes down all three.
  root_ = &engine.engine.CreateObject("BattleSession");
  context = &root_->AddComponent<BattleContext>();
  global.localPlayer.playerId = kLocalPlayer;
  global.localPlayer.isOnline = false;
  global.buildConfig.quadTreeDefaultCapacity = 8;
  global.presentation = options.presentation;
  context->SetupBindings(&global);
  context->BindBattleSession(&session);
}

// Runs last in each constructor, because it binds the model and hands the context to the world.
void BattleScene::MakeWorld(const SceneOptions& options) {
  context->BindBattleModel(model.get());
  WorldServices services;
  services.battleTemplatePool = &battlePool;
  services.heroTemplatePool = &heroPool;
  services.hud = &hud;
  services.global = options.global;
  services.audioService = options.global ? options.global->audioService.get() : nullptr;
  services.screenWidth = options.width;
  services.screenHeight = options.height;
  services.resources = options.resources;
  if (options.sheets) {
    // The scene owns the loader and the services hold a raw pointer to it. Without sheets the
    // pointer keeps its default.
    sprites = std::make_unique<RegistrySpriteLoader>(*options.sheets);
    services.spriteLoader = sprites.get();
  }
  if (tutorial_) {
    world = &root_->AddComponent<BattleTutorialWorld>(services);
  } else {
    world = &root_->AddComponent<BattleWorld>(services);
  }
  world->InitDependencies(*context, session);
  if (tutorial_) {
    // After the world on the same object: in each frame the world plays the
    // queued events first, then the pilot steers.
    pilot_ = &root_->AddComponent<devtools::TutorialPilot>(*context, session, devtools::PilotSettings{});
  }
}

void BattleScene::MakeTutorialBattle(const std::string& levelId, const SceneOptions& options) {
  BattleRepositoryFactory& factory = *context->battleRepositoryFactory;
  // The handler gets its own copy of the content. The level and hero pointers below point into
  // that copy, not into Content().
  factory.battleConfigHandler->SetConfig(std::make_shared<trelk::gameconfig::GameConfig>(Content()));
  factory.battleConfigHandler->config->RememberLookups();
  const trelk::gameconfig::GameConfig& content = *factory.battleConfigHandler->config;
  const trelk::gameconfig::MapLevelTemplate* level = content.GetMapLevelById(levelId);
  if (!level || !level->HasTutorial()) throw std::invalid_argument("no tutorial level " + levelId);
  const std::string heroId =
      !options.tutorialHero.empty() ? options.tutorialHero : content.root->newPlayerConfig->initHeroes.front();
  const trelk::gameconfig::HeroTemplate* hero = content.HeroById(heroId);
  // The spell check matters too: front() on an empty list below would be undefined.
  if (!hero || hero->spellsTemplateId.empty()) throw std::invalid_argument("no hero " + heroId);
  std::vector<trelk::simulation::BattleParticipantTO> people{trelk::simulation::CreationService::CreateBattleParticipantTO(
      kLocalPlayer, 1, {heroId}, {hero->spellsTemplateId.front()}, {1}, {1}, content)};
  trelk::model::BattleTO battle =
      factory.battleCreationService->CreateNewBattle("tutorial-" + levelId, levelId, options.seed, people, *level, nullptr, false);
  // The tutorial state is set on the battle before the battle is moved into the model; after the
  // move the local is no longer usable.
  trelk::modes::TutorialService::InitializeTutorial(battle, level->tutorialConfig->initStage);
  model = std::make_unique<trelk::simulation::BattleModel>(std::move(battle), *factory.battleConfigHandler, kLocalPlayer,
                                                           *context->collisionWorlds, 8);
  model->tutorialService = factory.tutorialService;
  model->takeTickSnapshots = true;
  // The generator is seeded from the created battle's progress, not straight from options.seed.
  factory.randomNumberGenerator->Seed(static_cast<uint32_t>(model->battle.progress->randomSeed));
  // A set runner_ is what makes Tick take the tutorial path; manager_ stays null in these scenes.
  runner_ = trelk::devtools::MakeBattleLogicService(factory);
  session.singlePlayer = true;
  session.hud = &sessionHud;
  context->BindBattleHud(&sessionHud);
}

// Relies on member order: ownEngine_ is declared before engine, and engine before the pools that
// are built from it.
BattleScene::BattleScene(const std::string& levelId, SceneOptions options)
    : engine(options.engine ? *options.engine : ownEngine_.emplace()), tutorial_(options.tutorial) {
  MakeContext(options);
  if (tutorial_) {
    MakeTutorialBattle(levelId, options);
    MakeWorld(options);
    return;
  }
  BattleRepositoryFactory& factory = *context->battleRepositoryFactory;
  simulation_ = std::make_unique<trelk::devtools::HeadlessSimulation>(factory, Content());
  const auto& ids = simulation_->mapLevelIds;
  const auto at = std::find(ids.begin(), ids.end(), levelId);
  if (at == ids.end()) throw std::invalid_argument("no level " + levelId);
  // The map is selected by its position in mapLevelIds, not by its id.
  simulation_->OnMapSelected(static_cast<int32_t>(at - ids.begin()));
  // Three heroes each, different ones per player, the players split over
  // the map's teams in order.
  auto& rows = simulation_->playerSimulationConfigs;
  for (size_t p = 0; p < rows.size(); ++p) {
    const int32_t heroes = static_cast<int32_t>(rows[p].listHeroTemplateIds.size());
    for (int32_t slot = 0; slot < 3 && heroes > 1; ++slot) {
      // With 10 heroes, player 0 gets indices 1, 2, 3 and player 1 gets 4, 5, 6; player 3 wraps
      // round to 1, 2, 3. Index 0 is not picked. The heroes > 1 test keeps the modulus above zero,
      // and with fewer than four heroes a player's picks repeat.
      rows[p].OnHeroChanged(*factory.battleConfigHandler, slot,
                            1 + static_cast<int32_t>((p * 3 + static_cast<size_t>(slot)) % static_cast<size_t>(heroes - 1)));
    }
    const size_t teams = rows[p].teamsIds.size();
    // Integer division fills the teams in order: four players on two teams get 0, 0, 1, 1.
    if (teams > 0) rows[p].OnTeamChanged(static_cast<int32_t>(p * teams / rows.size()));
  }
  // Taken after the loops above, so that it carries their hero and team choices.
  trelk::devtools::HeadlessBattleManagerConfig config = simulation_->CreateSimulationConfig();
  config.battleSeed = options.seed;
  config.localPlayerId = kLocalPlayer;
  config.quadTreeDefaultCapacity = 8;
  if (options.localPlayerPlays) {
    for (auto& p : config.participants) {
      if (p.playerId == kLocalPlayer) p.isBot = false;
    }
  }
  manager_ = std::make_unique<trelk::devtools::HeadlessBattleManager>(factory);
  model = manager_->CreateBattle(config);
  // The scene rolls back: the ticks keep their snapshots.
  model->takeTickSnapshots = true;
  MakeWorld(options);
}

// Neither runner_ nor manager_ is set here, so Tick returns at once: the state stands still while
// frames settle the views. tutorial_ stays false, so the world is a plain BattleWorld whatever the
// other scene used.
BattleScene::BattleScene(const BattleScene& other, SceneOptions options)
    : engine(options.engine ? *options.engine : ownEngine_.emplace()) {
  MakeContext(options);
  BattleRepositoryFactory& factory = *context->battleRepositoryFactory;
  factory.battleConfigHandler->SetConfig(other.context->battleRepositoryFactory->battleConfigHandler->config);
  model = std::make_unique<trelk::simulation::BattleModel>(other.model->battle, *factory.battleConfigHandler,
                                                           kLocalPlayer, *context->collisionWorlds, 8);
  MakeWorld(options);
}

BattleScene::~BattleScene() {
  if (root_) root_->Destroy();
  // A step of zero time after the destroy, while the model, pools and HUD that the components were
  // given still exist. This matters most for a shared engine, which lives on after the scene.
  engine.engine.Step(platform::engine::Nanos{0});
}

void BattleScene::Build() {
  bool done = false;
  // Takes its data as parameters because those are copied into the coroutine's frame; captures
  // would stay in the lambda object.
  auto build = [](BattleWorld* w, trelk::simulation::BattleModel* m, bool* flag) -> platform::engine::Task<> {
    co_await w->StartBattle(*m);
    *flag = true;
  };
  world->StartTask(build(world, model.get(), &done));
  // At most 600 frames of a sixtieth of a second, which is ten seconds of the manual clock.
  for (int i = 0; i < 600 && !done; ++i) engine.loop.Step(1.0 / 60);
  if (!done) throw std::runtime_error("the battle's scene was not built");
  // Updates start only once the start routine has finished, the world's before the pilot's.
  world->StartUpdate();
  if (pilot_) pilot_->StartUpdate();
  // camera stays null when there is no view or no follow target.
  if (BattleView* view = world->battleView(); view && view->GetFollowTarget()) {
    camera = view->GetFollowTarget()->Camera();
  }
}

void BattleScene::Tick() {
  if (ended_) return;
  if (runner_) {
    // The tutorial's clock holds while a message waits.
    if (context->battleTimeMultiplier.IsPaused()) return;
    model->Tick(*runner_);
  } else if (manager_) {
    manager_->Simulator().TickBattle(*model);
  } else {
    return;
  }
  // The end is looked for right after the tick, while its events are still queued for the next
  // frame. Once ended_ is set, Tick does nothing more.
  for (size_t i = 0; i < model->actionEvents.Count(); ++i) {
    if (model->actionEvents.As<trelk::simulation::BattleEndEvent>(i)) ended_ = true;
  }
}

void BattleScene::TickAndFrame() {
  Tick();
  engine.loop.Step(1.0 / 60);
}

void BattleScene::Ticks(int32_t n) {
  for (int32_t i = 0; i < n; ++i) TickAndFrame();
}

void BattleScene::Frames(int32_t n) {
  for (int32_t i = 0; i < n; ++i) engine.loop.Step(1.0 / 60);
}

void BattleScene::RollBackTo(int32_t tick) { model->CalculateAndSetMinRevertEventTickNum(tick); }

void BattleScene::Rejoin() {
  // The copy comes first, since the sync replaces the battle it is taken from.
  trelk::model::BattleTO state = model->battle;
  // Drops events the views have not played yet. The resync is queued after this, or it would be
  // dropped as well.
  model->actionEvents.Clear();
  model->SyncTOToCache(std::move(state));
  model->actionEvents.Enqueue<trelk::simulation::ResyncViewEvent>();
}

bool BattleScene::TapTutorial() {
  trelk::modes::TutorialCallback callback = hud.TakeTutorialCallback();
  // Worked out before the clock is unpaused and the callback moved away, as both would change the
  // answer.
  const bool waited = callback || context->battleTimeMultiplier.IsPaused();
  context->battleTimeMultiplier.Unpause();
  if (callback && runner_) model->ApplyBetweenTicks(*runner_, std::move(callback));
  if (waited) ++taps;
  return waited;
}

void BattleScene::TutorialStep() {
  if (ended_) return;
  const bool waiting = context->battleTimeMultiplier.IsPaused() || hud.HoldsTutorialCallback();
  if (!waiting) {
    waited_ = 0;
  } else if (++waited_ >= tapDelayFrames) {
    waited_ = 0;
    TapTutorial();
  }
  Tick();
  engine.loop.Step(1.0 / 60);
}

// None also stands for a missing model, progress or tutorialSM.
trelk::model::tutorial::TutorialStage BattleScene::CurrentTutorialStage() const {
  const auto* progress = model ? model->battle.progress.get() : nullptr;
  return progress && progress->tutorialSM ? progress->tutorialSM->tutorialStage
                                          : trelk::model::tutorial::TutorialStage::None;
}

bool BattleScene::PlayTutorialUntil(trelk::model::tutorial::TutorialStage stage, int32_t maxSteps) {
  for (int32_t i = 0; i < maxSteps && !ended_; ++i) {
    if (CurrentTutorialStage() == stage) return true;
    TutorialStep();
  }
  // The loop tests the stage before each step, so this last test covers the final step, a battle
  // that has just ended and maxSteps of 0.
  return CurrentTutorialStage() == stage;
}

ViewDigest BattleScene::Digest() const {
  ViewDigest d;
  BattleView* view = world->battleView();
  // Without a view the digest keeps its defaults, with spectating at -1.
  if (!view) return d;
  d.spectating = view->spectatingMappedPlayerId;
  for (const auto& [trelkId, chain] : view->trelk3DViews) {
    // Makes the chain's entry even if none of its hero views are left, so an empty chain still
    // counts when digests are compared.
    auto& heroes = d.chains[trelkId];
    for (const auto& [heroId, ref] : chain->hero3DView) {
      const Hero3DView* hero = ref.Get();
      if (!hero) continue;
      ViewDigest::Hero h;
      h.active = hero->Object().ActiveSelf();
      const auto p = platform::world::Transform::Of(hero->Object()).Position();
      // To a hundredth of a tile: views settled on one state agree to that.
      h.x = std::round(p.x * 100) / 100;
      h.y = std::round(p.y * 100) / 100;
      // Without a health bar both health values stay 0. A position of 3.14159 is kept as 3.14.
      if (const HealthBar* bar = hero->healthBar.Get()) {
        h.health = bar->currentHealth;
        h.totalHealth = bar->totalHealth;
      }
      h.key = hero->HeroKey();
      heroes[heroId] = h;
    }
  }
  for (const auto& [id, ref] : view->towerViews) {
    const Tower3DView* tower = ref.Get();
    if (!tower) continue;
    const auto p = platform::world::Transform::Of(tower->Object()).Position();
    ViewDigest::Tower t{std::round(p.x * 100) / 100, std::round(p.y * 100) / 100, 0};
    if (const HealthBar* bar = tower->healthBar.Get()) t.health = bar->currentHealth;
    d.towers[id] = t;
  }
  return d;
}

}  // namespace presentation::testing
