/*
 * Runs the scene side of a battle. InitDependencies keeps the context and builds a BattleViewKit,
 * the view services of one battle; StartBattle relies on that kit, makes the view and awaits the
 * scene. From then on Update ticks the views. In a played battle a task waits for the HUD,
 * subscribes to its joystick and passes the input to the trelk service; the tutorial adds stage
 * gates and releases a held clock, and the replay takes no input. OnDestroy undoes what was bound
 * to the context and the HUD, as either can outlive the world.
 */
#include "presentation/world/battle_world.h"

#include <cmath>

#include "battleclient/session/battle_simulator.h"
#include "gameconfig/game_config.h"
#include "modes/tutorial/first_battle_stages.h"
#include "modes/tutorial/tower_essence_stages.h"
#include "modes/tutorial/tutorial_machine.h"
#include "platform/engine/engine.h"
#include "platform/world/transform.h"
#include "player/player_services.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/world/weapon_view_service.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/creation.h"
#include "simulation/repository_factory.h"

namespace {

using platform::engine::GameObject;
namespace sim = trelk::simulation;

// The lambda keeps the raw global pointer, so that has to outlive every copy of the source. No
// global, no local player or no additionalInfo gives null settings.
PlayerSettingsSource SettingsOf(GlobalContext* global) {
  return [global]() -> const trelk::game::model::PlayerSettingsTO* {
    UserProfile* player = global ? global->GetLocalPlayerOrNull() : nullptr;
    if (!player || !player->player || !player->player->additionalInfo) return nullptr;
    return player->player->additionalInfo->settings.get();
  };
}

}  // namespace

// Builds the services in dependency order, since most are handed ones made above them. The members
// are declared in that order too, so destruction runs backwards: initializer before viewService,
// viewService before heroViewService. Both template pools and the context's repository factory
// must be set, as they are dereferenced here.
BattleViewKit::BattleViewKit(BattleContext& context, const WorldServices& services, GameObject& host) {
  settings = SettingsOf(services.global);
  vfxRepository = std::make_unique<VFXRepository>();
  vfx = std::make_unique<VFXService>(*services.battleTemplatePool, *vfxRepository, host.GetEngine(),
                                     services.global ? &services.global->flagsService : nullptr,
                                     services.audioService, settings);
  VFXService& effects = *vfx;
  viewCreating = std::make_unique<ViewCreatingService>(*services.battleTemplatePool, *services.heroTemplatePool,
                                                       *context.battleRepositoryFactory, context.battleTimeMultiplier,
                                                       &effects);
  heroViewRepository = std::make_unique<HeroViewRepository>(*viewCreating, &effects, services.audioService, settings);
  heroViewService = std::make_unique<HeroViewService>(*heroViewRepository);
  projectileRepository = std::make_unique<ProjectileRepository>();
  weaponViewService = std::make_unique<WeaponViewService>(*projectileRepository, &effects, *services.battleTemplatePool,
                                                          host.GetEngine());
  viewService = std::make_unique<BattleViewService>(context, *heroViewService, &effects, services.audioService, settings);
  viewService->weaponViewService = weaponViewService.get();
  // events borrows the kit's services, the context and the client's audio and HUD, so it is valid
  // only while all of these live.
  events.battleRepositoryFactory = context.battleRepositoryFactory.get();
  events.battleViewService = viewService.get();
  events.vfxService = &effects;
  events.audioService = services.audioService;
  events.viewCreatingService = viewCreating.get();
  events.weaponViewService = weaponViewService.get();
  events.taskHost = &context;
  events.heroViewService = heroViewService.get();
  // The battle's own UI service when it serves the view events, else the
  // one the client gave.
  auto* battleHud = dynamic_cast<IBattleViewHud*>(context.battleUIService);
  events.battleUIService = battleHud ? battleHud : services.hud;
  events.battleTimeMultiplier = &context.battleTimeMultiplier;
  events.localPlayer = context.userProfile;
  events.localPlayerSettings = settings;
  GlobalContext* global = services.global;
  // Without a local player the tutorial counts as finished.
  events.hasFinishedTutorial = [global] {
    UserProfile* player = global ? global->GetLocalPlayerOrNull() : nullptr;
    return !player || player->HasFinishedTutorial();
  };
  // Both callbacks call through global without a test, so they are set only when there is one.
  if (global) {
    events.logEventOnLoggly = [global](const std::string& type, const std::string& text) {
      global->LogOnLoggly(type, text);
    };
    events.logTutorialProgress = [global](const std::string& step, int32_t index) {
      global->analyticsHelper.LogTutorialProgress(step, index);
    };
  }
  // Closes a circle: events needed viewService above, and viewService now gets events. It holds
  // the address of a kit member, so the kit must not move.
  viewService->actionEventServiceRepository = &events;
  initializer = std::make_unique<BattleWorldInitializer>(services.global, *services.battleTemplatePool, *viewService,
                                                         *viewCreating, *context.battleRepositoryFactory, &effects,
                                                         services.resources, services.spriteLoader);
}

