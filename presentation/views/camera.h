#pragma once

// The battle camera: sized from the screen's shape, it follows the watched
// player's leading hero, shakes, flies to a target at the start and zooms at
// the end; CameraBounds keeps its view inside the map after every frame.

#include <cstdint>
#include <random>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/world/camera.h"
#include "platform/world/math.h"
#include "platform/world/transform.h"
#include "presentation/views/view_relation.h"

class BattleView;
namespace trelk::simulation {
class BattleModel;
}

// How far inside the view's edges a kept point stays, in world units: room
// for a hero's figure, and above it for its name and bars.
struct ViewMargins {
  float left = 1.2f;
  float right = 1.2f;
  float bottom = 1.2f;
  float top = 2.2f;
};

class FollowTarget final : public platform::engine::Component {
 public:
  bool pauseFollowing() const { return m_pauseFollowing; }
  // While paused the follow step does not run.
  void setPauseFollowing(bool paused);

  void InitDependencies(BattleView* battleView, trelk::simulation::BattleModel* battleModel);
  // Binds the camera, sizes it and follows the local player.
  void Init(platform::world::Camera& camera);
  void SetMappedPlayerId(int32_t id);
  void SetTarget(platform::world::Transform* transform);
  void TryFollowLeader();

  void ZoomOut();
  void MoveToTarget(float moveDuration, float zoomDuration, float minMoveSpeed);
  void ShakeCamera(int32_t durationMs);
  void ShakeCameraOnlyIfIsSpectatingPlayer(int32_t durationMs, ViewPlayerRelation relation);
  void ShakeCameraOnlyIfIsSpectatingPlayer(int32_t durationMs, int32_t mappedPlayerIdOfShaker);
  void ZoomOutCameraForBattleEnd(float seconds);
  void MoveAndZoomCameraForBattleEnd(float x, float y, float seconds);

  // The battle size for a screen of w x h pixels.
  static float CalculateCameraSize(int width, int height);

  platform::world::Camera* Camera() const { return followCamera.Get(); }
  platform::world::Transform* Target() const { return target.Get(); }
  // The hero the player must never lose from sight: the followed one, or
  // while the camera shows something else (an item, nobody), the local
  // player's leading hero. None while that hero has no view.
  platform::world::Transform* KeptInView() const;

  BattleView* battleView = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  platform::engine::WeakRef<platform::world::Camera> followCamera;
  platform::engine::WeakRef<platform::world::Transform> cameraTransform;
  platform::engine::WeakRef<platform::world::Transform> target;
  float moveSpeed = 5;
  int32_t mappedPlayerId = -1;
  float strength = 0.08f;
  int32_t vibrato = 120;
  float randomness = 60;
  bool battleEndAnimtion = false;
  float minimumSizeBattleEndZoom = 3.5f;
  float maxSizeBattleEndZoom = 12;
  float originalSize = 0;
  platform::world::Vec3 offset;
  bool m_pauseFollowing = false;
  bool isShaking = false;
  // What KeptInView answers; set with each follow choice.
  platform::engine::WeakRef<platform::world::Transform> keptInView;
  // Screen pixels along each edge that the HUD's panels take (the HUD sets
  // it every frame): the kept hero stays clear of them while followed.
  ViewMargins screenCover{0, 0, 0, 0};

 protected:
  void Update() override;

 private:
  platform::world::Transform* LocalLeaderView() const;
  platform::engine::Task<> ZoomRoutine(float targetSize, float seconds);
  platform::engine::Task<> ZoomInAndOut(float seconds);
  platform::engine::Task<> Shake(double seconds);
  void SetSize(float size);

  platform::engine::TaskHandle zoom_;
  std::minstd_rand shakeRandom_{17};
};

// An axis-aligned box.
struct Bounds3 {
  platform::world::Vec3 center;
  platform::world::Vec3 size;
  platform::world::Vec3 Min() const { return center - size * 0.5f; }
  platform::world::Vec3 Max() const { return center + size * 0.5f; }
  platform::world::Vec3 Extents() const { return size * 0.5f; }
};

class CameraBounds final : public platform::engine::Component {
 public:
  // Shrinks the camera to fit the box and moves it so its view stays inside.
  static void RefreshCameraBounds(platform::world::Camera* camera, const Bounds3& bounds);
  // Moves the camera the least that brings `point` within the margins of its
  // view; a view too small for the margins centres on the point.
  static void KeepInView(platform::world::Camera& camera, const platform::world::Vec3& point,
                         const ViewMargins& margins);
  // A frame's step: inside the box, then the kept point (if any) within the
  // margins plus the screen pixels `cover` takes at each edge.
  static void Fit(platform::world::Camera& camera, const Bounds3& bounds, const platform::world::Vec3* kept,
                  const ViewMargins& margins, const ViewMargins& cover);

  Bounds3 bounds;
  platform::engine::WeakRef<platform::world::Camera> boundCamera;
  ViewMargins margins;

 protected:
  void LateUpdate() override;
};

struct CameraExtensions {
  // The area the camera sees, centred on it.
  static Bounds3 OrthographicBounds(const platform::world::Camera& camera);
};
