/*
 * Carries each projectile of a battle through one tick: steer, move, test for a hit, explode, then
 * redirect or remove it. ProcessProjectiles drives this, and the other methods serve it or are
 * called to add a projectile. HitTest looks first at what blocks attacks and then at enemy heroes
 * and towers, handing each one struck to HitHero, which deals the damage and starts the effect or
 * spell. A template that can't be found is passed on as null: such a projectile stands still, hits
 * nothing in HitTest and goes once its ticks run out. Changes for the outside are queued as action
 * events, while the state itself is changed in place.
 */
#include "simulation/projectiles.h"

#include <cstdlib>

#include "foundation/common/int_math.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

using common::SafeDiv;
using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using model::BattleOngoingTO;
using model::ProjectileTO;

namespace {

LongPosition Or0(const protobuf::Owned<LongPosition>& p) {
  return p ? *p : LongPosition();
}

// Negates in unsigned arithmetic, so the smallest int64_t comes back unchanged instead of
// overflowing; -5 gives 5.
int64_t Abs64(int64_t v) {
  return v < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v;
}

const gameconfig::GameConfig* Config(BattleProcessContext& context) {
  return context.GetBattleConfigHandler().config.get();
}

// Null without a config or a template id; callers must allow for it.
const gameconfig::ProjectileTemplate* TemplateOf(BattleProcessContext& context,
                                                 const ProjectileTO& projectile) {
  const BattleConfigHandler& handler = context.GetBattleConfigHandler();
  if (!handler.config || !projectile.templateId) return nullptr;
  return handler.ProjectileById(projectile.templateId);
}

// The hero or tower behind a heroes-repository item, or null.
model::HeroTO* CandidateOf(BattleProcessContext& context, common::NGQuadTreeItem* item) {
  if (auto* hero = CollidableAs<HeroNGCollidable>(item)) return hero->heroTO;
  if (auto* tower = CollidableAs<TowerNGCollidable>(item)) {
    BattleOngoingTO& progress = context.GetProgress();
    return TrelkService::GetTowerById(tower->towerId, progress.bases, progress.towers);
  }
  return nullptr;
}

// Whether an enemy of the projectile's owner may stand in `area`; false only
// when the heroes' tree would find none there.
bool MayHitAnEnemy(BattleProcessContext& context, const ProjectileTO& projectile,
                   const common::Rectangle& area) {
  NGCollisionRepository& heroes = *context.heroesCollisionRepository;
  // Beyond a few items the tree's query is the cheaper pass.
  if (heroes.Count() > static_cast<int32_t>(NGCollisionRepository::kFewItems)) return true;
  const BattleOngoingTO& progress = context.GetProgress();
  // This filter has to accept every enemy that the loop in HitTest would hit. A condition that is
  // stricter here would silently drop hits.
  return heroes.AnyQueryableItem([&](common::NGQuadTreeItem* item) {
    if (!common::RectangleIntersectsRectangle(item->bound, area)) return false;
    const model::HeroTO* hero = CandidateOf(context, item);
    return hero != nullptr && hero->mappedPlayerId != projectile.mappedPlayerId &&
           !BattleModelHelper::ArePlayersOnSameTeam(progress.teams, hero->mappedPlayerId,
                                                    projectile.mappedPlayerId);
  });
}

}  // namespace

ProjectileTO& ProjectileService::AddProjectile(BattleOngoingTO& progress,
                                               const gameconfig::ProjectileTemplate& t,
                                               const model::HeroTO& owner,
                                               const LongPosition& startPosition,
                                               const LongPosition& direction, int32_t damage) {
  // The -1 is below 1, so the flight time is worked out from the template's travel distance.
  return AddProjectile(progress, t, owner, startPosition, direction, damage, t.travelDistance, -1);
}

// What the projectile needs from its owner (player id, spell level) is copied, so it doesn't
// depend on the hero afterwards. The returned reference points into the progress list, whose
// entries ProcessProjectiles moves out, so don't keep it past the next pass.
ProjectileTO& ProjectileService::AddProjectile(BattleOngoingTO& progress,
                                               const gameconfig::ProjectileTemplate& t,
                                               const model::HeroTO& owner,
                                               const LongPosition& startPosition,
                                               const LongPosition& direction, int32_t damage,
                                               int64_t distance, int32_t ticks) {
  ProjectileTO p;
  p.projectileId = progress.nextProjectileId;
  p.templateId = t.id;
  p.position = startPosition;
  p.direction = direction;
  p.damage = damage;
  p.mappedPlayerId = owner.mappedPlayerId;
  p.damageRadius = t.damageRadius;
  p.projectileType = t.projectileType;
  p.affectsDestructableObstacles = t.canDestroyObstacle;
  p.spellLevel = owner.spellLevel;
  // An explicit tick count of 1 or more wins, and `distance` is then ignored.
  p.ticks = ticks >= 1 ? ticks : GetProjectilesTicks(t, distance);
  progress.projectiles.push_back(std::move(p));
  progress.nextProjectileId = WrapAdd(progress.nextProjectileId, 1);
  return progress.projectiles.back();
}

