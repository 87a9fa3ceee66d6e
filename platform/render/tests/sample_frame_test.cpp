/*
 * Draws one sample frame of 960 by 540 through the Cairo backend and checks the resulting pixels.
 * The fixture records the frame into a draw list, keeps the layout that recording returns and
 * renders the list once, so tests look up rectangles and colours in the layout and read the image
 * at those places. The background colour serves as the reference for empty pixels. Two tests go
 * further: one redraws the list on a second backend, the other sends the image through a PNG file.
 */
#include "platform/render/testing/sample_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/cairo_backend.h"
#include "platform/render/tests/render_support.h"

namespace platform::render {
namespace {

using testing::CountInk;
using testing::Unpack;

// Alpha is forced to 1 because the image is compared as packed pixels, alpha included.
uint32_t Opaque(Color c) { return PackArgb(c.r, c.g, c.b, 1); }

class SampleFrameTest : public ::testing::Test {
 protected:
  // The sheets are registered before the list is drawn, and the layout is filled before its
  // background is read. The backend takes sheets and text in its constructor, so both must stay
  // declared above it: members are built in declaration order and destroyed in reverse.
  SampleFrameTest() : backend(960, 540, sheets, text) {
    testing::RegisterSampleSheets(sheets);
    layout = testing::DrawSampleFrame(list, 960, 540);
    backend.Draw(list);
    bg = Opaque(layout.background);
  }
  const Texture& Img() const { return backend.Image(); }

  SheetRegistry sheets;
  PangoText text;
  CairoBackend backend;
  DrawList list;
  testing::SampleLayout layout;
  uint32_t bg = 0;
};

// Labels in every script, nine-slices and clips: drawn again and again
// (kept as drawn from the second time on), the frame keeps its pixels.
TEST_F(SampleFrameTest, DrawnAgainTheFrameKeepsItsPixels) {
  // A second backend does the repeated drawing, leaving the fixture's image as the reference from
  // a single draw. It shares the same text object, so layouts may already be cached.
  CairoBackend again(960, 540, sheets, text);
  for (int frame = 0; frame < 3; ++frame) {
    again.Draw(list);
    int differ = 0;
    for (int y = 0; y < 540; ++y) {
      for (int x = 0; x < 960; ++x) differ += again.Image().At(x, y) != Img().At(x, y);
    }
    EXPECT_EQ(differ, 0) << "drawing " << frame;
  }
}

TEST_F(SampleFrameTest, EachAnchoredButtonIsFilledInsideItsRectangleOnly) {
  const uint32_t fill = Opaque(layout.buttonFill), border = Opaque(layout.buttonBorder);
  for (const Rect& r : layout.buttons) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    // Six pixels in is past the border, one pixel in is on it.
    EXPECT_EQ(Img().At(x + 6, y + 6), fill) << "button at " << r.x << "," << r.y;
    EXPECT_EQ(Img().At(x + 1, y + 1), border);
    EXPECT_EQ(Img().At(static_cast<int>(r.Right()) - 2, static_cast<int>(r.Bottom()) - 2), border);
    // A button touching the frame's edge has no neighbouring pixel to read on that side.
    if (x > 0) {
      EXPECT_EQ(Img().At(x - 1, y + 6), bg);
    }
    if (r.Right() < 960) {
      EXPECT_EQ(Img().At(static_cast<int>(r.Right()), y + 6), bg);
    }
  }
  // The nine anchor points: corners at the margins, centres centred.
  EXPECT_EQ(layout.buttons[0], (Rect{16, 16, 160, 48}));
  // Centred: (960 - 160) / 2 = 400 and (540 - 48) / 2 = 246. The last one keeps the margin of 16:
  // 960 - 160 - 16 = 784.
  EXPECT_EQ(layout.buttons[4], (Rect{400, 246, 160, 48}));
  EXPECT_EQ(layout.buttons[8], (Rect{784, 476, 160, 48}));
  // Every button's label drew white glyphs on its fill.
  for (const Rect& r : layout.buttons) {
    // The inset leaves out the border, so what differs from the fill is the label.
    EXPECT_GT(CountInk(Img(), {r.x + 30, r.y + 10, r.w - 60, r.h - 20}, fill), 30);
  }
}

TEST_F(SampleFrameTest, TheSpriteShowsItsPixels) {
  // The emblem: a white diamond at the centre, a red disc around it.
  auto centre = Unpack(Img().At(static_cast<int>(layout.sprite.x) + 48, static_cast<int>(layout.sprite.y) + 48));
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 255);
  // Thirty pixels straight above the centre, outside the diamond but still on the disc.
  auto disc = Unpack(Img().At(static_cast<int>(layout.sprite.x) + 48, static_cast<int>(layout.sprite.y) + 18));
  EXPECT_EQ(disc.r, 0xD9);
  EXPECT_EQ(disc.g, 0x53);
  EXPECT_EQ(Img().At(static_cast<int>(layout.sprite.x) + 1, static_cast<int>(layout.sprite.y) + 1), bg);
}

