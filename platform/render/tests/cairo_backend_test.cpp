#include "platform/render/cairo_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/tests/render_support.h"

namespace platform::render {
namespace {

using testing::CountInk;
using testing::Solid;
using testing::Unpack;

constexpr uint32_t kBackground = 0xFF202020;  // opaque dark grey

// "ui": a white square, a red square, and a 12 x 12 button whose 3-pixel
// border is blue around a green middle.
SpriteSheet UiSheet() {
  Texture t(40, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint32_t c = 0xFFFFFFFF;
      if (x >= 12 && x < 24) c = 0xFFFF0000;
      if (x >= 24 && x < 36) {
        int bx = x - 24;
        bool border = bx < 3 || bx >= 9 || y < 3 || y >= 9;
        c = border ? 0xFF0000FF : 0xFF00FF00;
      }
      t.Set(x, y, c);
    }
  }
  SpriteSheet s("ui", std::move(t));
  s.Add("white", {{0, 0, 12, 12}, {}});
  s.Add("red", {{12, 0, 12, 12}, {}});
  s.Add("button", {{24, 0, 12, 12}, {3, 3, 3, 3}});
  return s;
}

class CairoBackendTest : public ::testing::Test {
 protected:
  CairoBackendTest() : backend(200, 120, sheets, text) {
    sheets.Register("ui", UiSheet);
    backend.SetBackground(Color::Rgb(0x202020));
  }
  uint32_t At(int x, int y) const { return backend.Image().At(x, y); }

  SheetRegistry sheets;
  PangoText text;
  CairoBackend backend;
  DrawList list;
};

TEST_F(CairoBackendTest, SpritesAreTintedFadedGreyedAndFilledAsAsked) {
  auto half = std::make_shared<Material>();
  half->SetFloat("_Alpha", 0.5f);
  auto grey = std::make_shared<Material>();
  grey->SetFloat("_Greyscale", 1);
  auto tinted = std::make_shared<Material>();
  tinted->SetColor("_TintColor", Color::Rgb(0x00FF00));
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {0, 0, 20, 20}, .tint = Color::Rgb(0xFF0000)});
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {20, 0, 20, 20}, .material = half});
  list.Sprite({.sheet = "ui", .sprite = "red", .dest = {40, 0, 20, 20}, .material = grey});
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {60, 0, 20, 20}, .material = tinted});
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {80, 0, 40, 20},
               .fill = FillMethod::Horizontal, .fillAmount = 0.25f});
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {120, 0, 20, 40},
               .fill = FillMethod::Vertical, .fillAmount = 0.5f});
  backend.Draw(list);

  auto red = Unpack(At(10, 10));
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  auto faded = Unpack(At(30, 10));  // white at half over 0x20
  EXPECT_NEAR(faded.r, (255 + 0x20) / 2, 2);
  auto greyed = Unpack(At(50, 10));
  EXPECT_NEAR(greyed.r, 76, 2);  // red's luminance
  EXPECT_EQ(greyed.r, greyed.g);
  EXPECT_EQ(greyed.g, greyed.b);
  auto green = Unpack(At(70, 10));
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(At(85, 10), 0xFFFFFFFFu);  // the filled quarter
  EXPECT_EQ(At(95, 10), kBackground);
  EXPECT_EQ(At(130, 5), kBackground);  // vertical fill from the bottom
  EXPECT_EQ(At(130, 35), 0xFFFFFFFFu);
}

TEST_F(CairoBackendTest, NineSliceKeepsTheBordersAndStretchesTheMiddle) {
  list.Sprite({.sheet = "ui", .sprite = "button", .dest = {10, 10, 100, 60}, .nineSlice = true});
  backend.Draw(list);
  EXPECT_EQ(At(11, 11), 0xFF0000FFu);   // corner
  EXPECT_EQ(At(60, 11), 0xFF0000FFu);   // top edge, 3 pixels high
  EXPECT_EQ(At(60, 14), 0xFF00FF00u);   // middle just under it
  EXPECT_EQ(At(107, 40), 0xFF0000FFu);  // right edge
  EXPECT_EQ(At(105, 40), 0xFF00FF00u);
  EXPECT_EQ(At(60, 40), 0xFF00FF00u);
}