int32_t ProjectileService::GetProjectilesTicks(const gameconfig::ProjectileTemplate& t,
                                               int64_t distance) {
  // Speed is distance per tick, as ProcessProjectiles applies it once per pass: 10500 at speed 500
  // gives 21 ticks.
  return static_cast<int32_t>(SafeDiv(distance, static_cast<int64_t>(t.speed)));
}

// Turns a following projectile towards where its hero is now. If the hero can't be found, the last
// direction stays and the projectile flies straight on.
void ProjectileService::RefreshProjectileDirection(BattleProcessContext& context,
                                                   ProjectileTO& projectile) {
  if (projectile.currentFollowingHeroId < 1) return;
  model::HeroTO* hero = context.LookupHeroById(projectile.currentFollowingHeroId);
  if (!hero) return;
  LongPosition d = Or0(hero->position) - Or0(projectile.position);
  projectile.direction = d.Normalize();
}

// Starts the next leg of a chain: the last id in the list becomes the target, the rest are stored
// for later legs, and the flight time starts afresh. The position is kept, so the leg begins where
// the previous one ended. False means there is no next leg; the projectile is then unchanged, and
// ids still left in the list are not tried.
bool ProjectileService::UpdateProjectileToHero(BattleProcessContext& context,
                                               ProjectileTO& projectile,
                                               std::vector<int32_t> heroIds) {
  if (heroIds.empty()) return false;
  const int32_t heroId = heroIds.back();
  heroIds.pop_back();
  model::HeroTO* hero = context.LookupHeroById(heroId);
  if (!hero) return false;
  LongPosition d = Or0(hero->position) - Or0(projectile.position);
  projectile.direction = d.Normalize();
  projectile.continueToHeroIds = std::move(heroIds);
  projectile.currentFollowingHeroId = heroId;
  const gameconfig::ProjectileTemplate* t = TemplateOf(context, projectile);
  // With 0 ticks the projectile ends in the next pass, which takes the count to -1.
  projectile.ticks = t ? GetProjectilesTicks(*t, t->travelDistance) : 0;
  return true;
}

std::optional<LongPosition> ProjectileService::GetProjectileDirectionCorrectedDimensions(
    const LongPosition& direction, const gameconfig::ProjectileTemplate* t) {
  if (!t) return std::nullopt;
  int64_t w = t->collisionWidth;
  int64_t h = t->collisionHeight;
  const int64_t ax = Abs64(direction.x);
  const int64_t ay = Abs64(direction.y);
  // Lays the longer side along the main axis of flight. A 200 by 600 template flying along (900,
  // 100) becomes 600 by 200; at equal x and y the template's own layout stays.
  if ((w < h && ax > ay) || (h < w && ay > ax)) std::swap(w, h);
  return LongPosition(w, h);
}

model::BoundingBoxTO ProjectileService::GetProjectileBoundingBox(
    const ProjectileTO& projectile, const gameconfig::ProjectileTemplate& t) {
  // The dereference holds because the result is empty only for a null template, and here the
  // template is a reference.
  const LongPosition size =
      *GetProjectileDirectionCorrectedDimensions(Or0(projectile.direction), &t);
  const LongPosition at = Or0(projectile.position);
  // The position is the centre of the box: at (5000, 5000) with size 600 by 200 the corner is
  // (4700, 4900).
  return model::BoundingBoxTO(WrapSub(at.x, size.x / 2), WrapSub(at.y, size.y / 2), size.x, size.y);
}

