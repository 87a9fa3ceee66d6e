/*
 * Checks that a drag on one element can move another through the shared notification centre. The
 * notifier on the handle passes its drag events on, the listener on the other element receives
 * them, and the draggable beside that listener reacts as if it had been dragged itself.
 */
#include "ui/dialogs/drag_relays.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_scene.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/drag_drop.h"

namespace {

namespace ui = platform::ui;
using ui::testing::UiScene;

TEST(UIDragEventRelay, AnElementListeningElsewhereFollowsTheRelayedDrag) {
  UiScene s;
  ui::Image& handle = s.AddImage("Handle", nullptr, {-300, 0}, {80, 80});
  handle.Object().AddComponent<UIDragEventNotifier>();
  ui::Image& shadow = s.AddImage("Shadow", nullptr, {300, 0}, {80, 80});
  // The pointer cannot hit the shadow itself, so its movement can only come from the relay.
  shadow.SetRaycastTarget(false);
  shadow.Object().AddComponent<UIDragEventListener>();
  DraggableUIElement& follower = shadow.Object().AddComponent<DraggableUIElement>();
  int began = 0, ended = 0;
  follower.onDraggingBegan.AddListener([&](platform::engine::Component*) { ++began; });
  follower.onDraggingEnded.AddListener([&](platform::engine::Component*) { ++ended; });
  s.m.loop.Step();

  const ui::Vector2 from = s.driver.CenterOf(handle.Object());
  const ui::Vector2 shadowFrom = s.driver.CenterOf(shadow.Object());
  ui::EventSystem& ev = s.ui.Events();
  ev.PointerDown(0, from);
  // This first move starts the drag but does not shift the follower, which counts from here: 112 -
  // 12 = 100 in x, and 50 in y.
  ev.PointerMove(0, from + ui::Vector2{12, 0});
  ev.PointerMove(0, from + ui::Vector2{112, 50});
  ev.PointerUp(0, from + ui::Vector2{112, 50});

  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  const ui::Vector2 moved = s.driver.CenterOf(shadow.Object()) - shadowFrom;
  EXPECT_NEAR(moved.x, 100, 0.01f);
  EXPECT_NEAR(moved.y, 50, 0.01f);
  // The handle itself is only a source of events.
  EXPECT_EQ(s.driver.CenterOf(handle.Object()), from);
}

TEST(UIDragEventRelay, AListenerRegistersForTheThreeDragKinds) {
  UiScene s;
  ui::RectTransform& o = s.Add("Listener", nullptr, {0, 0}, {10, 10});
  o.Object().AddComponent<UIDragEventListener>();
  // No frame has been stepped, so the listener must have registered as soon as it was added.
  UIEventNotificationCenter* c = UIEventNotificationCenter::instance(s.m.engine);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ListenerCount(typeid(ui::IBeginDragHandler)), 1u);
  EXPECT_EQ(c->ListenerCount(typeid(ui::IDragHandler)), 1u);
  EXPECT_EQ(c->ListenerCount(typeid(ui::IEndDragHandler)), 1u);
  EXPECT_EQ(c->ListenerCount(typeid(ui::IDropHandler)), 0u);
}

}  // namespace
