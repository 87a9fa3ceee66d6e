/*
 * Lets outside calls change what a tower shows while a per-frame update turns its turret.
 * Tower3DView::Init puts the model under the view, gives it its side's look and aims it. Health,
 * cooldown, freeze and launch calls then reach the model through a weak reference and skip it once
 * it is gone. Aiming runs through one facing vector: FaceDirection writes it, Update eases the
 * pivot towards it, and a hold counter delays the return to the default direction.
 */
#include "presentation/views/tower_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/world/skinned_renderer.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/overlays.h"
#include "presentation/views/view_math.h"
#include "simulation/battle_model.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using platform::world::Vec3;

// A null material leaves the renderer as it is. A null renderer is harmless too, since each cast
// then gives null and nothing is set.
void SetMaterial(platform::world::WorldRenderer* r, const std::shared_ptr<platform::render::Material>& m) {
  if (!m) return;
  if (auto* s = dynamic_cast<platform::world::SpriteRenderer*>(r)) {
    s->SetMaterial(m);
  } else if (auto* mesh = dynamic_cast<platform::world::MeshRenderer*>(r)) {
    mesh->SetMaterial(m);
  } else if (auto* skin = dynamic_cast<platform::world::SkinnedMeshRenderer*>(r)) {
    skin->SetMaterial(m);
  }
}

// The turret's rotation in the map plane towards a facing vector (x east,
// z north, as the facing is kept).
platform::world::Quaternion TurretAim(const Vec3& facing) {
  // With x as the first argument the angle is measured from north towards east, and its sign is
  // flipped for the z rotation. Facing {1, 0, 0} gives bearing 90 and a z turn of -90; {0, 0, 1}
  // gives 0.
  const float bearing = std::atan2(facing.x, facing.z) * 180.0f / static_cast<float>(M_PI);
  return platform::world::Quaternion::Euler({0, 0, -bearing});
}

}  // namespace

// ---------------------------------------------------------------- model

void TowerModel::Init(ViewPlayerRelation relation) {
  // Any relation other than Enemy, None included, takes the ally look.
  const bool enemy = relation == ViewPlayerRelation::Enemy;
  for (auto& r : renderers) SetMaterial(r.Get(), enemy ? enemyMaterial : allyMaterial);
  if (auto* sprite = spriteRenderer.Get()) {
    const std::string& name = enemy ? enemySprite : allySprite;
    // An empty name keeps the present sprite; a new one is looked up in the sheet already in use.
    if (!name.empty()) sprite->SetSprite(sprite->Sheet(), name);
  }
}

void TowerModel::TakeDamage() {
  if (auto* a = animator.Get()) a->SetTrigger("takeDamage");
}

void TowerModel::SetReadyToFire(bool ready) {
  if (auto* a = animator.Get()) a->SetBool("readyToFire", ready);
}

void TowerModel::Fire(const std::string& animationName) {
  if (auto* a = animator.Get(); a && !animationName.empty()) a->SetTrigger(animationName);
}

Transform* TowerModel::GetProjectileLocationAndFire() {
  if (projectileLocations.empty()) return nullptr;
  // The index is a public field, so a value outside the list goes back to 0 before use. The empty
  // list has already returned, which also keeps the modulo below from dividing by zero.
  if (nextProjectileLocation < 0 || nextProjectileLocation >= static_cast<int32_t>(projectileLocations.size())) {
    nextProjectileLocation = 0;
  }
  const ProjectileLocation& at = projectileLocations[static_cast<size_t>(nextProjectileLocation)];
  Fire(at.animationName);
  // With two points successive calls use 0, 1, 0. The step is taken even if the point's transform
  // is gone and null is returned.
  nextProjectileLocation = (nextProjectileLocation + 1) % static_cast<int32_t>(projectileLocations.size());
  return at.transform.Get();
}

// ---------------------------------------------------------------- view

void Tower3DView::InitDependencies(BattleView* view, VFXService* vfx,
                                   PlayerSettingsSource settings, AudioService* audio) {
  battleView = view;
  vfxService = vfx;
  playerSettings = std::move(settings);
  audioService = audio;
}

void Tower3DView::Init(ViewPlayerRelation relation, const trelk::gameconfig::HeroTemplate& towerTemplate,
                       const trelk::model::HeroTO& tower, TowerModel& model, bool hasCoolDownBar) {
  heroId = tower.heroId;
  if (auto* bar = healthBar.Get()) bar->SetHeroRelation(relation);
  if (AttackCooldownBar* bar = attackCoolDownBar.Get()) {
    if (hasCoolDownBar) {
      bar->Init(std::to_string(heroId) + "tower-cooldown");
      bar->Object().SetActive(true);
      bar->SetAlpha(1);
    } else {
      // The bar is gone for good, so a later Init that asks for one finds none. With the reference
      // cleared, UpdateAttackCoolDown returns at once.
      bar->Object().Destroy();
      attackCoolDownBar = {};
    }
  }
  if (auto* bar = healthBar.Get()) bar->SetAlpha(1);
  towerModel = &model;
  defaultDirection = tower.direction;
  if (GameObject* parent = towerParent.Get()) {
    auto& t = Transform::Of(model.Object());
    // The local pose is read before the change of parent and written back after it, so the model
    // keeps its own offset, turn and scale whatever the move does to them.
    const Vec3 p = t.LocalPosition();
    const auto q = t.LocalRotation();
    const Vec3 s = t.LocalScale();
    model.Object().SetParent(parent);
    t.SetLocalPosition(p);
    t.SetLocalRotation(q);
    t.SetLocalScale(s);
  }
  model.Init(relation);
  heroModelTemplateId = towerTemplate.id.value_or("");
  // This has to come before the pivot is set, because the aim reads the vector written here.
  // Setting the rotation directly starts the turret on its direction instead of swinging there.
  FaceDirection(defaultDirection);
  if (auto* pivot = model.turretPivot.Get()) pivot->SetLocalRotation(TurretAim(currentDirectionVector));
}

