/*
 * Splits a tower into a model component, which holds the parts and looks set on its template, and
 * a view, which holds the battle-facing state and drives that model. The view's Init joins the
 * two, and later calls pass through the view to the model. Parts are held by weak references, so
 * they have to be fetched and checked at each use.
 */
#pragma once

// A tower or base of the battle on screen: its model in the colours of its
// side, a turret that aims and swings back, its bars, damage blinks, the
// freeze tint, a poison effect and sounds. Tower views are not pooled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "model/battle_state.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/view_relation.h"
#include "ui/media/sound_effects.h"

class ObjectColorChanger;

// What a tower model carries (set on its template).
class TowerModel final : public platform::engine::Component {
 public:
  // A launch point and the animator trigger played when it is used; an empty trigger name plays
  // none.
  struct ProjectileLocation {
    platform::engine::WeakRef<platform::world::Transform> transform;
    std::string animationName;
  };

  void Init(ViewPlayerRelation relation);
  void TakeDamage();
  void SetReadyToFire(bool ready);
  // The next launch point, its firing trigger played; the points go round.
  platform::world::Transform* GetProjectileLocationAndFire();
  void Fire(const std::string& animationName);

  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> renderers;
  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;
  // Shared by the damage blink and the freeze tint, which both recolour the model through these.
  std::vector<platform::engine::WeakRef<ObjectColorChanger>> meshColorChangers;
  // Either material may be null, in which case the renderers keep what they have.
  std::shared_ptr<platform::render::Material> allyMaterial;
  std::shared_ptr<platform::render::Material> enemyMaterial;
  std::string allySprite;
  std::string enemySprite;
  platform::engine::WeakRef<platform::animation::Animator> animator;
  // Turned by the view's Update; a model without a pivot simply does not aim.
  platform::engine::WeakRef<platform::world::Transform> turretPivot;
  std::vector<ProjectileLocation> projectileLocations;
  // The point the next shot uses, wrapped round at the end of the list.
  int32_t nextProjectileLocation = 0;
};

class Tower3DView final : public BaseHero3DView {
 public:
  static constexpr const char* freezeColor = "#30D2FFFF";

  void InitDependencies(BattleView* battleView, VFXService* vfxService,
                        PlayerSettingsSource playerSettings, AudioService* audioService);
  // Moves the model under towerParent when there is one, and destroys the cooldown bar when
  // hasCoolDownBar is false.
  void Init(ViewPlayerRelation relation, const trelk::gameconfig::HeroTemplate& towerTemplate,
            const trelk::model::HeroTO& tower, TowerModel& model, bool hasCoolDownBar);
  // Changes just the target facing; the turret swings there over the following Updates. Pair it
  // with SetNoDirectionChangeInTicks, or the next Update goes back to the default direction.
  void FaceDirection(trelk::gameconfig::Direction direction);
  void UpdateAttackCoolDown(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                            int32_t availableBullets);
  // Does nothing without a health bar or when the bar already shows this health, so repeated calls
  // with one value do not blink again.
  void UpdateHealth(int32_t health, int32_t totalHealth);
  void ShowDamageBlinking();
  // True paints the blink tint, false paints materialDefaultTint.
  void ToggleOnlyTintMesh(bool toggle);
  void FreezeTint();
  void UnFreezeTint();
  platform::world::Transform* GetProjectileLocation();
  void ShowDamaging(BattleView&) {}

  int32_t HeroId() const { return heroId; }
  const std::string& HeroModelTemplateId() const { return heroModelTemplateId; }
  int32_t NoDirectionChangeInTicks() const { return noDirectionChangeInTicks; }
  void SetNoDirectionChangeInTicks(int32_t n) { noDirectionChangeInTicks = n; }
  // The facing aimed at, which the turret may still be turning towards.
  const platform::world::Vec3& CurrentDirectionVector() const { return currentDirectionVector; }
  trelk::gameconfig::Direction DefaultDirection() const { return defaultDirection; }
  TowerModel* Model() const { return towerModel.Get(); }

  platform::engine::WeakRef<HealthBar> healthBar;
  platform::engine::WeakRef<AttackCooldownBar> attackCoolDownBar;
  platform::engine::WeakRef<platform::engine::GameObject> towerParent;
  platform::render::Color damageBlinkingTint{1, 0.35f, 0.35f, 1};
  platform::render::Color materialDefaultTint{1, 1, 1, 1};

 protected:
  void Update() override;

 private:
  platform::engine::Task<> Blink();

  std::string heroModelTemplateId;
  int32_t heroId = 0;
  // Weak, so it turns null when the model is destroyed, and the methods that use it check for
  // that.
  platform::engine::WeakRef<TowerModel> towerModel;
  // False while a blink is running.
  bool readyToBlinkByDamage = true;
  trelk::gameconfig::Direction defaultDirection = trelk::gameconfig::Direction::S;
  // Unit length in the map plane, x east and z north, with y at 0.
  platform::world::Vec3 currentDirectionVector{0, 0, 1};
  // Updates left before the facing returns to defaultDirection; below 1 it returns at once.
  int32_t noDirectionChangeInTicks = 0;
};
