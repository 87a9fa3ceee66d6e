#pragma once

// The view of a projectile: its sprite, shadow and particles, tinted for
// its shooter's relation to the watched player.

#include "platform/engine/scene.h"
#include "platform/world/math.h"
#include "presentation/views/view_relation.h"

class ProjectileView : public platform::engine::Component {
 public:
  // Shown once it was placed in its first frame.
  bool hasShown = false;
  virtual void Tick(const platform::world::Vec3& position, ViewPlayerRelation relation);
  virtual void CheckActivateState(const platform::world::Vec3& position, ViewPlayerRelation relation);
};
