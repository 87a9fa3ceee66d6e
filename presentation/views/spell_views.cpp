/*
 * Drives the aim area of a spell and the scale pulse of a tutorial marker. Init swaps in the
 * spell's look and sizes it, and from then on the area is in one of two states, told apart by
 * hasTarget. Without a target the view object carries the hero's rotation and the area lies
 * unturned beneath it; with one the view is unturned and the area is placed in world terms.
 * SetTarget pulls the point into reach and feeds aimTargetPosition, which AimDirection_Routine
 * eases frame by frame until it settles, and ClearTarget leads back to the first state. The
 * marker's pulse is a looping tween found again by its name alone.
 */
#include "presentation/views/spell_views.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/safe_path.h"
#include "platform/tween/ease.h"
#include "presentation/views/animators.h"
#include "presentation/views/view_relation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::engine::GameObject;
using platform::world::Quaternion;
using platform::world::Transform;
using platform::world::Vec3;
using Vector2 = platform::ui::Vector2;

constexpr float kDegreesPerRadian = 57.29578f;

// The turn about the view axis that points local +y along `d`.
Quaternion TurnTowards(Vector2 d) {
  // The x is negated because positive angles turn counter-clockwise: d = (1, 0) gives atan2(-1,
  // 0), which is -90 degrees and swings +y round to +x, while d = (0, 1) gives 0.
  return Quaternion::Euler({0, 0, std::atan2(-d.x, d.y) * kDegreesPerRadian});
}

Vector2 Normalized(Vector2 v) {
  const float length = v.Magnitude();
  // A zero vector stays zero instead of being divided by 0; GetAimDirection relies on that to
  // notice that there is no direction.
  return length > 0 ? v / length : Vector2{};
}

}  // namespace

// ---------------------------------------------------------------- cast area

void SpellCastAreaView::Init(TemplatePool* templatePool,
                             const trelk::gameconfig::spells::SpellTemplate* spell) {
  if (!spell) {
    Hide();
    return;
  }
  spellTemplateId = spell->id;
  // Below 1 the spell has no manual aim: the ring stays off and the area keeps its place on the
  // hero, only turning.
  manualAimExtraRange = spell->manualAimExtraRange;
  offset = {};
  if (Transform* old = spellCastAreaTransform.Get()) {
    // Out of the view's tree at once; destroyed at the end of the frame.
    GameObject& o = old->Object();
    // Detached before the new look is instantiated, so the mesh renderer search further down does
    // not reach the old one.
    o.SetParent(nullptr);
    o.SetActive(false);
    o.Destroy();
  }
  // Emptied first, so that when no look can be loaded the other methods find no area and leave
  // early instead of steering the old one.
  spellCastAreaTransform = {};
  spellCastAreaSpriteRender = {};
  const std::string name = spell->castAreaViewAsset.value_or("");
  const std::string path = kTemplateFolder + name;
  // The name comes with the downloaded configuration.
  if (templatePool && !name.empty() && platform::IsPlainRelativeName(path)) {
    if (TemplateRef t = templatePool->LoadTemplate(path)) {
      GameObject& area = t->Instantiate(&Object());
      Transform& placed = Transform::Of(area);
      placed.SetLocalPosition({0, 0, 0});
      spellCastAreaTransform = &placed;
      platform::world::WorldRenderer* look =
          area.GetComponentInChildren<platform::world::SpriteRenderer>(true);
      if (!look) look = area.GetComponentInChildren<platform::world::MeshRenderer>(true);
      spellCastAreaSpriteRender = look;
    }
  }
  // Runs once the new area is in place, so that it starts unturned at the view's origin and a
  // routine left from the previous spell ends.
  ClearTarget();
  for (auto* r : Object().GetComponentsInChildren<platform::world::MeshRenderer>(true)) {
    r->SetSortingLayer(SortingLayers::kUI);
  }
  // Each side is chosen by itself: a cast width of 0 with an affect width of 3000 gives 3 tiles,
  // even if the cast height is used as it stands.
  SetSize(spell->castAreaWidth < 1 ? spell->affectAreaWidth : spell->castAreaWidth,
          spell->castAreaHeight < 1 ? spell->affectAreaHeight : spell->castAreaHeight);
}

void SpellCastAreaView::SetSize(int32_t w, int32_t h) {
  // Integer division drops the part of a tile: 2500 becomes 2.
  width = w / 1000;
  height = h / 1000;
  ApplySize();
}

void SpellCastAreaView::ApplySize() {
  Transform* area = spellCastAreaTransform.Get();
  if (!area) return;
  // Flat looks: the depth scale stays 1 so that the area's matrix stays
  // invertible for whatever hangs below it.
  area->SetLocalScale({static_cast<float>(width), static_cast<float>(height), 1});
  if (Transform* ring = aimDistanceIndicator.Get(); ring && manualAimExtraRange > 0) {
    // The range is a radius, so the ring's scale is twice it: 2500 map units give 5.
    const float across = 2.0f * static_cast<float>(manualAimExtraRange) / 1000.0f;
    ring->SetLocalScale({across, across, across});
  }
}

