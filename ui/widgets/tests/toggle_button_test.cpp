/*
 * Drives toggles, toggle groups, lockable toggles and panel buttons through clicks and direct
 * calls, then checks values, visible labels and raised events. Most group cases build a ToggleRow,
 * whose listeners on the toggles and on the group append to one list, so a single comparison
 * covers both which events came and in what order. Widgets are mostly assembled under a template
 * and shown only once their fields and listeners are set; one test fills the fields on a live
 * object instead. Tests clear the list between steps, so each expectation covers only the calls
 * since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/toggle_button.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;

// What a test heard, in order: "v<member>=<0|1>" from the toggles, "g<index>"
// from the group.
using Heard = std::vector<std::string>;

// A row of toggles, each two buttons ("On n" shown while on, "Off n" while
// off), built from a template and optionally grouped.
struct ToggleRow {
  // With the default lockable of -1 no index matches, so the whole row consists of plain toggles.
  ToggleRow(int count, bool grouped, bool allowSwitchOff = false, int lockable = -1) {
    GameObject& t = s.Template("Row");
    if (grouped) {
      group = &t.AddComponent<ToggleButtonGroup>();
      group->m_AllowSwitchOff = allowSwitchOff;
      // The listeners capture this, so a row has to stay where it was constructed; copying or
      // moving it would leave them writing to the old object.
      group->onMemberChanged.AddListener([this](int32_t i) { heard.push_back("g" + std::to_string(i)); });
    }
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      // Toggles are 180 wide and 200 apart, so they never overlap: indices 0, 1 and 2 land at x =
      // -300, -100 and 100.
      GameObject& o = s.Add("Toggle" + n, &t, {-300.0f + 200.0f * static_cast<float>(i), 0}, {180, 60}).Object();
      ToggleButton* toggle = nullptr;
      if (i == lockable) {
        auto& lockToggle = o.AddComponent<LockableToggleButton>();
        GameObject& lock = s.AddImage("Lock", &o, {0, 0}, {180, 60}).Object();
        ui::RectTransform& text = ui::CreateUiObject(lock, "Label");
        text.Object().AddComponent<ui::Label>().SetText("Locked");
        lockToggle.lockedObject = &lock;
        locked = &lockToggle;
        toggle = &lockToggle;
      } else {
        toggle = &o.AddComponent<ToggleButton>();
      }
      // Both buttons cover the same rectangle, so the label is what tells a test which of the two
      // is showing.
      toggle->selectedButton = &s.AddButton("On", &o, "On " + n, {0, 0}, {180, 60});
      toggle->deselectedButton = &s.AddButton("Off", &o, "Off " + n, {0, 0}, {180, 60});
      // The field is written directly, not through SetGroup, and stays null in an ungrouped row.
      toggle->m_Group = group;
      // n is captured by value because it dies at the end of each loop pass, long before the event
      // is raised.
      toggle->onValueChanged.AddListener(
          [this, n](bool v) { heard.push_back("v" + n + "=" + (v ? "1" : "0")); });
      toggles.push_back(toggle);
    }
    // Shown last, with every listener attached, so an event raised at start-up would land in heard
    // as well. Tests that compare the list without clearing it first rely on there being none.
    WidgetScene::Show(t);
  }
  bool Shows(const std::string& label) const { return s.driver.FindButtonByLabel(label) != nullptr; }
  // Values follow the order of creation, not the group's order, so moving a toggle among its
  // siblings does not shift them.
  std::vector<bool> Values() const {
    std::vector<bool> out;
    for (const ToggleButton* t : toggles) out.push_back(t->IsOn());
    return out;
  }

  WidgetScene s;
  ToggleButtonGroup* group = nullptr;
  // Null unless the constructor was given a lockable index within the row.
  LockableToggleButton* locked = nullptr;
  std::vector<ToggleButton*> toggles;
  Heard heard;
};

TEST(ToggleButton, ClickingTheShownButtonFlipsTheValueAndTheButtons) {
  ToggleRow r(1, /*grouped=*/false);
  EXPECT_TRUE(r.Shows("Off 0"));
  EXPECT_FALSE(r.Shows("On 0"));
  r.s.driver.ClickButton("Off 0");
  EXPECT_TRUE(r.toggles[0]->IsOn());
  EXPECT_TRUE(r.Shows("On 0"));
  EXPECT_FALSE(r.Shows("Off 0"));
  r.s.driver.ClickButton("On 0");
  EXPECT_FALSE(r.toggles[0]->IsOn());
  EXPECT_EQ(r.heard, (Heard{"v0=1", "v0=0"}));

  r.heard.clear();
  // The toggle is already off here, so this changes nothing. The next call does change the value
  // but asks for no events; the buttons still have to swap.
  r.toggles[0]->SetIsOn(false);
  r.toggles[0]->Set(true, false);
  EXPECT_TRUE(r.heard.empty()) << "the value it has, or no events asked for: nothing raised";
  EXPECT_TRUE(r.Shows("On 0"));

  // The click below hits the button that is showing, yet the value must stay on.
  r.toggles[0]->SetInteractable(false);
  EXPECT_FALSE(r.toggles[0]->Interactable());
  r.s.driver.ClickButton("On 0");
  EXPECT_TRUE(r.toggles[0]->IsOn());
}