TEST_F(CairoBackendTest, ANineSliceAtFractionalPixelsHasNoSeamsInside) {
  // White everywhere: any pixel inside that is not pure white shows a seam.
  sheets.Register("plain", [] {
    Texture t(12, 12);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) t.Set(x, y, 0xFFFFFFFF);
    }
    SpriteSheet s("plain", std::move(t));
    s.Add("box", {{0, 0, 12, 12}, {3, 3, 3, 3}});
    return s;
  });
  for (const Rect dest : {Rect{10.5f, 10.3f, 100.4f, 60.6f}, Rect{20.25f, 5.75f, 33.3f, 47.1f}}) {
    list.Clear();
    list.Sprite({.sheet = "plain", .sprite = "box", .dest = dest, .nineSlice = true});
    backend.Draw(list);
    int seams = 0;
    for (int y = static_cast<int>(dest.y) + 1; y < static_cast<int>(dest.Bottom()) - 1; ++y) {
      for (int x = static_cast<int>(dest.x) + 1; x < static_cast<int>(dest.Right()) - 1; ++x) {
        seams += At(x, y) != 0xFFFFFFFFu;
      }
    }
    EXPECT_EQ(seams, 0) << dest.x << "," << dest.y;
  }
}
// Snapped sprites land on whole pixels, stretched, mirrored or turned by
// quarters as asked; two neighbours meet on one pixel edge.
TEST_F(CairoBackendTest, SnappedSpritesAreStretchedMirroredAndTurnedOnWholePixels) {
  // Left half red, right half blue; the top row white.
  sheets.Register("halves", [] {
    Texture t(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) t.Set(x, y, y == 0 ? 0xFFFFFFFF : x < 4 ? 0xFFFF0000 : 0xFF0000FF);
    }
    SpriteSheet s("halves", std::move(t));
    s.Add("h", {{0, 0, 8, 8}, {}});
    return s;
  });
  struct Case {
    std::array<int8_t, 4> turn;
    uint32_t left, right, top;
  };
  for (const Case& c : {Case{{1, 0, 0, 1}, 0xFFFF0000u, 0xFF0000FFu, 0xFFFFFFFFu},
                        Case{{-1, 0, 0, 1}, 0xFF0000FFu, 0xFFFF0000u, 0xFFFFFFFFu}}) {
    list.Clear();
    list.Sprite({.sheet = "halves", .sprite = "h", .dest = {10.4f, 10.4f, 40, 40}, .pixelSnap = true, .turn = c.turn});
    backend.Draw(list);
    EXPECT_EQ(At(15, 30), c.left);
    EXPECT_EQ(At(45, 30), c.right);
    EXPECT_EQ(At(30, 10), c.top) << "the top row starts on the snapped pixel";
    EXPECT_EQ(At(30, 9), kBackground);
  }
  // A quarter turn: the sprite's pixel x runs down the screen, its rows to
  // the left, so the white top row is the right column.
  list.Clear();
  list.Sprite({.sheet = "halves", .sprite = "h", .dest = {10, 10, 40, 40}, .pixelSnap = true, .turn = {0, 1, -1, 0}});
  backend.Draw(list);
  EXPECT_EQ(At(48, 30), 0xFFFFFFFFu);
  EXPECT_EQ(At(30, 15), 0xFFFF0000u);
  EXPECT_EQ(At(30, 45), 0xFF0000FFu);
  // Neighbours at fractional places leave no gap between them.
  list.Clear();
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {60.5f, 60, 10.3f, 10}, .pixelSnap = true});
  list.Sprite({.sheet = "ui", .sprite = "white", .dest = {70.8f, 60, 10.3f, 10}, .pixelSnap = true});
  backend.Draw(list);
  for (int x = 62; x < 80; ++x) EXPECT_EQ(At(x, 65), 0xFFFFFFFFu) << x;
}

