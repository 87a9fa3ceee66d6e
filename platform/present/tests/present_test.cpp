/*
 * Checks the path from a UI scene to pixels and the path from window events back to the controls.
 * The drawing tests build a small scene, call Render, and read the finished image pixel by pixel,
 * or inspect the draw list where the order or style of items matters. The input tests fill an
 * InputQueue by hand, or through SDL and a real Window, pass it to DeliverInput, and look at what
 * the buttons, fields and listeners made of it. Scene coordinates run y up while the image and the
 * window run y down, so expected rows are found by subtracting from the height. Input tests step
 * the scene's loop after building the controls and before delivering events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/present/frame.h"
#include "platform/present/input_bridge.h"
#include "platform/render/arabic_shaper.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/testing/ui_scene.h"
#include "platform/ui/widgets.h"
#include "platform/window/window.h"

namespace platform::present {
namespace {

using ui::Vector2;
using ui::testing::UiScene;

constexpr int kW = 320;
constexpr int kH = 200;
constexpr uint32_t kBackground = 0xFF102030;

// One process-wide font set: making it is the slow part.
render::PangoText& Fonts() {
  static render::PangoText text;
  return text;
}

// The member order matters: frame is constructed from s.m.engine and sheets, so both must be
// declared before it, and it is destroyed before them.
struct Rig {
  UiScene s{kW, kH};
  render::SheetRegistry sheets;
  FrameRenderer frame{s.m.engine, kW, kH, sheets, Fonts()};
  // Rgb is given the colour without its alpha byte, here 0x102030. Ink and the pixel checks
  // compare the whole 32-bit value, so an untouched pixel has to come back opaque, as 0xFF102030.
  Rig() { frame.SetBackground(render::Color::Rgb(kBackground & 0xFFFFFF)); }
  uint32_t Px(int x, int y) const { return frame.Image().At(x, y); }
  // Pixels in [x0, x1) x [y0, y1) that are not the background.
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    // The bounds are clamped to the image, so a caller may pass a box that reaches past an edge;
    // an empty range counts 0. The clamp uses kW and kH, not the image's current size, so after a
    // Resize to something larger the added area is not counted.
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) n += Px(x, y) != kBackground ? 1 : 0;
    }
    return n;
  }
};

// Channels within one step: cairo rounds colours its own way.
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  // Compares the four bytes from blue up to alpha, each on its own, so a carry between channels
  // cannot hide a difference. Against 0xFF102030, 0xFF112030 passes and 0xFF122030 fails.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(got >> shift & 0xFF), b = static_cast<int>(want >> shift & 0xFF);
    if (std::abs(a - b) > 1) return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
  }
  return ::testing::AssertionSuccess();
}

// The one anchor serves as lower anchor, upper anchor and pivot, with no offset. The image
// therefore touches the screen at the matching point of itself: with {1, 0} its lower right corner
// sits in the screen's lower right corner, and with {0.5, 0.5} it is centred.
ui::Image& Filled(UiScene& s, const char* name, ui::Vector2 anchor, ui::Color c, Vector2 size) {
  ui::RectTransform& rt = s.Add(name, nullptr, anchor, anchor, anchor, {0, 0}, size);
  ui::Image& img = rt.Object().AddComponent<ui::Image>();
  img.SetColor(c);
  return img;
}

TEST(FrameRendererTest, NineAnchoredButtonsFillTheirRectanglesAndNothingBeside) {
  Rig r;
  struct Case {
    const char* name;
    Vector2 anchor;
  };
  const Case cases[] = {{"LowerLeft", {0, 0}},   {"Lower", {0.5f, 0}},    {"LowerRight", {1, 0}},
                        {"Left", {0, 0.5f}},     {"Centre", {0.5f, 0.5f}}, {"Right", {1, 0.5f}},
                        {"UpperLeft", {0, 1}},   {"Upper", {0.5f, 1}},    {"UpperRight", {1, 1}}};
  const Vector2 size{40, 30};
  int i = 0;
  for (const Case& c : cases) {
    // Each button gets its own red, from 0.3 up to 0.86 in steps of 0.07, so a button drawn in
    // another's place fails the colour check.
    const float shade = 0.3f + 0.07f * static_cast<float>(i++);
    Filled(r.s, c.name, c.anchor, {shade, 1, 0, 1}, size);
  }
  ASSERT_TRUE(r.frame.Render());
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // By hand: the pivot sits on the anchor, so the rectangle spans from
    // anchor x (W - w) and, y down, from (1 - anchor y) (H - h).
    const int x0 = static_cast<int>(c.anchor.x * (kW - size.x));
    // For "Lower", anchor {0.5, 0}, this gives x0 = 0.5 * (320 - 40) = 140 and y0 = 1 * (200 - 30)
    // = 170, the top left pixel of a button resting on the bottom edge.
    const int y0 = static_cast<int>((1 - c.anchor.y) * (kH - size.y));
    const float shade = 0.3f + 0.07f * static_cast<float>(i++);
    // Red goes into bits 16 to 23 over opaque green. The second button's 0.37 becomes 94.35 + 0.5,
    // cut to 94 or 0x5E, so it wants 0xFF5EFF00. The loop must number the cases in the same order
    // as the one that built them.
    const uint32_t want = 0xFF00FF00u | static_cast<uint32_t>(shade * 255 + 0.5f) << 16;
    EXPECT_TRUE(Near(r.Px(x0 + 1, y0 + 1), want));
    EXPECT_TRUE(Near(r.Px(x0 + 38, y0 + 28), want));
    // Counts the interior without the outermost pixel on each side, 38 by 28 out of 40 by 30, so
    // rounding at the edge does not decide the test.
    EXPECT_EQ(r.Ink(x0 + 1, y0 + 1, x0 + 39, y0 + 29), 38 * 28);
    // The centre column between the corners stays clear at the rectangle's
    // other side.
    if (c.anchor.x == 0) {
      EXPECT_EQ(r.Px(x0 + 42, y0 + 15), kBackground);
    }
    if (c.anchor.x == 1) {
      EXPECT_EQ(r.Px(x0 - 3, y0 + 15), kBackground);
    }
  }
}

TEST(FrameRendererTest, AMaskCutsWhatIsBelowItToItsRectangle) {
  Rig r;
  ui::Image& frame = Filled(r.s, "Viewport", {0.5f, 0.5f}, {0, 0, 1, 1}, {100, 60});
  frame.Object().AddComponent<ui::RectMask2D>();
  // The child is 300 by 300 about the same centre, so unmasked it would cover x 10..310 and the
  // full height of the screen. Red at the viewport's corner pixel below also shows that the child
  // is painted over its blue parent.
  ui::RectTransform& big = r.s.Add("Content", &frame.Object(), {0, 0}, {300, 300});
  big.Object().AddComponent<ui::Image>().SetColor({1, 0, 0, 1});
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.Px(160, 100), 0xFFFF0000u);
  EXPECT_EQ(r.Px(111, 71), 0xFFFF0000u);
  // The mask's rectangle is x 110..210, y 70..130; the child reaches far beyond.
  EXPECT_EQ(r.Ink(0, 0, kW, 69), 0);
  EXPECT_EQ(r.Ink(0, 131, kW, kH), 0);
  EXPECT_EQ(r.Ink(0, 0, 109, kH), 0);
  EXPECT_EQ(r.Ink(211, 0, kW, kH), 0);
}

TEST(FrameRendererTest, LabelsOfEachScriptDrawInsideTheirBoxes) {
  Rig r;
  render::FribidiArabicShaper shaper;
  const std::string texts[] = {"Hello", "Привет", "مرحبا", shaper.Shape("مرحبا", false, false, false), "こんにちは",
                               "你好", "안녕"};
  // Seven labels, each 22 high, go down in steps of 25 from y 180 to y 30, which leaves 3 clear
  // rows between neighbours so that one label's ink is not counted for the next.
  float y = 180;
  std::vector<std::pair<int, int>> rows;
  for (const std::string& t : texts) {
    ui::RectTransform& rt = r.s.Add("Label", nullptr, {0, 0}, {0, 0}, {0, 0}, {20, y}, {200, 22});
    ui::Label& l = rt.Object().AddComponent<ui::Label>();
    l.SetFontSize(16);
    l.SetColor({1, 1, 1, 1});
    l.SetText(t);
    // Turns the y-up box into image rows. The first label, at y 180, gives rows -2 to 20, so it
    // reaches two pixels above the image and relies on the clamping in Ink.
    rows.emplace_back(static_cast<int>(kH - y - 22), static_cast<int>(kH - y));
    y -= 25;
  }
  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.frame.Stats().missing, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    // The bound is low on purpose of being font independent: it asks that something legible in
    // size was drawn, not for exact shapes. The checks after the loop leave two pixels beside the
    // boxes, which span x 20..220, for glyph overhang.
    EXPECT_GT(r.Ink(20, rows[i].first, 220, rows[i].second), 30);
  }
  EXPECT_EQ(r.Ink(0, 0, 18, kH), 0);
  EXPECT_EQ(r.Ink(222, 0, kW, kH), 0);
}

TEST(FrameRendererTest, AnEmptyFocusedFieldShowsItsCaretAtTheStart) {
  Rig r;
  ui::RectTransform& rt = r.s.Add("Field", nullptr, {0, 0}, {0, 0}, {0, 0}, {20, 100}, {200, 30});
  ui::Label& l = rt.Object().AddComponent<ui::Label>();
  l.SetFontSize(16);
  l.SetColor({1, 1, 1, 1});
  l.SetAlignment(ui::TextAnchor::MiddleLeft);
  ASSERT_TRUE(r.frame.Render());
  // The box spans y 100..130 upwards, which is rows 70..100 of the image.
  const int row0 = kH - 130, row1 = kH - 100;
  EXPECT_EQ(r.Ink(18, row0, 24, row1), 0) << "no caret without focus";
  l.SetCaret(0);
  // Setting the caret changes what the label draws, so this Render has to return true although the
  // text is still empty. Ink is then expected only in the six columns around the box's left edge,
  // x 20.
  ASSERT_TRUE(r.frame.Render());
  EXPECT_GT(r.Ink(18, row0, 24, row1), 10) << "a bar at the start of the line";
  EXPECT_EQ(r.Ink(24, row0, 220, row1), 0);
}

TEST(FrameRendererTest, AScaledCanvasScalesItsTextAndNineSliceBorders) {
  Rig r;
  // A reference twice the screen: every unit is half a pixel.
  r.s.canvas.SetScaleMode(ui::Canvas::ScaleMode::ScaleWithScreenSize);
  // The reference is 640 by 400 on a 320 by 200 screen, so the canvas scale is 0.5. The label's
  // box, 400 by 80 units at (40, 40), becomes 200 by 40 pixels at (20, 20) from the bottom, and
  // its font of 40 units becomes 20 pixels.
  r.s.canvas.SetReferenceResolution({kW * 2, kH * 2});
  r.sheets.Register("ui", [] {
    render::Texture t(12, 12);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) t.Set(x, y, 0xFFFFFFFF);
    }
    render::SpriteSheet sheet("ui", std::move(t));
    sheet.Add("frame", {{0, 0, 12, 12}, {4, 4, 4, 4}});
    return sheet;
  });
  ui::RectTransform& box = r.s.Add("Box", nullptr, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {400, 80});
  ui::Label& label = box.Object().AddComponent<ui::Label>();
  label.SetFontSize(40);
  label.SetColor({1, 1, 1, 1});
  label.SetText("Scaled text");
  ui::RectTransform& frame = r.s.Add("Frame", nullptr, {0, 0}, {0, 0}, {0, 0}, {40, 200}, {200, 100});
  ui::Image& image = frame.Object().AddComponent<ui::Image>();
  image.SetSprite(ui::MakeSprite("frame", {12, 12}, "ui"));
  image.SetType(ui::Image::Type::Sliced);
  ASSERT_TRUE(r.frame.Render());

  float textSize = 0, borderScale = 0;
  // Keeps the last item of each kind, which is enough because the scene holds one label and one
  // sprite. A second of either would silently replace the first here.
  for (const render::DrawItem& item : r.frame.LastList().Items()) {
    if (const auto* t = std::get_if<render::TextDraw>(&item)) textSize = t->style.size;
    if (const auto* sp = std::get_if<render::SpriteDraw>(&item)) borderScale = sp->borderScale;
  }
  EXPECT_FLOAT_EQ(textSize, 20);
  EXPECT_FLOAT_EQ(borderScale, 0.5f);
  // The text stays in its box of 200 x 40 pixels at (20, 140).
  EXPECT_GT(r.Ink(20, 140, 220, 180), 100);
  // The sliced image lands on rows 50..100 and the text box on rows 140..180, so these rows
  // between them must stay clear unless the text leaves its box.
  EXPECT_EQ(r.Ink(0, 120, kW, 139), 0);
  EXPECT_EQ(r.Ink(221, 120, kW, 200), 0);
}

// Text from the shaper is meant to be shown in the order it comes in, so its run starts with
// U+202D, the left-to-right override, which keeps the layout from reordering it, and is not marked
// rtl. Unshaped Arabic is passed on unchanged and marked rtl, leaving the reordering to the
// layout. The draw list is built directly with AppendUi, with no image rendered.
TEST(FrameRendererTest, ShapedArabicIsShownInTheOrderGivenAndLogicalArabicReadsRightToLeft) {
  UiScene s{kW, kH};
  render::FribidiArabicShaper shaper;
  ui::Label& shaped = s.Add("Shaped", nullptr, {0, 0}, {200, 30}).Object().AddComponent<ui::Label>();
  shaped.SetText(shaper.Shape("سلام", false, false, false));
  ui::Label& logical = s.Add("Logical", nullptr, {0, 40}, {200, 30}).Object().AddComponent<ui::Label>();
  logical.SetText("سلام");
  ui::Label& latin = s.Add("Latin", nullptr, {0, 80}, {200, 30}).Object().AddComponent<ui::Label>();
  latin.SetText("Salam");
  render::DrawList list;
  AppendUi(s.ui, list);
  std::vector<render::TextDraw> runs;
  for (const auto& item : list.Items()) {
    if (const auto* t = std::get_if<render::TextDraw>(&item)) runs.push_back(*t);
  }
  // An ASSERT, since the checks below index the runs and must not go on with fewer than three.
  ASSERT_EQ(runs.size(), 3u);
  // Hierarchy order: shaped, logical, latin.
  EXPECT_EQ(runs[0].text.rfind("\u202D", 0), 0u);
  EXPECT_FALSE(runs[0].style.rtl);
  EXPECT_EQ(runs[1].text, "سلام");
  EXPECT_TRUE(runs[1].style.rtl);
  EXPECT_EQ(runs[2].text, "Salam");
  EXPECT_FALSE(runs[2].style.rtl);
}

TEST(FrameRendererTest, ASelectionIsFilledBehindItsCharactersInEveryScript) {
  struct Case {
    const char* text;
    int32_t from, to;
    float start, share;  // of the text's width
  };
  // from and to count characters, not bytes: 0..4 selects the whole of the eight-byte string and
  // 0..3 the whole of the nine-byte one. In "Salam", 1..3 starts after one of five characters
  // (0.2) and covers two of five (0.4). The last case has equal ends and so selects nothing.
  const Case cases[] = {
      {"Salam", 0, 5, 0, 1}, {"Salam", 1, 3, 0.2f, 0.4f}, {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 0, 4, 0, 1},
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 0, 3, 0, 1}, {"Salam", 2, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiScene s{kW, kH};
    // A fixed advance makes the characters equally wide, so the expected start and share are plain
    // fractions of the character count and do not depend on installed fonts.
    s.ui.SetTextMeasurer(std::make_shared<ui::FixedAdvanceTextMeasurer>(0.5f, 1.0f));
    ui::Label& label = s.Add("Field", nullptr, {0, 0}, {200, 30}).Object().AddComponent<ui::Label>();
    label.SetText(c.text);
    label.SetSelection(c.from, c.to);
    render::DrawList list;
    AppendUi(s.ui, list);
    std::optional<render::RectDraw> fill;
    std::optional<render::TextDraw> text;
    for (const auto& item : list.Items()) {
      // Takes a rectangle only while no text has been met. The list is drawn in order, so a fill
      // listed after the text would cover it, and it fails the test by leaving fill empty.
      if (const auto* f = std::get_if<render::RectDraw>(&item); f != nullptr && !text) fill = *f;
      if (const auto* t = std::get_if<render::TextDraw>(&item)) text = *t;
    }
    ASSERT_TRUE(text);
    if (c.share == 0) {
      EXPECT_FALSE(fill) << "nothing selected";
      continue;
    }
    ASSERT_TRUE(fill) << "drawn before the text, behind it";
    EXPECT_NEAR(fill->dest.w, text->dest.w * c.share, 0.01f);
    EXPECT_NEAR(fill->dest.x, text->dest.x + text->dest.w * c.start, 0.01f);
    EXPECT_LT(fill->color.a, 1) << "the characters show through";
  }
}

TEST(FrameRendererTest, EveryScriptOfTheLanguageListHasGlyphs) {
  PangoUiTextMeasurer m(Fonts());
  // Arabic is asked for twice, as a plain letter and as a presentation form, because shaped text
  // is made of the latter and a font may have one without the other.
  for (char32_t c : {U'A', U'é', U'Ж', U'ب', U'ﺏ', U'あ', U'ア', U'中', U'한'}) {
    EXPECT_TRUE(m.HasCharacter("", c)) << static_cast<uint32_t>(c);
  }
  EXPECT_GT(m.Width(U"abc", "", 16, false, false), 10);
  // The 0.01 allowance makes this "no narrower" instead of "wider", so a font whose width does not
  // change with the flag still passes.
  EXPECT_GT(m.Width(U"abc", "", 16, true, false), m.Width(U"abc", "", 16, false, false) - 0.01f);
}

TEST(FrameRendererTest, AFrameThatMatchesTheLastDrawnIsNotDrawnAgain) {
  Rig r;
  ui::Image& img = Filled(r.s, "Box", {0.5f, 0.5f}, {0, 1, 0, 1}, {50, 50});
  img.SetSprite(ui::MakeSprite("box", {50, 50}, "Sheet"));
  img.SetMaterial("Fade");
  ui::Label& l = r.s.Add("Title", nullptr, {0, 60}, {200, 30}).Object().AddComponent<ui::Label>();
  l.SetText("Score 10");
  EXPECT_TRUE(r.frame.Render());
  // A loop step with nothing changed must not by itself cause a redraw; the Render after it
  // returns false and is counted as skipped.
  r.s.m.loop.Step();
  EXPECT_FALSE(r.frame.Render());
  EXPECT_EQ(r.frame.FramesSkipped(), 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { l.SetText("Score 11"); }},
      {"colour", [&] { img.SetColor({1, 0, 0, 1}); }},
      {"material property", [&] { r.frame.Materials().Get("Fade")->SetFloat("_Alpha", 0.5f); }},
      {"position", [&] { img.Rect().SetAnchoredPosition({5, 0}); }},
      {"invalidated", [&] { r.frame.Invalidate(); }},
  };
  // The first Render above listed the material before it existed.
  r.frame.Materials().Get("Fade");
  // Looking the material up may change what the frame lists, so one forced frame is drawn here.
  // The loop then starts from a settled frame, and its first change is the only reason for a
  // redraw.
  r.frame.Invalidate();
  r.frame.Render();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    r.s.m.loop.Step();
    EXPECT_TRUE(r.frame.Render());
    // The second Render proves that the change was taken in once, and it also leaves the frame
    // settled for the next case, so the cases do not lean on each other.
    EXPECT_FALSE(r.frame.Render());
  }
}

TEST(InputBridgeTest, AClickAndTypingFromTheQueueReachTheControls) {
  UiScene s{kW, kH};
  int clicks = 0;
  ui::Button& b = s.AddButton("Play", nullptr, "Play", {-80, 0}, {100, 40});
  b.onClick.AddListener([&] { ++clicks; });
  ui::Image& fieldImage = s.AddImage("Name", nullptr, {80, 0}, {120, 40});
  ui::Label& text = s.Add("Text", &fieldImage.Object(), {0, 0}, {0, 0}).Object().AddComponent<ui::Label>();
  // Anchored to all four corners with a size of zero, the text takes the size of the field around
  // it.
  text.Rect().SetAnchors({0, 0}, {1, 1});
  ui::InputField& field = fieldImage.Object().AddComponent<ui::InputField>();
  field.SetTextComponent(&text);
  s.m.loop.Step();

  window::InputQueue q;
  auto push = [&](window::InputType t, float x, float y, int button = 0) {
    window::InputEvent e;
    e.type = t;
    e.x = x;
    e.y = y;
    e.button = button;
    q.Push(e);
  };
  // The button's centre is at (80, 100) in window pixels, y down.
  push(window::InputType::PointerMove, 80, 100);
  push(window::InputType::PointerDown, 80, 100);
  // Released one pixel away from the press but still on the button, which must count as a click.
  push(window::InputType::PointerUp, 81, 101);
  // A right click presses nothing.
  push(window::InputType::PointerDown, 80, 100, 2);
  push(window::InputType::PointerUp, 80, 100, 2);
  InputResult res = DeliverInput(q, s.ui.Events(), kH);
  EXPECT_EQ(clicks, 1);
  // Five events were queued. The move and the left press and release count; the right button's
  // pair does not.
  EXPECT_EQ(res.delivered, 3);
  EXPECT_FALSE(res.quit);

  // The field's centre is at 160 + 80 = 240. The click focuses it, and as events are handled in
  // queue order, the text and the Backspace behind it in the same call already go to the field:
  // "Ana" loses its last letter and becomes "An".
  push(window::InputType::PointerDown, 240, 100);
  push(window::InputType::PointerUp, 240, 100);
  window::InputEvent typed;
  typed.type = window::InputType::Text;
  typed.text = "Ana";
  q.Push(typed);
  window::InputEvent back;
  back.type = window::InputType::KeyDown;
  back.key = SDLK_BACKSPACE;
  q.Push(back);
  window::InputEvent quit;
  quit.type = window::InputType::Quit;
  q.Push(quit);
  res = DeliverInput(q, s.ui.Events(), kH);
  s.m.loop.Step();
  EXPECT_EQ(field.Text(), "An");
  EXPECT_TRUE(res.quit);
  EXPECT_TRUE(q.Empty());
}

TEST(InputBridgeTest, AFocusChangeIsReportedInItsPlaceAmongTheEvents) {
  Rig r;
  window::InputQueue q;
  q.Push({.type = window::InputType::PointerMove, .x = 10, .y = 10});
  q.Push({.type = window::InputType::Focus, .focused = false});
  q.Push({.type = window::InputType::Focus, .focused = true});
  q.Push({.type = window::InputType::PointerMove, .x = 20, .y = 20});
  InputResult res = DeliverInput(q, r.s.ui.Events(), kH);
  EXPECT_EQ(res.delivered, 1);
  EXPECT_EQ(res.focused, std::optional<bool>(false));
  EXPECT_EQ(q.Size(), 2u) << "what follows waits for the caller";
  // Each focus event ends a call, so the loss and the regain next to each other take two calls and
  // neither overwrites the other in the result. The last move is delivered only by the third call.
  res = DeliverInput(q, r.s.ui.Events(), kH);
  EXPECT_EQ(res.delivered, 0);
  EXPECT_EQ(res.focused, std::optional<bool>(true));
  res = DeliverInput(q, r.s.ui.Events(), kH);
  EXPECT_EQ(res.delivered, 1);
  EXPECT_FALSE(res.focused.has_value());
}

TEST(InputBridgeTest, AResizeEndsTheDeliveryAndTheClicksAfterItHitTheNewLayout) {
  Rig r;
  int clicks = 0;
  // Pinned to the top-right corner: it moves when the screen grows.
  ui::RectTransform& rt = r.s.Add("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});
  ui::Image& face = rt.Object().AddComponent<ui::Image>();
  face.SetColor({1, 0, 0, 1});
  ui::Button& b = rt.Object().AddComponent<ui::Button>();
  b.SetTargetGraphic(&face);
  b.onClick.AddListener([&] { ++clicks; });
  r.s.m.loop.Step();

  window::InputQueue q;
  // A resize event carries the new width in x and the new height in y.
  q.Push({.type = window::InputType::Resize, .x = 480, .y = 300});
  // The corner's centre at the new size, in window pixels.
  q.Push({.type = window::InputType::PointerDown, .x = 460, .y = 20});
  q.Push({.type = window::InputType::PointerUp, .x = 460, .y = 20});
  InputResult res = DeliverInput(q, r.s.ui.Events(), kH);
  ASSERT_TRUE(res.resized.has_value());
  EXPECT_EQ(*res.resized, (std::pair<int, int>(480, 300)));
  EXPECT_EQ(res.delivered, 0);
  EXPECT_EQ(q.Size(), 2u);

  // The order a caller has to follow after a resize: tell the UI and the renderer the new size,
  // let the loop run, and only then deliver the waiting events with the new height. The click at
  // row 20 becomes y 300 - 20 = 280, inside the button's 260..300; flipped with the old height it
  // would be 180 and miss.
  r.s.ui.SetScreenSize(480, 300);
  r.frame.Resize(480, 300);
  r.s.m.loop.Step();
  res = DeliverInput(q, r.s.ui.Events(), static_cast<float>(r.frame.Height()));
  EXPECT_FALSE(res.resized.has_value());
  EXPECT_EQ(clicks, 1);

  ASSERT_TRUE(r.frame.Render());
  EXPECT_EQ(r.frame.Image().Width(), 480);
  EXPECT_EQ(r.frame.Image().Height(), 300);
  // The background kept, the corner drawn at its new place.
  EXPECT_TRUE(Near(r.frame.Image().At(10, 290), kBackground));
  // Red, tinted a little by the button under the pointer.
  const uint32_t corner = r.frame.Image().At(460, 20);
  // The button's tint scales the channels, so red may drop a little while green and blue stay
  // exactly 0.
  EXPECT_GT(corner >> 16 & 0xFF, 0xE0u) << std::hex << corner;
  EXPECT_EQ(corner & 0xFFFF, 0u) << std::hex << corner;
  // This was the button's centre at the old width, x 280..320; it must be background now, with
  // nothing left of the earlier layout.
  EXPECT_TRUE(Near(r.frame.Image().At(300, 20), kBackground));
  EXPECT_THROW(r.frame.Resize(0, 300), std::invalid_argument);
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e;
  // SDL_Event is a union and starts out uninitialised, so it is cleared first; fields not set
  // below, such as the window id, are then 0 instead of garbage.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(WindowFrontEndTest, AClickInTheWindowRunsTheButtonsListenerAndTheFrameIsShown) {
  // Has to be set before the Window is made, since SDL picks its video driver when video starts.
  // The offscreen driver lets the test run without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Rig r;
  int clicks = 0;
  ui::Button& b = r.s.AddButton("Play", nullptr, "Play", {0, 0}, {100, 40});
  b.onClick.AddListener([&] { ++clicks; });
  window::Window w("present test", kW, kH);
  r.s.m.loop.Step();
  r.frame.Render();
  w.Present(r.frame.Image());
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 160, 100);
  SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 160, 100);
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on error, so only 1 will do.
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
  // Poll moves SDL's pending events into the window's own queue; without it DeliverInput would
  // find nothing to deliver.
  w.Poll();
  DeliverInput(w.Input(), r.s.ui.Events(), kH);
  EXPECT_EQ(clicks, 1);
}

TEST(WindowFrontEndTest, TheWheelInTheWindowScrollsTheListUnderThePointer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  UiScene s{kW, kH};
  // A list 120 high in the right half of the window, 400 high inside.
  ui::Image& view = s.AddImage("View", nullptr, {80, 0}, {120, 120});
  auto& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Pinned to the top edge of the view and as wide as it, the content is 400 high in a view of
  // 120, which leaves 280 units to scroll.
  ui::RectTransform& content = s.Add("Content", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400});
  scroll.SetContent(&content);
  window::Window w("wheel test", kW, kH);
  s.m.loop.Step();
  const auto wheel = [](int x, int y, float notches, bool flipped) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    // The whole and the precise amount are both filled in, as SDL does, and agree because the test
    // uses whole notches. A flipped direction means that the sign is the opposite of the usual
    // one, so +1 flipped equals -1 normal.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  // Down twice over the list, once up with a flipped wheel (a "natural"
  // touchpad reporting up for a finger moved down), once beside the list.
  for (SDL_Event e : {wheel(240, 100, -1, false), wheel(240, 100, -1, false), wheel(240, 100, 1, true),
                      wheel(40, 100, 1, false)}) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  w.Poll();
  DeliverInput(w.Input(), s.ui.Events(), kH);
  // Three of the four events scroll down by one notch each: two plain and one flipped. The fourth,
  // at x 40, is outside the view's x 180..300 and must not scroll back. Scrolling down moves the
  // content up, hence a positive y.
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 3 * scroll.ScrollSensitivity());
}

TEST(InputBridgeTest, ArrowsAndLetterKeysReachTheKeyListenersAndLettersTypeOnce) {
  UiScene s{kW, kH};
  ui::Image& fieldImage = s.AddImage("Name", nullptr, {0, 0}, {120, 40});
  ui::Label& text = s.Add("Text", &fieldImage.Object(), {0, 0}, {0, 0}).Object().AddComponent<ui::Label>();
  text.Rect().SetAnchors({0, 0}, {1, 1});
  ui::InputField& field = fieldImage.Object().AddComponent<ui::InputField>();
  field.SetTextComponent(&text);
  s.m.loop.Step();
  std::vector<std::pair<ui::Key, char32_t>> heard;
  s.ui.Events().KeyListeners().AddListener([&](const ui::KeyEventData& e) {
    // Only presses are recorded; the releases queued with them reach the listener's check and add
    // nothing.
    if (e.down) heard.emplace_back(e.key, e.character);
  });

  window::InputQueue q;
  auto key = [&](window::InputType t, int32_t code, bool repeat = false) {
    window::InputEvent e;
    e.type = t;
    e.key = code;
    e.repeat = repeat;
    q.Push(e);
  };
  for (int32_t code : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w}) {
    key(window::InputType::KeyDown, code);
    key(window::InputType::KeyUp, code);
  }
  // A held letter repeats; it is one press for steering.
  key(window::InputType::KeyDown, SDLK_d);
  key(window::InputType::KeyDown, SDLK_d, true);
  key(window::InputType::KeyUp, SDLK_d);
  DeliverInput(q, s.ui.Events(), kH);
  // The repeat of the held d adds no entry, so six presses are expected. Arrow keys carry no
  // character and show 0.
  const std::vector<std::pair<ui::Key, char32_t>> want{
      {ui::Key::Up, 0}, {ui::Key::Down, 0}, {ui::Key::Left, 0}, {ui::Key::Right, 0},
      {ui::Key::Character, U'w'}, {ui::Key::Character, U'd'}};
  EXPECT_EQ(heard, want);

  // Into a focused field a letter arrives as its key and its text: it is typed once.
  s.ui.Events().SetSelected(&field.Object());
  key(window::InputType::KeyDown, SDLK_a);
  window::InputEvent typed;
  typed.type = window::InputType::Text;
  typed.text = "a";
  q.Push(typed);
  key(window::InputType::KeyUp, SDLK_a);
  DeliverInput(q, s.ui.Events(), kH);
  s.m.loop.Step();
  // If both the key and the text event typed, this would be "aa".
  EXPECT_EQ(field.Text(), "a");
  // With a field focused the letter goes to the field alone, so the listeners heard no more than
  // before.
  EXPECT_EQ(heard.size(), want.size());
}

TEST(InputBridgeTest, CtrlAAndCtrlVEditAFocusedFieldAndALoneCtrlASteers) {
  struct Case {
    const char* name;
    bool focused;
    const char* paste;  // the clipboard, pressed Ctrl+V after Ctrl+A; none when null
    const char* typed;  // after both
    const char* want;
  };
  // Each field starts with "bob". Typing or pasting after Ctrl+A has to replace it whole, which
  // shows that the selection took effect. The pasted "x\ny" arrives as "xy", without its line
  // break.
  const Case cases[] = {
      {"select all, then typing replaces", true, nullptr, "ann", "ann"},
      {"select all, then a paste replaces", true, "x\ny", "", "xy"},
      {"no field: the letter steers", false, nullptr, "", "bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s{kW, kH};
    ui::Image& fieldImage = s.AddImage("Name", nullptr, {0, 0}, {120, 40});
    ui::InputField& field = fieldImage.Object().AddComponent<ui::InputField>();
    field.SetText("bob");
    s.m.loop.Step();
    std::vector<char32_t> heard;
    s.ui.Events().KeyListeners().AddListener([&](const ui::KeyEventData& e) {
      if (e.down) heard.push_back(e.character);
    });
    if (c.focused) s.ui.Events().SetSelected(&field.Object());
    window::InputQueue q;
    auto key = [&](window::InputType t, int32_t code, std::string text = {}) {
      window::InputEvent e;
      e.type = t;
      e.key = code;
      // Ctrl is held on each key event made here, the releases included. The text argument carries
      // the clipboard along with Ctrl+V and is empty otherwise.
      e.ctrl = true;
      e.text = std::move(text);
      q.Push(e);
    };
    key(window::InputType::KeyDown, SDLK_a);
    key(window::InputType::KeyUp, SDLK_a);
    // The null check is needed before the call, because a std::string must not be built from a
    // null pointer.
    if (c.paste != nullptr) {
      key(window::InputType::KeyDown, SDLK_v, c.paste);
      key(window::InputType::KeyUp, SDLK_v);
    }
    window::InputEvent typed;
    typed.type = window::InputType::Text;
    typed.text = c.typed;
    q.Push(typed);
    DeliverInput(q, s.ui.Events(), kH);
    EXPECT_EQ(field.Text(), c.want);
    // A focused field keeps Ctrl+A and Ctrl+V to itself. Without one, the listener hears the
    // letter a even though Ctrl is held, and the field still reads "bob".
    EXPECT_EQ(heard, c.focused ? std::vector<char32_t>{} : std::vector<char32_t>{U'a'});
  }
}

}  // namespace
}  // namespace platform::present
