/*
 * Shows shots and melee swings in the battle's world. A simulated projectile gets a pooled view,
 * entered under its id in the BattleView, and is moved from elsewhere. An accurate shot instead
 * runs as a task of its own: a listener supplies its start and destination every frame and is told
 * when the travelling ends, which for a shot at a hero queues the damage event. These tasks may
 * outlast the views, the battle or the service, so they hold weak references and check them after
 * each wait. Flights and swings share one counter of running tasks.
 */
#include "presentation/world/weapon_view_service.h"

#include <cmath>
#include <utility>

#include "battleclient/session/battle_context.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/view_service.h"
#include "simulation/battle_model.h"
#include "simulation/view_events.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using platform::world::Transform;
using platform::world::Vec3;
namespace sim = trelk::simulation;

// Usable: there, and not on its way out at the end of the frame.
template <class T>
T* Live(const WeakRef<T>& ref) {
  T* t = ref.Get();
  return t && !t->IsDestroyed() ? t : nullptr;
}

// Looked up anew on each call, so a shot follows a moving hero. Empty when the battle has changed,
// the hero is not found or it has no position; Fly then stops travelling and lands.
std::optional<common::LongPosition> HeroPosition(const ShotBattle& battle, int32_t heroId) {
  sim::BattleModel* model = battle.Get();
  trelk::model::HeroTO* hero = model ? BattleViewService::FindHero(*model, heroId) : nullptr;
  if (!hero || !hero->position) return std::nullopt;
  return *hero->position;
}

// Only queues the event that shows the damage; no hero's state is changed here. Zero or negative
// damage queues nothing.
void QueueDamage(const ShotBattle& battle, int32_t heroId, int32_t damage) {
  if (damage <= 0) return;
  if (sim::BattleModel* model = battle.Get()) model->actionEvents.Enqueue<sim::DamageHeroesEvent>(heroId, damage, false);
}

// The rotation about the view axis that turns +y along the direction.
float UpAngle(const Vec3& up) { return static_cast<float>(std::atan2(-up.x, up.y) * 180.0 / M_PI); }

// Counts a running task for as long as its frame lives.
struct InFlightMark {
  // The counter is shared, not referenced, so a task that outlives the service still has something
  // to count down. The destructor does the decrement, which covers a normal end as well as a frame
  // destroyed while waiting.
  explicit InFlightMark(std::shared_ptr<int64_t> c) : count(std::move(c)) { ++*count; }
  ~InFlightMark() { --*count; }
  // A copy would count down twice for a single count up.
  InFlightMark(const InFlightMark&) = delete;
  InFlightMark& operator=(const InFlightMark&) = delete;
  std::shared_ptr<int64_t> count;
};

// One accurate shot in the air.
struct Flight {
  // Guards the raw service pointer below: that pointer may be used only while this has not
  // expired.
  std::weak_ptr<const void> serviceLife;
  WeaponViewService* service = nullptr;
  WeakRef<BattleView> battleView;
  platform::engine::Engine* engine = nullptr;
  WeakRef<GameObject> object;
  WeakRef<ProjectileView> view;
  std::unique_ptr<ProjectileShootListener> listener;
  std::string explosion;
  float radius = 0;
  ViewPlayerRelation relation = ViewPlayerRelation::None;
  int32_t shakeMs = 0;
  double seconds = 0;
  std::shared_ptr<int64_t> inFlight;
};

// The explosion needs the object, the battle view and the service, but the listener is told of the
// end in every case, so the damage still shows when the flight was cut short.
void Land(Flight& f) {
  GameObject* object = Live(f.object);
  BattleView* battleView = f.battleView.Get();
  if (object && battleView && !f.serviceLife.expired()) {
    // The position is read before the object is destroyed. A radius of zero or less becomes 1.
    f.service->SpawnExplosion(*battleView, f.explosion, Transform::Of(*object).Position(),
                              f.radius > 0 ? f.radius : 1, f.relation, f.shakeMs);
  }
  if (object) object->Destroy();
  f.listener->EndProjectileTravelling();
}