TEST_F(CairoBackendTest, ClipsNestAndNothingIsDrawnOutsideThem) {
  list.PushClipRect({20, 20, 100, 60});
  list.PushClipRect({0, 0, 60, 200});  // intersected: x 20..60
  list.Fill({0, 0, 200, 120}, Color::Rgb(0xFFFF00));
  list.PopClipRect();
  list.Fill({0, 70, 200, 50}, Color::Rgb(0x00FFFF));  // outer clip only: y 70..80
  list.PopClipRect();
  list.PopClipRect();  // one too many: ignored
  list.Fill({190, 110, 10, 10}, Color::Rgb(0xFFFFFF));
  backend.Draw(list);
  EXPECT_EQ(At(30, 30), 0xFFFFFF00u);
  EXPECT_EQ(At(70, 30), kBackground);
  EXPECT_EQ(At(10, 30), kBackground);
  EXPECT_EQ(At(30, 10), kBackground);
  EXPECT_EQ(At(100, 75), 0xFF00FFFFu);
  EXPECT_EQ(At(100, 85), kBackground);
  EXPECT_EQ(At(130, 75), kBackground);
  EXPECT_EQ(At(195, 115), 0xFFFFFFFFu);
}

TEST_F(CairoBackendTest, UnknownSheetsSpritesAndBrokenMeshesDrawNothing) {
  list.Sprite({.sheet = "nope", .sprite = "white", .dest = {0, 0, 50, 50}});
  list.Sprite({.sheet = "ui", .sprite = "nope", .dest = {0, 0, 50, 50}});
  auto broken = std::make_shared<Mesh>();
  broken->positions = {{0, 0}, {50, 0}};
  broken->indices = {0, 1, 2};
  list.DrawMesh({broken, "", ""});
  backend.Draw(list);
  EXPECT_EQ(backend.Stats().missing, 3);
  EXPECT_EQ(CountInk(backend.Image(), {0, 0, 200, 120}, kBackground), 0);
}

TEST_F(CairoBackendTest, MeshesFillTheirTrianglesWithVertexColoursOrASprite) {
  auto tri = std::make_shared<Mesh>();
  tri->positions = {{10, 10}, {90, 10}, {10, 90}};
  tri->colors = {Color::Rgb(0xFF0000), Color::Rgb(0xFF0000), Color::Rgb(0xFF0000)};
  tri->indices = {0, 1, 2};
  auto quad = std::make_shared<Mesh>();
  quad->positions = {{110, 10}, {190, 10}, {190, 90}, {110, 90}};
  quad->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  list.DrawMesh({tri, "", ""});
  list.DrawMesh({quad, "ui", "button"});
  backend.Draw(list);
  EXPECT_EQ(At(20, 20), 0xFFFF0000u);
  EXPECT_EQ(At(80, 80), kBackground);  // past the hypotenuse
  EXPECT_EQ(At(150, 50), 0xFF00FF00u);  // the button's middle
  EXPECT_EQ(At(112, 12), 0xFF0000FFu);  // its border
}

