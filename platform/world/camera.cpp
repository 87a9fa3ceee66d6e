/*
 * Converts between world points and screen pixels for an orthographic view. Screen size, viewport
 * fractions and the nearest transform are the inputs; SyncOrtho copies them into the mutable
 * render camera, and Ortho and GetProjection run it first, so a moved object is picked up without
 * a setter call. The point conversions all start from a fresh Projection.
 */
#include "platform/world/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/world/transform.h"

namespace platform::world {

Camera::Camera(int screenWidth, int screenHeight)
    : ortho_(screenWidth, screenHeight), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

void Camera::SetOrthographicSize(float size) {
  // NaN or infinity keeps the old size; otherwise it would reach the pixel scale of each later
  // projection.
  if (std::isfinite(size)) ortho_.SetSize(size);
}

render::Size Camera::VisibleSize() const {
  return {Aspect() * 2 * OrthographicSize(), 2 * OrthographicSize()};
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("camera screen must not be empty");
  screenWidth_ = width;
  screenHeight_ = height;
  SyncOrtho();
}

void Camera::SetViewportRect(render::Rect r) {
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const float x = unit(r.x), y = unit(r.y);
  // The origin is clamped first and the extent then cut to what is left: x = 0.75 with w = 0.5
  // keeps w = 0.25.
  viewportRect_ = {x, y, std::min(unit(r.w), 1 - x), std::min(unit(r.h), 1 - y)};
  SyncOrtho();
}

render::Rect Camera::PixelRect() const {
  const auto w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
  // At least one pixel, so a viewport squeezed to nothing still has a scale.
  return {viewportRect_.x * w, viewportRect_.y * h, std::max(1.0f, viewportRect_.w * w),
          std::max(1.0f, viewportRect_.h * h)};
}

void Camera::SyncOrtho() const {
  const render::Rect px = PixelRect();
  // The render camera takes whole pixels while PixelRect keeps fractions: half of a 333 pixel
  // screen is 166.5 there and 167 here.
  ortho_.SetViewport(std::max(1, static_cast<int>(std::lround(px.w))), std::max(1, static_cast<int>(std::lround(px.h))));
  const Transform* t = Transform::Nearest(Object());
  ortho_.SetPosition(ToRender(t != nullptr ? t->Position() : Vec3{}));
}

const render::OrthographicCamera& Camera::Ortho() const {
  SyncOrtho();
  return ortho_;
}

Projection Camera::GetProjection() const {
  SyncOrtho();
  Projection p;
  const Transform* t = Transform::Nearest(Object());
  const Quaternion q = t != nullptr ? t->Rotation() : Quaternion{};
  p.origin = FromRender(ortho_.Position());
  p.right = Rotate(q, {1, 0, 0});
  p.up = Rotate(q, {0, 1, 0});
  p.forward = Rotate(q, {0, 0, 1});
  p.pixelsPerUnit = 1 / ortho_.UnitsPerPixel();
  p.viewport = PixelRect();
  return p;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Projection p = GetProjection();
  const render::Vec2 s = p.Screen(world);
  return {s.x, s.y, p.Depth(world)};
}

Vec3 Camera::ScreenToWorld(render::Vec2 screen, float depth) const {
  const Projection p = GetProjection();
  const float k = 1 / p.pixelsPerUnit;
  // Undoes Projection::Screen: at 72 pixels per unit in a 1280 x 720 viewport, (712, 288) gives dx
  // = 1 and dy = 1.
  const float dx = (screen.x - (p.viewport.x + p.viewport.w / 2)) * k;
  const float dy = ((p.viewport.y + p.viewport.h / 2) - screen.y) * k;
  return p.origin + p.right * dx + p.up * dy + p.forward * depth;
}

std::optional<Vec3> Camera::ScreenToPlane(render::Vec2 screen, const Vec3& planePoint,
                                          const Vec3& planeNormal) const {
  const Vec3 onView = ScreenToWorld(screen, 0);
  const Vec3 forward = GetProjection().forward;
  const float along = Dot(forward, planeNormal);
  if (std::abs(along) < 1e-6f) return std::nullopt;
  // Looking straight down from y = 10 at the ground, along is -1 and t is -10 / -1 = 10. A
  // negative t is kept, so a plane behind the camera still gives a point.
  const float t = Dot(planePoint - onView, planeNormal) / along;
  return onView + forward * t;
}

}  // namespace platform::world
