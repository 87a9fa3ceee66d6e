/*
 * Checks the render module's value and simulation types by number alone, with no frame drawn: a
 * camera, keyframe curves, a particle emitter, material properties and a skinned mesh. Tests build
 * their own objects and share no state, but the steps inside a test build on each other, since
 * wrap modes, particle steps and edited influences carry over to later expectations. Expected
 * values are worked out by hand from the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/curve.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"

namespace platform::render {
namespace {

TEST(OrthographicCamera, MapsTheGroundToPixelsAndBack) {
  OrthographicCamera cam(1280, 720);
  cam.SetSize(9);  // 18 units high, 40 pixels a unit
  cam.SetPosition({10, 5, -4});
  EXPECT_FLOAT_EQ(cam.Aspect(), 1280.0f / 720.0f);
  // The camera's own point lands in the middle of the viewport. Its height of 5 plays no part, as
  // only x and z reach the screen.
  EXPECT_EQ(cam.WorldToScreen({10, 0, -4}), (Vec2{640, 360}));
  EXPECT_EQ(cam.WorldToScreen({11, 0, -3}), (Vec2{680, 320}));  // z up on the screen
  Vec3 w = cam.ScreenToWorld({0, 0});
  // Half the viewport is 640 by 360 pixels, so at 40 pixels a unit the top left corner lies 16
  // units left and 9 up.
  EXPECT_FLOAT_EQ(w.x, 10 - 16);
  EXPECT_FLOAT_EQ(w.z, -4 + 9);
  EXPECT_EQ(w.y, 0);
  Vec2 back = cam.WorldToScreen(cam.ScreenToWorld({123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
  EXPECT_THROW(cam.SetViewport(0, 10), std::invalid_argument);
}

TEST(AnimationCurve, InterpolatesAndWraps) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 4);
  c.postWrap = WrapMode::Loop;
  // Past the end at 2, Loop takes 2.5 back to 0.5, and the slope of 2 gives 1. PingPong mirrors it
  // to 1.5, giving 3, while 4.5 is in the next forward pass at 0.5. Before the start, Loop takes
  // -0.5 to 1.5.
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 1);
  c.postWrap = WrapMode::PingPong;
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 3);
  EXPECT_FLOAT_EQ(c.Evaluate(4.5f), 1);
  c.preWrap = WrapMode::Loop;
  EXPECT_FLOAT_EQ(c.Evaluate(-0.5f), 3);
  // Flat tangents ease in and out: a smooth step.
  AnimationCurve step({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);
  // With flat tangents the value is 3t² - 2t³: 0.1875 - 0.03125 at a quarter.
  EXPECT_FLOAT_EQ(step.Evaluate(0.25f), 0.15625f);
  // Keys added out of order are sorted; one at a key's time replaces it.
  AnimationCurve k;
  k.AddKey({2, 20, 0, 0});
  k.AddKey({0, 0, 0, 0});
  k.AddKey({2, 8, 0, 0});
  ASSERT_EQ(k.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(k.Evaluate(2), 8);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(ParticleSystem, EmitsAtItsRateAndLetsParticlesDie) {
  ParticleSystem ps({.emissionRate = 10, .lifetime = 1.5f, .maxParticles = 12});
  EXPECT_FALSE(ps.IsPlaying());
  ps.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.Play();
  for (int i = 0; i < 10; ++i) ps.Step(0.1f);
  // One particle of slack, since ten float steps of 0.1 need not add up to exactly one second.
  EXPECT_NEAR(ps.ParticleCount(), 10, 1);
  for (int i = 0; i < 10; ++i) ps.Step(0.1f);
  EXPECT_EQ(ps.ParticleCount(), 12);  // capped; the first died at 1.5 s and were replaced
  // A plain Stop ends emission but keeps the live particles, so the system stays alive until they
  // pass their 1.5 s lifetime.
  ps.Stop();
  EXPECT_TRUE(ps.IsAlive());
  ps.Step(1.6f);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, LiveParticlesAreReadAndWrittenBack) {
  ParticleSystem ps({.startSpeed = 0});
  ps.SetPosition({1, 2, 3});
  ps.Emit(3);
  std::vector<Particle> buf(8);
  ASSERT_EQ(ps.GetParticles(buf), 3);
  EXPECT_EQ(buf[0].position, (Vec3{1, 2, 3}));
  buf[0].velocity = {1, 0, 0};
  buf[1].remainingLifetime = 0;  // killed by the writer
  // The count is how many entries to take from the buffer, which is larger; the one with no
  // lifetime left is not kept.
  ps.SetParticles(buf, 3);
  EXPECT_EQ(ps.ParticleCount(), 2);
  ps.Step(0.5f);
  ps.GetParticles(buf);
  EXPECT_FLOAT_EQ(buf[0].position.x, 1.5f);
  ps.Stop(true);
  EXPECT_EQ(ps.ParticleCount(), 0);
  // A one-shot system stops by itself after its duration.
  ParticleSystem once({.emissionRate = 4, .loop = false, .duration = 1});
  once.Play();
  for (int i = 0; i < 20; ++i) once.Step(0.25f);
  EXPECT_FALSE(once.IsPlaying());
}

TEST(ParticleSystem, AOneShotEmitsRateTimesDurationParticles) {
  struct Case {
    int count;
    float duration, frame;
  };
  // Frames don't divide the durations evenly: 1.3 s is 187.2 frames at 1/144, so emission must end
  // inside a frame and still total 7. The lifetime of 100 s outlasts the longest run, about 13 s,
  // so the final count equals the number emitted.
  for (const Case c : {Case{30, 0.5f, 1 / 60.0f}, Case{12, 0.5f, 1 / 60.0f}, Case{2, 0.5f, 1 / 60.0f},
                       Case{30, 0.7f, 1 / 30.0f}, Case{7, 1.3f, 1 / 144.0f}}) {
    ParticleSystem ps({.emissionRate = static_cast<float>(c.count) / c.duration, .lifetime = 100,
                       .maxParticles = 100, .loop = false, .duration = c.duration});
    ps.Play();
    for (int i = 0; i < 400; ++i) ps.Step(c.frame);
    EXPECT_EQ(ps.ParticleCount(), c.count) << c.count << " over " << c.duration << " s";
  }
}

TEST(ParticleSystem, ScreenPlaneParticlesMoveInXAndY) {
  ParticleSystem ground({.startSpeed = 2});
  ParticleSystem screen({.startSpeed = 2, .emitInXYPlane = true});
  ground.Emit(8);
  screen.Emit(8);
  std::vector<Particle> g(8), s(8);
  ground.GetParticles(g);
  screen.GetParticles(s);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(g[i].velocity.y, 0);
    EXPECT_EQ(s[i].velocity.z, 0);
    EXPECT_NEAR(std::hypot(s[i].velocity.x, s[i].velocity.y), 2, 1e-4);
  }
}

TEST(Material, NamedPropertiesBecomeTheDrawsEffect) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_Alpha"));
  m.SetFloat("_Alpha", 0.5f);
  m.SetColor("_Color", {1, 0.5f, 1, 1});
  m.SetColor("_TintColor", {0.5f, 1, 1, 0.5f});
  m.SetFloat("_Greyscale", 3);  // clamped
  m.SetTextureOffset("_MainTex", {0.25f, 0});
  MaterialEffect e = Resolve(&m, {1, 1, 0.5f, 1});
  // Tint multiplies both colours by the draw's own: blue is 1 * 1 * 0.5. Alpha also takes _Alpha:
  // 1 * 0.5 * 1 * 0.5 = 0.25.
  EXPECT_EQ(e.tint, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
  EXPECT_EQ(e.greyscale, 1);
  EXPECT_EQ(e.uvOffset, (Vec2{0.25f, 0}));
  EXPECT_EQ(e.uvScale, (Vec2{1, 1}));
  EXPECT_EQ(Resolve(nullptr, {1, 0, 0, 1}).tint, (Color{1, 0, 0, 1}));
}

TEST(SkinnedMesh, BakesThePoseFromWeightedBones) {
  SkinnedMesh s;
  s.bind.positions = {{0, 0}, {10, 0}, {10, 10}};
  s.bind.indices = {0, 1, 2};
  s.boneCount = 2;
  // Weights need not add up to 1; they are normalised. Vertex 1 has two equal weights and averages
  // (10, 0) with (10, 20), and vertex 2's single weight of 2 moves it by the full 20, not 40.
  s.influences = {{{{0, 1}}}, {{{0, 1}, {1, 1}}}, {{{1, 2}}}};
  std::vector<BoneTransform> pose{{}, {1, 0, 0, 1, 0, 20}};  // bone 1 moves down 20
  Mesh m = s.Bake(pose);
  EXPECT_EQ(m.positions[0], (Vec2{0, 0}));
  EXPECT_EQ(m.positions[1], (Vec2{10, 10}));  // half way
  EXPECT_EQ(m.positions[2], (Vec2{10, 30}));
  EXPECT_EQ(m.Check(), "");
  // A pose with fewer transforms than boneCount is refused, and so is an influence that names a
  // bone outside the pose.
  EXPECT_THROW(s.Bake({{}}), std::invalid_argument);
  s.influences[0][0].bone = 7;
  EXPECT_THROW(s.Bake(pose), std::invalid_argument);
}

}  // namespace
}  // namespace platform::render