// Quick edges fill straight boxes apart from slanted shapes: a piece with
// a slanted hole in a straight outline keeps its hole, and a translucent
// colour is not blended twice where its boxes and slanted shapes meet.
TEST_F(CairoBackendTest, QuickEdgesKeepHolesAndBlendOnce) {
  const Color red = Color::Rgb(0xFF0000), blue{0, 0, 1, 0.5f};
  auto mesh = std::make_shared<Mesh>();
  auto add = [&](std::initializer_list<Vec2> corners, std::initializer_list<uint32_t> triangles,
                 Color c) {
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (Vec2 p : corners) {
      mesh->positions.push_back(p);
      mesh->colors.push_back(c);
    }
    for (uint32_t i : triangles) mesh->indices.push_back(base + i);
  };
  // A 40 x 40 square around a diamond hole, one piece of shared corners.
  add({{10, 10}, {50, 10}, {50, 50}, {10, 50}, {30, 20}, {40, 30}, {30, 40}, {20, 30}},
      {0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6, 3, 0, 7, 0, 4, 7}, red);
  // A box beside it, of the same colour.
  add({{60, 10}, {100, 10}, {100, 50}, {60, 50}}, {0, 1, 2, 0, 2, 3}, red);
  // A translucent box and a triangle over it.
  add({{110, 10}, {150, 10}, {150, 50}, {110, 50}}, {0, 1, 2, 0, 2, 3}, blue);
  add({{120, 20}, {190, 20}, {120, 100}}, {0, 1, 2}, blue);
  const std::pair<int, int> probes[] = {{30, 30}, {15, 15}, {45, 45}, {80, 30},
                                        {125, 25}, {140, 45}, {170, 25}, {105, 30}};
  std::vector<uint32_t> exact;
  for (bool quick : {false, true}) {
    list.Clear();
    MeshDraw draw{mesh};
    draw.quickEdges = quick;
    list.DrawMesh(draw);
    backend.Draw(list);
    EXPECT_EQ(At(30, 30), kBackground) << "the hole is filled, quick: " << quick;
    EXPECT_EQ(At(15, 15), 0xFFFF0000u) << quick;
    EXPECT_EQ(At(80, 30), 0xFFFF0000u) << quick;
    if (!quick) {
      for (auto [x, y] : probes) exact.push_back(At(x, y));
      continue;
    }
    for (size_t i = 0; i < std::size(probes); ++i) {
      EXPECT_EQ(At(probes[i].first, probes[i].second), exact[i])
          << probes[i].first << ", " << probes[i].second;
    }
  }
}

TEST_F(CairoBackendTest, ARepeatedFrameShapesNoTextAgain) {
  TextStyle s;
  s.color = Color::Rgb(0xFFFFFF);
  list.Text("Play", {0, 0, 100, 30}, s);
  list.Text("Settings", {0, 40, 100, 30}, s);
  backend.Draw(list);
  int64_t made = text.LayoutsMade();
  EXPECT_EQ(made, 2);
  backend.Draw(list);
  EXPECT_EQ(text.LayoutsMade(), made);
  list.Text("Quit", {0, 80, 100, 30}, s);
  backend.Draw(list);
  EXPECT_EQ(text.LayoutsMade(), made + 1);
}

TEST_F(CairoBackendTest, TextMeasuredForLayoutIsNotShapedAgainToDraw) {
  TextStyle s;
  s.align = HAlign::Center;
  s.wrap = false;
  s.color = Color::Rgb(0xFFFFFF);
  Size size = text.Measure("Centred", s, 100);
  list.Text("Centred", {0, 0, 100, 30}, s);
  backend.Draw(list);
  EXPECT_EQ(text.LayoutsMade(), 1);
  // Centred: as much room on either side of the ink.
  EXPECT_EQ(testing::CountInk(backend.Image(), {0, 0, (100 - size.w) / 2 - 1, 30}, kBackground), 0);
  EXPECT_EQ(testing::CountInk(backend.Image(), {(100 + size.w) / 2 + 1, 0, (100 - size.w) / 2 - 1, 30},
                              kBackground), 0);
  EXPECT_GT(testing::CountInk(backend.Image(), {0, 0, 100, 30}, kBackground), 50);
}

