#pragma once

// The view of a projectile: its body, shadow and particles, tinted for its
// shooter's relation to the watched player. Simulated projectiles are pooled
// and follow their state; accurate shots fly on their own and only borrow the
// looks. The swing template's attachment point for a swung weapon is here too.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/world/math.h"
#include "platform/world/renderers.h"
#include "presentation/views/view_relation.h"

class AnimatedCustomSpritesView;

class ProjectileView : public platform::engine::Component {
 public:
  // Hidden, not shown yet: for a view taken from the pool.
  void Reset();
  // In the view's first frame: shows it at the projectile's place (not where
  // it was made) and tints it. Nothing once the body is showing.
  virtual void CheckActivateState(const platform::world::Vec3& position, ViewPlayerRelation relation);
  // Every later frame: the projectile's place as it stands, no easing.
  virtual void Tick(const platform::world::Vec3& position, ViewPlayerRelation relation);
  // Frames and particles of the shooter's side; keeps the frames running.
  void UpdateProjectileTint(ViewPlayerRelation relation);
  // Points the body's (and the shadow's) up axis along the direction in the
  // map plane; a zero direction leaves it as it is.
  void UpdateRotation(const platform::world::Vec3& up);
  // The body and shadow cover width by height world units; a negative width
  // mirrors them.
  void UpdateScale(float width, float height);

  // Shown once it was placed in its first frame after the last Reset.
  bool hasShown = false;

  // Set on the template. The body is any world renderer: a sprite, or a flat
  // shape whose mesh bounds stand for the sprite's.
  platform::engine::WeakRef<platform::world::WorldRenderer> spriteRenderer;
  platform::engine::WeakRef<platform::world::WorldRenderer> shadow;
  std::vector<platform::ui::SpriteRef> enemySprites;
  std::vector<platform::ui::SpriteRef> allySprites;
  platform::engine::WeakRef<AnimatedCustomSpritesView> spritesView;
  platform::engine::WeakRef<platform::engine::GameObject> psEnemy;
  platform::engine::WeakRef<platform::engine::GameObject> psAlly;

  // None applied yet.
  ViewPlayerRelation currentViewRelation = static_cast<ViewPlayerRelation>(0);
  // 1 / the body's own width and height, so a scale of w by h covers w by h
  // world units; 1 without a body.
  float unitScaleWidth = 1;
  float unitScaleHeight = 1;

 protected:
  void Awake() override;

 private:
  void Place(const platform::world::Vec3& position);
};

// The melee swing template's part: where the swung weapon is attached.
class MeleeSwing final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::engine::GameObject> root;
};