TEST(ToggleButton, ButtonsSetAfterTheObjectBecameActiveAreWiredBeforeTheFirstFrame) {
  WidgetScene s;
  GameObject& o = s.Add("Music", nullptr, {0, 0}, {180, 60}).Object();
  // The object has no template above it, so the component is added before either of its buttons is
  // known. Wiring them has to wait until the first step of the loop.
  auto& toggle = o.AddComponent<ToggleButton>();
  toggle.selectedButton = &s.AddButton("On", &o, "Music on", {0, 0}, {180, 60});
  toggle.deselectedButton = &s.AddButton("Off", &o, "Music off", {0, 0}, {180, 60});
  s.m.loop.Step();
  EXPECT_EQ(s.driver.FindButtonByLabel("Music on"), nullptr);
  s.driver.ClickButton("Music off");
  EXPECT_TRUE(toggle.IsOn());
  // Another step gives the wiring a chance to happen twice. Two listeners that each flip the value
  // would cancel out and leave the toggle on.
  s.m.loop.Step();
  s.driver.ClickButton("Music on");
  EXPECT_FALSE(toggle.IsOn()) << "wired once";
}

TEST(ToggleButtonGroup, ClickingTheMemberThatIsOnDependsOnAllowSwitchOff) {
  for (const bool allowOff : {false, true}) {
    SCOPED_TRACE(allowOff);
    ToggleRow r(3, /*grouped=*/true, allowOff);
    r.s.driver.ClickButton("Off 1");
    // The group reports the index before the member reports its value.
    EXPECT_EQ(r.heard, (Heard{"g1", "v1=1"}));
    r.heard.clear();
    r.s.driver.ClickButton("On 1");
    if (allowOff) {
      EXPECT_EQ(r.heard, (Heard{"v1=0"}));
      EXPECT_FALSE(r.toggles[1]->IsOn());
    } else {
      // Refusing the switch-off raises the same pair again, so listeners must cope with hearing a
      // value they already have.
      EXPECT_EQ(r.heard, (Heard{"g1", "v1=1"})) << "it stays on and says so";
      EXPECT_TRUE(r.toggles[1]->IsOn());
      EXPECT_TRUE(r.Shows("On 1"));
    }
  }
}