TEST_F(CairoBackendTest, TintedCopiesOfSpritesStayBoundedUnderChangingTints) {
  for (int frame = 0; frame < 1100; ++frame) {
    list.Clear();
    float g = static_cast<float>(frame % 256) / 255.0f;
    list.Sprite({.sheet = "ui", .sprite = "white", .dest = {0, 0, 10, 10},
                 .tint = {1, g, static_cast<float>(frame / 256) / 8.0f, 1}});
    backend.Draw(list);
  }
  EXPECT_LE(backend.CachedSprites(), 1024u);
  auto c = Unpack(At(5, 5));  // the last frame's tint
  EXPECT_EQ(c.r, 255);
  EXPECT_NEAR(c.g, 1099 % 256, 1);
}

// Noise of every alpha (premultiplied), so a filter sampling a hair off or a
// copy placed a pixel off changes pixels.
SpriteSheet NoiseSheet() {
  Texture t(40, 40);
  uint32_t seed = 12345;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t a = x < 20 ? 255 : seed >> 24;
      auto c = [&](int shift) { return (seed >> shift & 0xFF) * a / 255; };
      t.Set(x, y, a << 24 | c(16) << 16 | c(8) << 8 | c(0));
    }
  }
  SpriteSheet s("noise", std::move(t));
  s.Add("solid", {{0, 0, 20, 40}, {}});
  s.Add("mixed", {{5, 0, 30, 40}, {6, 5, 7, 4}});
  return s;
}

// A steady frame drawn again and again (stretches kept from its second
// drawing on) has the pixels of its first drawing, clipped or not.
TEST_F(CairoBackendTest, AFrameDrawnAgainHasTheSamePixels) {
  sheets.Register("noise", NoiseSheet);
  list.Sprite({.sheet = "noise", .sprite = "solid", .dest = {0, 0, 200, 120}});
  const std::vector<Rect> boxes = {{10.5f, 10.3f, 50.4f, 30.6f},
                                   {70, 8, 33, 47},
                                   {120.25f, 5.75f, 71.3f, 47.1f},
                                   {-7.5f, 60.2f, 40, 70},
                                   {150.6f, 90.4f, 80, 40}};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const bool nine = i % 2 == 0;
    list.Sprite({.sheet = "noise",
                 .sprite = nine ? "mixed" : "solid",
                 .dest = boxes[i],
                 .nineSlice = nine});
  }
  list.Sprite({.sheet = "noise",
               .sprite = "mixed",
               .dest = {40.5f, 50.5f, 60, 30},
               .tint = {1, 0.5f, 0.8f, 1},
               .nineSlice = true,
               .borderScale = 1.5f});
  list.Sprite({.sheet = "noise",
               .sprite = "mixed",
               .dest = {60.3f, 70.1f, 50, 30},
               .tint = {1, 1, 1, 0.6f}});
  list.Sprite({.sheet = "noise",
               .sprite = "solid",
               .dest = {100.2f, 60.7f, 50, 30},
               .fill = FillMethod::Horizontal,
               .fillAmount = 0.4f});
  for (const Rect clip : {Rect{20, 20, 120, 70}, Rect{30.5f, 25.25f, 100.5f, 60}}) {
    list.PushClipRect(clip);
    list.Sprite({.sheet = "noise",
                 .sprite = "mixed",
                 .dest = {15.7f, 15.2f, 130.6f, 80.3f},
                 .nineSlice = true});
    list.Sprite({.sheet = "noise", .sprite = "solid", .dest = {25.3f, 45.6f, 40.2f, 20.9f}});
    list.PopClipRect();
  }
  CairoBackend fresh(200, 120, sheets, text);
  fresh.SetBackground(Color::Rgb(0x202020));
  fresh.Draw(list);
  for (int frame = 0; frame < 3; ++frame) {
    backend.Draw(list);
    int differ = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 200; ++x) differ += At(x, y) != fresh.Image().At(x, y);
    }
    EXPECT_EQ(differ, 0) << "drawing " << frame;
    EXPECT_EQ(backend.Stats().drawn, fresh.Stats().drawn);
  }
}

