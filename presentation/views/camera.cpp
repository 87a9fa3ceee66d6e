/*
 * Moves and zooms the battle camera. FollowTarget eases it toward a target in Update, while
 * shakes, flights and end zooms change its offset, position or size. CameraBounds then works in
 * LateUpdate, after the follow step, limiting the view to the map and pulling it back to the hero
 * that must stay visible. InitDependencies has to run before Init for the local player to be
 * picked. Two flags hold the following back: the pause, which also disables the component, and
 * battleEndAnimtion, which is cleared when a player or target is chosen.
 */
#include "presentation/views/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/engine_tweens.h"
#include "platform/tween/ease.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/view_math.h"
#include "simulation/battle_model.h"

namespace {

using platform::world::Vec3;
namespace tw = platform::tween;

float ClampLimits(float v, float lo, float hi) {
  // A lower limit above the upper gives the lower one for values below it.
  if (v < lo) return lo;
  // Rounding can put lo just above hi when the view fills the box, and std::clamp is undefined for
  // that. Here lo 5 and hi 3 turn 4 into 5 and 6 into 3.
  if (v > hi) return hi;
  return v;
}

}  // namespace

void FollowTarget::setPauseFollowing(bool paused) {
  m_pauseFollowing = paused;
  SetEnabled(!paused);
}

void FollowTarget::InitDependencies(BattleView* view, trelk::simulation::BattleModel* model) {
  battleView = view;
  battleModel = model;
  // Registers this camera, so that a change of the watched player in BattleView reaches
  // SetMappedPlayerId.
  if (view) view->SetFollowTargetReference(this);
}

float FollowTarget::CalculateCameraSize(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (w <= 0 || h <= 0) return 11;
  const float ratio = std::max(w, h) / std::min(w, h);
  float size = 11;
  if (ratio >= 2.1f) {
    size = 12.5f;
  } else if (ratio >= 2.0f) {
    size = 12;
  }
  // The size is half the view's height, so in landscape the division keeps the half width at the
  // chosen size: 1920 x 1080 has ratio 1.78, and 11 / 1.78 = 6.19 high spans 11 to each side. In
  // portrait, 1080 x 2400 has ratio 2.22 and gets 12.5.
  if (w > h) size /= ratio;
  return size;
}

void FollowTarget::SetSize(float size) {
  if (auto* cam = followCamera.Get()) cam->SetOrthographicSize(size);
}

void FollowTarget::Init(platform::world::Camera& camera) {
  followCamera = &camera;
  cameraTransform = &platform::world::Transform::Of(camera.Object());
  // Stored because MoveToTarget and ZoomInAndOut return to this size.
  originalSize = CalculateCameraSize(camera.ScreenWidth(), camera.ScreenHeight());
  SetSize(originalSize);
  SetMappedPlayerId(battleModel ? battleModel->localMappedPlayerId : -1);
}

void FollowTarget::SetMappedPlayerId(int32_t id) {
  battleEndAnimtion = false;
  mappedPlayerId = id;
  // An id of -1 stands for no player and leaves the present target in place.
  if (id != -1 && battleView) TryFollowLeader();
}

// Goes from the player id to his trelk, its hero, the chain view and the hero view. If a link is
// missing, the previous target stays.
void FollowTarget::TryFollowLeader() {
  if (!battleModel || !battleView || !battleModel->battle.progress) return;
  trelk::model::TrelkTO* trelk = battleModel->battle.progress->GetUniquePlayerTrelkByPlayerId(mappedPlayerId);
  if (!trelk || !trelk->hero) return;
  Trelk3DView* chain = battleView->FindTrelk3DView(trelk->trelkId);
  Hero3DView* view = chain ? chain->Find(trelk->hero->heroId) : nullptr;
  if (!view) return;
  // Shown first and hidden again just for an invisible hero, so a view left hidden earlier comes
  // back when the camera turns to it.
  view->Show(true);
  if (trelk->hero->IsInvisible()) view->Hide(true);
  battleEndAnimtion = false;
  target = &platform::world::Transform::Of(view->Object());
  keptInView = target;
}

platform::world::Transform* FollowTarget::LocalLeaderView() const {
  if (!battleModel || !battleView || !battleModel->battle.progress) return nullptr;
  trelk::model::TrelkTO* trelk =
      battleModel->battle.progress->GetUniquePlayerTrelkByPlayerId(battleModel->localMappedPlayerId);
  if (!trelk || !trelk->hero) return nullptr;
  Trelk3DView* chain = battleView->FindTrelk3DView(trelk->trelkId);
  Hero3DView* view = chain ? chain->Find(trelk->hero->heroId) : nullptr;
  return view ? &platform::world::Transform::Of(view->Object()) : nullptr;
}