void ProjectileService::HitHero(BattleProcessContext& context, ProjectileTO& projectile,
                                const gameconfig::ProjectileTemplate& t, model::HeroTO& hero) {
  BattleOngoingTO& progress = context.GetProgress();
  // A projectile without damage queues no damage event but can still bring its effect or spell.
  if (projectile.damage > 0) {
    if (HeroService* heroes = context.repositoryFactory->heroService.get()) {
      const int32_t dealt =
          heroes->DamageHero(context, hero, projectile.damage, projectile.mappedPlayerId);
      context.actionEvents->Enqueue<DamageHeroesEvent>(hero.heroId, dealt, false);
    }
  }
  if (projectile.projectileType == model::ProjectileType::EFFECT &&
      !BattleHeroService::HasShield(&hero, progress.tickNum)) {
    // The projectile carries just the effect's id. The effect may be gone by now, or its slot
    // empty, and then nothing is applied.
    if (auto* slot = progress.periodicEffects.Find(projectile.periodicEffectId); slot && *slot) {
      model::effects::PeriodicEffect& effect = **slot;
      switch (effect.StackEffectToHero(progress, hero)) {
        case model::effects::EffectStackResult::NewEffect:
          effect.heroIds.push_back(hero.heroId);
          if (effectScheduler) {
            // The first activation comes one interval after the hit: at tick 100 with an interval
            // of 20, it is tick 120.
            effectScheduler->ActivateEffectAtTick(context, effect,
                                                  WrapAdd(progress.tickNum, effect.tickIntervals));
          }
          break;
        case model::effects::EffectStackResult::Stacked:
          if (effectScheduler) effectScheduler->EndEffect(context, effect);
          break;
        default:
          break;
      }
    }
  }
  if (projectile.projectileType == model::ProjectileType::SPELL && spellCaster &&
      t.spellTemplateId) {
    const gameconfig::GameConfig* config = Config(context);
    const gameconfig::SpellTemplate* spell =
        config ? config->GetSpellTemplate(t.spellTemplateId) : nullptr;
    if (spell) {
      // CastSpell takes a hero, but the projectile keeps no link to its owner. A temporary hero
      // with the player id and spell level copied at launch serves instead; its other fields keep
      // their defaults.
      model::HeroTO caster;
      caster.mappedPlayerId = projectile.mappedPlayerId;
      caster.spellLevel = projectile.spellLevel;
      if (model::spells::SpellTO* cast = spellCaster->CastSpell(context, *spell, caster, nullptr)) {
        cast->InitTargetHero(hero);
      }
    }
  }
}

// True means the flight ends here. False doesn't mean that nothing was struck: a projectile that
// continues after collisions deals its hits and still returns false.
bool ProjectileService::HitTest(BattleProcessContext& context, ProjectileTO& projectile,
                                const gameconfig::ProjectileTemplate* t) {
  if (!t || (t->collisionWidth == 0 && t->collisionHeight == 0)) return false;
  const model::BoundingBoxTO box = GetProjectileBoundingBox(projectile, *t);
  BattleRepositoryFactory& factory = *context.repositoryFactory;
  NGCollisionRepository& blocking = *context.attackBlockingCollisionRepository;
  if (projectile.affectsDestructableObstacles) {
    ProjectileObstacleAndTileCollisionHandler& handler = *factory.projectileCollisionHandler;
    // The handler is shared through the factory and Explode uses it too, so without the reset
    // hasCollided could still tell of an earlier collision.
    handler.Reset();
    blocking.ProcessCollisions<BattleProcessContext*>(box, handler, &context, false);
    if (handler.hasCollided) return true;
  } else {
    common::NGQuadTreeItem* first =
        blocking.FindFirstCollision(box, *factory.firstNonItemNGCollidablePredicate);
    if (auto* obstacle = CollidableAs<DestructibleObstacleNGCollidable>(first)) {
      context.actionEvents->Enqueue<ShakeObstacleEvent>(obstacle->obstacleId);
      return true;
    }
    if (auto* tile = CollidableAs<DestructibleTileNGCollidable>(first)) {
      context.actionEvents->Enqueue<ShakeTileEvent>(tile->tileId);
    }
  }
  BattleOngoingTO& progress = context.GetProgress();
  // The cooldown holds back only hits on heroes and towers; obstacles are tested on every tick.
  if (progress.tickNum < projectile.nextCollisionActiveTick) return false;
  // Until the first hit the state stands still: with no enemy in the box the
  // pass below would hit nothing.
  if (!MayHitAnEnemy(context, projectile, box.toRectangle())) return false;
  context.heroesCollisionRepository->FindCollisions(box, tempNGCollidableList_);
  bool ended = false;
  // The loop doesn't stop at the first enemy: all those found in the box are hit in the same pass,
  // even when the projectile ends.
  for (common::NGQuadTreeItem* item : tempNGCollidableList_) {
    model::HeroTO* hero = CandidateOf(context, item);
    if (!hero || hero->mappedPlayerId == projectile.mappedPlayerId ||
        BattleModelHelper::ArePlayersOnSameTeam(progress.teams, hero->mappedPlayerId,
                                                projectile.mappedPlayerId)) {
      continue;
    }
    if (t->continueAfterCollision) {
      // The gate above was passed before the loop, so this affects later ticks only. A hit at tick
      // 100 with a cooldown of 5 skips ticks 101 to 104 and tests again at 105.
      projectile.nextCollisionActiveTick =
          WrapAdd(progress.tickNum, t->continueCollisionCooldownTicks);
    } else {
      ended = true;
    }
    HitHero(context, projectile, *t, *hero);
  }
  return ended;
}