// A page stacked over another hides it whole: what is drawn is the top page
// alone, and the hidden one still counts what it holds.
TEST_F(CairoBackendTest, AnOpaqueFillOverTheWholeFrameHidesWhatIsBeneath) {
  list.Sprite({.sheet = "ui", .sprite = "red", .dest = {0, 0, 200, 120}});
  list.PushClipRect({10, 10, 50, 50});
  list.Fill({-5, -5, 300, 300}, {0, 0, 1, 1});  // clipped: hides nothing
  list.PopClipRect();
  list.Sprite({.sheet = "ui", .sprite = "nope", .dest = {0, 0, 50, 50}});
  list.Fill({0, 0, 200, 120}, {0, 1, 0, 0.5f});  // translucent: hides nothing
  list.Fill({-1, 0, 202, 120}, {1, 1, 1, 1});
  list.Sprite(
      {.sheet = "ui", .sprite = "button", .dest = {10.5f, 10.5f, 60, 40}, .nineSlice = true});
  backend.Draw(list);
  EXPECT_EQ(backend.Stats().drawn, 5);
  EXPECT_EQ(backend.Stats().missing, 1);
  DrawList top;
  top.Fill({-1, 0, 202, 120}, {1, 1, 1, 1});
  top.Sprite(
      {.sheet = "ui", .sprite = "button", .dest = {10.5f, 10.5f, 60, 40}, .nineSlice = true});
  CairoBackend alone(200, 120, sheets, text);
  alone.Draw(top);
  int differ = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 200; ++x) differ += At(x, y) != alone.Image().At(x, y);
  }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(At(100, 100), 0xFFFFFFFFu);
}

TEST(Texture, RefusesFilesThatAreNoPngOrClaimAHugeImage) {
  auto dir = std::filesystem::path(::testing::TempDir());
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  // A valid signature and header chunk claiming 100000 x 100000 pixels.
  std::string huge = "\x89PNG\r\n\x1a\n";
  huge += std::string("\0\0\0\x0d", 4) + "IHDR";
  huge += std::string("\0\x01\x86\xa0\0\x01\x86\xa0", 8) + std::string("\x08\x06\0\0\0", 5);
  try {
    Texture::LoadPng(write("huge.png", huge));
    ADD_FAILURE() << "a huge image was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Texture::LoadPng(write("text.png", "hello, this is not a picture")), std::runtime_error);
  EXPECT_THROW(Texture::LoadPng(write("short.png", "\x89PNG")), std::runtime_error);
  EXPECT_THROW(Texture(Texture::kMaxSide + 1, 1), std::invalid_argument);
}

TEST(SheetRegistry, MakesASheetOnceAndSharesIt) {
  SheetRegistry r;
  int calls = 0;
  r.Register("a", [&] {
    ++calls;
    return SpriteSheet("a", Solid(4, 4, 0xFFFFFF));
  });
  auto first = r.Get("a");
  auto second = r.Get("a");
  EXPECT_EQ(first, second);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(r.Get("b"), nullptr);
  EXPECT_TRUE(r.IsLoaded("a"));
  r.Unload("a");
  EXPECT_FALSE(r.IsLoaded("a"));
  EXPECT_EQ(first->GetTexture().Width(), 4);  // still held here
  r.Get("a");
  EXPECT_EQ(calls, 2);
}

TEST(SpriteSheet, RefusesRectanglesOutsideItsTexture) {
  SpriteSheet s("s", Solid(10, 10, 0));
  EXPECT_THROW(s.Add("x", {{5, 5, 6, 2}, {}}), std::invalid_argument);
  EXPECT_THROW(s.Add("x", {{-1, 0, 2, 2}, {}}), std::invalid_argument);
  EXPECT_THROW(s.Add("x", {{0, 0, 4, 4}, {3, 0, 3, 0}}), std::invalid_argument);
  s.Add("x", {{0, 0, 10, 10}, {}});
  EXPECT_NE(s.Find("x"), nullptr);
}

}  // namespace
}  // namespace platform::render