BattleViewKit::~BattleViewKit() = default;

// ---------------------------------------------------------------- shared

GizmosWorld* GizmosWorld::Of(const BattleContext& context) { return dynamic_cast<GizmosWorld*>(context.battleWorld); }

// The cast finds the IBattleWorld side of a derived world, which GizmosWorld itself does not have.
// The world is bound before the kit is built, so the context already knows it when the services
// are constructed.
void GizmosWorld::MakeKit(BattleContext& context) {
  battleContext_ = &context;
  if (auto* world = dynamic_cast<IBattleWorld*>(this)) context.BindBattleWorld(world);
  kit_ = std::make_unique<BattleViewKit>(context, services_, Object());
  battleViewService = kit_->viewService.get();
  battleRepositoryFactory = context.battleRepositoryFactory.get();
}

// Must run before BuildScene, which dereferences battleView_. The model is kept by pointer and has
// to outlive the world's use of it.
void GizmosWorld::MakeView(BattleContext& context, sim::BattleModel& model) {
  battleModel = &model;
  battleView_ = std::make_unique<BattleView>(Object(), model.localMappedPlayerId);
  context.BindBattleView(battleView_.get());
  MakeGizmosRenderer();
  // The fallback camera sits ten units off the map plane, which lies at z 0. It is stored back
  // into services_ because BuildScene reads it from there.
  if (!services_.mainCamera) {
    GameObject& cameraObject = GetEngine().CreateObject("Main Camera", &Object());
    cameraObject.AddComponent<platform::world::Transform>(platform::world::Vec3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<platform::world::Camera>(services_.screenWidth, services_.screenHeight);
    camera.SetBackgroundColor({0.18f, 0.36f, 0.22f, 1});
    services_.mainCamera = &camera;
  }
}

// The model is held by reference across the wait, so it must live until the scene is built.
platform::engine::Task<> GizmosWorld::BuildScene(sim::BattleModel& model) {
  co_await kit_->initializer->InitBattleWorldView(model, *battleView_, Object(), services_.mainCamera);
}

void GizmosWorld::OnDestroy() {
  // The context must not keep the view past the world.
  if (battleContext_ && battleContext_->battleView == battleView_.get()) battleContext_->BindBattleView(nullptr);
  // Cleared only while the binding is still this world's own; a world bound to the same context
  // later keeps its place.
  if (battleContext_ && battleContext_->battleWorld == dynamic_cast<IBattleWorld*>(this)) {
    battleContext_->BindBattleWorld(nullptr);
  }
}

// ---------------------------------------------------------------- the battle's world

void BattleWorld::InitDependencies(BattleContext& context, BattleSession& session) {
  // StartBattle dereferences the context stored here, and MakeKit stores it once more for the base
  // class, so this has to come first.
  battleContext = &context;
  battleEventBatcher = context.battleEventBatcher;
  battleSession = &session;
  trelkWorldService = context.trelkWorldService.get();
  battleConfigHandler = context.battleRepositoryFactory->battleConfigHandler.get();
  defaultTrelkSpell = &TrelkWorldService::DefaultTrelkSpell(battleConfigHandler);
  MakeKit(context);
}

// The view comes first because the scene is built into it. The wait for the HUD is started as its
// own task, not awaited, so a battle without a HUD still finishes starting.
platform::engine::Task<> BattleWorld::StartBattle(sim::BattleModel& model) {
  MakeView(*battleContext, model);
  nextAvailableJoystickUseTick = 0;
  localPlayerTrelk = model.GetTrelkForPlayer(model.localMappedPlayerId);
  co_await BuildScene(model);
  StartTask(AttachHandlersWhenHudExists());
}

// Looks once a frame until the context has a HUD, then ends for good, even when that HUD has no
// movement controls. A HUD bound later is not picked up.
platform::engine::Task<> BattleWorld::AttachHandlersWhenHudExists() {
  for (;;) {
    if (battleContext && battleContext->boundHud) {
      if (auto* hud = dynamic_cast<IHudControls*>(battleContext->boundHud)) {
        hud_ = hud;
        // A HUD that is a component may be destroyed before this world, so its life is tracked
        // weakly. hudIsComponent_ is needed as well: an empty hudLife_ alone could mean gone or
        // never a component.
        hudLife_ = dynamic_cast<platform::engine::Component*>(battleContext->boundHud);
        hudIsComponent_ = static_cast<bool>(hudLife_);
        ControlSystemEvents& controls = hud->GetControlSystem();
        // The handlers capture a weak reference, so input that arrives after the world has gone
        // does nothing.
        platform::engine::WeakRef<BattleWorld> self = this;
        directionListener_ = controls.onDirectionInput.AddListener([self](trelk::gameconfig::Direction d) {
          if (auto* me = self.Get()) me->OnTouchMoveJoystick(d);
        });
        touchEndListener_ = controls.onTouchEnded.AddListener([self](platform::ui::Vector2 p) {
          if (auto* me = self.Get()) me->OnTouchEndedJoystick(p);
        });
        // Once the world is gone this answers true, the same as having no steeringAllowed at all.
        controls.steeringAllowed = [self] {
          auto* me = self.Get();
          return me == nullptr || me->CanSteer();
        };
        ++handlersAttached;
      }
      co_return;
    }
    co_await platform::engine::NextFrame();
  }
}

// hud_ is a raw pointer, so it is touched only if its component still lives or it never was one.
// The base then clears the context's bindings.
void BattleWorld::OnDestroy() {
  // A HUD on the scene may have gone first; one off the scene outlives the
  // battle.
  if (hud_ && (hudLife_ || !hudIsComponent_)) {
    ControlSystemEvents& controls = hud_->GetControlSystem();
    controls.onDirectionInput.RemoveListener(directionListener_);
    controls.onTouchEnded.RemoveListener(touchEndListener_);
    controls.steeringAllowed = nullptr;
  }
  hud_ = nullptr;
  GizmosWorld::OnDestroy();
}

// Does nothing until StartBattle has set the model and view, or while the view's shouldUpdate is
// off.
void BattleWorld::TickViews() {
  if (battleViewService && battleModel && battleView_ && battleView_->shouldUpdate) {
    battleViewService->Tick(*battleModel, *battleView_, battleSession);
  }
}

// everyFrame runs even while updateEnabled is off, so the screens' own work goes on before
// StartUpdate and after StopUpdate.
void BattleWorld::Update() {
  if (services_.everyFrame && battleContext) services_.everyFrame(*battleContext);
  if (updateEnabled) TickViews();
}

// A call made while a revert is pending marks the cached trelk for renewal and still returns it.
// The first call after the revert looks it up again; if none is found, the old pointer and the
// mark stay and the next call retries.
trelk::model::TrelkTO* BattleWorld::GetLocalPlayerTrelk() {
  if (!battleModel) return nullptr;
  if (battleModel->NeedToDoRevertTicks()) refreshAfterRevert = true;
  if (refreshAfterRevert && !battleModel->NeedToDoRevertTicks()) {
    if (trelk::model::TrelkTO* fresh = battleModel->GetTrelkForPlayer(battleModel->localMappedPlayerId)) {
      localPlayerTrelk = fresh;
      refreshAfterRevert = false;
    }
  }
  return localPlayerTrelk;
}

void BattleWorld::OnTouchMoveJoystick(trelk::gameconfig::Direction direction) {
  trelk::model::TrelkTO* trelk = GetLocalPlayerTrelk();
  if (!trelk || !battleModel) return;
  const int32_t tick = battleModel->GetCurrentTickNum();
  // A turn accepted on tick 100 with a gap of 3 sets the limit to 103, so the next one is taken on
  // tick 104. The gap is used up even if ChangeDirection then finds nothing to change.
  if (!trelk->CanChangeDirection(tick) || tick <= nextAvailableJoystickUseTick) return;
  const auto* root = battleConfigHandler ? battleConfigHandler->Root() : nullptr;
  const int32_t gap = root && root->battleConfig ? root->battleConfig->ticksBetweenJoystickChangeDirection : 0;
  nextAvailableJoystickUseTick = tick + gap;
  ChangeDirection(*trelk, direction);
}

// A held stick keeps reporting the same direction; those repeats are dropped unless the trelk is
// dizzy or stopped, when the same facing still has to be sent.
void BattleWorld::ChangeDirection(trelk::model::TrelkTO& trelk, trelk::gameconfig::Direction direction) {
  if (direction == trelk.facing && !trelk.isDizzy && !trelk.isStopped) return;
  if (trelkWorldService && battleModel) {
    trelkWorldService->ChangeTrelkDirection(*battleModel, battleView_.get(), direction, battleEventBatcher);
  }
}

// The event is a toggle, so it is sent only for a trelk that is not stopped already. Where the
// touch ended does not matter.
void BattleWorld::OnTouchEndedJoystick(platform::ui::Vector2) {
  trelk::model::TrelkTO* trelk = GetLocalPlayerTrelk();
  if (!trelk || trelk->isStopped || !trelkWorldService || !battleModel) return;
  trelkWorldService->ToggleTrelkEvent(*battleModel, battleEventBatcher);
}

float BattleWorld::AngleBetweenVector2(platform::ui::Vector2 a, platform::ui::Vector2 b) {
  const float la = std::hypot(a.x, a.y);
  const float lb = std::hypot(b.x, b.y);
  if (la <= 0 || lb <= 0) return 0;
  // Rounding can push the quotient of parallel vectors just past 1, and acos would then return
  // NaN.
  const float cosine = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / static_cast<float>(M_PI);
  // b against a turned a quarter counter-clockwise.
  const float side = b.x * -a.y + b.y * a.x;
  // From (1, 0) to (0, 1) side is 1 and the angle 90; to (0, -1) it is -90. Opposite vectors have
  // side 0 and give 180.
  return side < 0 ? -angle : angle;
}

// ---------------------------------------------------------------- tutorial

void BattleTutorialWorld::InitDependencies(BattleContext& context, BattleSession& session) {
  BattleWorld::InitDependencies(context, session);
  battleTimeMultiplier = &context.battleTimeMultiplier;
}

// Steering is free without a tutorial machine or a handler for the stage. A handler not yet
// initialised blocks it, the attack wave stage always does, the spell and essence stages decide by
// their canMove, and other handlers allow it.
bool BattleTutorialWorld::CanSteer() const {
  if (!battleModel || !battleModel->battle.progress || !battleModel->battle.progress->tutorialSM) return true;
  const auto& machine = *battleModel->battle.progress->tutorialSM;
  // Read only: the handlers the battle built, never built here.
  const auto& handlers = machine.stateHandlers.get();
  const auto it = handlers.find(machine.tutorialStage);
  if (it == handlers.end() || !it->second) return true;
  const trelk::model::tutorial::TutorialStateHandler* handler = it->second.get();
  if (!handler->IsInited()) return false;
  if (dynamic_cast<const trelk::modes::AttackWaveTutorialStateHandler*>(handler)) return false;
  if (auto* h = dynamic_cast<const trelk::modes::TriggerSpellTutorialStateHandler*>(handler)) return h->canMove;
  if (auto* h = dynamic_cast<const trelk::modes::CollectEssenceStateHandler*>(handler)) return h->canMove;
  return true;
}

void BattleTutorialWorld::OnTouchMoveJoystick(trelk::gameconfig::Direction direction) {
  if (!CanSteer()) return;
  // Clearing the limit first drops the gap between turns in the tutorial; the base still asks
  // CanChangeDirection.
  nextAvailableJoystickUseTick = 0;
  BattleWorld::OnTouchMoveJoystick(direction);
}

void BattleTutorialWorld::ChangeDirection(trelk::model::TrelkTO& trelk, trelk::gameconfig::Direction direction) {
  // Any steer starts the clock the tutorial holds, the way the hero already
  // goes as well: a player holding the stick towards the marker cannot tell
  // a turn from a hold.
  if (battleTimeMultiplier) battleTimeMultiplier->paused = false;
  if (direction == trelk.facing && !trelk.isDizzy && !trelk.isStopped) return;
  if (trelkWorldService && battleModel) {
    trelkWorldService->ChangeTrelkDirection(*battleModel, battleView_.get(), direction, battleEventBatcher);
  }
}

void BattleTutorialWorld::Update() {
  // The dash stage holds time until the player dashes; the battle's tutorial
  // has no dash stage handler, so the clock is left as it is.
  BattleWorld::Update();
}

// ---------------------------------------------------------------- replay

void BattleReplayWorld::InitDependencies(BattleContext& context, BattleSession& session) {
  battleSession = &session;
  // Sets battleContext_, which StartBattle and Update below rely on.
  MakeKit(context);
}

platform::engine::Task<> BattleReplayWorld::StartBattle(sim::BattleModel& model) {
  MakeView(*battleContext_, model);
  co_await BuildScene(model);
}

// There is no updateEnabled here and StartUpdate is empty: ticking begins once the model and view
// are set and shouldUpdate is on.
void BattleReplayWorld::Update() {
  if (services_.everyFrame && battleContext_) services_.everyFrame(*battleContext_);
  if (battleViewService && battleModel && battleView_ && battleView_->shouldUpdate) {
    battleViewService->Tick(*battleModel, *battleView_, battleSession);
  }
}