platform::world::Transform* FollowTarget::KeptInView() const {
  platform::world::Transform* kept = keptInView.Get();
  // An inactive object counts as none, so the map's bounds apply alone. The handle is kept, and
  // the object counts again once it is active.
  return kept && kept->Object().ActiveInHierarchy() ? kept : nullptr;
}

void FollowTarget::SetTarget(platform::world::Transform* transform) {
  battleEndAnimtion = false;
  target = transform;
  // Read now: the battle's view may go before the camera.
  platform::world::Transform* leader =
      battleView && battleView->spectatingMappedPlayerId != -1 ? transform : LocalLeaderView();
  // While a player is being watched, the target itself must stay in view. Otherwise it is the
  // local leader, even if the camera follows something else; without a leader view the target
  // takes its place.
  keptInView = leader ? leader : transform;
}

void FollowTarget::Update() {
  // Reached when something enabled the component during a pause; it is switched off again.
  if (m_pauseFollowing) {
    SetEnabled(false);
    return;
  }
  auto* cam = cameraTransform.Get();
  auto* followed = target.Get();
  if (battleEndAnimtion || !cam || !followed || !followCamera) return;
  const Vec3 own = cam->Position();
  const Vec3 at = followed->Position();
  const Vec3 desired{at.x, at.y, own.z};
  const float dt = static_cast<float>(GetEngine().GetTime().FrameTime());
  // Capped at 1 so that a long frame lands on the target and does not overshoot: a speed of 5 over
  // 0.3 s would give 1.5.
  const float t = std::min(1.0f, moveSpeed * dt);
  cam->SetPosition(view_math::Lerp(own, desired, t) + offset);
}

void FollowTarget::ZoomOut() {
  if (auto* cam = cameraTransform.Get()) cam->SetPosition({0, 0, cam->Position().z});
  SetSize(maxSizeBattleEndZoom);
}

void FollowTarget::MoveToTarget(float moveDuration, float zoomDuration, float minMoveSpeed) {
  // Following must be off before the tweens start, or Update and the flight would both write the
  // camera's position.
  setPauseFollowing(true);
  auto* cam = cameraTransform.Get();
  auto* followed = target.Get();
  const Vec3 from = cam ? cam->Position() : Vec3{};
  // Read once, so a target that moves during the flight is caught up with only after following
  // resumes. Without a target the flight goes to the world's origin.
  const Vec3 to = followed ? followed->Position() : Vec3{};
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  // The move keeps at least minMoveSpeed and takes at most moveDuration. With a speed of 5 and a
  // limit of 3 s, distance 10 takes 2 s and distance 30 takes 3 s, not 6. The floor of 0.1
  // prevents a division by zero.
  const float duration = std::min(moveDuration, distance / std::max(minMoveSpeed, 0.1f));
  tw::TweenManager& tweens = tw::EngineTweens::Of(GetEngine()).Tweens();
  platform::engine::WeakRef<FollowTarget> self = this;
  if (auto* camera = followCamera.Get()) {
    platform::engine::WeakRef<platform::world::Camera> camRef = camera;
    tweens
        .To([camRef] { return camRef ? camRef.Get()->OrthographicSize() : 1.0f; },
            [camRef](float v) {
              if (auto* c = camRef.Get()) c->SetOrthographicSize(v);
            },
            originalSize, zoomDuration)
        .SetEase(static_cast<int32_t>(tw::Ease::InOutSine))
        .SetLink(camera->LifeToken());
  }
  // Without a camera transform there is no move whose completion could lift the pause, so it is
  // lifted here.
  if (!cam) {
    setPauseFollowing(false);
    return;
  }
  platform::engine::WeakRef<platform::world::Transform> camRef = cam;
  tweens
      .To([camRef] { return camRef ? camRef.Get()->Position() : Vec3{}; },
          [camRef](const Vec3& v) {
            if (auto* c = camRef.Get()) c->SetPosition(v);
          },
          Vec3{to.x, to.y, from.z}, duration)
      .SetEase(static_cast<int32_t>(tw::Ease::OutSine))
      .SetLink(cam->LifeToken())
      .OnComplete([self] {
        if (auto* me = self.Get()) me->setPauseFollowing(false);
      });
}

