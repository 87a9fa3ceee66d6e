// A label is laid out at its own font size in canvas units and drawn at that
// size times the canvas scale. The width the layout measured, scaled, must be
// the width the renderer draws, else a label fitted to its box spills over
// the box's edge once the canvas is not at its reference size.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <variant>

#include "platform/present/frame.h"
#include "platform/render/arabic_shaper.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::present {
namespace {

constexpr int kW = 640;
constexpr int kH = 120;

render::PangoText& Fonts() {
  static render::PangoText text;
  return text;
}

struct Drawn {
  float logicalWidth = 0;  // of every run the renderer laid out
  int inkFrom = kW, inkTo = -1;
};

// The label drawn at `size` on a canvas `scale` pixels to the unit, in a box
// exactly as wide as the label measures its text.
Drawn DrawFitted(const std::string& text, float size, float scale, float& measured, ui::Rect& box) {
  ui::testing::UiScene s{kW, kH};
  s.canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  s.canvas.SetReferenceResolution({kW / scale, kH / scale});
  render::SheetRegistry sheets;
  FrameRenderer frame{s.m.engine, kW, kH, sheets, Fonts()};
  frame.SetBackground(render::Color::Rgb(0));
  ui::RectTransform& rt = s.Add("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {40, 20}, {300, 60});
  ui::Label& label = rt.Object().AddComponent<ui::Label>();
  label.SetFontSize(size);
  label.SetColor({1, 1, 1, 1});
  label.SetAlignment(ui::TextAnchor::MiddleCenter);
  label.SetText(text);
  // The first frame serves the renderer's measurer to the UI.
  EXPECT_TRUE(frame.Render());
  measured = label.PreferredSize(0);
  rt.SetSizeDelta({measured, 60});
  EXPECT_TRUE(frame.Render());
  box = rt.WorldRect();

  Drawn d;
  for (const render::DrawItem& item : frame.LastList().Items()) {
    const auto* t = std::get_if<render::TextDraw>(&item);
    if (t == nullptr) continue;
    PangoRectangle logical;
    pango_layout_get_extents(Fonts().Layout(t->text, t->style, t->dest.w), nullptr, &logical);
    d.logicalWidth += static_cast<float>(logical.width) / PANGO_SCALE;
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if ((frame.Image().At(x, y) & 0xFFFFFF) == 0) continue;
      d.inkFrom = std::min(d.inkFrom, x);
      d.inkTo = std::max(d.inkTo, x + 1);
    }
  }
  return d;
}

TEST(LabelWidthTest, TheMeasuredWidthIsTheDrawnWidthInEveryScriptAtEveryCanvasScale) {
  const render::FribidiArabicShaper shaper;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"Arabic with digits", "مستوى 12"},
      {"Arabic shaped, Eastern digits", shaper.Shape("مستوى 12", true, true, false)},
      {"Arabic sentence", "ابلغ مستوى البطل 3 للترقية"},
      {"Latin", "Level 12"},
      {"Russian", "Уровень 12"},
  };
  for (const float scale : {0.8f, 1.0f, 1.25f}) {
    for (const float size : {7.0f, 10.65f, 14.0f}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at size " + std::to_string(size) + ", scale " + std::to_string(scale));
        float measured = 0;
        ui::Rect box;
        const Drawn d = DrawFitted(c.text, size, scale, measured, box);
        ASSERT_GT(measured, 0);
        EXPECT_NEAR(d.logicalWidth, measured * scale, 0.05f);
        // The ink stays in the box the layout gave it (a pixel for antialiasing).
        ASSERT_LT(d.inkFrom, d.inkTo);
        EXPECT_GE(d.inkFrom, std::floor(box.XMin()) - 1);
        EXPECT_LE(d.inkTo, std::ceil(box.XMax()) + 1);
      }
    }
  }
}

}  // namespace
}  // namespace platform::present
