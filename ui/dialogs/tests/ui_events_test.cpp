/*
 * Covers a notification centre that passes posted events to registered objects by handler
 * interface, and a text component that forwards text and colour to one of two labels. The centre
 * tests register objects, post events and read what the recorder components kept, stepping the
 * loop after a destroy before they go on. The label test runs a table of cases, each in a new
 * scene, and wires the component while its parent is inactive, since its type is settled when the
 * parent is activated.
 */
#include "ui/dialogs/ui_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"

namespace {

namespace ui = platform::ui;
using platform::engine::Component;
using platform::engine::GameObject;
using ui::testing::UiScene;

// Handles two kinds of event and records them apart, so a post that reaches the wrong kind can be
// seen.
class DragRecorder final : public Component, public ui::IBeginDragHandler, public ui::IDragHandler {
 public:
  void OnBeginDrag(ui::PointerEventData&) override { ++begins; }
  void OnDrag(ui::PointerEventData& e) override { positions.push_back(e.position.x); }
  int begins = 0;
  std::vector<float> positions;
};

TEST(UIEventNotificationCenterTest, PostsReachEachRegisteredObjectOnceForItsKindOnly) {
  UiScene s;
  UIEventNotificationCenter* centre = UIEventNotificationCenter::instance(s.m.engine);
  ASSERT_NE(centre, nullptr);
  // The centre lives on the scene's own UI object, and asking again returns the same one.
  EXPECT_EQ(&centre->Object(), &s.ui.Object());
  EXPECT_EQ(UIEventNotificationCenter::instance(s.m.engine), centre);

  GameObject& a = s.m.engine.CreateObject("A");
  GameObject& b = s.m.engine.CreateObject("B");
  DragRecorder& ra = a.AddComponent<DragRecorder>();
  DragRecorder& rb = b.AddComponent<DragRecorder>();
  centre->AddListener<ui::IDragHandler>(a);
  // Registering the same object twice has no further effect: the count stays at 2 for A and B, and
  // A records a single position per post.
  centre->AddListener<ui::IDragHandler>(a);
  centre->AddListener<ui::IDragHandler>(b);
  EXPECT_EQ(centre->ListenerCount(typeid(ui::IDragHandler)), 2u);

  ui::PointerEventData e;
  e.position = {5, 6};
  centre->PostNotification<ui::IDragHandler>(&ui::IDragHandler::OnDrag, e);
  // Both recorders implement this interface but were registered only for dragging. Registration
  // decides who is called, so begins stays 0.
  centre->PostNotification<ui::IBeginDragHandler>(&ui::IBeginDragHandler::OnBeginDrag, e);
  EXPECT_EQ(ra.positions, std::vector<float>{5});
  EXPECT_EQ(rb.positions, std::vector<float>{5});
  EXPECT_EQ(ra.begins + rb.begins, 0);

  // A destroyed object is passed over; a removed one hears nothing more.
  b.Destroy();
  s.m.loop.Step();
  centre->RemoveListener<ui::IDragHandler>(a);
  centre->PostNotification<ui::IDragHandler>(&ui::IDragHandler::OnDrag, e);
  // Still only the position from the first post.
  EXPECT_EQ(ra.positions.size(), 1u);
  EXPECT_EQ(centre->ListenerCount(typeid(ui::IDragHandler)), 0u);
}

TEST(UIEventNotificationCenterTest, ADestroyedCentreIsReplacedAndAnotherEnginesIsNotShared) {
  UiScene s;
  UIEventNotificationCenter* first = UIEventNotificationCenter::instance(s.m.engine);
  first->Destroy();
  s.m.loop.Step();
  UIEventNotificationCenter* second = UIEventNotificationCenter::instance(s.m.engine);
  // The new centre is not compared with the first pointer, since that memory may have been reused.
  ASSERT_NE(second, nullptr);
  UiScene other;
  UIEventNotificationCenter* theirs = UIEventNotificationCenter::instance(other.m.engine);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(&theirs->GetEngine(), &other.m.engine);

  platform::engine::ManualEngine bare;
  // An engine without a UI has nowhere to put a centre and gives null, so callers must be ready
  // for that.
  EXPECT_EQ(UIEventNotificationCenter::instance(bare.engine), nullptr);
}

TEST(TextComponentInterfaceTest, TheTypeHoldsOnlyWithItsLabel) {
  struct Case {
    const char* name;
    TextComponentType asked;
    // These say which references get wired up, not which labels exist; both labels are created in
    // each case.
    bool plain, rich;
    TextComponentType got;
  };
  // A type whose own label is missing becomes None, even when the other label is there: it does
  // not switch over.
  const Case cases[] = {
      {"text with a plain label", TextComponentType::Text, true, false, TextComponentType::Text},
      {"text with only a rich label", TextComponentType::Text, false, true, TextComponentType::None},
      {"rich text with both", TextComponentType::RichText, true, true, TextComponentType::RichText},
      {"rich text with only a plain label", TextComponentType::RichText, true, false, TextComponentType::None},
      {"none", TextComponentType::None, true, true, TextComponentType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    // Built inactive, as templates are, so that the type applies at creation.
    GameObject& holder = s.m.engine.CreateObject("Holder");
    holder.SetActive(false);
    ui::RectTransform& item = ui::CreateUiObject(s.m.engine, "Item", &holder);
    ui::Label& plain = ui::CreateUiObject(item.Object(), "Plain").Object().AddComponent<ui::Label>();
    ui::Label& rich = ui::CreateUiObject(item.Object(), "Rich").Object().AddComponent<ui::Label>();
    // The labels start with different texts and colours, so a write to the wrong one shows up.
    plain.SetText("plain");
    rich.SetText("rich");
    plain.SetColor({0, 1, 0, 1});
    rich.SetColor({0, 0, 1, 1});
    auto& t = item.Object().AddComponent<TextComponentInterface>();
    if (c.plain) t.TextComponent = &plain;
    if (c.rich) t.RichTextComponent = &rich;
    t.ComponentType = c.asked;
    // Activation settles the type, so the labels and the requested type have to be in place before
    // this line.
    holder.SetActive(true);
    EXPECT_EQ(t.componentType(), c.got);

    // Called for None too, where both setters must do nothing.
    t.SetText("new");
    t.SetColor({1, 0, 0, 1});
    switch (c.got) {
      case TextComponentType::Text:
        EXPECT_EQ(plain.Text(), "new");
        EXPECT_EQ(rich.Text(), "rich");
        EXPECT_EQ(t.color(), (ui::Color{1, 0, 0, 1}));
        break;
      case TextComponentType::RichText:
        EXPECT_EQ(rich.Text(), "new");
        EXPECT_EQ(plain.Text(), "plain");
        EXPECT_EQ(rich.GetColor(), (ui::Color{1, 0, 0, 1}));
        break;
      // With no label to ask, the getters answer with empty text and white, and both labels keep
      // what they had.
      case TextComponentType::None:
        EXPECT_EQ(t.text(), "");
        EXPECT_EQ(t.color(), (ui::Color{1, 1, 1, 1}));
        EXPECT_EQ(plain.Text(), "plain");
        EXPECT_EQ(rich.Text(), "rich");
        EXPECT_EQ(plain.GetColor(), (ui::Color{0, 1, 0, 1}));
        break;
    }
    if (c.got != TextComponentType::None) {
      EXPECT_EQ(t.text(), "new");
    }
  }
}

}  // namespace