void Tower3DView::FaceDirection(trelk::gameconfig::Direction direction) {
  currentDirection = direction;
  const float b = view_math::Bearing(direction);
  // A direction with a negative bearing is recorded, but the vector keeps its last value and the
  // turret its aim.
  if (b < 0) return;
  // Bearing 90 gives about {1, 0, 0}, the same east that TurretAim expects.
  const double r = static_cast<double>(b) * M_PI / 180.0;
  currentDirectionVector = {static_cast<float>(std::sin(r)), 0, static_cast<float>(std::cos(r))};
}

void Tower3DView::Update() {
  // The counter drops by one per Update. Set to 3, it holds the facing for three calls and the
  // fourth turns back to the default. A direction set while the counter is 0 is overwritten by the
  // next Update.
  if (noDirectionChangeInTicks < 1) {
    FaceDirection(defaultDirection);
  } else {
    --noDirectionChangeInTicks;
  }
  TowerModel* model = towerModel.Get();
  Transform* pivot = model ? model->turretPivot.Get() : nullptr;
  if (!pivot) return;
  // The share of the remaining turn made in this frame: 0.016 s gives 0.16, and from 0.1 s on the
  // cap of 1 lands exactly on the aim instead of passing it.
  const float k = std::min(1.0f, static_cast<float>(GetEngine().GetTime().FrameTime()) * 10);
  pivot->SetLocalRotation(view_math::Slerp(pivot->LocalRotation(), TurretAim(currentDirectionVector), k));
}

void Tower3DView::UpdateAttackCoolDown(int32_t tick, int32_t end, int32_t ticks, int32_t bullets) {
  AttackCooldownBar* bar = attackCoolDownBar.Get();
  if (!bar) return;
  // Above two bullets the bar keeps its last state, while the ready flag below still follows the
  // ticks.
  if (bullets <= 2) bar->ApplyChanges(tick, end, ticks);
  // The comparison is strict: with an end of 100 the model is not ready at tick 100 but is at 101.
  if (TowerModel* model = towerModel.Get()) model->SetReadyToFire(end < tick);
}

void Tower3DView::UpdateHealth(int32_t health, int32_t total) {
  HealthBar* bar = healthBar.Get();
  if (!bar || bar->currentHealth == health) return;
  // Read before ApplyChanges gives the bar its new values. A change to full health on a bar that
  // was not damaged plays nothing.
  const bool wasDamaged = bar->IsDamaged();
  bar->ApplyChanges(health, total);
  if (health < total || wasDamaged) {
    bar->PlayAnimation();
    if (TowerModel* model = towerModel.Get()) model->TakeDamage();
    ShowDamageBlinking();
  }
}

void Tower3DView::ShowDamageBlinking() {
  if (!readyToBlinkByDamage) return;
  StartTask(Blink());
}

platform::engine::Task<> Tower3DView::Blink() {
  // The flag stays down until the blink ends, so damage in between starts no second blink.
  readyToBlinkByDamage = false;
  ToggleOnlyTintMesh(true);
  co_await platform::engine::WaitSeconds(0.1);
  if (Object().ActiveInHierarchy()) ToggleOnlyTintMesh(false);
  readyToBlinkByDamage = true;
}

void Tower3DView::ToggleOnlyTintMesh(bool toggle) {
  TowerModel* model = towerModel.Get();
  if (!model) return;
  for (auto& c : model->meshColorChangers) {
    const platform::render::Color tint = toggle ? damageBlinkingTint : materialDefaultTint;
    if (auto* changer = c.Get()) changer->ChangeColor({tint.r, tint.g, tint.b, tint.a});
  }
}

void Tower3DView::FreezeTint() {
  TowerModel* model = towerModel.Get();
  if (!model) return;
  const auto c = ColorX::FromHex(freezeColor);
  for (auto& changer : model->meshColorChangers) {
    if (auto* ch = changer.Get()) ch->ChangeColor(c);
  }
}

void Tower3DView::UnFreezeTint() {
  TowerModel* model = towerModel.Get();
  if (!model) return;
  for (auto& changer : model->meshColorChangers) {
    if (auto* ch = changer.Get()) ch->ResetColor();
  }
}

// Not a plain getter: each call plays a firing trigger and moves on to the next launch point, so
// call it once per shot.
Transform* Tower3DView::GetProjectileLocation() {
  TowerModel* model = towerModel.Get();
  return model ? model->GetProjectileLocationAndFire() : nullptr;
}

