#pragma once

// The battle's weapons on screen. Simulated projectiles get a view from a
// pool keyed by their template's model name, which the view service moves to
// the state every frame. Accurate shots are hits the simulation has already
// settled: their projectile exists only here, flies from the attacker's
// weapon to a hero or a map position, explodes on arrival and only then
// shows the damage. Melee swings show a weapon swung for half a second.
//
// Accurate shots and swings run as free per-frame tasks of the engine, bound
// to no scene object: they hold every object, view and the battle weakly, so
// a shot whose objects or whole battle went mid-flight still ends cleanly.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "gameconfig/progression_templates.h"
#include "platform/engine/engine.h"
#include "platform/world/math.h"
#include "presentation/views/view_relation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/object_pool.h"

class BattleView;
class BattleContext;
class Hero3DView;
class ProjectileView;
class VFXService;
namespace trelk::simulation {
class BattleModel;
}

// The simulated projectiles' views of one battle, by template model name.
class ProjectileRepository {
 public:
  ObjectPool<std::string> pool;
};

// A shot's battle model, held weakly: it is there while the battle's context
// lives and still plays that model, so a battle that ended or was replaced
// mid-flight reads as gone.
class ShotBattle {
 public:
  ShotBattle() = default;
  ShotBattle(BattleContext& context, trelk::simulation::BattleModel& model);
  trelk::simulation::BattleModel* Get() const;

 private:
  platform::engine::WeakRef<BattleContext> context_;
  trelk::simulation::BattleModel* model_ = nullptr;
};

// Where one accurate shot flies from and to, and what its landing does.
class ProjectileShootListener {
 public:
  explicit ProjectileShootListener(const trelk::gameconfig::ProjectileTemplate& projectile);
  virtual ~ProjectileShootListener() = default;
  ProjectileShootListener(const ProjectileShootListener&) = delete;
  ProjectileShootListener& operator=(const ProjectileShootListener&) = delete;

  virtual bool HasStartPosition() = 0;
  virtual platform::world::Vec3 GetStartPosition() = 0;
  // None once the target is gone.
  virtual std::optional<common::LongPosition> GetDestination() = 0;
  virtual void EndProjectileTravelling() = 0;

  // How much larger the projectile grows at mid-flight (0.5: half as large
  // again); 0 for none.
  float projectileScaleFactor = 0;
  // The start follows the attacker's weapon rather than staying where it was.
  bool followStartPosition = false;
};

// From the attacker's weapon while it exists: the start is its place as it
// was fired, or as it is now when the start follows.
class WeaponStartListener : public ProjectileShootListener {
 public:
  WeaponStartListener(const trelk::gameconfig::ProjectileTemplate& projectile, Hero3DView* attacker);
  bool HasStartPosition() override;
  platform::world::Vec3 GetStartPosition() override;

 private:
  platform::engine::WeakRef<Hero3DView> attacker_;
  platform::world::Vec3 recorded_;
};

// At a hero, which takes the damage on arrival.
class HeroBasedProjectileShootListener final : public WeaponStartListener {
 public:
  HeroBasedProjectileShootListener(const trelk::gameconfig::ProjectileTemplate& projectile, ShotBattle battle,
                                   Hero3DView* attacker, int32_t defenderHeroId, int32_t damage);
  std::optional<common::LongPosition> GetDestination() override;
  void EndProjectileTravelling() override;

 private:
  ShotBattle battle_;
  int32_t defenderHeroId_;
  int32_t damage_;
};

// At a fixed place; its landing shows nothing more.
class DestinationBasedProjectileShootListener final : public WeaponStartListener {
 public:
  DestinationBasedProjectileShootListener(const trelk::gameconfig::ProjectileTemplate& projectile,
                                          Hero3DView* attacker, const common::LongPosition& destination);
  std::optional<common::LongPosition> GetDestination() override { return destination_; }
  void EndProjectileTravelling() override {}

 private:
  common::LongPosition destination_;
};

// From a fixed place at a hero, which takes the damage on arrival.
class FixedStartToHeroProjectileShootListener final : public ProjectileShootListener {
 public:
  FixedStartToHeroProjectileShootListener(const trelk::gameconfig::ProjectileTemplate& projectile, ShotBattle battle,
                                          const common::LongPosition& start, int32_t defenderHeroId, int32_t damage);
  bool HasStartPosition() override { return true; }
  platform::world::Vec3 GetStartPosition() override { return start_; }
  std::optional<common::LongPosition> GetDestination() override;
  void EndProjectileTravelling() override;

 private:
  ShotBattle battle_;
  platform::world::Vec3 start_;
  int32_t defenderHeroId_;
  int32_t damage_;
};

class WeaponViewService {
 public:
  static constexpr const char* kProjectilePath = "BattleParticles/";
  static constexpr const char* kMeleeSwingPath = "World/Weapons/Helpers/MeleeSwing";
  static constexpr const char* kWeaponPath = "World/Weapons/";
  static constexpr double kSwingSeconds = 0.5;

  // `engine` runs the shots and swings on its free task host; the effects
  // may be absent (nothing explodes then).
  WeaponViewService(ProjectileRepository& projectileRepository, VFXService* vfxService, TemplatePool& templatePool,
                    platform::engine::Engine& engine);
  ~WeaponViewService();
  WeaponViewService(const WeaponViewService&) = delete;
  WeaponViewService& operator=(const WeaponViewService&) = delete;

  // A simulated projectile's view from the pool, registered in the battle
  // view; nothing when it has one already or its template has no view.
  void ShootProjectile(BattleView& view, int32_t projectileId, const common::LongPosition& position,
                       const common::LongPosition& direction, const trelk::gameconfig::ProjectileTemplate& projectile,
                       bool forceSquareScaling, bool flip);
  // Flies "BattleParticles/" + the model name for `durationMs` along the
  // listener's positions, then explodes (radius in world units; 0 or less
  // explodes at radius 1) and ends the listener's travel. Without a start,
  // or without a template, the travel ends at once and nothing flies.
  void ShootAccurateProjectile(BattleView& view, int32_t durationMs, const std::string& projectileModelName,
                               const std::string& explosionEffectName,
                               std::unique_ptr<ProjectileShootListener> listener, ViewPlayerRelation relation,
                               float explosionRadius, int32_t explosionShakeDurationMS);
  // The weapon swung under `parent` towards the attack, for half a second;
  // `ended` runs when it is over. Nothing without a weapon name.
  void SwingWeapon(const platform::world::Vec3& attackDirection, const platform::world::Vec3& moveDirection,
                   const std::string& weaponName, platform::engine::GameObject& parent, std::function<void()> ended);
  // A projectile's explosion through the effects.
  void SpawnExplosion(BattleView& view, const std::string& effectName, const platform::world::Vec3& position,
                      float radius, ViewPlayerRelation relation, int32_t shakeMs);

  // Accurate shots and swings still running.
  int64_t InFlight() const { return *inFlight_; }

  ProjectileRepository& projectileRepository;
  VFXService* vfxService;
  TemplatePool& templatePool;
  platform::engine::Engine& engine;

 private:
  // Expires with the service: a task that outlives it touches nothing of it.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::shared_ptr<int64_t> inFlight_ = std::make_shared<int64_t>(0);
};
