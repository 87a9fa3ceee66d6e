#pragma once

// The scene component a battle session adds: it makes the battle's view
// services and its BattleView, has the scene built, turns the HUD's
// joystick into the local chain's battle events and ticks the views every
// frame once the session has started it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "gameconfig/direction.h"
#include "gameconfig/spell_templates.h"
#include "model/families.h"
#include "model/hero.h"
#include "model/shapes_to.h"
#include "model/trelk.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/types.h"
#include "platform/ui/geometry.h"
#include "platform/world/camera.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/view_creation.h"
#include "presentation/world/view_service.h"
#include "presentation/world/world_initializer.h"
#include "ui/media/sound_effects.h"

class GlobalContext;
class VFXService;
class VFXRepository;
class ISpriteLoader;
class ProjectileRepository;
class WeaponViewService;
class GizmoCanvas;
enum class GizmoDrawing : int32_t;

// The HUD's steering events (the movement controls raise them).
struct ControlSystemEvents {
  platform::ui::Event<trelk::gameconfig::Direction> onDirectionInput;
  platform::ui::Event<platform::ui::Vector2> onTouchEnded;
  // Whether the listening world takes directions now; none: always.
  std::function<bool()> steeringAllowed;
};
// A HUD that has movement controls.
class IHudControls {
 public:
  virtual ~IHudControls() = default;
  virtual ControlSystemEvents& GetControlSystem() = 0;
};

// What the worlds take from the client: where templates, sounds and the
// camera come from, and what the HUD does for the view events.
struct WorldServices {
  GlobalContext* global = nullptr;
  TemplatePool* battleTemplatePool = nullptr;
  TemplatePool* heroTemplatePool = nullptr;
  AudioService* audioService = nullptr;
  IBattleViewHud* hud = nullptr;
  // The camera the battle is seen through; one is made on the world's object
  // when none is given.
  platform::world::Camera* mainCamera = nullptr;
  int screenWidth = 1280;
  int screenHeight = 720;
  // The built-in resources the maps' view data is read from.
  const platform::resources::IResources* resources = nullptr;
  // Where the background's sprite sheets come from.
  ISpriteLoader* spriteLoader = nullptr;
  // Runs first in every frame of a world (the screens' own per-frame work).
  std::function<void(BattleContext&)> everyFrame;
};

// Every view service of one battle, made when the world gets its context.
struct BattleViewKit {
  BattleViewKit(BattleContext& context, const WorldServices& services, platform::engine::GameObject& host);
  ~BattleViewKit();

  // Looks the settings up at each read: a header may replace the part.
  PlayerSettingsSource settings;
  std::unique_ptr<VFXRepository> vfxRepository;
  std::unique_ptr<VFXService> vfx;
  std::unique_ptr<ViewCreatingService> viewCreating;
  std::unique_ptr<HeroViewRepository> heroViewRepository;
  std::unique_ptr<HeroViewService> heroViewService;
  std::unique_ptr<ProjectileRepository> projectileRepository;
  std::unique_ptr<WeaponViewService> weaponViewService;
  std::unique_ptr<BattleViewService> viewService;
  ActionEventServiceRepository events;
  std::unique_ptr<BattleWorldInitializer> initializer;
};

// The base of the worlds. Its debug overlay draws the simulation's hidden
// geometry over the battle (GizmosRenderer draws it in the world's camera);
// every switch is off until a developer turns it on.
class GizmosWorld : public platform::engine::Component {
 public:
  bool shouldDrawTrelkTurninPointsPath = false;
  bool shouldDrawTrelkBB = false;
  bool shouldDrawHeroAttackingBB = false;
  bool shouldDrawTurningIndicator = false;
  bool shouldDrawNpcTrelkGizmos = false;
  bool shouldDrawProjectilesGizmos = false;
  bool shouldDrawBaseGizmos = false;
  bool shouldDrawTowerGizmos = false;
  bool shouldDrawSpecialTileGizmos = false;
  bool shouldDrawTrelkPathPointsGizmos = false;
  bool shouldDrawCollidableObjectsBB = false;
  bool shouldDrawNonMovableCollidableObjectsBB = false;
  bool shouldDrawDestructibleObstacles = false;

  // The world a battle is drawn in; null while it has none.
  static GizmosWorld* Of(const BattleContext& context);

  BattleRepositoryFactory* battleRepositoryFactory = nullptr;
  BattleViewService* battleViewService = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  BattleView* battleView() const { return battleView_.get(); }
  BattleViewKit* Kit() const { return kit_.get(); }