TEST_F(SampleFrameTest, NothingIsDrawnOutsideTheClipRectangle) {
  const Rect& bar = layout.overflowBar;
  const int y = static_cast<int>(bar.y + bar.h / 2);
  EXPECT_EQ(Img().At(static_cast<int>(layout.clip.x) + 2, y), Opaque(layout.overflowColor));
  EXPECT_EQ(Img().At(static_cast<int>(layout.clip.Right()) - 2, y), Opaque(layout.overflowColor));
  // The bar runs past the clip on both sides; these are its two cut-off ends, which must show bare
  // background.
  EXPECT_EQ(CountInk(Img(), {bar.x, bar.y, layout.clip.x - bar.x, bar.h}, bg), 0);
  EXPECT_EQ(CountInk(Img(), {layout.clip.Right(), bar.y, bar.Right() - layout.clip.Right(), bar.h}, bg), 0);
}

TEST_F(SampleFrameTest, EveryScriptDrawsGlyphs) {
  for (const Rect& r : {layout.latin, layout.cyrillic, layout.arabic, layout.japanese, layout.korean,
                        layout.chinese}) {
    EXPECT_GT(CountInk(Img(), r, bg), 80) << "label at y " << r.y << " x " << r.x;
  }
  // Ink alone doesn't prove a glyph, since Pango draws a box for a character no font has. So one
  // letter of each script is also looked up in the fonts.
  for (char32_t c : {U'A', U'Ж', U'ع', U'ま', U'中', U'한'}) {
    EXPECT_TRUE(text.CanDraw(c)) << static_cast<uint32_t>(c);
  }
  EXPECT_FALSE(text.CanDraw(0x10FFFD));  // private use: no font has it
}

TEST_F(SampleFrameTest, TheArabicRunStartsAtTheRightEdge) {
  const Rect& r = layout.arabic;
  int left = -1, right = -1;
  // Scans the label in strips one pixel wide; left keeps the first column with ink and right the
  // last.
  for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
    if (CountInk(Img(), {static_cast<float>(x), r.y, 1, r.h}, bg) > 0) {
      if (left < 0) left = x;
      right = x;
    }
  }
  // Still -1 if no column had ink, which would make the checks below meaningless.
  ASSERT_GE(left, 0);
  EXPECT_GT(right, r.Right() - 6);
  EXPECT_GT(left, r.x + r.w / 2);  // a short run: the left half stays empty
  // The Latin run, left to right, starts at the left edge.
  EXPECT_GT(CountInk(Img(), {layout.latin.x, layout.latin.y, 6, layout.latin.h}, bg), 0);
}

TEST_F(SampleFrameTest, TheFrameWritesAPng) {
  auto path = std::filesystem::path(::testing::TempDir()) / "sample_frame.png";
  backend.WritePng(path.string());
  Texture back = Texture::LoadPng(path.string());
  ASSERT_EQ(back.Width(), 960);
  ASSERT_EQ(back.Height(), 540);
  const Rect& b = layout.buttons[4];
  // The fill is opaque, so its colour comes back exactly after PNG's conversion to straight alpha.
  EXPECT_EQ(back.At(static_cast<int>(b.x) + 6, static_cast<int>(b.y) + 6), Opaque(layout.buttonFill));
  std::filesystem::remove(path);
  // With the file gone, loading must throw rather than return an empty texture.
  EXPECT_THROW(Texture::LoadPng(path.string()), std::runtime_error);
}

}  // namespace
}  // namespace platform::render
