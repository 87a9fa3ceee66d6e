/*
 * Checks canvases, drawing order, clipping and hit testing against pixel values worked out by
 * hand, then the device's date, time and inset settings and the registration of the UI system.
 * Scenes default to 1280 x 720 with the origin at the bottom left, so an element added at (0, 0)
 * is centred on (640, 360), where many of the taps land. Raycast, DrawList and WorldRect are
 * called straight after a change, without stepping the loop, so these tests also require that such
 * queries see the current state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/safe_insets.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiScene;

TEST(Canvas, ScaleWithScreenSizeBlendsWidthAndHeightLogarithmically) {
  struct Case {
    float screenW, screenH, refW, refH, match, scale;
  };
  // The width and height ratios are blended by their logarithms: for 800 x 600 they are 1.6 and
  // 1.2, and a match of 0.5 gives the root of their product, about 1.386. The plain average, 1.4,
  // would fail the tolerance. Match 0 takes the width's ratio alone and match 1 the height's.
  const Case cases[] = {
      {1280, 720, 640, 360, 0, 2},
      {1280, 720, 800, 600, 0, 1.6f},
      {1280, 720, 800, 600, 1, 1.2f},
      {1280, 720, 800, 600, 0.5f, std::sqrt(1.6f * 1.2f)},
      {2340, 1080, 1920, 1080, 1, 1},
  };
  for (const Case& c : cases) {
    UiScene s(c.screenW, c.screenH);
    s.canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    s.canvas.SetReferenceResolution({c.refW, c.refH});
    s.canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(s.canvas.ScaleFactor(), c.scale, 1e-4) << c.screenW << "x" << c.screenH << " match " << c.match;
    // The canvas covers the screen in canvas units.
    EXPECT_NEAR(s.canvas.Rect().Size().x, c.screenW / c.scale, 1e-2);
    // WorldRect is in pixels, while Size above is in canvas units: at scale 1.6 the same canvas is
    // 800 units and 1280 pixels wide.
    const Rect r = s.canvas.Rect().WorldRect();
    EXPECT_NEAR(r.width, c.screenW, 1e-2);
    EXPECT_NEAR(r.height, c.screenH, 1e-2);
    EXPECT_NEAR(r.x, 0, 1e-3);
  }
}

TEST(Canvas, AnExpandedCanvasHoldsTheWholeReferenceOnEveryAspect) {
  struct Case {
    float screenW, screenH, canvasW, canvasH;
  };
  // Expand takes the smaller of the two ratios. For 1024 x 768 they are 0.8 and about 1.067, so
  // the canvas is 1024 / 0.8 = 1280 by 768 / 0.8 = 960; in portrait, 720 / 1280 = 0.5625 makes it
  // 1280 / 0.5625, about 2275.56, high.
  const Case cases[] = {
      {1280, 720, 1280, 720},   // the reference's own aspect
      {1024, 768, 1280, 960},   // 4:3 gains height
      {1560, 720, 1560, 720},   // 19.5:9 gains width
      {720, 1280, 1280, 2275.56f},  // portrait
      {2560, 1440, 1280, 720},
  };
  for (const Case& c : cases) {
    UiScene s(c.screenW, c.screenH);
    s.canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    s.canvas.SetReferenceResolution({1280, 720});
    // Must have no effect once Expand is set: the blend would scale 1024 x 768 by about 0.924 and
    // leave a canvas narrower than 1280.
    s.canvas.SetMatchWidthOrHeight(0.5f);
    s.canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    EXPECT_NEAR(s.canvas.Rect().Size().x, c.canvasW, 0.1);
    EXPECT_NEAR(s.canvas.Rect().Size().y, c.canvasH, 0.1);
    const Rect r = s.canvas.Rect().WorldRect();
    EXPECT_NEAR(r.width, c.screenW, 1e-2);
    EXPECT_NEAR(r.height, c.screenH, 1e-2);
  }
}

TEST(Canvas, ElementsUnderAScaledCanvasAreScaledToPixels) {
  UiScene s;
  s.canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
  s.canvas.SetReferenceResolution({640, 360});
  RectTransform& rt = s.Add("Box", nullptr, {0, 0}, {100, 50});
  // The scale is 2, so 100 x 50 units cover 200 x 100 pixels around the centre: 640 - 100 = 540
  // and 360 - 50 = 310.
  const Rect r = rt.WorldRect();
  EXPECT_FLOAT_EQ(r.x, 540);
  EXPECT_FLOAT_EQ(r.y, 310);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.height, 100);
}

TEST(Canvas, DrawingOrderFollowsSortingOrderThenHierarchy) {
  UiScene s;
  Image& back = s.AddImage("Back", nullptr, {0, 0}, {100, 100});
  Image& front = s.AddImage("Front", nullptr, {0, 0}, {100, 100});
  // A second root canvas, enabled later but sorted below the first.
  RectTransform& lowRoot = CreateUiObject(s.m.engine, "Low");
  Canvas& low = lowRoot.Object().AddComponent<Canvas>();
  low.SetSortingOrder(-1);
  Image& under = s.AddImage("Under", &lowRoot.Object(), {0, 0}, {100, 100});
  // A nested canvas of the low one that overrides sorting comes above all.
  RectTransform& liftedRoot = s.Add("Lifted", &lowRoot.Object(), {0, 0}, {100, 100});
  Canvas& lifted = liftedRoot.Object().AddComponent<Canvas>();
  lifted.SetOverrideSorting(true);
  lifted.SetSortingOrder(5);
  Image& top = liftedRoot.Object().AddComponent<Image>();
  // A nested canvas that does not override sorting draws in its parent's place.
  RectTransform& inlineRoot = s.Add("Inline", &lowRoot.Object(), {0, 0}, {100, 100});
  inlineRoot.Object().AddComponent<Canvas>();
  Image& inlined = inlineRoot.Object().AddComponent<Image>();

  // Low sorts at -1 and so comes first, with its own image and the inline canvas's. The scene's
  // canvas follows, and the lifted one, at 5, ends the list although it hangs under the lowest
  // root.
  const std::vector<Graphic*> want{&under, &inlined, &back, &front, &top};
  EXPECT_EQ(s.ui.GraphicsInDrawingOrder(), want);
  // Only canvases that sort on their own take a number; the inline one leaves no gap.
  EXPECT_EQ(low.RenderOrder(), 0);
  EXPECT_EQ(s.canvas.RenderOrder(), 1);
  EXPECT_EQ(lifted.RenderOrder(), 2);
  EXPECT_EQ(s.ui.Raycast({640, 360}), &liftedRoot.Object());

  // Without its override the lifted canvas falls back to its place inside Low, beneath the scene's
  // canvas, so Front becomes the topmost hit.
  lifted.SetOverrideSorting(false);
  EXPECT_EQ(s.ui.Raycast({640, 360}), &front.Object());
  front.Object().SetSiblingIndex(0);
  EXPECT_EQ(s.ui.Raycast({640, 360}), &back.Object()) << "reordered siblings draw in their new order";
}

struct HitCase {
  // The name doubles as the switch: the loop compares it with literal text, so a renamed row must
  // be renamed at its branch too, or the case runs with nothing changed.
  const char* name;
  const char* want;  // the object a tap at the centre should reach, "" for none
};

// Three stacked 100 x 100 images in the middle: Bottom, then Middle, then Top
// drawn last; each case changes one thing.
TEST(Canvas, APointHitsTheTopmostRaycastTargetNotOneHiddenByAGroupOrAMask) {
  const HitCase cases[] = {
      {"plain", "Top"},
      {"top is no raycast target", "Middle"},
      {"top group stops blocking", "Middle"},
      {"a group above top and middle stops blocking", "Bottom"},
      {"a child group ignores its non-blocking parent", "Top"},
      {"top inactive", "Middle"},
      {"top disabled", "Middle"},
      {"top destroyed", "Middle"},
      {"top clipped away by a rect mask", "Middle"},
      {"top clipped away by a mask", "Middle"},
      {"top outside the point", "Middle"},
      {"everything off", ""},
  };
  for (const HitCase& c : cases) {
    UiScene s;
    const std::string name = c.name;
    Image& bottom = s.AddImage("Bottom", nullptr, {0, 0}, {100, 100});
    RectTransform& group = s.Add("Group", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    group.Stretch();
    Image& middle = s.AddImage("Middle", &group.Object(), {0, 0}, {100, 100});
    RectTransform& holder = s.Add("Holder", &group.Object(), {0, 0}, {100, 100});
    Image& top = s.AddImage("Top", &holder.Object(), {0, 0}, {100, 100});
    if (name == "top is no raycast target") top.SetRaycastTarget(false);
    if (name == "top group stops blocking") top.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    if (name == "a group above top and middle stops blocking") {
      group.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    }
    if (name == "a child group ignores its non-blocking parent") {
      // This group alone would let the tap through both Middle and Top; ignoring the parents on
      // Holder makes Top solid again, but not Middle.
      group.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
      holder.Object().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    }
    if (name == "top inactive") top.Object().SetActive(false);
    if (name == "top disabled") top.SetEnabled(false);
    // The tap follows without a loop step, so a destroyed object must stop taking hits at once.
    if (name == "top destroyed") top.Object().Destroy();
    if (name == "top clipped away by a rect mask") {
      holder.SetAnchoredPosition({200, 0});  // the mask's area is off the point
      holder.Object().AddComponent<RectMask2D>();
      // Undoes the holder's move, so that Top still covers the tapped point and only the mask, now
      // spanning 790 to 890, keeps it from being hit.
      top.Rect().SetAnchoredPosition({-200, 0});
    }
    if (name == "top clipped away by a mask") {
      holder.SetAnchoredPosition({200, 0});
      holder.Object().AddComponent<Image>().SetRaycastTarget(false);
      holder.Object().AddComponent<Mask>();
      top.Rect().SetAnchoredPosition({-200, 0});
    }
    // Top then spans 641 to 741, one pixel right of the tap at 640; a shift of 50 would still be a
    // hit, since edges count as inside.
    if (name == "top outside the point") top.Rect().SetAnchoredPosition({51, 0});
    if (name == "everything off") {
      bottom.SetRaycastTarget(false);
      middle.SetRaycastTarget(false);
      top.SetRaycastTarget(false);
    }
    engine::GameObject* hit = s.ui.Raycast({640, 360});
    EXPECT_EQ(hit != nullptr ? hit->Name() : std::string(), c.want) << c.name;
  }
}

TEST(Canvas, RaycastAllListsEveryHitTopmostFirst) {
  UiScene s;
  s.AddImage("A", nullptr, {0, 0}, {100, 100});
  s.AddImage("B", nullptr, {20, 0}, {100, 100});
  s.AddImage("C", nullptr, {200, 0}, {100, 100});
  std::vector<std::string> names;
  // A spans 590 to 690 and B 610 to 710, so both hold x 650, while C begins at 790. B was added
  // after A, draws above it and so comes first.
  for (const RaycastHit& h : s.ui.RaycastAll({650, 360})) names.push_back(h.object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A"}));
  // Edges count as inside.
  EXPECT_EQ(s.ui.Raycast({590, 310})->Name(), "A");
}

TEST(Canvas, RotatedElementsAreHitInsideTheirTurnedRectangle) {
  UiScene s;
  Image& bar = s.AddImage("Bar", nullptr, {0, 0}, {200, 20});
  // Unturned, the bar covers y 350 to 370. Turned by 90 degrees it covers x 630 to 650 and y 260
  // to 460, which takes in (640, 440) and gives up (700, 360).
  EXPECT_EQ(s.ui.Raycast({640, 440}), nullptr);
  bar.Rect().SetRotation(90);
  EXPECT_EQ(s.ui.Raycast({640, 440}), &bar.Object());
  EXPECT_EQ(s.ui.Raycast({700, 360}), nullptr);
}

TEST(Canvas, TheWalkGivesWhatToDrawInOrderWithColoursClipsAndAlpha) {
  UiScene s;
  RectTransform& viewport = s.Add("Viewport", nullptr, {0, 0}, {200, 100});
  viewport.Object().AddComponent<RectMask2D>();
  RectTransform& fade = s.Add("Fade", &viewport.Object(), {0, 0}, {200, 100});
  auto& outer = fade.Object().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  Image& icon = s.AddImage("Icon", &fade.Object(), {0, 0}, {50, 50});
  icon.SetSprite(MakeSprite("star", {64, 64}, "CommonUI"));
  icon.SetColor({1, 0, 0, 0.8f});
  auto& inner = icon.Object().AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  // Its left edge lies at 640 + 300 - 25 = 915, well beyond the viewport's right edge at 740.
  Image& outside = s.AddImage("Outside", &fade.Object(), {300, 0}, {50, 50});
  Label& caption = s.Add("Caption", nullptr, {0, 200}, {300, 40}).Object().AddComponent<Label>();
  caption.SetText("<b>Play</b> now");
  (void)outside;

  std::vector<DrawItem> items = s.ui.DrawList();
  ASSERT_EQ(items.size(), 2u) << "the image wholly outside its mask is culled";
  const DrawItem& i0 = items[0];
  EXPECT_EQ(i0.graphic, &icon);
  EXPECT_EQ(static_cast<const Image*>(i0.graphic)->ActiveSprite()->name, "star");
  EXPECT_FLOAT_EQ(i0.color.r, 1);
  // The icon's own alpha times that of both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(i0.color.a, 0.8f * 0.25f);
  EXPECT_TRUE(i0.clipped);
  EXPECT_EQ(i0.clip, (Rect{540, 310, 200, 100}));
  EXPECT_EQ(i0.corners[0], (Vector2{615, 335}));
  EXPECT_EQ(i0.canvas, &s.canvas);
  EXPECT_EQ(items[1].graphic, &caption);
  EXPECT_FALSE(items[1].clipped);
  EXPECT_EQ(s.driver.DrawnLabels(), (std::vector<std::string>{"Play now"}));

  inner.SetIgnoreParentGroups(true);
  // Only the outer group's half falls away; the inner group still acts, which leaves 0.4.
  EXPECT_FLOAT_EQ(s.ui.DrawList()[0].color.a, 0.8f * 0.5f);
}

// Groups and masks act from every object above a graphic up to a canvas that
// sorts on its own (that canvas's object included), groups also from above
// the root canvas, and a group that ignores its parents stops only the groups
// of the objects above.
TEST(Canvas, GroupsAndMasksActUpToACanvasThatSortsOnItsOwn) {
  UiScene s;
  engine::GameObject& holder = s.m.engine.CreateObject("Holder");
  holder.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  RectTransform& root = CreateUiObject(s.m.engine, "Root", &holder);
  root.Object().AddComponent<Canvas>();
  RectTransform& panel = s.Add("Panel", &root.Object(), {0, 0}, {100, 100});
  panel.Object().AddComponent<RectMask2D>();
  panel.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& plain = s.AddImage("Plain", &panel.Object(), {0, 0}, {50, 50});
  RectTransform& liftedRoot = s.Add("Lifted", &panel.Object(), {0, 0}, {60, 60});
  liftedRoot.Object().AddComponent<Canvas>().SetOverrideSorting(true);
  liftedRoot.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& lifted = liftedRoot.Object().AddComponent<Image>();
  Image& inner = s.AddImage("Inner", &liftedRoot.Object(), {0, 0}, {40, 40});
  RectTransform& alone = s.Add("Alone", &panel.Object(), {0, 0}, {80, 80});
  auto& aloneGroup = alone.Object().AddComponent<CanvasGroup>();
  aloneGroup.SetAlpha(0.5f);
  aloneGroup.SetIgnoreParentGroups(true);
  alone.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);  // on the same object: still acts
  Image& below = s.AddImage("Below", &alone.Object(), {0, 0}, {30, 30});

  struct Want {
    const Graphic* graphic;
    float alpha;
    bool clipped;
  };
  // Plain gets the holder's 0.5 times the panel's 0.5. Below gets the two groups on Alone, again
  // 0.25, and nothing from above them. Lifted sits on the sorting canvas's own object, so three
  // groups act on it, 0.125, and the panel's mask too. Inner is under that canvas and gets just
  // its group's 0.5, unclipped. Lifted and Inner come last because their canvas draws after the
  // root's, although Lifted was added before Alone.
  const Want wants[] = {{&plain, 0.25f, true}, {&below, 0.25f, true}, {&lifted, 0.125f, true}, {&inner, 0.5f, false}};
  const std::vector<DrawItem> items = s.ui.DrawList();
  ASSERT_EQ(items.size(), std::size(wants));
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string name = wants[i].graphic->Object().Name();
    EXPECT_EQ(items[i].graphic, wants[i].graphic) << i;
    EXPECT_FLOAT_EQ(items[i].color.a, wants[i].alpha) << name;
    EXPECT_EQ(items[i].clipped, wants[i].clipped) << name;
    if (wants[i].clipped) {
      EXPECT_EQ(items[i].clip, (Rect{590, 310, 100, 100})) << name;
    }
  }
}

TEST(Canvas, GroupsAndMasksAddedOrSwitchedLaterActOnTheNextWalk) {
  UiScene s;
  RectTransform& panel = s.Add("Panel", nullptr, {0, 0}, {100, 100});
  // Spans 655 to 705 across the panel's right edge at 690, so it is drawn both with and without
  // the mask.
  Image& icon = s.AddImage("Icon", &panel.Object(), {40, 0}, {50, 50});  // half over the edge
  ASSERT_EQ(s.ui.DrawList().size(), 1u);
  EXPECT_FALSE(s.ui.DrawList()[0].clipped);
  auto& group = panel.Object().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  auto& mask = panel.Object().AddComponent<RectMask2D>();
  // This walk must notice components that did not exist at the previous one; a list of groups and
  // masks kept from then would miss them.
  auto items = s.ui.DrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_EQ(items[0].clip, (Rect{590, 310, 100, 100}));
  group.SetEnabled(false);
  mask.SetEnabled(false);
  items = s.ui.DrawList();
  EXPECT_FLOAT_EQ(items[0].color.a, 1);
  EXPECT_FALSE(items[0].clipped);
  mask.SetEnabled(true);
  icon.Rect().SetAnchoredPosition({200, 0});
  EXPECT_TRUE(s.ui.DrawList().empty()) << "moved wholly outside its mask";
}

TEST(Canvas, AMaskGraphicIsDrawnOnlyWhenShown) {
  UiScene s;
  Image& frame = s.AddImage("Frame", nullptr, {0, 0}, {100, 100});
  Mask& mask = frame.Object().AddComponent<Mask>();
  Image& content = s.AddImage("Content", &frame.Object(), {0, 0}, {50, 50});
  EXPECT_EQ(s.ui.DrawList().size(), 2u);
  mask.SetShowMaskGraphic(false);
  const auto items = s.ui.DrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, &content);
  EXPECT_EQ(s.ui.Raycast({640, 360}), &content.Object());
  // 685 lies within Frame, 590 to 690, but outside Content, 615 to 665.
  EXPECT_EQ(s.ui.Raycast({685, 360}), &frame.Object()) << "a hidden mask graphic still takes presses";
}

TEST(Canvas, ClippingPassesHandOutRectanglesBeforeTheWalk) {
  UiScene s;
  Image& a = s.AddImage("A", nullptr, {0, 0}, {100, 100});
  Image& b = s.AddImage("B", nullptr, {200, 0}, {100, 100});
  struct Pass final : IClipPass {
    Image* clipped = nullptr;
    Image* culled = nullptr;
    int runs = 0;
    void PerformClipping() override {
      ++runs;
      clipped->SetClipRect(Rect{600, 300, 40, 40}, true);
      culled->SetCulled(true);
    }
  } pass;
  pass.clipped = &a;
  pass.culled = &b;
  s.ui.RegisterClipPass(pass);
  s.ui.RegisterClipPass(pass);  // once however often
  // The clip and cull flags set inside the pass show up in the very list that triggered it, so
  // passes have to run ahead of the walk.
  std::vector<DrawItem> items = s.ui.DrawList();
  EXPECT_EQ(pass.runs, 1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, &a);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_EQ(items[0].clip, (Rect{600, 300, 40, 40}));
  // The pass is a local declared after the scene and is destroyed before it, so it has to leave
  // the system first.
  s.ui.UnregisterClipPass(pass);
  a.SetClipRect({}, false);
  b.SetCulled(false);
  items = s.ui.DrawList();
  EXPECT_EQ(pass.runs, 1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].clipped);
}

TEST(Canvas, NothingChangedMeansNothingPending) {
  UiScene s;
  for (int i = 0; i < 20; ++i) s.AddImage("I" + std::to_string(i), nullptr, {static_cast<float>(i), 0}, {10, 10});
  s.m.loop.Step();
  EXPECT_FALSE(s.ui.LayoutPending());
  // A step with nothing new must not mark anything itself, or idle frames would lay out again and
  // again.
  s.m.loop.Step();
  EXPECT_FALSE(s.ui.LayoutPending());
  s.Add("New", nullptr, {0, 0}, {1, 1});
  EXPECT_TRUE(s.ui.LayoutPending());
  s.m.loop.Step();
  EXPECT_FALSE(s.ui.LayoutPending());
}

TEST(Canvas, ADisabledRootCanvasIsPlacedAgainstItsParentAgain) {
  UiScene s;
  RectTransform& holder = s.Add("Holder", nullptr, {100, 0}, {200, 100});
  RectTransform& inner = s.Add("Inner", &holder.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Canvas& own = inner.Object().AddComponent<Canvas>();
  EXPECT_FALSE(own.IsRootCanvas());
  // The holder is centred on x 740 and spans 640 to 840 by 310 to 410; the stretched inner element
  // fills it.
  EXPECT_EQ(inner.WorldRect(), (Rect{640, 310, 200, 100}));
  holder.Object().SetParent(nullptr);
  EXPECT_TRUE(own.IsRootCanvas());
  EXPECT_EQ(inner.WorldRect(), (Rect{0, 0, 1280, 720})) << "a root overlay canvas covers the screen";
  own.SetEnabled(false);
  // The values the screen gave it stay, but now against the holder, whose
  // rectangle (a root without a canvas) lies around the origin.
  EXPECT_EQ(inner.WorldRect(), (Rect{0, -50, 1280, 720})) << "disabled, it follows its parent";
}

TEST(Screen, ShortDatesFollowTheDevicePattern) {
  struct Case {
    const char* pattern;
    const char* want;
  };
  // One letter prints the number bare and two pad it to two digits, as in 7 and 07; yy keeps the
  // last two digits of the year.
  const Case cases[] = {
      {"M/d/yyyy", "3/7/2026"},   {"dd.MM.yyyy", "07.03.2026"}, {"yyyy/MM/dd", "2026/03/07"},
      {"d/M/yy", "7/3/26"},       {"yyyy-MM-dd", "2026-03-07"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatShortDate(c.pattern, 2026, 3, 7), c.want) << c.pattern;
  UiScene s;
  s.ui.SetShortDatePattern("dd/MM/yyyy");
  EXPECT_EQ(s.ui.ShortDate(1999, 12, 31), "31/12/1999");
}

TEST(Screen, TimesFollowTheShortTimePattern) {
  struct Case {
    const char* pattern;
    int32_t hour, minute;
    const char* want;
  };
  // h counts twelve hours and H twenty-four: hour 0 reads 12 with AM, and hour 21 reads 9 with PM.
  // A single m prints no leading zero, so 12:00 under H.m is 12.0.
  const Case cases[] = {
      {"h:mm tt", 21, 5, "9:05 PM"}, {"h:mm tt", 0, 30, "12:30 AM"}, {"hh:mm tt", 9, 5, "09:05 AM"},
      {"HH:mm", 7, 5, "07:05"},      {"H:mm", 21, 5, "21:05"},       {"H.m", 12, 0, "12.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatShortTime(c.pattern, c.hour, c.minute), c.want) << c.pattern;
  Screen screen;
  screen.shortDatePattern = "dd.MM.yyyy";
  screen.shortTimePattern = "HH:mm";
  EXPECT_EQ(FormatGeneralDateTime(screen, 2026, 3, 7, 21, 5), "07.03.2026 21:05");
}

TEST(Screen, SizeAndSafeAreaAreSettable) {
  UiScene s(1080, 2340);
  s.ui.SetSafeArea({0, 0, 1080, 2250});
  EXPECT_EQ(s.ui.GetScreen().safeArea, (Rect{0, 0, 1080, 2250}));
  // The safe area leaves the canvas alone: it still covers the full height of 2340.
  EXPECT_FLOAT_EQ(s.canvas.Rect().Size().y, 2340);
  s.ui.SetScreenSize(2340, 1080);
  EXPECT_FLOAT_EQ(s.canvas.Rect().Size().x, 2340);
}

TEST(Screen, InsetsAndTheSafeAreaAreTwoViewsOfOneRectangle) {
  struct Case {
    ScreenInsets insets;
    Rect area;
    ScreenInsets reported;
  };
  // Areas are x, y, width and height: insets of 132 left and 63 at the bottom leave 2340 - 132 =
  // 2208 by 1080 - 63 = 1017. Negative or crossing insets do not come back as given, because the
  // rectangle cannot hold them: 1500 and 1500 return as 1170 and 1170, around an area of no width.
  const Case cases[] = {
      // A landscape phone with its notch on the left and rounded corners.
      {{132, 0, 0, 63}, {132, 63, 2208, 1017}, {132, 0, 0, 63}},
      {{0, 0, 90, 0}, {0, 0, 2340, 990}, {0, 0, 90, 0}},
      {{}, {0, 0, 2340, 1080}, {}},
      // Negative insets are none; crossing ones meet halfway.
      {{-5, 0, 0, 0}, {0, 0, 2340, 1080}, {}},
      {{1500, 1500, 0, 0}, {1170, 0, 0, 1080}, {1170, 1170, 0, 0}},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.width = 2340;
    screen.height = 1080;
    SetInsets(screen, c.insets);
    EXPECT_EQ(screen.safeArea, c.area);
    EXPECT_EQ(InsetsOf(screen), c.reported);
  }
}

TEST(UiSystem, OneSystemPerEngineAndCanvasesMadeBeforeItRegister) {
  engine::ManualEngine m;
  RectTransform& root = CreateUiObject(m.engine, "Canvas");
  root.Object().AddComponent<Canvas>();
  Image& img = CreateUiObject(root.Object(), "Image").Object().AddComponent<Image>();
  EXPECT_EQ(UiSystem::Of(m.engine), nullptr);
  UiSystem& ui = m.engine.CreateObject("UI").AddComponent<UiSystem>();
  EXPECT_EQ(UiSystem::Of(m.engine), &ui);
  // The canvas was made before any system existed, so a hit proves that the system picked it up
  // when it was added.
  EXPECT_EQ(ui.Raycast({640, 360}), &img.Object());
  m.engine.CreateObject("UI2").AddComponent<UiSystem>();
  EXPECT_EQ(UiSystem::Of(m.engine), &ui);
  ui.Object().Destroy();
  m.loop.Step();
  // The second system still exists but does not step in, so the engine is left with none.
  EXPECT_EQ(UiSystem::Of(m.engine), nullptr);
}

}  // namespace
}  // namespace platform::ui