// Progress is elapsed time over total time, so frame rate does not change the duration: 0.1 s into
// a 0.5 s flight the shot is a fifth of the way. A duration of zero skips the loop and lands at
// once, which also keeps the divisions by total and half from meeting zero. The shared pointer is
// taken by value so the flight's state lives as long as the coroutine.
platform::engine::Task<> Fly(std::shared_ptr<Flight> f) {
  const InFlightMark mark(f->inFlight);
  const double total = f->seconds;
  const double half = total / 2;
  const float grow = f->listener->projectileScaleFactor;
  GameObject* object = Live(f->object);
  // Taken once before the loop, because the loop overwrites the local scale; reading it back each
  // frame would compound the growth.
  const Vec3 scale = object ? Transform::Of(*object).LocalScale() : Vec3{1, 1, 1};
  double t = 0;
  // Losing the start position ends the flight early, and the shot lands where it is at that
  // moment.
  while (t < total && f->listener->HasStartPosition()) {
    // Fetched again after every wait, since the object may have been destroyed in between. Leaving
    // the loop here still reaches Land.
    object = Live(f->object);
    if (!object) break;
    t += f->engine->GetTime().FrameTime();
    Vec3 start = f->listener->GetStartPosition();
    start.z = 0;
    // Start and destination are both read each frame, so the path bends with a moving attacker or
    // defender while the fraction travelled stays tied to time.
    const std::optional<common::LongPosition> destination = f->listener->GetDestination();
    if (!destination) break;
    const Vec3 to = view_math::ToWorld(*destination);
    Transform& transform = Transform::Of(*object);
    transform.SetPosition(view_math::Lerp(start, to, view_math::Clamp01(static_cast<float>(t / total))));
    if (ProjectileView* view = Live(f->view)) view->UpdateRotation(to - start);
    if (grow > 0) {
      // Largest at mid-flight, its own size again on arrival.
      const double along = std::min(t, total);
      // With a grow of 0.5 and a 1 s flight, the factor is 1.25 at 0.25 s, 1.5 at 0.5 s and 1 at
      // the end. Capping the time at the total matters on the last frame: at 1.1 s the factor
      // would otherwise drop to 0.9.
      const auto k = static_cast<float>(grow * (1 - std::abs(along - half) / half) + 1);
      transform.SetLocalScale({scale.x * k, scale.y * k, scale.z * k});
    }
    // The frame that reaches the destination is still shown before the loop ends and the shot
    // lands.
    co_await platform::engine::NextFrame();
  }
  Land(*f);
}

struct Swing {
  WeakRef<GameObject> object;
  std::function<void()> ended;
  std::shared_ptr<int64_t> inFlight;
};

// The callback runs after the swing object is destroyed, and also when there was no object or it
// vanished earlier.
platform::engine::Task<> RunSwing(std::shared_ptr<Swing> s) {
  const InFlightMark mark(s->inFlight);
  co_await platform::engine::WaitSeconds(WeaponViewService::kSwingSeconds);
  if (GameObject* o = Live(s->object)) o->Destroy();
  if (s->ended) s->ended();
}

}  // namespace

// ---------------------------------------------------------------- listeners

ShotBattle::ShotBattle(BattleContext& context, sim::BattleModel& model) : context_(&context), model_(&model) {}

// The kept model is handed out only while the context still holds that same one, so a shot that
// outlives its battle gets null instead of a stale pointer.
sim::BattleModel* ShotBattle::Get() const {
  BattleContext* context = Live(context_);
  return context && context->battleModel == model_ ? model_ : nullptr;
}

// The template's factor is a percentage of extra size: 50 becomes 0.5, so the shot peaks at one
// and a half times its size. Zero means no growth.
ProjectileShootListener::ProjectileShootListener(const trelk::gameconfig::ProjectileTemplate& projectile)
    : projectileScaleFactor(projectile.projectileScaleFactor != 0 ? projectile.projectileScaleFactor / 100.0f : 0),
      followStartPosition(projectile.followStartPosition) {}

WeaponStartListener::WeaponStartListener(const trelk::gameconfig::ProjectileTemplate& projectile, Hero3DView* attacker)
    : ProjectileShootListener(projectile), attacker_(attacker) {
  // Remembers where the weapon was when the shot was made; used when the start does not follow the
  // weapon, or when the weapon can no longer be found.
  if (Transform* weapon = attacker ? attacker->GetWeapon() : nullptr) recorded_ = weapon->Position();
}

// The attacker's view and weapon rig are required even when the start is the recorded one, so a
// flight stops once the attacker's view is gone.
bool WeaponStartListener::HasStartPosition() {
  Hero3DView* attacker = Live(attacker_);
  return attacker && attacker->HasWeaponRig();
}

Vec3 WeaponStartListener::GetStartPosition() {
  if (!followStartPosition) return recorded_;
  Hero3DView* attacker = Live(attacker_);
  Transform* weapon = attacker ? attacker->GetWeapon() : nullptr;
  return weapon ? weapon->Position() : recorded_;
}

HeroBasedProjectileShootListener::HeroBasedProjectileShootListener(
    const trelk::gameconfig::ProjectileTemplate& projectile, ShotBattle battle, Hero3DView* attacker,
    int32_t defenderHeroId, int32_t damage)
    : WeaponStartListener(projectile, attacker), battle_(battle), defenderHeroId_(defenderHeroId), damage_(damage) {}

