// Meshes in the UI: how vertices are scaled, mirrored and stood on the
// rectangle, a skinned pose copied each frame and drawn with its texture,
// the private material, and the guards against sizes that divide by zero.
#include "ui/widgets/ui_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/present/frame.h"
#include "platform/world/transform.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

namespace render = platform::render;
namespace world = platform::world;
namespace ui = platform::ui;
using platform::engine::GameObject;
using widgets_testing::WidgetScene;

void ExpectAt(render::Vec2 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-3);
  EXPECT_NEAR(p.y, y, 1e-3);
}

// The unit square (0, 0) .. (1, 1).
std::shared_ptr<render::Mesh> Square(float w = 1, float h = 1) {
  auto m = std::make_shared<render::Mesh>();
  m->positions = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// A quad over (-0.5, 0) .. (0.5, 2) whose top edge follows bone 1.
std::shared_ptr<render::SkinnedMesh> Figure() {
  auto m = std::make_shared<render::SkinnedMesh>();
  m->bind = *Square();
  for (auto& p : m->bind.positions) p = {p.x - 0.5f, p.y * 2};
  m->boneCount = 2;
  for (uint32_t bone : {0u, 0u, 1u, 1u}) m->influences.push_back({{{bone, 1}, {}, {}, {}}});
  return m;
}

class UiMeshTest : public ::testing::Test {
 protected:
  // A model of two bones, outside the canvas.
  world::SkinnedMeshRenderer& Model(world::Vec3 scale = {1, 1, 1}) {
    GameObject& root = s.m.engine.CreateObject("Model");
    root.AddComponent<world::Transform>();
    GameObject& body = s.m.engine.CreateObject("Body", &root);
    body.AddComponent<world::Transform>(world::Vec3{}, world::Quaternion{}, scale);
    auto& hips = s.m.engine.CreateObject("Hips", &body).AddComponent<world::Transform>();
    top = &s.m.engine.CreateObject("Top", &hips.Object()).AddComponent<world::Transform>(world::Vec3{0, 2, 0});
    auto& r = body.AddComponent<world::SkinnedMeshRenderer>();
    r.SetSharedMesh(Figure());
    r.SetBones({&hips, top});
    r.BindToCurrentPose();
    r.SetTexture("Test", "green");
    return r;
  }
  template <class T>
  T& Graphic(ui::Vector2 size, ui::Vector2 pivot = {0.5f, 0.5f}) {
    ui::RectTransform& rt = s.Add("Mesh", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, size);
    return rt.Object().AddComponent<T>();
  }
  static std::vector<render::Vec2> Drawn(const UIMeshAbstract& g) {
    std::vector<render::Vec2> out;
    if (g.CanvasMesh() != nullptr) {
      for (const ui::Vector2& p : g.CanvasMesh()->positions) out.push_back({p.x, p.y});
    }
    return out;
  }

  WidgetScene s{400, 600};
  world::Transform* top = nullptr;
};

TEST_F(UiMeshTest, ScalingMirrorsTheFlippedAxesAndStandsAFittedMeshOnTheBottomEdge) {
  struct Case {
    const char* name;
    bool flipH, flipV, fit;
    render::Vec2 want;  // (1, 2) scaled by 3 in a 100 x 50 rectangle, pivot centred
  };
  const Case cases[] = {
      {"plain", false, false, false, {3, 6}},     {"flip x", true, false, false, {-3, 6}},
      {"flip y", false, true, false, {3, -6}},    {"both", true, true, false, {-3, -6}},
      {"fitted", false, false, true, {3, 6 - 25}}, {"fitted flip y", false, true, true, {3, -6 - 25}},
  };
  UIMesh& g = Graphic<UIMesh>({100, 50});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.flipHorizontal = c.flipH;
    g.flipVertical = c.flipV;
    g.flipZ = true;  // flat meshes have no depth to mirror
    g.fitToRect = c.fit;
    UIMeshAbstract::Vertices v{{1, 2}};
    g.ScaleVertices(v, 3.0f);
    ExpectAt(v[0], c.want.x, c.want.y);
    // The vector form: each axis its own factor, the same signs.
    UIMeshAbstract::Vertices w{{1, 2}};
    g.ScaleVertices(w, world::Vec3{3, 3, 7});
    ExpectAt(w[0], c.want.x, c.want.y);
  }
  g.fitToRect = false;
  g.flipVertical = false;
  g.flipHorizontal = true;
  UIMeshAbstract::Vertices v{{1, 2}};
  g.ScaleVertices(v, world::Vec3{2, 5, 1});
  ExpectAt(v[0], -2, 10);
}