// Deals area harm around the final position, whether the flight ended by a hit or by running out
// of ticks. In a chain this happens at the end of each leg, before the redirection.
void ProjectileService::Explode(BattleProcessContext& context, ProjectileTO& projectile,
                                const gameconfig::ProjectileTemplate* t) {
  const bool splash = projectile.projectileType == model::ProjectileType::SPLASH;
  const bool area = projectile.projectileType == model::ProjectileType::AREA;
  if (!splash && !area) return;
  const model::BoundingCircleTO circle(Or0(projectile.position), projectile.damageRadius);
  NGCollisionRepository& heroes = *context.heroesCollisionRepository;
  if (splash) {
    SplashDamageCollisionContext c(projectile.mappedPlayerId, projectile, t, context);
    SplashDamageCollisionHandler handler;
    heroes.ProcessCollisions<SplashDamageCollisionContext*>(circle, handler, &c, false);
  } else {
    AreaDamageCollisionContext c(projectile.mappedPlayerId, projectile.damage, context);
    AreaDamageCollisionHandler handler;
    heroes.ProcessCollisions<AreaDamageCollisionContext*>(circle, handler, &c, false);
  }
  // Reached only by splash and area projectiles; the others can affect obstacles through HitTest
  // alone.
  if (projectile.affectsDestructableObstacles) {
    ProjectileObstacleAndTileCollisionHandler& handler =
        *context.repositoryFactory->projectileCollisionHandler;
    handler.Reset();
    context.attackBlockingCollisionRepository->ProcessCollisions<BattleProcessContext*>(
        circle, handler, &context, false);
  }
}

void ProjectileService::ProcessProjectiles(BattleProcessContext& context) {
  BattleOngoingTO& progress = context.GetProgress();
  staying_.clear();
  // The count is fixed before the walk. Projectiles added by a hit land at or after this index, so
  // they are not moved until the next pass.
  const size_t count = progress.projectiles.size();
  // Walking from the back reverses the survivors: A, B, C become C, B, A, and a D added meanwhile
  // follows them.
  for (size_t i = count; i-- > 0;) {
    // Taken out of the list, to where it stays: a hit may cast a spell that
    // adds projectiles to the list, while only this pass adds to staying_.
    ProjectileTO& projectile = staying_.emplace_back(std::move(progress.projectiles[i]));
    // Steering comes before the move, so this tick's step already heads for the hero's current
    // position.
    if (projectile.currentFollowingHeroId > 0) RefreshProjectileDirection(context, projectile);
    const gameconfig::ProjectileTemplate* t = TemplateOf(context, projectile);
    const int64_t speed = t ? t->speed : 0;
    // Directions are in thousandths, and multiplying before dividing keeps the precision: (600,
    // 800) at speed 500 gives a step of (300, 400).
    const LongPosition step = Or0(projectile.direction) * speed / 1000;
    projectile.position = Or0(projectile.position) + step;
    projectile.ticks = WrapSub(projectile.ticks, 1);
    const bool hit = HitTest(context, projectile, t);
    // The move and hit test come before this check, so a projectile with 1 tick left still flies
    // one step and can hit.
    if (hit || projectile.ticks < 1) {
      Explode(context, projectile, t);
      // The id list is passed by value because UpdateProjectileToHero overwrites the projectile's
      // own list.
      if (projectile.continueToHeroIds.empty() ||
          !UpdateProjectileToHero(context, projectile, projectile.continueToHeroIds)) {
        // Queue the event before the pop: it reads the projectile, and pop_back destroys the
        // element that the reference names.
        context.actionEvents->Enqueue<RemoveProjectileEvent>(
            projectile.mappedPlayerId, projectile.projectileId,
            t ? t->explosionEffect : std::nullopt, projectile.damageRadius,
            t ? t->explosionShakeDurationMS : 0, Or0(projectile.position));
        staying_.pop_back();
        continue;
      }
    }
  }
  // Projectiles added during the walk come after the survivors.
  for (size_t i = count; i < progress.projectiles.size(); ++i) {
    staying_.push_back(std::move(progress.projectiles[i]));
  }
  // The swap hands over the new list, and the clear drops the moved-from entries left in the old
  // one.
  progress.projectiles.swap(staying_);
  staying_.clear();
}

}  // namespace trelk::simulation
