/*
 * Checks how the world camera maps points to the screen and back, against pixels worked out by
 * hand and, looking down, against the render library's orthographic camera. The orthographic size
 * is half the visible height, so size 5 on 100 pixels gives 100 / (2 * 5) = 10 pixels a unit.
 * Screen y grows downwards, which is why a point further up has a smaller y.
 */
#include "platform/world/camera.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/camera.h"
#include "platform/world/tests/world_support.h"

namespace platform::world {
namespace {

using testing::ExpectNear;
using testing::WorldScene;

struct ScreenCase {
  Vec3 world;
  render::Vec2 screen;
};

// Looking down from (3, 10, -2), size 5 on 200 x 100: 10 pixels a unit, the
// camera's point at the centre (100, 50), +x right, +z up.
TEST(Camera, TopDownWorldToScreenAndBackMatchesTheRenderCamera) {
  WorldScene w;
  // The arguments are x, z, size, then screen width and height; the camera's height of 10 comes
  // from the helper.
  Camera& cam = w.TopDownCamera(3, -2, 5, 200, 100);
  render::OrthographicCamera reference(200, 100);
  reference.SetSize(5);
  reference.SetPosition({3, 10, -2});

  const ScreenCase cases[] = {
      {{3, 0, -2}, {100, 50}},   {{4, 0, -2}, {110, 50}},  {{3, 0, -1}, {100, 40}},
      {{-7, 0, -7}, {0, 100}},   {{13, 0, 3}, {200, 0}},   {{3.5f, 0, -2.25f}, {105, 52.5f}},
      {{4, 7, -1}, {110, 40}},  // height does not move a point on the screen
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    const render::Vec2 s = cam.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    const render::Vec2 r = reference.WorldToScreen(ToRender(c.world));
    EXPECT_NEAR(s.x, r.x, 1e-3);
    EXPECT_NEAR(s.y, r.y, 1e-3);
    // Depth is the distance along the view: from height 10, a point at height 7 is 3 away.
    EXPECT_NEAR(cam.WorldToScreenPoint(c.world).z, 10 - c.world.y, 1e-4);
    // The way back lands on y = 0, so the case at height 7 returns as (4, 0, -1).
    ExpectNear(*cam.ScreenToGround(s), {c.world.x, 0, c.world.z});
    ExpectNear(FromRender(reference.ScreenToWorld(s)), {c.world.x, 0, c.world.z});
  }
  // Ten pixels right of and above the centre is one unit in x and z; depth 4 below height 10 is y
  // = 6.
  ExpectNear(cam.ScreenToWorld({110, 40}, 4), {4, 6, -1});
  EXPECT_EQ(cam.Ortho().Position(), (render::Vec3{3, 10, -2}));
}

// Unturned, from (0, 0, -10): the x-y plane, +y up, 10 pixels a unit.
TEST(Camera, UnturnedItLooksAlongZAtTheXYPlane) {
  WorldScene w;
  engine::GameObject& o = w.Object("camera", {0, 0, -10});
  Camera& cam = o.AddComponent<Camera>(100, 100);
  cam.SetOrthographicSize(5);
  const Vec3 p = cam.WorldToScreenPoint({1, 1, 0});
  // One unit right and up of the centre (50, 50), and 10 in front of the camera at z = -10.
  ExpectNear(p, {60, 40, 10});
  ExpectNear(*cam.ScreenToPlane({60, 40}, {0, 0, 0}, {0, 0, 1}), {1, 1, 0});
  // The ground runs along the view: no point on it.
  EXPECT_FALSE(cam.ScreenToGround({60, 40}).has_value());

  // Rolled 90 degrees about its view: its right is world +y, its up -x.
  o.GetComponent<Transform>()->SetLocalEulerAngles({0, 0, 90});
  const render::Vec2 s = cam.WorldToScreen({0, 1, 0});
  EXPECT_NEAR(s.x, 60, 1e-3);
  EXPECT_NEAR(s.y, 50, 1e-3);
  const render::Vec2 below = cam.WorldToScreen({1, 0, 0});
  EXPECT_NEAR(below.x, 50, 1e-3);
  EXPECT_NEAR(below.y, 60, 1e-3);
}

TEST(Camera, ViewportIsAPartOfTheScreen) {
  WorldScene w;
  Camera& cam = w.TopDownCamera(0, 0, 5, 400, 100);
  cam.SetViewportRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam.PixelRect(), (render::Rect{200, 0, 200, 100}));
  EXPECT_FLOAT_EQ(cam.Aspect(), 2);
  // Twice the size is 10 units high, and the aspect of 2 makes it 20 wide.
  EXPECT_EQ(cam.VisibleSize(), (render::Size{20, 10}));
  const render::Vec2 s = cam.WorldToScreen({1, 0, 0});
  // Pixels count from the whole screen's corner: the right half is centred on x = 300, and one
  // unit adds 10.
  EXPECT_NEAR(s.x, 310, 1e-3);
  EXPECT_NEAR(s.y, 50, 1e-3);
  ExpectNear(*cam.ScreenToGround({310, 50}), {1, 0, 0});

  cam.SetScreenSize(800, 200);
  EXPECT_EQ(cam.PixelRect(), (render::Rect{400, 0, 400, 200}));
  cam.SetViewportRect({0.75f, -1, 0.5f, 3});  // clamped to the screen
  // The right edge, 0.75 + 0.5, is cut at 1 and leaves 0.25; y from -1 to 2 is cut to 0 to 1.
  EXPECT_EQ(cam.ViewportRect(), (render::Rect{0.75f, 0, 0.25f, 1}));
}

TEST(Camera, RefusesWhatWouldBreakItsScale) {
  WorldScene w;
  Camera& cam = w.TopDownCamera(0, 0, 5, 200, 100);
  cam.SetOrthographicSize(0);
  cam.SetOrthographicSize(-3);
  // NaN fails every comparison, so a plain test for size <= 0 would let it through.
  cam.SetOrthographicSize(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(cam.OrthographicSize(), 5);
  EXPECT_THROW(cam.SetScreenSize(0, 100), std::invalid_argument);
  cam.SetViewportRect({0, 0, 0, 0});
  // An empty viewport must still leave a positive scale, as a scale of zero could not be inverted
  // to get from the screen to the world.
  EXPECT_GT(cam.GetProjection().pixelsPerUnit, 0);
}

}  // namespace
}  // namespace platform::world