TEST_F(UiMeshTest, AFittedStaticMeshFillsTheNarrowerSideAndStandsOnTheBottom) {
  UIMesh& g = Graphic<UIMesh>({200, 400});
  g.fitToRect = true;
  g.assignedMesh = Square();
  s.m.loop.Frames(1);
  EXPECT_FLOAT_EQ(g.unitsPerPixel, 200);
  const auto v = Drawn(g);
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], 0, -200);
  ExpectAt(v[2], 200, 0);
  // Unfitted, the mesh keeps its units per pixel and its origin.
  g.fitToRect = false;
  g.unitsPerPixel = 10;
  g.SetVerticesDirty();
  s.m.loop.Frames(1);
  ExpectAt(Drawn(g)[2], 10, 10);
}

TEST_F(UiMeshTest, TheCopyIsKeptForAMeshOfTheSameSizeAndMadeAnewForAnother) {
  UIMesh& g = Graphic<UIMesh>({100, 100});
  g.ShowStaticMesh(Square().get());
  const render::Mesh* first = g.staticMeshCopy.get();
  ASSERT_NE(first, nullptr);
  g.ShowStaticMesh(Square(2, 2).get());
  EXPECT_EQ(g.staticMeshCopy.get(), first);
  auto triangle = std::make_shared<render::Mesh>();
  triangle->positions = {{0, 0}, {1, 0}, {0, 1}};
  triangle->indices = {0, 1, 2};
  g.ShowStaticMesh(triangle.get());
  EXPECT_NE(g.staticMeshCopy.get(), first);
  EXPECT_EQ(g.staticMeshCopy->positions.size(), 3u);
  g.ShowStaticMesh(nullptr);
  EXPECT_EQ(g.staticMeshCopy->positions.size(), 3u);
}