void SpellCastAreaView::Show() {
  Object().SetActive(true);
  Transform* ring = aimDistanceIndicator.Get();
  if (!ring) return;
  if (manualAimExtraRange > 0) {
    ring->Object().SetActive(true);
  } else if (ring->Object().ActiveSelf()) {
    ring->Object().SetActive(false);
  }
  if (Transform* area = spellCastAreaTransform.Get()) area->Object().SetActive(true);
}

void SpellCastAreaView::Hide() {
  Object().SetActive(false);
  // The aim is dropped along with the visibility, so the next Show starts from the hero's facing.
  ClearTarget();
}

void SpellCastAreaView::ClearTarget() {
  hasTarget = false;
  Transform::Of(Object()).SetLocalRotation(heroRotation);
  if (Transform* area = spellCastAreaTransform.Get()) {
    area->SetLocalRotation({});
    area->SetLocalPosition({0, 0, 0});
  }
  // The routine would also end by itself at its next frame, but stopping it makes IsAiming false
  // at once.
  aimDirectionRoutine.Stop();
  aimDirectionRoutine = {};
}

void SpellCastAreaView::SetHeroRotation(float angle) {
  // Kept even while a target holds the area, as ClearTarget and the fallback directions read it
  // later.
  heroRotation = Quaternion::Euler({0, 0, angle});
  Transform* area = spellCastAreaTransform.Get();
  if (hasTarget || !area) return;
  Transform::Of(Object()).SetLocalRotation(heroRotation);
  area->SetLocalRotation({});
}

void SpellCastAreaView::SetTarget(const Vec3& worldPosition) {
  Transform* area = spellCastAreaTransform.Get();
  // A hidden view takes no aim, so Show has to come before SetTarget.
  if (!area || !isVisible()) return;
  const Vec3 view = ViewPosition();
  const Vec3 aimed = ClampToReach(worldPosition);
  if (!hasTarget) {
    // A fresh aim swings out from where the area pointed with the hero, not
    // from wherever the last aim ended.
    const Vec3 facing = platform::world::Rotate(Transform::Of(Object()).Rotation(), {0, 1, 0});
    // The swing starts as far out as the aimed point: with the view at (0, 0) facing north and the
    // aim at (3, 0), it starts at (0, 3). The facing has to be read before the view's rotation is
    // reset below.
    const float reach = std::hypot(aimed.x - view.x, aimed.y - view.y);
    aimTargetPosition.UpdateWithoutSmoothing(
        {view.x + facing.x * reach, view.y + facing.y * reach});
  }
  // Set before the routine starts, as the routine ends at once when there is no target.
  hasTarget = true;
  if (!area->Object().ActiveSelf()) area->Object().SetActive(true);
  // The area now turns in world terms.
  Transform::Of(Object()).SetLocalRotation({});
  aimTargetPosition.UpdateValue({aimed.x, aimed.y}, FrameSeconds());
  // One routine serves the whole aim; while it runs it picks up later points from
  // aimTargetPosition.
  if (!aimDirectionRoutine.IsRunning()) aimDirectionRoutine = StartTask(AimDirection_Routine());
}

void SpellCastAreaView::SetTarget(Vector2 direction, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // With a range of 4000 an amount of 0.5 aims 2 tiles out. Without a range the amount has no
  // effect and the distance is the area's longer side.
  const float distance = manualAimExtraRange < 1
                             ? static_cast<float>(largestSize())
                             : amount * static_cast<float>(manualAimExtraRange) / 1000.0f;
  const Vector2 d = Normalized(direction);
  const Vec3 view = ViewPosition();
  // A zero direction gives the view's own position, which ClampToReach keeps for a manual aim and
  // otherwise replaces with a point along the hero's facing.
  SetTarget(Vec3{view.x + d.x * distance, view.y + d.y * distance, view.z});
}

Vec3 SpellCastAreaView::ClampToReach(Vec3 p) const {
  const Vec3 view = ViewPosition();
  p.z = view.z;
  const float dx = p.x - view.x;
  const float dy = p.y - view.y;
  const float distance = std::hypot(dx, dy);
  if (manualAimExtraRange > 0) {
    const float reach = static_cast<float>(manualAimExtraRange) / 1000.0f;
    // A manual aim may land anywhere inside the reach; only points beyond it are pulled in, so
    // with a reach of 2 a point 4 away has its offset halved.
    if (distance <= reach) return p;
    return {view.x + dx * reach / distance, view.y + dy * reach / distance, view.z};
  }
  // Without a manual range the point always ends up exactly this far out: with a size of 5, a
  // point 2 away is pushed out to 5.
  const float reach = static_cast<float>(largestSize());
  if (distance > 0) return {view.x + dx * reach / distance, view.y + dy * reach / distance, view.z};
  // No way towards the point: along the hero's facing.
  const Vec3 facing = platform::world::Rotate(heroRotation, {0, 1, 0});
  return {view.x + facing.x * reach, view.y + facing.y * reach, view.z};
}