  // ---- the debug overlay (gizmos.cpp); it reads the battle and changes nothing
  void SetGizmo(GizmoDrawing drawing, bool on);
  bool IsGizmoOn(GizmoDrawing drawing) const;
  void SetAllGizmos(bool on);
  bool AnyGizmoOn() const;
  // Draws the switched-on parts into the canvas; nothing before the model
  // and the view are set.
  void OnDrawGizmos(GizmoCanvas& gizmos) const;
  void DrawTrelkTurninPointsPath(GizmoCanvas& gizmos) const;
  void DrawTrelkBoundingBoxes(GizmoCanvas& gizmos) const;
  void DrawStaticCollidableObjectsBoundingBoxes(GizmoCanvas& gizmos) const;
  void DrawNonMovableCollidableObjectsBoundingBoxes(GizmoCanvas& gizmos) const;
  void DrawHeroAttackingBoundingBoxes(GizmoCanvas& gizmos) const;
  void DrawTurningIndicator(GizmoCanvas& gizmos) const;
  void DrawNpcTrelkGizmos(GizmoCanvas& gizmos) const;
  void DrawProjectilesGizmos(GizmoCanvas& gizmos) const;
  void DrawBaseGizmos(GizmoCanvas& gizmos) const;
  void DrawTowerGizmos(GizmoCanvas& gizmos) const;
  void DrawSpecialTilesGizmos(GizmoCanvas& gizmos) const;
  void DrawTrelkPathPoints(GizmoCanvas& gizmos) const;
  void DrawDestructibleObstacles(GizmoCanvas& gizmos) const;
  // Yellow when no colour is given; with fill, the same shape again filled
  // at half alpha.
  static void DrawBoundingBox(GizmoCanvas& gizmos, const trelk::model::BoundingBoxTO& box,
                              std::optional<platform::render::Color> color, bool fill);
  static void DrawBoundingCircle(GizmoCanvas& gizmos, const trelk::model::BoundingCircleTO& circle,
                                 std::optional<platform::render::Color> color, bool fill);
  static void DrawNpcTarget(GizmoCanvas& gizmos, const trelk::model::BehaviourStateTO& state);

 protected:
  void MakeKit(BattleContext& context);
  void MakeView(BattleContext& context, trelk::simulation::BattleModel& model);
  platform::engine::Task<> BuildScene(trelk::simulation::BattleModel& model);
  void OnDestroy() override;
  // The overlay's renderer, on a child object of the world's.
  void MakeGizmosRenderer();
  void DrawDirectionCross(GizmoCanvas& gizmos, const trelk::model::HeroTO& hero) const;
  // The box ahead of the trelk's leading hero; none for a dead trelk.
  std::optional<trelk::model::BoundingBoxTO> LeaderBox(const trelk::model::TrelkTO& trelk) const;

  WorldServices services_;
  std::unique_ptr<BattleViewKit> kit_;
  std::unique_ptr<BattleView> battleView_;
  BattleContext* battleContext_ = nullptr;
};

class BattleWorld : public GizmosWorld, public IBattleWorld {
 public:
  explicit BattleWorld(WorldServices services) { services_ = std::move(services); }

  virtual void InitDependencies(BattleContext& context, BattleSession& session);
  platform::engine::Task<> StartBattle(trelk::simulation::BattleModel& model) override;
  void StartUpdate() override { updateEnabled = true; }
  void StopUpdate() { updateEnabled = false; }

  virtual void OnTouchMoveJoystick(trelk::gameconfig::Direction direction);
  void OnTouchEndedJoystick(platform::ui::Vector2 point);
  virtual void ChangeDirection(trelk::model::TrelkTO& trelk, trelk::gameconfig::Direction direction);
  // Whether directions are taken now; the joystick shows it.
  virtual bool CanSteer() const { return true; }
  trelk::model::TrelkTO* GetLocalPlayerTrelk();

  // The signed angle between two vectors: negative when b lies clockwise of a.
  static float AngleBetweenVector2(platform::ui::Vector2 a, platform::ui::Vector2 b);

  BattleContext* battleContext = nullptr;
  BattleEventBatcher* battleEventBatcher = nullptr;
  BattleSession* battleSession = nullptr;
  TrelkWorldService* trelkWorldService = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  const trelk::gameconfig::spells::SpellTemplate* defaultTrelkSpell = nullptr;
  bool updateEnabled = false;
  trelk::model::TrelkTO* localPlayerTrelk = nullptr;
  int32_t nextAvailableJoystickUseTick = 0;
  bool refreshAfterRevert = false;
  int32_t handlersAttached = 0;

 protected:
  void Update() override;
  void OnDestroy() override;
  platform::engine::Task<> AttachHandlersWhenHudExists();
  void TickViews();

 private:
  platform::engine::WeakRef<platform::engine::Component> hudLife_;
  IHudControls* hud_ = nullptr;
  bool hudIsComponent_ = false;
  int directionListener_ = 0;
  int touchEndListener_ = 0;
};

class BattleTutorialWorld final : public BattleWorld {
 public:
  using BattleWorld::BattleWorld;
  void InitDependencies(BattleContext& context, BattleSession& session) override;
  void OnTouchMoveJoystick(trelk::gameconfig::Direction direction) override;
  void ChangeDirection(trelk::model::TrelkTO& trelk, trelk::gameconfig::Direction direction) override;
  // Whether the tutorial's stage lets the player steer.
  bool CanSteer() const override;

  BattleTimeMultiplier* battleTimeMultiplier = nullptr;

 protected:
  void Update() override;
};

// A replay's world: the same scene, no input.
class BattleReplayWorld final : public GizmosWorld, public IBattleWorld {
 public:
  explicit BattleReplayWorld(WorldServices services) { services_ = std::move(services); }
  void InitDependencies(BattleContext& context, BattleSession& session);
  platform::engine::Task<> StartBattle(trelk::simulation::BattleModel& model) override;
  void StartUpdate() override {}

  BattleSession* battleSession = nullptr;

 protected:
  void Update() override;
};
