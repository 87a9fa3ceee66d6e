#pragma once

#include "platform/render/types.h"

namespace platform::render {

// An orthographic camera looking straight down on the world's x-z plane:
// world x runs right on the screen, world z up. Screen points are pixels,
// y down, of a viewport W x H.
class OrthographicCamera {
 public:
  OrthographicCamera(int viewportWidth, int viewportHeight);

  // Half the visible height in world units.
  float Size() const { return size_; }
  void SetSize(float s) { size_ = s > 0 ? s : size_; }
  // Width over height of the viewport.
  float Aspect() const;
  Vec3 Position() const { return position_; }
  void SetPosition(Vec3 p) { position_ = p; }
  void SetViewport(int width, int height);

  Vec2 WorldToScreen(Vec3 world) const;
  // A point on the ground (y = 0).
  Vec3 ScreenToWorld(Vec2 screen) const;
  // World units per pixel.
  float UnitsPerPixel() const { return 2 * size_ / static_cast<float>(height_); }

 private:
  int width_;
  int height_;
  float size_ = 5;
  Vec3 position_;
};

}  // namespace platform::render