TEST_F(UiMeshTest, MeshesWithoutExtentFitByTheOtherSideOrKeepTheirScale) {
  struct Case {
    const char* name;
    float w, h;
    float want;
  };
  // A 200 x 400 rectangle.
  const Case cases[] = {{"a vertical line", 0, 2, 200}, {"a horizontal line", 4, 0, 50}, {"a point", 0, 0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIMesh& g = Graphic<UIMesh>({200, 400});
    g.fitToRect = true;
    g.ShowStaticMesh(Square(c.w, c.h).get());
    EXPECT_FLOAT_EQ(g.unitsPerPixel, c.want);
    for (const render::Vec2& p : Drawn(g)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    g.Object().Destroy();
    s.m.loop.Frames(1);
  }
}

TEST_F(UiMeshTest, TheAnimatedMeshCopiesThePoseEveryFrame) {
  world::SkinnedMeshRenderer& r = Model();
  UIMeshAnimated& g = Graphic<UIMeshAnimated>({200, 400});
  g.unitsPerPixel = 10;
  s.m.loop.Frames(1);
  EXPECT_EQ(g.CanvasMesh(), nullptr);  // no renderer yet
  g.SetSkinnedMeshRenderer(&r);
  s.m.loop.Frames(1);
  ExpectAt(Drawn(g)[2], 5, 20);
  top->SetLocalPosition({1, 3, 0});
  s.m.loop.Frames(1);
  ExpectAt(Drawn(g)[2], 15, 30);
  ExpectAt(Drawn(g)[0], -5, 0);
}

TEST_F(UiMeshTest, ARendererScaledTwoIsDividedByTwoBeforeTheFactor) {
  world::SkinnedMeshRenderer& r = Model({2, 2, 2});
  UIMeshAnimated& g = Graphic<UIMeshAnimated>({200, 400});
  g.unitsPerPixel = 10;
  g.SetSkinnedMeshRenderer(&r);
  s.m.loop.Frames(1);
  ExpectAt(Drawn(g)[2], 5, 20);
  // A renderer flattened on an axis collapses, to finite points.
  r.Object().GetComponent<world::Transform>()->SetLocalScale({2, 0, 2});
  s.m.loop.Frames(1);
  for (const render::Vec2& p : Drawn(g)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(UiMeshTest, TheAnimatedMeshFitsTheRendererBoundsAndTakesTheCanvasScaleOut) {
  world::SkinnedMeshRenderer& r = Model();
  UIMeshAnimated& g = Graphic<UIMeshAnimated>({200, 300});
  g.fitToRect = true;
  g.SetSkinnedMeshRenderer(&r);
  s.m.loop.Frames(1);
  // Bounds 1 x 2 in 200 x 300: 150 per unit, standing on the bottom edge.
  EXPECT_FLOAT_EQ(g.unitsPerPixel, 150);
  ExpectAt(Drawn(g)[2], 75, 150);
  ExpectAt(Drawn(g)[0], -75, -150);
  // At a canvas scale of 2 the stored factor is the same and the vertices
  // take the scale out.
  s.canvas.SetScaleFactor(2);
  g.SetVerticesDirty();
  s.m.loop.Frames(1);
  EXPECT_FLOAT_EQ(g.unitsPerPixel, 150);
  // Half the rectangle: 75 per unit, the top at 2 x 75 - 150.
  ExpectAt(Drawn(g)[2], 37.5f, 0);
  ExpectAt(Drawn(g)[0], -37.5f, -150);
}

TEST_F(UiMeshTest, TheMaterialIsAPrivateCopyAndTheAnimatedOneIsDrawnOpaque) {
  auto shared = std::make_shared<render::Material>();
  shared->SetFloat("_Greyscale", 1);
  UIMeshAnimated& g = Graphic<UIMeshAnimated>({100, 100});
  g.SetSharedMaterial(shared);
  const auto own = g.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetFloat("_Greyscale"), 1.0f);
  EXPECT_EQ(g.material(), own);  // made once
  shared->SetFloat("_Greyscale", 0);
  EXPECT_EQ(own->GetFloat("_Greyscale"), 1.0f);

  own->SetFloat("_Alpha", 0.25f);
  g.SetMaterialDirty();
  s.m.loop.Frames(1);
  EXPECT_EQ(g.CanvasMaterial(), own);
  EXPECT_EQ(own->GetFloat("_Alpha"), 1.0f);
  EXPECT_FLOAT_EQ(g.Look().greyscale, 1);
  // A fade written after the set-up shows.
  own->SetFloat("_Alpha", 0.5f);
  EXPECT_FLOAT_EQ(g.Look().tint.a, 0.5f);

  // Writing a material replaces the copy by a fresh one; none drops it.
  g.SetMaterial(shared);
  EXPECT_NE(g.clonedMaterial, own);
  EXPECT_NE(g.clonedMaterial, shared);
  g.SetMaterial(nullptr);
  EXPECT_EQ(g.clonedMaterial, nullptr);
}

TEST_F(UiMeshTest, TheHeroPoseIsDrawnWithTheRenderersTextureInsideItsRectangle) {
  render::SheetRegistry sheets;
  sheets.Register("Test", [] {
    render::Texture t(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) t.Set(x, y, render::PackArgb(0, 1, 0, 1));
    }
    render::SpriteSheet sheet("Test", std::move(t));
    sheet.Add("green", {{0, 0, 8, 8}, {}});
    return sheet;
  });
  static render::PangoText fonts;
  platform::present::FrameRenderer frame(s.m.engine, 400, 600, sheets, fonts);
  frame.SetBackground(render::Color::Rgb(0));
  world::SkinnedMeshRenderer& r = Model();
  UIMeshAnimated& g = Graphic<UIMeshAnimated>({200, 300});
  g.fitToRect = true;
  g.SetSkinnedMeshRenderer(&r);
  g.UseTargetRendererTexture();
  EXPECT_EQ(g.overrideTexture(), (TextureRef{"Test", "green"}));
  s.m.loop.Frames(1);
  frame.Render();
  // The rectangle spans x 100..300 and y (down) 150..450; the figure is 150
  // wide, 300 high, centred.
  const render::Texture& img = frame.Image();
  EXPECT_EQ(img.At(200, 300), 0xFF00FF00u);
  EXPECT_EQ(img.At(130, 160), 0xFF00FF00u);
  EXPECT_EQ(img.At(110, 300), 0xFF000000u);
  EXPECT_EQ(img.At(290, 300), 0xFF000000u);
  // A pose that holds still is not drawn again.
  s.m.loop.Frames(1);
  EXPECT_FALSE(frame.Render());
  // The top bends with its bone.
  top->SetLocalPosition({0, 1, 0});
  s.m.loop.Frames(1);
  frame.Render();
  EXPECT_EQ(frame.Image().At(200, 200), 0xFF000000u);
  EXPECT_EQ(frame.Image().At(200, 400), 0xFF00FF00u);
}

}  // namespace