TEST(ToggleButtonGroup, SwitchingAnotherMemberOnReportsInOrder) {
  ToggleRow r(3, /*grouped=*/true);
  r.group->SetToggleOn(0, true);
  r.heard.clear();
  r.s.driver.ClickButton("Off 2");
  // The former member goes off first, then the group names the new index, and the new member's own
  // event comes last.
  EXPECT_EQ(r.heard, (Heard{"v0=0", "g2", "v2=1"}));
  EXPECT_EQ(r.Values(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(r.Shows("Off 0"));

  r.heard.clear();
  // This works although the row was built with switching off disallowed. The group then reports
  // -1, meaning that no member is on.
  r.group->SetAllTogglesOff();
  EXPECT_EQ(r.heard, (Heard{"v2=0", "g-1"}));
  EXPECT_FALSE(r.group->AnyTogglesOn());
  EXPECT_FALSE(r.group->AllowSwitchOff()) << "switching off was allowed only meanwhile";
}

TEST(ToggleButtonGroup, ChoosingAMemberByIndex) {
  ToggleRow r(3, /*grouped=*/true);
  // Three members give the valid indices 0 to 2. Indices beyond either end are ignored, with or
  // without events; 3 is the first one past the end.
  r.group->SetToggleOn(5, true);
  r.group->SetToggleOn(-1, true);
  r.group->SetToggleOn(3, false);
  EXPECT_TRUE(r.heard.empty());
  EXPECT_EQ(r.Values(), (std::vector<bool>{false, false, false}));

  r.group->SetToggleOn(1, true);
  EXPECT_EQ(r.heard, (Heard{"g1", "v1=1"}));
  r.heard.clear();
  // Exclusivity holds without events too: member 1 goes off and member 2 on, and neither they nor
  // the group report it.
  r.group->SetToggleOn(2, false);
  EXPECT_TRUE(r.heard.empty()) << "without events nothing of any kind is raised";
  EXPECT_EQ(r.Values(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(r.group->IndexOf(*r.toggles[2]), 2) << "it is back in its place";
  EXPECT_TRUE(r.Shows("On 2"));
  EXPECT_TRUE(r.Shows("Off 1"));
}

TEST(ToggleButtonGroup, MembersAreOrderedByTheirPlaceAndOnlyEnabledOnesBelong) {
  ToggleRow r(3, /*grouped=*/true);
  ASSERT_EQ(r.group->ToggleCount(), 3);
  // The sibling order becomes 1, 2, 0. With toggle 1 disabled the group lists 2, 0; once it is
  // enabled again, index 0 is toggle 1 and index 2 is toggle 0.
  r.toggles[0]->Object().SetAsLastSibling();
  r.toggles[1]->SetEnabled(false);
  EXPECT_EQ(r.group->ActiveToggles(), (std::vector<ToggleButton*>{r.toggles[2], r.toggles[0]}));
  EXPECT_EQ(r.toggles[1]->Group(), r.group) << "a disabled toggle keeps its group";
  r.toggles[1]->SetEnabled(true);
  EXPECT_EQ(r.group->GetToggleButtonByIndex(0), r.toggles[1]);
  EXPECT_EQ(r.group->GetToggleButtonByIndex(2), r.toggles[0]);
  EXPECT_EQ(r.group->GetToggleButtonByIndex(3), nullptr);

  // A toggle that is no member has no say in the group: switching it on
  // neither switches the members off nor reports a place.
  r.group->SetToggleOn(0, true);
  // Toggle 1 is on at this point, being index 0 in the new order. It must still be on after the
  // disabled toggle 2 is switched on.
  r.toggles[2]->SetEnabled(false);
  r.heard.clear();
  r.toggles[2]->SetIsOn(true);
  EXPECT_EQ(r.heard, (Heard{"v2=1"}));
  EXPECT_TRUE(r.toggles[1]->IsOn());
}

TEST(ToggleButtonGroup, AToggleMovedToAnotherGroupLeavesTheFormerOne) {
  ToggleRow r(2, /*grouped=*/true);
  GameObject& other = r.s.Add("Other", nullptr, {0, 0}, {1, 1}).Object();
  auto& second = other.AddComponent<ToggleButtonGroup>();
  // Changing the group removes the toggle from the old list and enters it in the new one at once,
  // without a frame in between.
  r.toggles[1]->SetGroup(&second);
  EXPECT_EQ(r.group->ActiveToggles(), (std::vector<ToggleButton*>{r.toggles[0]}));
  EXPECT_EQ(second.ActiveToggles(), (std::vector<ToggleButton*>{r.toggles[1]}));
  // In a shared group the second of these calls would switch the first toggle off again.
  r.toggles[1]->SetIsOn(true);
  r.toggles[0]->SetIsOn(true);
  EXPECT_EQ(r.Values(), (std::vector<bool>{true, true})) << "the groups no longer touch each other";
  r.toggles[1]->SetGroup(nullptr);
  EXPECT_EQ(second.ToggleCount(), 0);
}

TEST(LockableToggleButton, LockingSwitchesOffHidesBothButtonsAndRefusesSwitchingOn) {
  ToggleRow r(2, /*grouped=*/true, /*allowSwitchOff=*/false, /*lockable=*/1);
  const GameObject& lockOverlay = *r.locked->lockedObject.Get();
  EXPECT_FALSE(lockOverlay.ActiveSelf());
  r.s.driver.ClickButton("Off 1");
  r.heard.clear();

  // The toggle is on and its group disallows switching off, so locking has to get past that rule.
  // Only the member's event is raised; the group reports no index.
  r.locked->SetLockedIfChanged(true);
  EXPECT_EQ(r.heard, (Heard{"v1=0"})) << "off with its event; the group does not force it back on";
  EXPECT_FALSE(r.locked->IsOn());
  EXPECT_TRUE(lockOverlay.ActiveSelf());
  EXPECT_FALSE(r.Shows("On 1"));
  EXPECT_FALSE(r.Shows("Off 1"));

  r.heard.clear();
  // Recording starts here so that the count covers just the two refusals below: one asked of the
  // toggle itself, one through the group.
  shell_testing::LogRecorder log;
  r.locked->SetIsOn(true);
  r.group->SetToggleOn(0, true);
  // The refusal has to come before the group switches the others off, or toggle 0 would go off for
  // a choice that never happens.
  r.group->SetToggleOn(1, true);
  EXPECT_FALSE(r.locked->IsOn());
  EXPECT_TRUE(r.toggles[0]->IsOn()) << "a refused choice leaves the others as they are";
  EXPECT_EQ(r.heard, (Heard{"g0", "v0=1"}));
  EXPECT_EQ(log.sink->Count(common::LogLevel::Warn), 2u) << "each refusal is reported";
  EXPECT_FALSE(r.Shows("Off 1"));

  // Unlocking brings back the off button only; the value held before locking is not restored.
  r.locked->SetLocked(false);
  EXPECT_FALSE(lockOverlay.ActiveSelf());
  EXPECT_TRUE(r.Shows("Off 1"));
  EXPECT_FALSE(r.Shows("On 1"));
  r.s.driver.ClickButton("Off 1");
  EXPECT_TRUE(r.locked->IsOn());
}

TEST(LockableToggleButton, AToggleMadeLockedStartsOffAndTheOverlayTakesTheOffLabel) {
  WidgetScene s;
  GameObject& t = s.Template();
  GameObject& o = s.Add("Hard", &t, {0, 0}, {180, 60}).Object();
  auto& toggle = o.AddComponent<LockableToggleButton>();
  toggle.selectedButton = &s.AddButton("On", &o, "On", {0, 0}, {180, 60});
  toggle.deselectedButton = &s.AddButton("Off", &o, "Off", {0, 0}, {180, 60});
  GameObject& lock = s.Add("Lock", &o, {0, 0}, {180, 60}).Object();
  ui::CreateUiObject(lock, "Text").Object().AddComponent<ui::Label>();
  toggle.lockedObject = &lock;
  // On and locked are set together, straight into the fields. Showing the template settles the
  // conflict in favour of the lock and raises a single false.
  toggle.m_IsOn = true;
  toggle.m_Locked = true;
  std::vector<bool> values;
  toggle.onValueChanged.AddListener([&](bool v) { values.push_back(v); });
  WidgetScene::Show(t);
  EXPECT_EQ(values, std::vector<bool>{false});
  EXPECT_FALSE(toggle.selectedButton.Get()->Object().ActiveSelf());
  EXPECT_FALSE(toggle.deselectedButton.Get()->Object().ActiveSelf());

  // Both buttons are inactive here, so the label lookup must include inactive objects.
  toggle.SetLabels("Hard on", "Hard off");
  EXPECT_EQ(toggle.SelectedButtonLabel()->Text(), "Hard on") << "found although hidden";
  EXPECT_EQ(toggle.DeselectedButtonLabel()->Text(), "Hard off");
  EXPECT_EQ(toggle.LockedObjectLabel()->Text(), "Hard off");
  toggle.SetAllLabels("Hard");
  EXPECT_EQ(toggle.SelectedButtonLabel()->Text(), "Hard");
  EXPECT_EQ(toggle.LockedObjectLabel()->Text(), "Hard");
}

TEST(PanelButton, AClickCallsTheFunctionWithItsPage) {
  WidgetScene s;
  GameObject& t = s.Template();
  ui::Button& b = s.AddButton("Shop", &t, "Shop", {0, 0}, {120, 60});
  GameObject& badge = s.Add("Badge", &b.Object(), {50, 20}, {16, 16}).Object();
  GameObject& content = s.Add("Content", &b.Object(), {0, 0}, {100, 50}).Object();
  auto& panel = b.Object().AddComponent<PanelButton>();
  panel.button = &b;
  panel.m_Type = PanelType::Shop;
  panel.notificationObject = &badge;
  panel.buttonContentAnimator = &content.AddComponent<platform::animation::Animator>();
  WidgetScene::Show(t);

  std::vector<PanelType> opened;
  // An empty function is accepted, and a click then does nothing.
  panel.Init({});
  s.driver.ClickButton("Shop");
  EXPECT_TRUE(opened.empty());
  panel.Init([&](PanelType p) { opened.push_back(p); });
  panel.Init([&](PanelType p) { opened.push_back(p); });
  // An empty function given after a real one does not clear it: the click below still reports
  // Shop, and only once although Init ran twice with a real function.
  panel.Init({});
  s.driver.ClickButton("Shop");
  EXPECT_EQ(opened, std::vector<PanelType>{PanelType::Shop}) << "a second Init replaces the first";

  panel.ShowNotifications(false);
  EXPECT_FALSE(badge.ActiveSelf());
  panel.ShowNotifications(true);
  EXPECT_TRUE(badge.ActiveSelf());
  // The image object is the one that carries the content animator, not the button's own.
  EXPECT_EQ(panel.GetImageObject(), &content);
  panel.notificationObject = {};
  panel.ShowNotifications(false);  // no badge: nothing
}

}  // namespace
