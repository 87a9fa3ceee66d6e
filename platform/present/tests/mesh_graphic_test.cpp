#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "platform/present/frame.h"
#include "platform/render/texture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::present {
namespace {

using ui::Vector2;

constexpr int kW = 200;
constexpr int kH = 100;
constexpr uint32_t kBackground = 0xFF000000;

render::PangoText& Fonts() {
  static render::PangoText text;
  return text;
}

// Draws with a look of its own, as a material would give it.
class TintedMesh final : public ui::MeshGraphic {
 public:
  ui::MeshLook look;
  ui::MeshLook Look() const override { return look; }
};

// A quad over (-w/2, -h/2) .. (w/2, h/2) in the element's own units.
std::shared_ptr<ui::UiMesh> Quad(float w, float h) {
  auto m = std::make_shared<ui::UiMesh>();
  m->positions = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

struct Rig {
  ui::testing::UiScene s{kW, kH};
  render::SheetRegistry sheets;
  FrameRenderer frame{s.m.engine, kW, kH, sheets, Fonts()};
  Rig() {
    frame.SetBackground(render::Color::Rgb(kBackground & 0xFFFFFF));
    // A sheet of one pure green sprite.
    sheets.Register("Test", [] {
      render::Texture t(8, 8);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) t.Set(x, y, render::PackArgb(0, 1, 0, 1));
      }
      render::SpriteSheet sheet("Test", std::move(t));
      sheet.Add("green", {{0, 0, 8, 8}, {}});
      return sheet;
    });
  }
  uint32_t Px(int x, int y) const { return frame.Image().At(x, y); }
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Px(x, y) != kBackground ? 1 : 0;
    }
    return n;
  }
};

TEST(MeshGraphicTest, TheMeshIsPlacedByItsElementAndTintedByColourAndLook) {
  Rig r;
  // Its pivot 30 pixels right of the centre: the quad spans x 110..150,
  // y (down) 40..60.
  ui::RectTransform& rt = r.s.Add("Mesh", nullptr, {30, 0}, {10, 10});
  TintedMesh& mesh = rt.Object().AddComponent<TintedMesh>();
  mesh.SetCanvasMesh(Quad(40, 20));
  mesh.SetColor({1, 0.5f, 1, 1});
  mesh.look.tint = {1, 1, 0, 1};
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.Ink(111, 41, 149, 59), 38 * 18);
  EXPECT_EQ(r.Ink(0, 0, 109, kH), 0);
  EXPECT_EQ(r.Ink(151, 0, kW, kH), 0);
  EXPECT_EQ(r.Ink(0, 0, kW, 39), 0);
  const uint32_t p = r.Px(130, 50);
  EXPECT_NEAR(static_cast<int>(p >> 16 & 0xFF), 255, 1);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 128, 1);
  EXPECT_EQ(p & 0xFF, 0u);
}

TEST(MeshGraphicTest, ATexturedMeshSamplesItsSpriteAndTheLooksGreyscaleGreysIt) {
  Rig r;
  ui::RectTransform& rt = r.s.Add("Mesh", nullptr, {0, 0}, {40, 20});
  TintedMesh& mesh = rt.Object().AddComponent<TintedMesh>();
  mesh.SetCanvasMesh(Quad(40, 20));
  mesh.SetCanvasTexture("Test", "green");
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.Px(100, 50), 0xFF00FF00u);
  mesh.look.greyscale = 1;
  r.frame.Invalidate();
  ASSERT_TRUE(r.frame.Render());
  const uint32_t grey = r.Px(100, 50);
  EXPECT_EQ(grey >> 16 & 0xFF, grey >> 8 & 0xFF);
  EXPECT_EQ(grey >> 8 & 0xFF, grey & 0xFF);
  EXPECT_NEAR(static_cast<int>(grey & 0xFF), 150, 2);  // 0.587 of full green
}

TEST(MeshGraphicTest, NoMeshABrokenMeshOrAClearColourDrawNothing) {
  Rig r;
  ui::RectTransform& rt = r.s.Add("Mesh", nullptr, {0, 0}, {40, 20});
  TintedMesh& mesh = rt.Object().AddComponent<TintedMesh>();
  r.frame.Render();
  EXPECT_EQ(r.Ink(0, 0, kW, kH), 0);
  auto broken = Quad(40, 20);
  broken->indices.push_back(9);  // not a whole triangle, and past the vertices
  mesh.SetCanvasMesh(broken);
  r.frame.Render();
  EXPECT_EQ(r.Ink(0, 0, kW, kH), 0);
  mesh.SetCanvasMesh(Quad(40, 20));
  mesh.look.tint = {1, 1, 1, 0};
  r.frame.Render();
  EXPECT_EQ(r.Ink(0, 0, kW, kH), 0);
}

TEST(MeshGraphicTest, AnUnchangedMeshIsNotDrawnAgainAndAMovedOneIs) {
  Rig r;
  ui::RectTransform& rt = r.s.Add("Mesh", nullptr, {0, 0}, {40, 20});
  TintedMesh& mesh = rt.Object().AddComponent<TintedMesh>();
  mesh.SetCanvasMesh(Quad(40, 20));
  ASSERT_TRUE(r.frame.Render());
  EXPECT_FALSE(r.frame.Render());
  rt.SetAnchoredPosition({50, 0});
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.Ink(80, 0, 120, kH), 0);
  EXPECT_EQ(r.Ink(131, 41, 169, 59), 38 * 18);
  // A new mesh of the same shape is drawn anew too: the owner changed it.
  mesh.SetCanvasMesh(Quad(20, 20));
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.Ink(131, 41, 139, 59), 0);
}

// A turned picture is drawn turned, not squeezed upright into its bounds:
// a quarter turn to the left takes the sprite's red top half to the left.
TEST(MeshGraphicTest, ATurnedImageIsDrawnTurned) {
  Rig r;
  r.sheets.Register("Halves", [] {
    render::Texture t(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) t.Set(x, y, y < 4 ? render::PackArgb(1, 0, 0, 1) : render::PackArgb(0, 1, 0, 1));
    }
    render::SpriteSheet sheet("Halves", std::move(t));
    sheet.Add("halves", {{0, 0, 8, 8}, {}});
    return sheet;
  });
  ui::RectTransform& rt = r.s.Add("Picture", nullptr, {0, 0}, {40, 20});
  rt.Object().AddComponent<ui::Image>().SetSprite(ui::MakeSprite("halves", {8, 8}, "Halves"));
  rt.SetRotation(90);
  ASSERT_TRUE(r.frame.Render());
  // Now 20 wide and 40 high about the centre (100, 50).
  EXPECT_EQ(r.Px(95, 35), 0xFFFF0000u);
  EXPECT_EQ(r.Px(95, 65), 0xFFFF0000u);
  EXPECT_EQ(r.Px(105, 35), 0xFF00FF00u);
  EXPECT_EQ(r.Px(105, 65), 0xFF00FF00u);
  EXPECT_EQ(r.Ink(0, 0, 88, kH) + r.Ink(112, 0, kW, kH), 0);
}

}  // namespace
}  // namespace platform::present
