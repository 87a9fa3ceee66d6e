/*
 * Maps world x-z offsets from the camera position to pixel offsets from the viewport centre and
 * back, both scaled by UnitsPerPixel; world y is ignored going out and returned as 0.
 */
#include "platform/render/camera.h"

#include <stdexcept>

namespace platform::render {

OrthographicCamera::OrthographicCamera(int viewportWidth, int viewportHeight)
    : width_(0), height_(0) {
  SetViewport(viewportWidth, viewportHeight);
}

void OrthographicCamera::SetViewport(int width, int height) {
  // Checked before either field changes, so a throw from a resize keeps the old size.
  if (width <= 0 || height <= 0) throw std::invalid_argument("camera viewport must not be empty");
  width_ = width;
  height_ = height;
}

float OrthographicCamera::Aspect() const {
  return static_cast<float>(width_) / static_cast<float>(height_);
}

Vec2 OrthographicCamera::WorldToScreen(Vec3 world) const {
  float k = 1 / UnitsPerPixel();
  // With size 5 and a 200 x 100 viewport, k is 10: a point 2 right of the camera lands at x = 120.
  return {static_cast<float>(width_) / 2 + (world.x - position_.x) * k,
          static_cast<float>(height_) / 2 - (world.z - position_.z) * k};
}

Vec3 OrthographicCamera::ScreenToWorld(Vec2 screen) const {
  float u = UnitsPerPixel();
  return {position_.x + (screen.x - static_cast<float>(width_) / 2) * u, 0,
          position_.z - (screen.y - static_cast<float>(height_) / 2) * u};
}

}  // namespace platform::render
