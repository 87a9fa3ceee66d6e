// Projectiles in flight: creation, the geometry of a flight and the step that
// moves every projectile once per tick and resolves its hits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "simulation/battle_services.h"

namespace trelk::simulation {

// Casting is the spell rules'; attacks and projectiles reach them through
// this, and cast nothing while no caster is given.
class SpellCaster {
 public:
  virtual ~SpellCaster() = default;
  // The active spell record, or null when nothing was cast.
  virtual model::spells::SpellTO* CastSpell(BattleProcessContext& context,
                                            const gameconfig::SpellTemplate& spell,
                                            model::HeroTO& caster, const LongPosition* aim) = 0;
};

// The periodic-effect rules' scheduling, as stacking onto a hero needs it.
class PeriodicEffectScheduler {
 public:
  virtual ~PeriodicEffectScheduler() = default;
  virtual void ActivateEffectAtTick(BattleProcessContext& context,
                                    model::effects::PeriodicEffect& effect, int32_t tick) = 0;
  virtual void EndEffect(BattleProcessContext& context, model::effects::PeriodicEffect& effect) = 0;
};

class ProjectileService {
 public:
  // Flight distance: the template's travel distance.
  model::ProjectileTO& AddProjectile(model::BattleOngoingTO& progress,
                                     const gameconfig::ProjectileTemplate& projectileTemplate,
                                     const model::HeroTO& owner, const LongPosition& startPosition,
                                     const LongPosition& direction, int32_t damage);
  // Ticks below 1 take distance / speed.
  model::ProjectileTO& AddProjectile(model::BattleOngoingTO& progress,
                                     const gameconfig::ProjectileTemplate& projectileTemplate,
                                     const model::HeroTO& owner, const LongPosition& startPosition,
                                     const LongPosition& direction, int32_t damage,
                                     int64_t distance, int32_t ticks);
  // A speed of 0 gives 0.
  static int32_t GetProjectilesTicks(const gameconfig::ProjectileTemplate& projectileTemplate,
                                     int64_t distance);
  static void RefreshProjectileDirection(BattleProcessContext& context,
                                         model::ProjectileTO& projectile);
  // Takes the last id off the list; true when that hero is there to fly to.
  static bool UpdateProjectileToHero(BattleProcessContext& context, model::ProjectileTO& projectile,
                                     std::vector<int32_t> heroIds);
  static model::BoundingBoxTO GetProjectileBoundingBox(
      const model::ProjectileTO& projectile, const gameconfig::ProjectileTemplate& projectileTemplate);
  // The longer side along the dominant axis of flight; null for no template.
  static std::optional<LongPosition> GetProjectileDirectionCorrectedDimensions(
      const LongPosition& direction, const gameconfig::ProjectileTemplate* projectileTemplate);

  // The step of one tick; the survivors are left in reverse order.
  void ProcessProjectiles(BattleProcessContext& context);

  SpellCaster* spellCaster = nullptr;
  PeriodicEffectScheduler* effectScheduler = nullptr;

 private:
  // True when the projectile ends after this tick.
  bool HitTest(BattleProcessContext& context, model::ProjectileTO& projectile,
               const gameconfig::ProjectileTemplate* projectileTemplate);
  void HitHero(BattleProcessContext& context, model::ProjectileTO& projectile,
               const gameconfig::ProjectileTemplate& projectileTemplate, model::HeroTO& hero);
  void Explode(BattleProcessContext& context, model::ProjectileTO& projectile,
               const gameconfig::ProjectileTemplate* projectileTemplate);

  // Scratch of the hit queries, reused across projectiles.
  std::vector<common::NGQuadTreeItem*> tempNGCollidableList_;
  std::vector<model::ProjectileTO> staying_;
};

}  // namespace trelk::simulation