std::optional<common::LongPosition> HeroBasedProjectileShootListener::GetDestination() {
  return HeroPosition(battle_, defenderHeroId_);
}

void HeroBasedProjectileShootListener::EndProjectileTravelling() { QueueDamage(battle_, defenderHeroId_, damage_); }

DestinationBasedProjectileShootListener::DestinationBasedProjectileShootListener(
    const trelk::gameconfig::ProjectileTemplate& projectile, Hero3DView* attacker,
    const common::LongPosition& destination)
    : WeaponStartListener(projectile, attacker), destination_(destination) {}

// The start is converted to world coordinates once and needs no attacker view, while the
// defender's position is looked up for every request.
FixedStartToHeroProjectileShootListener::FixedStartToHeroProjectileShootListener(
    const trelk::gameconfig::ProjectileTemplate& projectile, ShotBattle battle, const common::LongPosition& start,
    int32_t defenderHeroId, int32_t damage)
    : ProjectileShootListener(projectile),
      battle_(battle),
      start_(view_math::ToWorld(start)),
      defenderHeroId_(defenderHeroId),
      damage_(damage) {}

std::optional<common::LongPosition> FixedStartToHeroProjectileShootListener::GetDestination() {
  return HeroPosition(battle_, defenderHeroId_);
}

void FixedStartToHeroProjectileShootListener::EndProjectileTravelling() {
  QueueDamage(battle_, defenderHeroId_, damage_);
}

// ---------------------------------------------------------------- service

WeaponViewService::WeaponViewService(ProjectileRepository& repository, VFXService* vfx, TemplatePool& templates,
                                     platform::engine::Engine& e)
    : projectileRepository(repository), vfxService(vfx), templatePool(templates), engine(e) {}

WeaponViewService::~WeaponViewService() = default;

void WeaponViewService::ShootProjectile(BattleView& view, int32_t projectileId, const common::LongPosition& position,
                                        const common::LongPosition& direction,
                                        const trelk::gameconfig::ProjectileTemplate& projectile,
                                        bool forceSquareScaling, bool flip) {
  // A repeated call for the same id keeps the view already flying. An entry holding no live view
  // is filled again.
  if (const auto it = view.projectileViews.find(projectileId); it != view.projectileViews.end() && it->second) return;
  const std::string model = projectile.viewName.value_or("");
  if (model.empty()) return;
  GameObject* parent = &view.projectilesParent;
  // Pooled by model name. A newly made object starts inactive and is switched on below, the same
  // as a reused one. The lambda refers to locals of this call, so it must not be kept beyond it.
  GameObject* object = projectileRepository.pool.Get(model, [this, &model, parent]() -> GameObject* {
    TemplateRef t = templatePool.LoadTemplate(kProjectilePath + model);
    if (!t) return nullptr;
    GameObject& made = t->Instantiate(parent);
    made.SetActive(false);
    return &made;
  });
  if (!object) return;
  object->SetActive(true);
  Transform::Of(*object).SetPosition(view_math::ToWorld(position));
  // A projectile that ignores direction must carry the view on its own object, and it is never
  // turned below; otherwise the view may sit on a child.
  ProjectileView* projectileView =
      projectile.ignoreDirection ? object->GetComponent<ProjectileView>() : object->GetComponentInChildren<ProjectileView>();
  if (!projectileView) {
    // Back to the pool rather than left on screen with nothing to move it.
    object->SetActive(false);
    return;
  }
  // The object may come from an earlier shot, so it is reset before this shot's rotation and scale
  // are applied.
  projectileView->Reset();
  // Sizes are in thousandths of a world unit: 1500 by 500 gives 1.5 by 0.5, or 1.5 by 1.5 when
  // forced square, and flipping makes the width -1.5. If either size is zero, both rotation and
  // scale are left alone.
  if (projectile.collisionWidth != 0 && projectile.collisionHeight != 0) {
    if (!projectile.ignoreDirection) projectileView->UpdateRotation(view_math::ToWorld(direction));
    float width = static_cast<float>(projectile.collisionWidth) / 1000.0f;
    float height = static_cast<float>(projectile.collisionHeight) / 1000.0f;
    if (forceSquareScaling) width = height = std::max(width, height);
    projectileView->UpdateScale(flip ? -width : width, height);
  }
  // Entered last, so an attempt that failed above leaves no entry and a later call can try again.
  view.projectileViews[projectileId] = projectileView;
}

