#pragma once

// A world camera: an orthographic view along its object's forward axis, its
// screen right and up being the object's right and up. Turned 90 degrees
// about x it looks straight down on the x-z plane, as
// render::OrthographicCamera does; unturned it looks along +z at the x-y
// plane.

#include <cstdint>
#include <optional>

#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/types.h"
#include "platform/world/math.h"

namespace platform::world {

// Where one camera puts world points on the screen, fixed for one pass.
struct Projection {
  Vec3 origin;   // the camera's world position
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
  float pixelsPerUnit = 1;
  render::Rect viewport;  // the camera's pixels on the screen

  // Pixels, y down.
  render::Vec2 Screen(const Vec3& world) const {
    const Vec3 d = world - origin;
    return {viewport.x + viewport.w / 2 + Dot(d, right) * pixelsPerUnit,
            viewport.y + viewport.h / 2 - Dot(d, up) * pixelsPerUnit};
  }
  // A world direction as a screen offset.
  render::Vec2 ScreenDirection(const Vec3& world) const {
    return {Dot(world, right) * pixelsPerUnit, -Dot(world, up) * pixelsPerUnit};
  }
  // Distance along the view from the camera's plane.
  float Depth(const Vec3& world) const { return Dot(world - origin, forward); }
};

enum class ClearMode : uint8_t {
  Color,  // fills its viewport with the background colour first
  None,   // draws over what earlier cameras drew
};

class Camera final : public engine::Component {
 public:
  explicit Camera(int screenWidth = 1280, int screenHeight = 720);

  // Half the visible height in world units; 0 or less is refused (kept).
  float OrthographicSize() const { return ortho_.Size(); }
  void SetOrthographicSize(float size);
  // Width over height of the camera's viewport.
  float Aspect() const { return ortho_.Aspect(); }
  // The world area the camera sees: (aspect x 2 x size, 2 x size).
  render::Size VisibleSize() const;

  // Cameras draw lowest depth first.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Layers (0 to 31) of the renderers it draws.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0; }
  render::Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(render::Color c) { background_ = c; }
  ClearMode Clear() const { return clear_; }
  void SetClear(ClearMode mode) { clear_ = mode; }
  // What lies nearer than nearPlane or farther than farPlane along the view
  // is not drawn.
  float NearPlane() const { return near_; }
  float FarPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  // The screen the viewport is a part of, in pixels. Throws
  // std::invalid_argument for an empty one.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // The part of the screen it draws into, in fractions of the screen
  // (origin top left, y down); clamped to the screen. The whole screen by
  // default.
  void SetViewportRect(render::Rect normalised);
  render::Rect ViewportRect() const { return viewportRect_; }
  render::Rect PixelRect() const;

  // The render layer's camera for this one's size, viewport and position.
  const render::OrthographicCamera& Ortho() const;
  Projection GetProjection() const;

  // Pixels, y down.
  render::Vec2 WorldToScreen(const Vec3& world) const { return GetProjection().Screen(world); }
  // Pixels and the depth along the view.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The world point under a screen point at that depth along the view.
  Vec3 ScreenToWorld(render::Vec2 screen, float depth = 0) const;
  // The point of a plane under a screen point; none when the view runs
  // along the plane.
  std::optional<Vec3> ScreenToPlane(render::Vec2 screen, const Vec3& planePoint, const Vec3& planeNormal) const;
  // On the ground, y = 0.
  std::optional<Vec3> ScreenToGround(render::Vec2 screen) const {
    return ScreenToPlane(screen, {0, 0, 0}, {0, 1, 0});
  }

 private:
  void SyncOrtho() const;

  mutable render::OrthographicCamera ortho_;
  int screenWidth_;
  int screenHeight_;
  render::Rect viewportRect_{0, 0, 1, 1};
  float depth_ = 0;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  render::Color background_{0, 0, 0, 1};
  ClearMode clear_ = ClearMode::Color;
  float near_ = 0;
  float far_ = 1000;
};

}  // namespace platform::world