void SpellCastAreaView::SetColor(const std::string& hex) {
  platform::world::WorldRenderer* look = spellCastAreaSpriteRender.Get();
  if (!look) return;
  // Later colours are shown but not remembered, so a fired spell's display returns to the first
  // one.
  if (!radarColor) radarColor = hex;
  world_colors::SetColorOf(*look, ToRenderColor(ColorX::FromHex(hex)));
}

void SpellCastAreaView::SetSpellSuccessDisplay(bool willFire) {
  for (const auto& ref : spriteColorChangers) {
    ObjectColorChanger* changer = ref.Get();
    if (!changer) continue;
    platform::world::WorldRenderer* look = spellCastAreaSpriteRender.Get();
    if (willFire) {
      // The look is coloured after the changer resets, so the kept colour stands even if the
      // changer covers the same renderer.
      changer->ResetColor();
      if (look && radarColor)
        world_colors::SetColorOf(*look, ToRenderColor(ColorX::FromHex(*radarColor)));
    } else {
      changer->UseAlternateColor();
      // Red at alpha 0: the area is not seen.
      if (look) world_colors::SetColorOf(*look, {1, 0, 0, 0});
    }
  }
}

Vec3 SpellCastAreaView::GetTargetWorldPosition() const {
  // The raw point, which is ahead of what is drawn while the area still eases towards it.
  return {aimTargetPosition.rawValue.x, aimTargetPosition.rawValue.y, ViewPosition().z};
}

Vector2 SpellCastAreaView::GetAimDirection() const {
  const Vec3 view = ViewPosition();
  const Vector2 d = Normalized(aimTargetPosition.smoothedValue - Vector2{view.x, view.y});
  // The smoothed point can lie on the view itself and then gives no direction, so the hero's
  // facing stands in.
  if (d.x != 0 || d.y != 0) return d;
  const Vec3 facing = platform::world::Rotate(heroRotation, {0, 1, 0});
  return {facing.x, facing.y};
}

Vec3 SpellCastAreaView::ViewPosition() const {
  return Transform::Of(Object()).Position();
}

float SpellCastAreaView::FrameSeconds() const {
  return static_cast<float>(GetEngine().GetTime().FrameTime());
}

platform::engine::Task<> SpellCastAreaView::AimDirection_Routine() {
  for (;;) {
    // Ends when the easing settles rather than idling; the next SetTarget starts a new routine.
    if (!hasTarget || !aimTargetPosition.SmoothingInProgress()) co_return;
    aimTargetPosition.UpdateSmoothing(FrameSeconds());
    if (Transform* area = spellCastAreaTransform.Get()) {
      area->SetRotation(TurnTowards(GetAimDirection()));
      if (manualAimExtraRange > 0) {
        const Vector2 s = aimTargetPosition.smoothedValue;
        // Clamped again because the view may have moved since the aim was given and a point in
        // between has not been checked; the clamp also replaces the 0 depth with the view's.
        area->SetPosition(ClampToReach({s.x, s.y, 0}));
      }
    }
    co_await platform::engine::NextFrame();
  }
}

// ---------------------------------------------------------------- tutorial marker

void BattleTutorialTargetScaleAnimation::OnEnable() {
  if (shouldPlayOnEnabled) PlayAnimation();
}

void BattleTutorialTargetScaleAnimation::OnDisable() {
  // Never makes the engine's tweens: this also runs while the engine closes.
  platform::tween::TweenManager* tweens = tweens_.Known();
  if (!tweens) tweens = ExistingEngineTweens(GetEngine());
  if (tweens) tweens->Kill(animationName, false);
}

bool BattleTutorialTargetScaleAnimation::IsPlaying() const {
  const platform::tween::TweenManager* tweens = tweens_.Known();
  return tweens && tweens->IsTweening(animationName);
}

void BattleTutorialTargetScaleAnimation::PlayAnimation() {
  platform::tween::TweenManager& tweens = tweens_.For(GetEngine());
  // Starting again in mid-pulse would take a grown scale for the resting one.
  if (tweens.IsTweening(animationName)) return;
  Transform* pulsing = target.Get();
  if (!pulsing) return;
  const Vec3 rest = pulsing->LocalScale();
  // The growth is added, not multiplied: 0.1 takes a scale of 1 to 1.1 and a scale of 2 to 2.1.
  const Vec3 grown{rest.x + scaleTargetAdd, rest.y + scaleTargetAdd, rest.z + scaleTargetAdd};
  // Held weakly because the callback can run after the marker is gone.
  platform::engine::WeakRef<Transform> ref = pulsing;
  // The duration covers one way, so at the default 0.5 seconds a full pulse out and back takes a
  // second.
  tweens.Scale(*pulsing, grown, durationSecs)
      .SetEase(platform::tween::Ease::Linear)
      .SetLoops(-1, platform::tween::LoopType::Yoyo)
      .SetId(animationName)
      // A stopped pulse leaves the marker at its own size, so that playing
      // it again does not grow it further.
      .OnKill([ref, rest] {
        if (Transform* t = ref.Get()) t->SetLocalScale(rest);
      });
}