// Takes over the listener. Once past the null check, a shot that cannot fly ends its travelling
// immediately, and one that flies does so in Land. Unlike simulated projectiles, the object is not
// pooled: it is made for this shot and destroyed on landing.
void WeaponViewService::ShootAccurateProjectile(BattleView& view, int32_t durationMs,
                                                const std::string& projectileModelName,
                                                const std::string& explosionEffectName,
                                                std::unique_ptr<ProjectileShootListener> listener,
                                                ViewPlayerRelation relation, float explosionRadius,
                                                int32_t explosionShakeDurationMS) {
  if (!listener) return;
  if (!listener->HasStartPosition()) {
    listener->EndProjectileTravelling();
    return;
  }
  TemplateRef t = projectileModelName.empty() ? nullptr : templatePool.LoadTemplate(kProjectilePath + projectileModelName);
  if (!t) {
    // Nothing to fly: the hit still shows.
    listener->EndProjectileTravelling();
    return;
  }
  GameObject& object = t->Instantiate(&view.projectilesParent);
  Transform& transform = Transform::Of(object);
  transform.SetPosition(listener->GetStartPosition());
  transform.SetRotation({});
  ProjectileView* projectileView = object.GetComponentInChildren<ProjectileView>(true);
  // A model without a projectile view still flies, but is neither tinted nor turned.
  if (projectileView) projectileView->UpdateProjectileTint(relation);

  auto flight = std::make_shared<Flight>();
  // Lets the landing find out whether the service still exists before it asks for an explosion.
  flight->serviceLife = life_;
  flight->service = this;
  flight->battleView = &view;
  flight->engine = &engine;
  flight->object = &object;
  flight->view = projectileView;
  flight->listener = std::move(listener);
  flight->explosion = explosionEffectName;
  flight->radius = explosionRadius;
  flight->relation = relation;
  flight->shakeMs = explosionShakeDurationMS;
  flight->seconds = durationMs / 1000.0;
  flight->inFlight = inFlight_;
  // Started on the engine's free tasks, so nothing here waits for the shot.
  engine.FreeTasks().StartTask(Fly(std::move(flight)));
}

void WeaponViewService::SwingWeapon(const Vec3& attackDirection, const Vec3& moveDirection,
                                    const std::string& weaponName, GameObject& parent, std::function<void()> ended) {
  // Without a weapon name nothing is shown and the callback is not called.
  if (weaponName.empty()) return;
  // Which way round: the attack against the move turned right.
  const float side = attackDirection.x * moveDirection.y - attackDirection.y * moveDirection.x <= 0 ? -1.0f : 1.0f;
  auto swing = std::make_shared<Swing>();
  swing->ended = std::move(ended);
  swing->inFlight = inFlight_;
  // If the swing's template is missing, the timed task below still runs and calls back after the
  // usual time.
  if (TemplateRef t = templatePool.LoadTemplate(kMeleeSwingPath)) {
    GameObject& object = t->Instantiate(&parent);
    Transform& transform = Transform::Of(object);
    // The sign mirrors the swing. Attacking along (0, 1) while moving along (1, 0) gives -1, and
    // moving along (-1, 0) gives 1; parallel directions or no movement give -1.
    transform.SetLocalScale({side, 1, 1});
    GameObject* root = &object;
    // The weapon hangs on the swing's own root where there is one, otherwise on the swing object,
    // so it turns and mirrors with it.
    if (auto* melee = object.GetComponent<MeleeSwing>(); melee && Live(melee->root)) root = melee->root.Get();
    if (TemplateRef w = templatePool.LoadTemplate(kWeaponPath + weaponName)) {
      GameObject& weapon = w->Instantiate(root);
      Transform& held = Transform::Of(weapon);
      held.SetLocalScale({2, 2, 2});
      held.SetLocalPosition({0, 0.5f, 0});
    }
    // An attack along (1, 0) turns the swing by -90 degrees, one along (0, 1) not at all. The
    // rotation is set in world space, then only its local z angle is kept, so a tilted parent does
    // not leave a counter-tilt in the swing's local x and y.
    transform.SetRotation(platform::world::AngleAxis(UpAngle(attackDirection), {0, 0, 1}));
    const Vec3 turned = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles({0, 0, turned.z});
    swing->object = &object;
  }
  engine.FreeTasks().StartTask(RunSwing(std::move(swing)));
}

// Does nothing when the service was made without effects.
void WeaponViewService::SpawnExplosion(BattleView& view, const std::string& effectName, const Vec3& position,
                                       float radius, ViewPlayerRelation relation, int32_t shakeMs) {
  if (vfxService) vfxService->SpawnExplosionEffect(effectName, position, view, radius, relation, shakeMs);
}
