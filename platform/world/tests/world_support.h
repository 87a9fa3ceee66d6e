#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/main_loop.h"
#include "platform/world/camera.h"
#include "platform/world/math.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"

namespace platform::world::testing {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A scene on a manual clock, and objects with a transform placed in it.
struct WorldScene {
  engine::ManualEngine m;

  engine::GameObject& Object(const std::string& name, Vec3 position = {}, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = m.engine.CreateObject(name, parent);
    o.AddComponent<Transform>(position);
    return o;
  }
  // Looking straight down on the x-z plane from (x, 10, z): screen right is
  // +x, screen up is +z.
  Camera& TopDownCamera(float x, float z, float size, int width, int height) {
    engine::GameObject& o = Object("camera", {x, 10, z});
    o.GetComponent<Transform>()->SetLocalEulerAngles({90, 0, 0});
    Camera& c = o.AddComponent<Camera>(width, height);
    c.SetOrthographicSize(size);
    return c;
  }
  SpriteRenderer& Sprite(const std::string& name, Vec3 position, int order = 0,
                         engine::GameObject* parent = nullptr) {
    engine::GameObject& o = Object(name, position, parent);
    auto& s = o.AddComponent<SpriteRenderer>("sheet", name);
    s.SetFacing(Facing::PlaneXZ);
    s.SetSortingOrder(order);
    return s;
  }
};

}  // namespace platform::world::testing
