/*
 * Shows a projectile's body and shadow, scales and turns them, and switches the look to the
 * shooter's side. Awake measures the body once, and UpdateScale relies on those factors
 * afterwards. A pooled view goes through Reset, then CheckActivateState, then Tick. Reset keeps
 * the last applied relation, so a view reused for the same side skips the switch of look.
 */
#include "presentation/views/projectile_view.h"

#include <cmath>
#include <limits>

#include "platform/world/transform.h"
#include "presentation/views/effects.h"
#include "ui/animation/animated_sprite_views.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using platform::world::Vec3;

// The body's own size in its plane: a sprite's size, a flat shape's mesh
// bounds; none for anything else.
bool OwnSize(const platform::world::WorldRenderer& body, float& width, float& height) {
  if (const auto* sprite = dynamic_cast<const platform::world::SpriteRenderer*>(&body)) {
    width = sprite->Size().x;
    height = sprite->Size().y;
    return true;
  }
  const auto* shape = dynamic_cast<const platform::world::MeshRenderer*>(&body);
  if (!shape || !shape->GetMesh() || shape->GetMesh()->positions.empty()) return false;
  float minX = std::numeric_limits<float>::max(), minY = minX;
  // lowest() is the most negative float; min() is the smallest positive one and would spoil the
  // maximum of a shape lying wholly at negative coordinates.
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& p : shape->GetMesh()->positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  width = maxX - minX;
  height = maxY - minY;
  return true;
}

}  // namespace

void ProjectileView::Awake() {
  float width = 0, height = 0;
  if (auto* body = spriteRenderer.Get(); body && OwnSize(*body, width, height)) {
    // A body 0.5 wide gives a factor of 2, so UpdateScale with width 3 sets a scale of 6, which
    // covers 3 units. A zero extent keeps 1 to avoid dividing by zero.
    unitScaleWidth = width > 0 ? 1 / width : 1;
    unitScaleHeight = height > 0 ? 1 / height : 1;
  }
  if (auto* frames = spritesView.Get()) frames->SetSprites(allySprites);
}

void ProjectileView::Reset() {
  if (auto* body = spriteRenderer.Get()) body->SetEnabled(false);
  hasShown = false;
}

void ProjectileView::Place(const Vec3& position) { Transform::Of(Object()).SetPosition(position); }

void ProjectileView::CheckActivateState(const Vec3& position, ViewPlayerRelation relation) {
  auto* body = spriteRenderer.Get();
  if (body && body->Enabled()) return;
  hasShown = true;
  if (body) body->SetEnabled(true);
  Place(position);
  UpdateProjectileTint(relation);
}

void ProjectileView::Tick(const Vec3& position, ViewPlayerRelation relation) {
  Place(position);
  UpdateProjectileTint(relation);
}

void ProjectileView::UpdateProjectileTint(ViewPlayerRelation relation) {
  AnimatedCustomSpritesView* frames = spritesView.Get();
  if (frames && !frames->IsRunning()) frames->StartAnimation();
  // Sits below the restart, so stopped frames run again even when the side is unchanged.
  if (relation == currentViewRelation) return;
  currentViewRelation = relation;
  ShowSideLook(relation == ViewPlayerRelation::Enemy, frames, enemySprites, allySprites, psEnemy.Get(), psAlly.Get());
}

void ProjectileView::UpdateRotation(const Vec3& up) {
  if (up.x == 0 && up.y == 0) return;
  // Counter-clockwise from +y, as the map's north.
  const float degrees = static_cast<float>(std::atan2(-up.x, up.y) * 180.0 / M_PI);
  // A direction of (1, 0) gives -90 degrees, turning the +y axis clockwise onto +x.
  const auto turn = platform::world::AngleAxis(degrees, {0, 0, 1});
  if (auto* body = spriteRenderer.Get()) Transform::Of(body->Object()).SetRotation(turn);
  if (auto* s = shadow.Get()) Transform::Of(s->Object()).SetRotation(turn);
}

void ProjectileView::UpdateScale(float width, float height) {
  // Depth takes the width's factor, sign included: with a positive height, a negative width is
  // then a half turn about y, which keeps the triangle winding.
  const Vec3 scale{unitScaleWidth * width, unitScaleHeight * height, unitScaleWidth * width};
  if (auto* body = spriteRenderer.Get()) Transform::Of(body->Object()).SetLocalScale(scale);
  if (auto* s = shadow.Get()) Transform::Of(s->Object()).SetLocalScale(scale);
}
