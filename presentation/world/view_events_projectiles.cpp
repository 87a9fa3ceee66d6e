// The projectiles: shots, flights and explosions.
#include <memory>
#include <optional>
#include <string>

#include "foundation/common/logger.h"
#include "platform/world/transform.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/view_event_support.h"
#include "presentation/world/weapon_view_service.h"

namespace sim = trelk::simulation;

namespace {

using platform::world::Transform;
using Context = ViewEventContext;
using trelk::gameconfig::ProjectileTemplate;
using trelk::model::HeroTO;
using view_events::Config;

HeroTO* FindHero(Context& c, int32_t heroId) { return BattleViewService::FindHero(*c.battleModel, heroId); }

// How the spectated player stands to the given one, by the teams in the battle's progress, which
// must be set before this is called.
ViewPlayerRelation RelationOf(Context& c, int32_t mappedPlayerId) {
  return ViewCreatingService::GetViewPlayerRelation(c.battleModel->battle.progress->teams, mappedPlayerId,
                                                    c.GetSpectatingMappedPlayerId());
}

// For example, 20 ticks at an interval of 50 ms give 1000 ms. The product is formed in 64 bits and
// then narrowed, so the result has to fit in 32 bits. Without tick constants the duration is 0.
int32_t TicksToMs(Context& c, int32_t ticks) {
  const int32_t interval = c.battleModel->tickConstants ? c.battleModel->tickConstants->tickIntervalMs : 0;
  return static_cast<int32_t>(static_cast<int64_t>(ticks) * interval);
}

// Null covers several cases alike: no configuration, no id, an empty id, or an id the
// configuration does not know. Callers need only test the pointer.
const ProjectileTemplate* ProjectileNamed(Context& c, const std::optional<std::string>& id) {
  const auto* config = Config(c);
  return config && id && !id->empty() ? config->ProjectileById(*id) : nullptr;
}

// The projectile of the hero's own template.
const std::optional<std::string>* HeroProjectileId(Context& c, const HeroTO& hero) {
  // There are two levels of absence: a null pointer means that no hero template was found, while a
  // pointer to an empty optional means that the template names no projectile. The pointer refers
  // into the configuration's template and is not a copy.
  const auto* config = Config(c);
  const auto* templ = config && hero.templateId ? config->HeroById(*hero.templateId) : nullptr;
  return templ ? &templ->projectileTemplateId : nullptr;
}

ShotBattle BattleOf(Context& c) { return ShotBattle(c.services->battleViewService->battleContext, *c.battleModel); }

// The hero is looked up by its trelk id together with its own id.
Hero3DView* WeaponHolder(Context& c, const HeroTO& hero) {
  return c.services->battleViewService->GetHero3DViewById(*c.battleView, hero.belongsTOTrelkId, hero.heroId);
}

// The last step of every accurate and destination shot. It takes over the listener, which differs
// by kind of shot, and turns the damage radius from map units into world units: 1500 becomes 1.5.
// It uses weaponViewService without a test, so each handler that leads here tests it first.
void Fly(Context& c, int32_t durationMs, const ProjectileTemplate& projectile,
         std::unique_ptr<ProjectileShootListener> listener, ViewPlayerRelation relation) {
  c.services->weaponViewService->ShootAccurateProjectile(
      *c.battleView, durationMs, projectile.viewName.value_or(""), projectile.explosionEffect.value_or(""),
      std::move(listener), relation, static_cast<float>(projectile.damageRadius) / 1000.0f,
      projectile.explosionShakeDurationMS);
}

// A settled hit with nothing to fly (the hero fires no projectile the
// configuration knows): the damage shows at once rather than never.
void LandAtOnce(Context& c, int32_t defenderId, int32_t damage) {
  // Zero or negative damage queues nothing. Otherwise the damage goes into the model's action
  // events as an event of its own, in place of the one a projectile's listener would have handled.
  if (damage > 0) c.battleModel->actionEvents.Enqueue<sim::DamageHeroesEvent>(defenderId, damage, false);
}

// An accurate shot from the attacker's weapon at the defender.
void ShootFromHero(Context& c, const HeroTO& attacker, const HeroTO& defender, const ProjectileTemplate* projectile,
                   int32_t damage, int32_t durationMs) {
  // Both ways out use the same damage: it is either queued here or handed to the listener, never
  // both.
  if (!projectile) {
    LandAtOnce(c, defender.heroId, damage);
    return;
  }
  // The listener gets the defender's id rather than the hero object, and the view of the attacker
  // that holds the weapon.
  auto listener = std::make_unique<HeroBasedProjectileShootListener>(*projectile, BattleOf(c), WeaponHolder(c, attacker),
                                                                     defender.heroId, damage);
  Fly(c, durationMs, *projectile, std::move(listener), RelationOf(c, attacker.mappedPlayerId));
}

// Both forms of the spell's shot: from the attacker, or from a fixed start.
void ShootAccurateSpellProjectile(Context& c, int32_t attackerId, int32_t defenderId,
                                  const std::optional<std::string>& projectileId, int32_t damage, int32_t ttlMs,
                                  const std::optional<common::LongPosition>& start) {
  // Tested before anything is looked up, as Fly needs this service.
  if (!c.services->weaponViewService) return;
  const ProjectileTemplate* projectile = ProjectileNamed(c, projectileId);
  HeroTO* defender = FindHero(c, defenderId);
  // With a fixed start the attacker is not looked up at all, so the shot works even if that hero
  // is not in the model. A start without a defender falls through and ends at the test for both
  // heroes below.
  if (defender && start) {
    if (!projectile) {
      LandAtOnce(c, defenderId, damage);
      return;
    }
    // No attacker is known here, so the relation is judged from the target: a shot at the
    // spectated player's hero counts as Myself, and one at any other hero as Enemy.
    const ViewPlayerRelation relation = defender->mappedPlayerId == c.GetSpectatingMappedPlayerId()
                                            ? ViewPlayerRelation::Myself
                                            : ViewPlayerRelation::Enemy;
    Fly(c, ttlMs, *projectile,
        std::make_unique<FixedStartToHeroProjectileShootListener>(*projectile, BattleOf(c), *start, defenderId, damage),
        relation);
    return;
  }
  // Without a fixed start both heroes are required, the attacker for its weapon and its player's
  // relation, the defender as the target.
  HeroTO* attacker = FindHero(c, attackerId);
  if (!attacker || !defender) return;
  ShootFromHero(c, *attacker, *defender, projectile, damage, ttlMs);
}

// ---------------------------------------------------------------- simulated projectiles

void OnShootProjectile(const sim::ShootProjectileEvent& e, Context& c) {
  // The event carries only an id, so the projectile must already be in the model. An unknown id
  // creates no view.
  if (const trelk::model::ProjectileTO* projectile = c.battleModel->GetProjectileById(e.projectileId)) {
    c.services->battleViewService->CreateProjectileView(*c.battleView, *projectile, e.forceSquareScaling, e.flip);
  }
}

void OnRemoveProjectile(const sim::RemoveProjectileEvent& e, Context& c) {
  const auto it = c.battleView->projectileViews.find(e.projectileId);
  if (it == c.battleView->projectileViews.end()) return;
  // The map holds weak references, so an entry can outlast its view. In that case there is no
  // place to take for an explosion, and the handler stops after the warning.
  ProjectileView* view = it->second.Get();
  if (!view) {
    common::MWLogger::Warn("projectile " + std::to_string(e.projectileId) + " has no view");
    return;
  }
  // It ends where the simulation's projectile ended, a step past where it
  // was last shown.
  Transform& transform = Transform::Of(view->Object());
  if (e.endPosition) transform.SetPosition(view_math::ToWorld(*e.endPosition));
  // Read after the move and kept as a value, because the explosion is spawned once the view has
  // been switched off and its entry erased. Without an end position this is where the projectile
  // was last shown.
  const auto position = transform.Position();
  // Erasing the entry below drops only a weak reference, so it is this call that takes the
  // projectile off the screen.
  view->Object().SetActive(false);
  c.battleView->projectileViews.erase(it);
  // The explosion is optional: without the weapon service the view is still removed. The radius is
  // scaled from map units, 2000 becoming 2.
  if (WeaponViewService* weapons = c.services->weaponViewService) {
    weapons->SpawnExplosion(*c.battleView, e.explosionPrefab.value_or(""), position,
                            static_cast<float>(e.damageRadius) / 1000.0f, RelationOf(c, e.ownerMappedPlayerId),
                            e.explosionShakeDurationMS);
  }
}

// ---------------------------------------------------------------- accurate shots

void OnShootAccurateProjectile(const sim::ShootAccurateProjectileEvent& e, Context& c) {
  if (!c.services->weaponViewService) return;
  HeroTO* attacker = FindHero(c, e.attackerId);
  HeroTO* defender = FindHero(c, e.defenderId);
  if (!attacker || !defender) return;
  // A missing id becomes a null projectile, which ShootFromHero answers by queuing the damage at
  // once instead of flying anything.
  const std::optional<std::string>* id = HeroProjectileId(c, *attacker);
  ShootFromHero(c, *attacker, *defender, id ? ProjectileNamed(c, *id) : nullptr, e.damage,
                TicksToMs(c, e.attackDurationTicks));
}

// The time to live is passed on without TicksToMs because it is already in milliseconds. The empty
// start selects the shot from the attacker's weapon.
void OnShootAccurateSpellProjectile(const sim::ShootAccurateSpellProjectileEvent& e, Context& c) {
  ShootAccurateSpellProjectile(c, e.attackerId, e.defenderId, e.projectileTemplateId, e.damage, e.timeToLiveMs,
                               std::nullopt);
}

void OnShootDestinationProjectile(const sim::ShootDestinationProjectileEvent& e, Context& c) {
  if (!c.services->weaponViewService) return;
  HeroTO* attacker = FindHero(c, e.attackerId);
  if (!attacker) return;
  // The event's own projectile comes first. Only when it is absent or empty does the one from the
  // attacker's template take its place.
  std::optional<std::string> id = e.projectileTemplateId;
  if (!id || id->empty()) {
    const std::optional<std::string>* own = HeroProjectileId(c, *attacker);
    id = own ? *own : std::nullopt;
  }
  const ProjectileTemplate* projectile = ProjectileNamed(c, id);
  // This shot goes to a place and brings no damage to show, so an unknown projectile simply ends
  // it without LandAtOnce.
  if (!projectile) return;
  Fly(c, TicksToMs(c, e.shootDurationTicks), *projectile,
      std::make_unique<DestinationBasedProjectileShootListener>(*projectile, WeaponHolder(c, *attacker), e.destination),
      RelationOf(c, attacker->mappedPlayerId));
}

}  // namespace

void AddProjectileViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::ShootProjectileEvent, OnShootProjectile>(h);
  AddViewEventHandler<sim::RemoveProjectileEvent, OnRemoveProjectile>(h);
  AddViewEventHandler<sim::ShootAccurateProjectileEvent, OnShootAccurateProjectile>(h);
  AddViewEventHandler<sim::ShootAccurateSpellProjectileEvent, OnShootAccurateSpellProjectile>(h);
  AddViewEventHandler<sim::ShootDestinationProjectileEvent, OnShootDestinationProjectile>(h);
}
