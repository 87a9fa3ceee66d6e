#include "presentation/views/projectile_view.h"

#include "platform/world/transform.h"

void ProjectileView::Tick(const platform::world::Vec3& position, ViewPlayerRelation) {
  platform::world::Transform::Of(Object()).SetPosition(position);
}

void ProjectileView::CheckActivateState(const platform::world::Vec3& position, ViewPlayerRelation relation) {
  hasShown = true;
  Tick(position, relation);
}
