/*
 * Checks that two references and a direct lookup on one engine reach the same manager, that a kill
 * by id ends tweens started through either, and that a reference given no engine yields null.
 */
#include "platform/tween/engine_tweens.h"

#include <gtest/gtest.h>

#include "platform/engine/main_loop.h"

namespace platform::tween {
namespace {

TEST(EngineTweensTest, EveryUserOfAnEngineSharesOneManagerSoAKillByIdReachesAll) {
  engine::ManualEngine m;
  EngineTweensRef a, b;
  TweenManager& first = a.For(m.engine);
  EXPECT_EQ(&b.For(m.engine), &first);
  EXPECT_EQ(&EngineTweens::Of(m.engine).Tweens(), &first);
  EXPECT_EQ(b.Known(), &first);

  float x = 0, y = 0;
  a.For(m.engine).To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0).SetId("shared");
  b.For(m.engine).To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0).SetId("shared");
  m.loop.Frames(6);
  EXPECT_EQ(EngineTweens::Of(m.engine).Tweens().Kill("shared"), 2);
  // The values at the kill are kept to show that six more frames change neither.
  const float xs = x, ys = y;
  m.loop.Frames(6);
  EXPECT_GT(xs, 0);
  EXPECT_EQ(x, xs);
  EXPECT_EQ(y, ys);

  EngineTweensRef none;
  EXPECT_EQ(none.For(nullptr), nullptr);
  EXPECT_EQ(none.Known(), nullptr);
}

}  // namespace
}  // namespace platform::tween