void FollowTarget::ShakeCamera(int32_t durationMs) {
  // A shake asked for during another is dropped; it neither extends nor restarts the running one.
  if (durationMs <= 0 || isShaking) return;
  isShaking = true;
  StartTask(Shake(durationMs / 1000.0));
  // A shake refused (the component is off during a flight) must not block the next.
  if (RunningTaskCount() == 0) isShaking = false;
}

platform::engine::Task<> FollowTarget::Shake(double seconds) {
  // A shake of `strength` that dies down, `vibrato` changes a second, each
  // turning the direction by up to `randomness` degrees.
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  float angle = std::uniform_real_distribution<float>(0, 360)(shakeRandom_);
  double t = 0;
  double nextChange = 0;
  while (t < seconds) {
    const float fade = 1.0f - static_cast<float>(t / seconds);
    if (t >= nextChange) {
      // Half a turn plus a random part throws the camera to roughly the opposite side each time,
      // which makes it swing to and fro.
      angle += 180 + turn(shakeRandom_);
      // Advances from the planned time and not from t, so uneven frames do not lower the average
      // rate. A vibrato of 10 plans a change every 0.1 s.
      nextChange += 1.0 / std::max(1, vibrato);
    }
    const double r = angle * M_PI / 180.0;
    // Sets just the offset; Update adds it to the camera's position. Halfway through, fade is 0.5
    // and the swing is half of strength.
    offset = {static_cast<float>(std::cos(r)) * strength * fade, static_cast<float>(std::sin(r)) * strength * fade,
              offset.z};
    co_await platform::engine::NextFrame();
    t += GetEngine().GetTime().FrameTime();
  }
  offset = {0, 0, offset.z};
  isShaking = false;
}

void FollowTarget::ShakeCameraOnlyIfIsSpectatingPlayer(int32_t durationMs, ViewPlayerRelation relation) {
  if (relation == ViewPlayerRelation::Myself) ShakeCamera(durationMs);
}

void FollowTarget::ShakeCameraOnlyIfIsSpectatingPlayer(int32_t durationMs, int32_t shaker) {
  // Compares with the player this camera follows, who need not be the local one.
  if (shaker == mappedPlayerId) ShakeCamera(durationMs);
}

void FollowTarget::ZoomOutCameraForBattleEnd(float seconds) {
  // Makes Update return early, so the position holds still while the size changes.
  battleEndAnimtion = true;
  zoom_.Stop();
  zoom_ = StartTask(ZoomRoutine(maxSizeBattleEndZoom, seconds));
}

void FollowTarget::MoveAndZoomCameraForBattleEnd(float, float, float seconds) {
  battleEndAnimtion = true;
  zoom_.Stop();
  zoom_ = StartTask(ZoomInAndOut(seconds));
}

platform::engine::Task<> FollowTarget::ZoomInAndOut(float seconds) {
  // The two halves run one after the other: 4 s means 2 s in to the minimum and 2 s back to the
  // original size.
  co_await ZoomRoutine(minimumSizeBattleEndZoom, seconds / 2);
  co_await ZoomRoutine(originalSize, seconds / 2);
}

platform::engine::Task<> FollowTarget::ZoomRoutine(float targetSize, float seconds) {
  float t = 0;
  for (;;) {
    auto* cam = followCamera.Get();
    if (!cam) co_return;
    // Sets the exact size at the end; a duration of 0 gets here at once, without waiting a frame.
    if (t >= seconds) {
      cam->SetOrthographicSize(targetSize);
      co_return;
    }
    t += static_cast<float>(GetEngine().GetTime().FrameTime());
    const float k = std::min(1.0f, seconds > 0 ? t / seconds : 1.0f);
    const float size = cam->OrthographicSize();
    // Starts from the current size each frame, not from the first one, so it closes in faster than
    // a straight line: from 10 to 20 in four equal frames gives 12.5, 16.25, 19.06 and 20.
    cam->SetOrthographicSize(size + (targetSize - size) * k);
    co_await platform::engine::NextFrame();
  }
}

Bounds3 CameraExtensions::OrthographicBounds(const platform::world::Camera& camera) {
  const float aspect =
      camera.ScreenHeight() > 0 ? static_cast<float>(camera.ScreenWidth()) / static_cast<float>(camera.ScreenHeight()) : 1;
  const float size = camera.OrthographicSize();
  const Vec3 at = platform::world::Transform::Of(const_cast<platform::engine::GameObject&>(camera.Object())).Position();
  // With size 11 and aspect 0.5 the box is 11 wide and 22 high. It has no depth.
  return {at, {aspect * 2 * size, 2 * size, 0}};
}

