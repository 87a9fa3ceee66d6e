/*
 * Drives draggable elements, drop areas and launchers through real pointer events and checks where
 * things end up and which events are heard, in what order. Three scenes carry the tests: a table
 * with two drop areas and a card, a single loose element, and a launcher that spawns an indicator.
 * Each scene builds its objects under a template, hooks its listeners, shows the template and
 * steps one frame before a test touches it. After that the tests alternate pointer calls with
 * frames, because glides and the removal of destroyed objects need frames to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/world/camera.h"
#include "ui/widgets/drag_drop.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using platform::engine::Component;

// Two drop areas side by side, a card in the left one, and a listener that
// does what the deck screen does: lift the card on the drag, move it into
// the area it is dropped on, or send it home when it was dropped elsewhere.
struct DeckTable {
  // The listeners capture this, so a table must stay where it was built and not be copied or
  // moved.
  DeckTable() {
    GameObject& t = s.Template("Table");
    areaA = &s.AddImage("AreaA", &t, {-300, 0}, {200, 200}).Object();
    areaB = &s.AddImage("AreaB", &t, {300, 0}, {200, 200}).Object();
    for (GameObject* a : {areaA, areaB}) {
      UIDropArea& area = a->AddComponent<UIDropArea>();
      const std::string name = a->Name();
      // The name is captured by value: it is a local of this loop pass and is gone when the event
      // arrives.
      area.onPointerEnter.AddListener([this, name](Component* c) { heard.push_back("enter " + name + Of(c)); });
      area.onPointerExit.AddListener([this, name](Component* c) { heard.push_back("exit " + name + Of(c)); });
      area.onDrop.AddListener([this, a, name](Component* c) {
        heard.push_back("drop " + name + Of(c));
        // Only remembers the area. The move itself waits for the end of the drag, which is heard
        // after the drop.
        dropTarget = a;
      });
    }
    ui::Image& cardImage = s.AddImage("Card", areaA, {0, 0}, {100, 140});
    group = &cardImage.Object().AddComponent<ui::CanvasGroup>();
    card = &cardImage.Object().AddComponent<DraggableUIElement>();
    card->onDraggingBegan.AddListener([this](Component*) {
      heard.push_back("began");
      // Forgets the area of an earlier drag; otherwise a later drop outside would land on it.
      dropTarget = nullptr;
      // Lifted over everything and out of the hit tests, so that the areas
      // under the finger see it.
      group->SetBlocksRaycasts(false);
      ui::RectTransform& rt = *card->rectTransform();
      // The world position is read before the change of parent and written back after it, so that
      // the card stays put on the screen although its anchored position now counts from the
      // canvas.
      const ui::Vector2 w = rt.WorldPosition();
      rt.Object().SetParent(&s.canvas.Object());
      rt.SetWorldPosition(w);
    });
    card->onDraggingEnded.AddListener([this](Component*) {
      heard.push_back("ended");
      // Undoes what the start of the drag switched off, on both paths below; otherwise the card
      // could not be grabbed again.
      group->SetBlocksRaycasts(true);
      if (dropTarget != nullptr) {
        ui::RectTransform& rt = *card->rectTransform();
        rt.Object().SetParent(dropTarget);
        // Zero is the place the card first had in its area, the centre.
        rt.SetAnchoredPosition({0, 0});
      } else {
        card->RestoreTransform();
      }
    });
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // Names the component an event carried, so that the expected lists show whether the card itself
  // was passed on.
  static std::string Of(Component* c) {
    if (c == nullptr) return " (none)";
    return dynamic_cast<DraggableUIElement*>(c) != nullptr ? " (card)" : " (other)";
  }
  ui::Vector2 Centre(const GameObject& o) const { return s.driver.CenterOf(o); }
  GameObject& CardObject() const { return card->Object(); }

  WidgetScene s;
  GameObject* areaA = nullptr;
  GameObject* areaB = nullptr;
  DraggableUIElement* card = nullptr;
  ui::CanvasGroup* group = nullptr;
  GameObject* dropTarget = nullptr;
  std::vector<std::string> heard;
};

void ExpectNear(ui::Vector2 a, ui::Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST(DragAndDrop, ACardDraggedOntoAnotherAreaLandsThere) {
  DeckTable d;
  const ui::Vector2 a = d.Centre(*d.areaA), b = d.Centre(*d.areaB);
  ExpectNear(d.Centre(d.CardObject()), a);

  // A first small move starts the drag; then the card follows the finger,
  // keeping where it was grabbed.
  ui::EventSystem& ev = d.s.ui.Events();
  // With the canvas centre at (640, 360), a is (340, 360) and b is (940, 360). The press is at
  // (350, 380) and the first move goes to (362, 380).
  const ui::Vector2 grab = a + ui::Vector2{10, 20};
  const ui::Vector2 start = grab + ui::Vector2{12, 0};
  ev.PointerDown(0, grab);
  d.s.m.loop.Step();
  ev.PointerMove(0, start);
  EXPECT_TRUE(d.card->hasDraggingTouch);
  // The 12 units that start the drag do not move the card. Its offset to the finger counts from
  // the point where the drag began, not from the press.
  ExpectNear(d.Centre(d.CardObject()), a);
  for (int i = 1; i <= 8; ++i) {
    d.s.m.loop.Step();
    // Eight moves of 75 units each. After the fourth the finger is at (662, 380) and the card at
    // (640, 360), half way between the areas.
    ev.PointerMove(0, start + (b - a) * (static_cast<float>(i) / 8));
    if (i == 4) ExpectNear(d.Centre(d.CardObject()), a + (b - a) * 0.5f);
  }
  ev.PointerUp(0, start + (b - a));
  d.s.m.loop.Frames(2);

  EXPECT_FALSE(d.card->hasDraggingTouch);
  EXPECT_EQ(d.CardObject().Parent(), d.areaB);
  ExpectNear(d.Centre(d.CardObject()), b);
  // Hitting the card rather than the area shows that its hit tests are back on and that it lies
  // above the area.
  EXPECT_EQ(d.s.ui.Raycast(b), &d.CardObject());
  // The drop has to come before the end, because the ended listener decides by dropTarget. No
  // enter is expected for AreaA, where the card starts.
  const std::vector<std::string> want = {"began", "exit AreaA (card)", "enter AreaB (card)", "drop AreaB (card)",
                                         "ended"};
  EXPECT_EQ(d.heard, want);
}

TEST(DragAndDrop, ACardDroppedOutsideEveryAreaGlidesHome) {
  DeckTable d;
  const ui::Vector2 a = d.Centre(*d.areaA);
  // The areas span y 260 to 460, so a release at y 650 misses both.
  const ui::Vector2 outside{640, 650};
  d.s.driver.Drag(a, outside, 6);
  // Released away from the areas: nothing was dropped on, the glide starts.
  EXPECT_EQ(d.heard.back(), "ended");
  // rfind with position 0 looks only at the start of the text: "drop AreaA (card)" gives 0,
  // "began" gives npos.
  for (const std::string& h : d.heard) EXPECT_NE(h.rfind("drop", 0), 0u) << h;
  // The parent is restored at once while the position still has to glide: the card is back under
  // AreaA yet more than 100 units from its centre.
  EXPECT_EQ(d.CardObject().Parent(), d.areaA);
  EXPECT_GT((d.Centre(d.CardObject()) - a).Magnitude(), 100.0f);

  d.s.m.loop.Frames(8);
  ExpectNear(d.Centre(d.CardObject()), a);
  EXPECT_EQ(d.CardObject().SiblingIndex(), 0u);
  EXPECT_FALSE(d.card->positionRoutine.IsRunning());
  EXPECT_EQ(d.s.ui.Raycast(a), &d.CardObject());
}

TEST(DragAndDrop, LosingTheFocusSnapsADraggedCardHomeWithoutEvents) {
  DeckTable d;
  const ui::Vector2 a = d.Centre(*d.areaA);
  ui::EventSystem& ev = d.s.ui.Events();
  ev.PointerDown(0, a);
  d.s.m.loop.Step();
  ev.PointerMove(0, a + ui::Vector2{200, 100});
  // Drops what the start of the drag added, so that the list shows only what the loss of focus
  // raises.
  d.heard.clear();
  // No end event comes, so the table's listener never calls RestoreTransform here. The card has to
  // find its way home by itself, and within this call, as no frame follows.
  d.s.m.engine.SetApplicationFocus(false);
  EXPECT_FALSE(d.card->hasDraggingTouch);
  EXPECT_EQ(d.CardObject().Parent(), d.areaA);
  ExpectNear(d.Centre(d.CardObject()), a);
  EXPECT_TRUE(d.heard.empty());
}

// One element under the canvas at home position (100, 0), a sibling before
// it so that sibling indexes can be seen to come back.
struct Loose {
  // "Before" takes sibling index 0 and the element index 1, so a lost index would show.
  Loose() {
    GameObject& t = s.Template("Loose");
    s.AddImage("Before", &t, {-400, 0}, {50, 50});
    ui::Image& img = s.AddImage("Element", &t, {100, 0}, {80, 80});
    element = &img.Object().AddComponent<DraggableUIElement>();
    element->onDrag.AddListener([this](Component*) { ++drags; });
    element->onDraggingEnded.AddListener([this](Component*) { ++ended; });
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  // In the parent's terms, not the screen's: home reads (100, 0) here while the centre on the
  // screen is (740, 360).
  ui::Vector2 Anchored() const { return element->rectTransform()->AnchoredPosition(); }

  WidgetScene s;
  DraggableUIElement* element = nullptr;
  int drags = 0;
  int ended = 0;
};

TEST(DraggableUIElement, TheReturnGlideArrivesInItsSixthOrSeventhFrameThenRestoresTheSiblingIndex) {
  Loose l;
  ui::RectTransform& rt = *l.element->rectTransform();
  rt.SetAnchoredPosition({400, 60});
  // Moves the element from index 1 to 0, so that the restore has an index to put right as well as
  // a position.
  rt.Object().SetAsFirstSibling();
  l.element->RestoreTransform();
  // Counts from 1 because the frame in which the restore was asked for is the first. The limit of
  // 20 ends the loop if the glide never stops.
  int frames = 1;
  while (l.element->positionRoutine.IsRunning() && frames < 20) {
    l.s.m.loop.Step();
    ++frames;
  }
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 8);
  ExpectNear(l.Anchored(), {100, 0});
  EXPECT_EQ(rt.Object().SiblingIndex(), 1u);
}

TEST(DraggableUIElement, OffsetsGlideOnceAndJumpWhenInstant) {
  Loose l;
  l.element->SetPositionOffset({0, 40}, false);
  // A copy of the handle of the first glide. If the repeated call below started a new one, this
  // handle would tell, since it must still be running afterwards.
  const platform::engine::TaskHandle first = l.element->positionRoutine;
  l.s.m.loop.Step();
  const ui::Vector2 partWay = l.Anchored();
  l.element->SetPositionOffset({0, 40}, false);  // the same offset: nothing
  EXPECT_EQ(l.Anchored(), partWay);
  EXPECT_TRUE(first.IsRunning());
  l.s.m.loop.Frames(8);
  ExpectNear(l.Anchored(), {100, 40});

  // A restore clears the offset, so it can be asked for again.
  l.element->RestoreTransform();
  l.s.m.loop.Frames(8);
  ExpectNear(l.Anchored(), {100, 0});
  l.element->SetPositionOffset({0, 40}, false);
  EXPECT_TRUE(l.element->positionRoutine.IsRunning());
  l.s.m.loop.Frames(8);
  ExpectNear(l.Anchored(), {100, 40});

  // Offsets count from home and replace each other: (100, 0) plus (10, 0) is (110, 0), with
  // nothing left of the earlier 40.
  l.element->SetPositionOffset({10, 0}, true);
  ExpectNear(l.Anchored(), {110, 0});
  EXPECT_FALSE(l.element->positionRoutine.IsRunning());
}

TEST(DraggableUIElement, AGlideOfNoDurationArrivesAtOnceWithoutNaN) {
  Loose l;
  // With a duration of 0, a progress taken as elapsed time over duration would be 0 / 0. No frame
  // is stepped in this test, so both moves must finish inside their calls.
  l.element->restorePositionTime = 0;
  l.element->rectTransform()->SetAnchoredPosition({300, 300});
  l.element->RestoreTransform();
  ExpectNear(l.Anchored(), {100, 0});
  l.element->SetPositionOffset({5, 5}, false);
  ExpectNear(l.Anchored(), {105, 5});
  const ui::Vector3 scale = l.element->rectTransform()->LocalScale();
  // The position checks above would fail on a NaN by themselves; the scale needs its own look.
  EXPECT_FALSE(std::isnan(scale.x) || std::isnan(scale.z));
}

TEST(DraggableUIElement, ASecondFingerRaisesOnDragButDoesNotMoveIt) {
  Loose l;
  const ui::Vector2 centre = l.s.driver.CenterOf(l.element->Object());
  ui::EventSystem& ev = l.s.ui.Events();
  ev.PointerDown(0, centre);
  // This one move both starts the drag and raises onDrag, hence the count of 1.
  ev.PointerMove(0, centre + ui::Vector2{30, 0});
  const ui::Vector2 dragged = l.Anchored();
  EXPECT_EQ(l.drags, 1);
  ui::PointerEventData other;
  other.pointerId = 7;
  other.position = centre + ui::Vector2{300, 200};
  // Handed straight to the element, past the event system, with a pointer id that never pressed.
  // Listeners hear it, but the position follows only the finger that owns the drag.
  l.element->OnDrag(other);
  EXPECT_EQ(l.drags, 2);
  EXPECT_EQ(l.Anchored(), dragged);
}

TEST(DraggableUIElement, CancellingPutsItHomeEvenWhenNotDragged) {
  Loose l;
  l.element->rectTransform()->SetAnchoredPosition({-50, 70});
  // The first argument asks for a jump, the second for the end event. Here it is home with no
  // frame stepped and nothing raised; the call below glides over several frames and raises the end
  // once.
  l.element->CancelDragging(true, false);
  ExpectNear(l.Anchored(), {100, 0});
  EXPECT_EQ(l.ended, 0);
  l.element->rectTransform()->SetAnchoredPosition({-50, 70});
  l.element->CancelDragging(false, true);
  EXPECT_EQ(l.ended, 1);
  l.s.m.loop.Frames(8);
  ExpectNear(l.Anchored(), {100, 0});
}

TEST(DraggableUIElement, DisabledDraggingIgnoresTheFinger) {
  Loose l;
  l.element->draggingEnabled = false;
  const ui::Vector2 centre = l.s.driver.CenterOf(l.element->Object());
  // A whole press, move and release: neither a drag nor an end may be heard from it.
  l.s.driver.Drag(centre, centre + ui::Vector2{200, 0});
  ExpectNear(l.Anchored(), {100, 0});
  EXPECT_EQ(l.drags, 0);
  EXPECT_EQ(l.ended, 0);
}

TEST(DraggableUIElement, OverlapsCountsSharedEdgesAsApart) {
  Loose l;
  struct Case {
    ui::Vector2 position;
    bool overlaps;
  };
  // The element spans x 700..780 and y 320..400 on the screen.
  const Case cases[] = {{{100, 0}, true}, {{170, 0}, true}, {{180, 0}, false}, {{100, 80}, false}, {{100, -79}, true}};
  // Both are 80 wide, so centres 70 apart share a strip of 10 and centres 80 apart only an edge.
  // Downwards, 79 apart still leaves 1 unit shared.
  for (const Case& c : cases) {
    ui::RectTransform& other = l.s.Add("Other", nullptr, c.position, {80, 80});
    EXPECT_EQ(l.element->Overlaps(other), c.overlaps) << c.position.x << "," << c.position.y;
    other.Object().Destroy();
    // Lets the destroyed element go before the next case adds its own.
    l.s.m.loop.Step();
  }
}

// A launcher whose indicator copies its picture and follows the finger.
struct LauncherScene {
  LauncherScene() {
    GameObject& t = s.Template("Launchers");
    ui::Image& img = s.AddImage("Spell", &t, {0, -200}, {90, 70});
    img.SetSprite(ui::MakeSprite("Fireball", {90, 70}));
    launcher = &img.Object().AddComponent<DraggableUILauncher>();
    launcher->sourceImage = &img;
    // Stands in for a prefab: it builds the indicator under the parent it is given and returns it.
    launcher->draggingIndicatorTemplate = [](GameObject& parent) {
      ui::RectTransform& rt = ui::CreateUiObject(parent, "Indicator");
      ui::Image& i = rt.Object().AddComponent<ui::Image>();
      // The indicator travels under the finger and would otherwise take the hits meant for what
      // lies below.
      i.SetRaycastTarget(false);
      DraggingIndicator& ind = rt.Object().AddComponent<DraggingIndicator>();
      ind.image = &i;
      return &ind;
    };
    launcher->onDraggingEnded.AddListener([this](Component*) {
      // Noted while the event runs, as a check after the release could not tell which came first,
      // the removal or the event.
      indicatorGoneAtEnd = launcher->draggingIndicator.Get() == nullptr;
      ++ended;
    });
    WidgetScene::Show(t);
    s.m.loop.Step();
  }
  WidgetScene s;
  DraggableUILauncher* launcher = nullptr;
  bool indicatorGoneAtEnd = false;
  int ended = 0;
};

TEST(DraggableUILauncher, TheIndicatorFollowsTheFingerAndGoesBeforeTheEndEvent) {
  LauncherScene l;
  ui::EventSystem& ev = l.s.ui.Events();
  const ui::Vector2 source = l.s.driver.CenterOf(l.launcher->Object());
  // The source centre is (640, 160). The press is 5 units off it and the drag starts at (657,
  // 165). The last move is (100, 200) further on, so the indicator belongs at (740, 360).
  ev.PointerDown(0, source + ui::Vector2{5, 5});
  l.s.m.loop.Step();
  ev.PointerMove(0, source + ui::Vector2{17, 5});
  l.s.m.loop.Step();
  ev.PointerMove(0, source + ui::Vector2{117, 205});
  // This plain pointer is good only until the frame after the release. The object is merely
  // inactive at first and is gone from the canvas after the next step.
  DraggingIndicator* ind = l.launcher->draggingIndicator.Get();
  ASSERT_NE(ind, nullptr);
  EXPECT_EQ(ind->Object().Parent(), &l.s.canvas.Object());
  EXPECT_EQ(ind->image.Get()->GetSprite()->name, "Fireball");
  EXPECT_EQ(ind->rectTransform()->SizeDelta(), (ui::Vector2{90, 70}));
  ExpectNear(ind->rectTransform()->WorldPosition(), source + ui::Vector2{100, 200});
  ExpectNear(l.launcher->indicatorPosition, source + ui::Vector2{100, 200});
  // The source stays where it is.
  ExpectNear(l.s.driver.CenterOf(l.launcher->Object()), source);

  ev.PointerUp(0, source + ui::Vector2{117, 205});
  EXPECT_EQ(l.ended, 1);
  EXPECT_FALSE(l.launcher->hasDraggingTouch);
  EXPECT_TRUE(l.indicatorGoneAtEnd);
  EXPECT_FALSE(ind->Object().ActiveSelf());
  l.s.m.loop.Step();
  EXPECT_EQ(l.s.canvas.Object().FindChild("Indicator"), nullptr);
}

TEST(DraggableUILauncher, TheWorldPointUnderTheIndicatorIsInThousandthsRoundedDown) {
  LauncherScene l;
  GameObject& camObject = l.s.m.engine.CreateObject("MainCamera");
  platform::world::Camera& cam = camObject.AddComponent<platform::world::Camera>(1280, 720);
  // The size is half the height in world units: 720 pixels over 7.2 units.
  cam.SetOrthographicSize(3.6f);  // 100 pixels a world unit
  l.launcher->mainCamera = &cam;
  struct Case {
    ui::Vector2 screen;
    int64_t x, y;
  };
  // 589.95 is 50.05 pixels left of the centre, so -0.5005 units or -500.5 thousandths. Rounding
  // down gives -501, where cutting off the fraction would give -500.
  const Case cases[] = {{{640, 360}, 0, 0}, {{790, 410}, 1500, 500}, {{589.95f, 310}, -501, -500}};
  for (const Case& c : cases) {
    // Set directly, since the conversion needs only this position and the camera, not a running
    // drag.
    l.launcher->indicatorPosition = c.screen;
    const common::LongPosition p = l.launcher->GetDraggingWorldPosition();
    EXPECT_EQ(p.x, c.x) << c.screen.x;
    EXPECT_EQ(p.y, c.y) << c.screen.y;
  }
}

TEST(DraggableUILauncher, CancellingDestroysTheIndicatorAndRaisesTheEndOnlyWhenAsked) {
  LauncherScene l;
  ui::EventSystem& ev = l.s.ui.Events();
  const ui::Vector2 source = l.s.driver.CenterOf(l.launcher->Object());
  ev.PointerDown(0, source);
  ev.PointerMove(0, source + ui::Vector2{0, 50});
  ASSERT_NE(l.launcher->draggingIndicator.Get(), nullptr);
  // The launcher's cancel takes a single argument, whether to raise the end event; there is no
  // glide to choose, as the source never moved.
  l.launcher->CancelDragging(false);
  EXPECT_EQ(l.launcher->draggingIndicator.Get(), nullptr);
  EXPECT_FALSE(l.launcher->hasDraggingTouch);
  EXPECT_EQ(l.ended, 0);
  // The release after a cancel raises nothing more.
  ev.PointerUp(0, source + ui::Vector2{0, 50});
  EXPECT_EQ(l.ended, 0);
}

}  // namespace