void CameraBounds::RefreshCameraBounds(platform::world::Camera* camera, const Bounds3& bounds) {
  if (!camera) return;
  const float aspect =
      camera->ScreenHeight() > 0 ? static_cast<float>(camera->ScreenWidth()) / static_cast<float>(camera->ScreenHeight()) : 1;
  const Vec3 e = bounds.Extents();
  // The largest size whose view still fits the box both ways: its width is
  // aspect x 2 x size, its height 2 x size.
  const float limit = std::min(e.x / std::max(aspect, 1e-6f), e.y);
  // Only shrinks the view: half extents 6 x 20 at aspect 0.5 give min(12, 20) = 12, so a size of
  // 12.5 becomes 12. An empty box leaves the size alone.
  if (limit > 0 && camera->OrthographicSize() > limit) camera->SetOrthographicSize(limit);
  // Measured after the size change, since the position limits below depend on the new half view.
  const Vec3 c = CameraExtensions::OrthographicBounds(*camera).Extents();
  auto& transform = platform::world::Transform::Of(camera->Object());
  const Vec3 p = transform.Position();
  const Vec3 lo = bounds.Min();
  const Vec3 hi = bounds.Max();
  const Vec3 clamped{ClampLimits(p.x, lo.x + c.x, hi.x - c.x), ClampLimits(p.y, lo.y + c.y, hi.y - c.y), p.z};
  if (!(clamped == p)) transform.SetPosition(clamped);
}

void CameraBounds::KeepInView(platform::world::Camera& camera, const Vec3& point, const ViewMargins& margins) {
  const Vec3 c = CameraExtensions::OrthographicBounds(camera).Extents();
  auto& transform = platform::world::Transform::Of(camera.Object());
  const Vec3 p = transform.Position();
  // The camera positions that keep the point inside: [point - reach, point + reach]
  // per side, where reach is the half view less the margin on that side.
  const auto axis = [](float at, float value, float half, float lowMargin, float highMargin) {
    // With the point at 10, half view 5, low margin 1 and high margin 2, the camera may lie
    // between 7 and 14. At 7 the view ends at 12, just 2 above the point.
    const float lo = value - half + highMargin;
    const float hi = value + half - lowMargin;
    // The margins together exceed the view, so no position meets both; the midpoint of the two
    // limits shares the shortfall equally.
    if (lo > hi) return value + (highMargin - lowMargin) / 2;
    return std::clamp(at, lo, hi);
  };
  const Vec3 kept{axis(p.x, point.x, c.x, margins.left, margins.right),
                  axis(p.y, point.y, c.y, margins.bottom, margins.top), p.z};
  if (!(kept == p)) transform.SetPosition(kept);
}

void CameraBounds::Fit(platform::world::Camera& camera, const Bounds3& bounds, const Vec3* kept,
                       const ViewMargins& margins, const ViewMargins& cover) {
  RefreshCameraBounds(&camera, bounds);
  if (!kept) return;
  // The map's edge stops the camera, but never with the player's hero
  // outside the view or under the HUD: at the edge the view shows the
  // ground beyond the map rather than the hero under a panel.
  const float perPixel =
      camera.ScreenHeight() > 0 ? 2 * camera.OrthographicSize() / static_cast<float>(camera.ScreenHeight()) : 0;
  // The cover is given in screen pixels and the margins in world units. At size 11 on 2200 pixels
  // of height one pixel is 0.01 units, so a 300 pixel panel adds 3. The scale is taken after
  // RefreshCameraBounds, which may have changed the size.
  const ViewMargins m{margins.left + cover.left * perPixel, margins.right + cover.right * perPixel,
                      margins.bottom + cover.bottom * perPixel, margins.top + cover.top * perPixel};
  KeepInView(camera, *kept, m);
}

void CameraBounds::LateUpdate() {
  platform::world::Camera* camera = boundCamera.Get();
  if (!camera) return;
  // A camera without a FollowTarget on its object is held to the map's bounds alone.
  const auto* follow = camera->Object().GetComponent<FollowTarget>();
  const platform::world::Transform* kept = follow ? follow->KeptInView() : nullptr;
  const Vec3 at = kept ? kept->Position() : Vec3{};
  // The battle's end zoom shows the whole field, HUD or not.
  const ViewMargins none{0, 0, 0, 0};
  Fit(*camera, bounds, kept ? &at : nullptr, margins,
      follow && !follow->battleEndAnimtion ? follow->screenCover : none);
}
