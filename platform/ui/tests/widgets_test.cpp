/*
 * Builds small widget scenes and drives them with pointer and key input, either through the
 * scene's driver or straight through its EventSystem, then checks state, geometry and
 * notifications. The rigs assemble a widget with its child graphics and record what its listeners
 * receive, so a test can compare the order of events as well as the result. Each test, and each
 * row of a case table, starts from a fresh scene. Widget offsets count from the canvas centre,
 * which is at screen point (640, 360) with y growing upwards; the literal pointer positions depend
 * on this.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/ui_scene.h"
#include "platform/ui/widgets.h"

namespace platform::ui {
namespace {

using testing::UiDriverError;
using testing::UiScene;

// A button that is not interactable can still be found and pressed by the driver, so ClickButton
// does not throw here. The unchanged click count is what shows that the press was ignored.
TEST(Button, APressReachesItsListenersOnlyWhenInteractable) {
  UiScene s;
  Button& ok = s.AddButton("OK", nullptr, "OK", {0, 0}, {160, 60});
  int clicks = 0;
  ok.onClick.AddListener([&] { ++clicks; });
  s.driver.ClickButton("OK");
  EXPECT_EQ(clicks, 1);
  ok.SetInteractable(false);
  s.driver.ClickButton("OK");
  EXPECT_EQ(clicks, 1);
  // The button's own flag goes back on first, so that the Disabled state below can come only from
  // the group on the canvas.
  ok.SetInteractable(true);
  auto& group = s.canvas.Object().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  EXPECT_EQ(ok.CurrentState(), SelectionState::Disabled);
  s.driver.ClickButton("OK");
  EXPECT_EQ(clicks, 1) << "a group above that is not interactable disables it";
  group.SetInteractable(true);
  EXPECT_EQ(ok.CurrentState(), SelectionState::Normal);
  s.driver.Click("Canvas/OK");
  EXPECT_EQ(clicks, 2);
}

TEST(Button, TheDriverRefusesAButtonThatSomethingCovers) {
  UiScene s;
  s.AddButton("Play", nullptr, "Play", {0, 0}, {160, 60});
  // Added after the button under the same parent and larger than it, so it lies on top and takes
  // the press at the button's centre.
  s.AddImage("Curtain", nullptr, {0, 0}, {400, 400});
  // Three different refusals: a button that exists but is covered, a label that no button has, and
  // a path with no object.
  EXPECT_THROW(s.driver.ClickButton("Play"), UiDriverError);
  EXPECT_THROW(s.driver.ClickButton("Missing"), UiDriverError);
  EXPECT_THROW(s.driver.Click("Canvas/Nowhere"), UiDriverError);
}

TEST(Button, StatesFollowHoverPressAndDisableThroughTheHook) {
  UiScene s;
  Button& b = s.AddButton("B", nullptr, "B", {0, 0}, {100, 100});
  std::vector<SelectionState> seen;
  b.onStateChanged.AddListener([&](SelectionState st) { seen.push_back(st); });
  const Image* image = b.Object().GetComponent<Image>();
  EventSystem& ev = s.ui.Events();
  // The button spans x 590 to 690 and y 310 to 410, so this point is its centre, while (10, 10)
  // further down is well outside it.
  ev.PointerMove(EventSystem::kMousePointer, {640, 360});
  EXPECT_EQ(image->Tint(), b.Colors().highlighted);
  ev.PointerDown(EventSystem::kMousePointer, {640, 360});
  EXPECT_EQ(image->Tint(), b.Colors().pressed);
  // Released while still over the button, it goes back to Highlighted and not to Normal. That is
  // why Highlighted stands twice in the expected sequence.
  ev.PointerUp(EventSystem::kMousePointer, {640, 360});
  ev.PointerMove(EventSystem::kMousePointer, {10, 10});
  b.SetInteractable(false);
  using S = SelectionState;
  EXPECT_EQ(seen, (std::vector<S>{S::Highlighted, S::Pressed, S::Highlighted, S::Normal, S::Disabled}));
  EXPECT_EQ(image->Tint(), b.Colors().disabled);
  b.SetTransition(Selectable::Transition::None);
  EXPECT_EQ(image->Tint(), Color::White()) << "a custom transition draws the plain colour";
}

TEST(Button, ATouchDraggedOffIsNoLongerShownPressed) {
  UiScene s;
  Button& b = s.AddButton("B", nullptr, "B", {0, 0}, {100, 100});
  EventSystem& ev = s.ui.Events();
  ev.PointerDown(0, {640, 360});
  EXPECT_EQ(b.CurrentState(), SelectionState::Pressed);
  // The button's right edge is at x 690, so 800 is off it. The state must change on this move,
  // while the touch is still down, and the later release must leave it alone.
  ev.PointerMove(0, {800, 360});
  EXPECT_EQ(b.CurrentState(), SelectionState::Normal);
  ev.PointerUp(0, {800, 360});
  EXPECT_EQ(b.CurrentState(), SelectionState::Normal);
}

// Three toggles side by side in one group, with a log of their notifications in the order they
// arrive. The listeners capture this, so a row has to stay where it was constructed.
struct ToggleRow {
  UiScene s;
  // Refers to a component on the scene's canvas, so s must be declared, and thereby constructed,
  // before it.
  ToggleGroup& group;
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  explicit ToggleRow(bool allowSwitchOff)
      : group(s.canvas.Object().AddComponent<ToggleGroup>()) {
    group.SetAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < 3; ++i) {
      // The centres are at -120, 0 and 120 with a width of 100, which leaves gaps of 20: a click
      // at one toggle's centre cannot hit its neighbour.
      Image& img = s.AddImage("T" + std::to_string(i), nullptr, {static_cast<float>(i) * 120 - 120, 0}, {100, 40});
      Toggle& t = img.Object().AddComponent<Toggle>();
      Image& mark = s.AddImage("Check", &img.Object(), {0, 0}, {20, 20});
      // The mark lies over the toggle's centre, which is where the driver clicks. Without this the
      // mark, not the toggle's own image, would be hit.
      mark.SetRaycastTarget(false);
      t.SetGraphic(&mark);
      t.SetGroup(&group);
      // The index is captured by value because the loop variable is gone by the time a listener
      // runs.
      t.onValueChanged.AddListener([this, i](bool on) { log.push_back("T" + std::to_string(i) + (on ? " on" : " off")); });
      toggles.push_back(&t);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> v;
    for (const Toggle* t : toggles) v.push_back(t->IsOn());
    return v;
  }
};

TEST(Toggle, AGroupKeepsOneMemberOn) {
  ToggleRow r(false);
  r.s.driver.Click("Canvas/T0");
  EXPECT_EQ(r.States(), (std::vector<bool>{true, false, false}));
  r.log.clear();
  r.s.driver.Click("Canvas/T2");
  EXPECT_EQ(r.States(), (std::vector<bool>{false, false, true}));
  // The member that loses its place reports before the new one does, so a listener that reacts to
  // "on" finds the old one already off.
  EXPECT_EQ(r.log, (std::vector<std::string>{"T0 off", "T2 on"}));
  r.log.clear();
  r.s.driver.Click("Canvas/T2");
  EXPECT_EQ(r.States(), (std::vector<bool>{false, false, true})) << "the last one on stays on";
  // The click changes nothing in the end but still notifies, with the value that stayed: one "on"
  // entry and no "off".
  EXPECT_EQ(r.log, (std::vector<std::string>{"T2 on"}));
  // The graphic given to SetGraphic is enabled and disabled along with the toggle's value.
  EXPECT_TRUE(r.toggles[2]->Object().FindChild("Check")->GetComponent<Image>()->Enabled());
  EXPECT_FALSE(r.toggles[0]->Object().FindChild("Check")->GetComponent<Image>()->Enabled());
  r.log.clear();
  // Called from code, this may leave the group with no member on even though clicks may not.
  r.group.SetAllTogglesOff();
  EXPECT_EQ(r.States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"T2 off"}));
}

TEST(Toggle, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
  ToggleRow r(true);
  r.s.driver.Click("Canvas/T1");
  r.s.driver.Click("Canvas/T1");
  EXPECT_EQ(r.States(), (std::vector<bool>{false, false, false}));
  // Setting without notifying is silent but still obeys the group: T1 going on turns T0 off, and
  // the log keeps just the two entries from the clicks.
  r.toggles[0]->SetIsOnWithoutNotify(true);
  r.toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(r.States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"T1 on", "T1 off"}));
  // Deactivating T1 takes it out of the group, so T2 going on no longer turns it off.
  r.toggles[1]->Object().SetActive(false);
  r.toggles[2]->SetIsOn(true);
  EXPECT_TRUE(r.toggles[1]->IsOn()) << "a member switched off by deactivation left the group";
}

// A slider 200 units wide with the range 0 to 10. The area stretches over the whole track, and the
// fill and handle hang below it, so a value v stands v / 10 of the way along, or 20 units for each
// unit of value.
struct SliderRig {
  UiScene s;
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  SliderRig() {
    Image& bg = s.AddImage("Slider", nullptr, {0, 0}, {200, 20});
    slider = &bg.Object().AddComponent<Slider>();
    RectTransform& area = s.Add("Area", &bg.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The fill and the handle both start with their x anchors at 0; the slider moves these anchors
    // as the value changes.
    fill = &s.Add("Fill", &area.Object(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle = &s.Add("Handle", &area.Object(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetRange(0, 10);
  }
};

TEST(Slider, KeepsItsFillRectangleForTheBarsThatColourIt) {
  SliderRig r;
  EXPECT_EQ(r.slider->FillRect(), r.fill);
  r.fill->Object().Destroy();
  // The check comes after a frame has run. From then on the slider must report null and not a
  // pointer to the destroyed rectangle.
  r.s.m.loop.Step(1.0 / 60);
  EXPECT_EQ(r.slider->FillRect(), nullptr);
}

TEST(Slider, PressesAndDragsSetTheValueAlongItsDirection) {
  // Positions are screen x, results are slider values. A press at 590 is 50 of 200 units along, a
  // quarter, which gives 2.5 from the left and 7.5 from the right. With whole numbers, 597 gives
  // 2.85 and rounds to 3, and 703 gives 8.15 and rounds to 8.
  struct Case {
    Slider::Direction direction;
    bool whole;
    float pressX, dragX;
    float afterPress, afterDrag;
  };
  // The track runs from x 540 to 740.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, false, 590, 690, 2.5f, 7.5f},
      {Slider::Direction::RightToLeft, false, 590, 690, 7.5f, 2.5f},
      {Slider::Direction::LeftToRight, true, 597, 703, 3, 8},
      {Slider::Direction::LeftToRight, false, 550, 900, 0.5f, 10},  // dragged past the end
  };
  for (const Case& c : cases) {
    SliderRig r;
    r.slider->SetDirection(c.direction);
    r.slider->SetWholeNumbers(c.whole);
    std::vector<float> values;
    r.slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    EventSystem& ev = r.s.ui.Events();
    ev.PointerDown(0, {c.pressX, 360});
    EXPECT_FLOAT_EQ(r.slider->Value(), c.afterPress);
    ev.PointerMove(0, {c.dragX, 360});
    ev.PointerUp(0, {c.dragX, 360});
    EXPECT_FLOAT_EQ(r.slider->Value(), c.afterDrag);
    // The last notification has to carry the final value, so a listener that keeps just the latest
    // one ends up in step with the slider.
    EXPECT_EQ(values.back(), c.afterDrag);
  }
}

TEST(Slider, TheFillAndHandleFollowTheValue) {
  SliderRig r;
  r.slider->SetValue(2.5f);
  // 2.5 of 10 puts the fill's right anchor at 0.25, so it is 50 of the 200 units wide and the
  // handle stands at 540 + 50 = 590.
  EXPECT_FLOAT_EQ(r.fill->AnchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(r.fill->Size().x, 50);
  EXPECT_FLOAT_EQ(r.handle->WorldPosition().x, 590);
  // Changing the direction lays the parts out again without a new value. The fill now reaches from
  // 0.75 to the right end, and the handle moves to 740 - 50 = 690.
  r.slider->SetDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(r.fill->AnchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(r.handle->WorldPosition().x, 690);
  int events = 0;
  r.slider->onValueChanged.AddListener([&](float) { ++events; });
  // Clamped to 10, which is the one change that notifies. Setting 10 again changes nothing, and
  // the last call is silent by request, hence a count of one.
  r.slider->SetValue(20);
  EXPECT_FLOAT_EQ(r.slider->Value(), 10);
  r.slider->SetValue(10);
  r.slider->SetValueWithoutNotify(3);
  EXPECT_EQ(events, 1);
}

// A single input field with its text and placeholder labels stretched over the background, and a
// separate record for each of its three events. The listeners capture this, so the rig must not be
// moved.
struct FieldRig {
  UiScene s;
  InputField* field;
  Label* text;
  Label* placeholder;
  std::vector<std::string> changes, ends, submits;
  FieldRig() {
    Image& bg = s.AddImage("Name", nullptr, {0, 0}, {300, 40});
    field = &bg.Object().AddComponent<InputField>();
    text = &s.Add("Text", &bg.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object().AddComponent<Label>();
    // Neither label takes presses, so a tap lands on the background object, which holds the field.
    text->SetRaycastTarget(false);
    placeholder =
        &s.Add("Placeholder", &bg.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object().AddComponent<Label>();
    placeholder->SetText("Enter a name");
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    field->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
  }
  // Taps the field's centre before typing and throws if the focus is not taken. To go on with an
  // edit, call the driver's Type instead, since another tap would move the caret.
  void Type(const std::string& t) { s.driver.TypeInto(field->Object(), t); }
};

TEST(InputField, TypingAfterATapFillsTheFieldAndItsLabel) {
  FieldRig r;
  EXPECT_TRUE(r.placeholder->Enabled());
  r.Type("Ada");
  EXPECT_EQ(r.field->Text(), "Ada");
  EXPECT_EQ(r.s.driver.LabelText("Canvas/Name/Text"), "Ada");
  EXPECT_FALSE(r.placeholder->Enabled());
  // Each typed character notifies on its own, with the whole text so far.
  EXPECT_EQ(r.changes, (std::vector<std::string>{"A", "Ad", "Ada"}));
  // The caret steps from the end of "Ada" to before the last letter, Backspace removes the "d",
  // and the "n" goes in at the same place: "Ada", "Aa", "Ana".
  r.s.driver.Press(Key::Left);
  r.s.driver.Press(Key::Backspace);
  r.s.driver.Type("n");
  EXPECT_EQ(r.field->Text(), "Ana");
  // On a single-line field Return submits, ends the edit and gives up the focus, so both records
  // get one entry.
  r.s.driver.Press(Key::Return);
  EXPECT_EQ(r.submits, (std::vector<std::string>{"Ana"}));
  EXPECT_EQ(r.ends, (std::vector<std::string>{"Ana"}));
  EXPECT_FALSE(r.field->IsFocused());
  r.s.driver.Type("x");
  EXPECT_EQ(r.field->Text(), "Ana") << "keys reach only a focused field";
}

TEST(InputField, AFocusedFieldShowsItsCaretWhereTheKeysPutIt) {
  FieldRig r;
  // A label without a caret answers -1 and an empty place; the place may be dereferenced only
  // while the field has the focus.
  EXPECT_EQ(r.text->Caret(), -1);
  EXPECT_FALSE(r.text->PlaceOfCaret());
  r.Type("Ada");
  EXPECT_EQ(r.text->Caret(), 3);
  const float atEnd = r.text->PlaceOfCaret()->x;
  EXPECT_GT(atEnd, 0);
  r.s.driver.Press(Key::Left);
  EXPECT_EQ(r.text->Caret(), 2);
  EXPECT_LT(r.text->PlaceOfCaret()->x, atEnd);
  r.s.driver.Press(Key::Home);
  EXPECT_EQ(r.text->PlaceOfCaret()->x, 0);
  EXPECT_GT(r.text->PlaceOfCaret()->height, 0);
  r.s.driver.Press(Key::Return);
  EXPECT_EQ(r.text->Caret(), -1) << "the edit ended";
}

TEST(InputField, ATapElsewhereEndsTheEdit) {
  FieldRig r;
  // Spans y 510 to 610, clear of the field at 340 to 380, so the click is certain to land outside
  // it.
  r.s.AddImage("Elsewhere", nullptr, {0, 200}, {100, 100});
  r.Type("Bo");
  r.s.driver.Click("Canvas/Elsewhere");
  EXPECT_EQ(r.ends, (std::vector<std::string>{"Bo"}));
  // The pressed image does not become the selected object in the field's place; the selection is
  // simply cleared.
  EXPECT_EQ(r.s.ui.Events().Selected(), nullptr);
}

TEST(InputField, ContentTypesLimitsAndFiltersDropCharacters) {
  // A limit of 0 means no limit, as the longer texts that come through whole show.
  struct Case {
    InputField::ContentType type;
    int32_t limit;
    const char* typed;
    const char* want;
  };
  using T = InputField::ContentType;
  // The filter looks at what is already in the field, not just at the new character. A minus sign
  // is taken at the start alone, so "1-2" becomes "12". A second decimal point, a second "@" and a
  // dot right after a dot are dropped. Name also drops leading spaces and capitalises each word.
  const Case cases[] = {
      {T::Standard, 0, "hello world", "hello world"},
      {T::Standard, 5, "hello world", "hello"},
      {T::Standard, 3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"},  // characters, not bytes
      {T::IntegerNumber, 0, "-12a3-", "-123"},
      {T::IntegerNumber, 0, "1-2", "12"},
      {T::DecimalNumber, 0, "3.1.4,5", "3.145"},
      {T::Alphanumeric, 0, "ab_c-1 2", "abc12"},
      {T::Name, 0, "  ada lovelace", "Ada Lovelace"},
      {T::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
  };
  for (const Case& c : cases) {
    FieldRig r;
    r.field->SetContentType(c.type);
    r.field->SetCharacterLimit(c.limit);
    r.Type(c.typed);
    EXPECT_EQ(r.field->Text(), c.want) << c.typed;
  }
}

TEST(InputField, APerCharacterFilterDropsWhatTheFontCannotDraw) {
  FieldRig r;
  auto measurer = std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f, 0x2FF);
  // The "#" is marked as missing by name, apart from the CJK character, so the test covers two
  // ways in which a character cannot be drawn.
  measurer->SetMissing(U"#");
  r.s.ui.SetTextMeasurer(measurer);
  Label* label = r.text;
  // Returning U+0000 drops the character; returning another value inserts that one. The label is
  // asked at each keystroke, so the measurer has to be in place before the typing starts.
  r.field->onValidateInput = [label](const std::string&, int32_t, char32_t c) {
    return label->FontHasCharacter(c) ? c : U'\0';
  };
  r.Type("Zo\xC3\xAB #1 \xE6\x97\xA5");  // e with diaeresis is drawable, the CJK character is not
  EXPECT_EQ(r.field->Text(), "Zo\xC3\xAB 1 ");
}

TEST(InputField, ReadOnlyFieldsTakeTheFocusButNoText) {
  FieldRig r;
  // The text is set from code before the field becomes read-only, so that there is something for
  // Backspace to leave alone.
  r.field->SetText("fixed");
  r.field->SetReadOnly(true);
  r.Type("x");
  r.s.driver.Press(Key::Backspace);
  EXPECT_EQ(r.field->Text(), "fixed");
  EXPECT_TRUE(r.field->IsFocused());
}

TEST(InputField, MarkupTypedIsShownAsTyped) {
  FieldRig r;
  r.Type("<b>x</b>");
  // Rich text must be off on the field's label, or the typed tags would be read as markup instead
  // of being drawn.
  EXPECT_FALSE(r.text->RichText());
  EXPECT_EQ(r.text->PlainText(), "<b>x</b>");
}

TEST(InputField, MultiLineFieldsTakeNewlines) {
  FieldRig r;
  r.field->SetLineType(InputField::LineType::MultiLineNewline);
  // The newline becomes part of the text and does not end the edit, so "b" still reaches the
  // field.
  r.Type("a\nb");
  EXPECT_EQ(r.field->Text(), "a\nb");
  EXPECT_TRUE(r.field->IsFocused());
}

TEST(InputField, SettingTextCutsToTheLimit) {
  FieldRig r;
  r.field->SetCharacterLimit(4);
  r.field->SetText("abcdefg");
  EXPECT_EQ(r.field->Text(), "abcd");
  r.field->SetTextWithoutNotify("xy");
  // The listener gets the text after the cut, not the seven letters passed in, and the silent call
  // adds no second entry.
  EXPECT_EQ(r.changes, (std::vector<std::string>{"abcd"}));
}

// One step of an edit: Ctrl+A, typed text, a paste or a key.
struct EditStep {
  // The kind decides which of the other members counts: text for Type and Paste, key for Press,
  // neither for SelectAll.
  enum Kind { SelectAll, Type, Paste, Press } kind;
  const char* text = "";
  Key key = Key::Character;
};

// Runs short editing scripts against a selection and checks text, caret and both ends of the
// selection, on the field and on its label. Positions count characters, so the three Arabic
// letters select as 0 to 3 although they take six bytes.
TEST(InputField, SelectedTextIsReplacedRemovedOrCollapsedByCharacters) {
  using S = EditStep;
  using T = InputField::ContentType;
  const S all{S::SelectAll};
  struct Case {
    const char* name;
    const char* start;  // typed first
    std::vector<EditStep> steps;
    const char* want;
    // With nothing selected, both ends of the selection equal the caret. After Ctrl+A on "bob" the
    // selection is 0 to 3 with the caret at its end.
    int32_t caret;
    int32_t selectionStart, selectionEnd;
    T type = T::Standard;
    int32_t limit = 0;
    bool readOnly = false;
  };
  const char* arabic = "\xD8\xA8\xD9\x88\xD8\xA8";  // three letters, six bytes
  const char* cjk = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";  // four characters, twelve bytes
  // A selection is removed by the first character that is accepted, and the rest go in after it:
  // "mock" over "bob" leaves the caret at 4. A refused character removes nothing. Left and Right
  // collapse a selection to its start or end without a further step, so Left and then "x" gives
  // "xbob".
  const Case cases[] = {
      {"typing replaces it", "bob", {all, {S::Type, "mock"}}, "mock", 4, 4, 4},
      {"backspace removes it", "bob", {all, {S::Press, "", Key::Backspace}}, "", 0, 0, 0},
      {"delete removes it", "bob", {all, {S::Press, "", Key::Delete}}, "", 0, 0, 0},
      {"left goes to its start", "bob", {all, {S::Press, "", Key::Left}, {S::Type, "x"}}, "xbob", 1, 1, 1},
      {"right goes to its end", "bob", {all, {S::Press, "", Key::Right}, {S::Type, "x"}}, "bobx", 4, 4, 4},
      {"home collapses", "bob", {all, {S::Press, "", Key::Home}}, "bob", 0, 0, 0},
      {"end collapses", "bob", {{S::Press, "", Key::Home}, all, {S::Press, "", Key::End}}, "bob", 3, 3, 3},
      {"up keeps it", "bob", {all, {S::Press, "", Key::Up}}, "bob", 3, 0, 3},
      {"a paste replaces it", "bob", {all, {S::Paste, "ann"}}, "ann", 3, 3, 3},
      {"a paste drops newlines on one line", "bob", {all, {S::Paste, "a\nb"}}, "ab", 2, 2, 2},
      {"a paste without a selection goes in at the caret", "bob", {{S::Press, "", Key::Home}, {S::Paste, "x\xE6\x97\xA5"}},
       "x\xE6\x97\xA5" "bob", 2, 2, 2},
      {"arabic: typing replaces it", arabic, {all, {S::Type, "\xD9\x85"}}, "\xD9\x85", 1, 1, 1},
      {"arabic: selected by characters", arabic, {all}, arabic, 3, 0, 3},
      {"arabic: backspace removes it", arabic, {all, {S::Press, "", Key::Backspace}}, "", 0, 0, 0},
      {"arabic: a paste replaces it", arabic, {all, {S::Paste, "\xD9\x85\xD8\xB1"}}, "\xD9\x85\xD8\xB1", 2, 2, 2},
      {"cjk: selected by characters", cjk, {all}, cjk, 4, 0, 4},
      {"cjk: left goes to its start", cjk, {all, {S::Press, "", Key::Left}}, cjk, 0, 0, 0},
      {"cjk: typing replaces it", cjk, {all, {S::Type, "\xE6\x97\xA5"}}, "\xE6\x97\xA5", 1, 1, 1},
      {"cjk: right then backspace takes one character", cjk, {all, {S::Press, "", Key::Right}, {S::Press, "", Key::Backspace}},
       "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96", 3, 3, 3},
      // The selected characters make room under the limit and are gone
      // before the typed one is checked.
      {"a limit counts without the selection", "abcd", {all, {S::Paste, "wxyz12"}}, "wxyz", 4, 4, 4, T::Standard, 4},
      {"a number replaces a minus sign", "-12", {all, {S::Type, "5"}}, "5", 1, 1, 1, T::IntegerNumber},
      {"a refused character keeps the selection", "12", {all, {S::Type, "x"}}, "12", 2, 0, 2, T::IntegerNumber},
      {"read-only text stays selected", "", {all, {S::Type, "x"}, {S::Press, "", Key::Backspace}}, "fixed", 5, 0, 5,
       T::Standard, 0, true},
  };
  for (const Case& c : cases) {
    // Names the failing case in the output, since the checks below are shared by the whole table.
    SCOPED_TRACE(c.name);
    FieldRig r;
    r.field->SetContentType(c.type);
    r.field->SetCharacterLimit(c.limit);
    // The text has to be set from code, because a read-only field would refuse it when typed.
    if (c.readOnly) {
      r.field->SetText("fixed");
      r.field->SetReadOnly(true);
    }
    // This also taps the field, so it holds the focus by the time the steps send their keys.
    r.Type(c.start);
    for (const EditStep& step : c.steps) {
      switch (step.kind) {
        case S::SelectAll: r.s.driver.Press(Key::SelectAll); break;
        case S::Type: r.s.driver.Type(step.text); break;
        case S::Paste: r.s.ui.Events().Paste(step.text); break;
        case S::Press: r.s.driver.Press(step.key); break;
      }
    }
    EXPECT_EQ(r.field->Text(), c.want);
    EXPECT_EQ(r.field->CaretPosition(), c.caret);
    EXPECT_EQ(r.field->SelectionStart(), c.selectionStart);
    EXPECT_EQ(r.field->SelectionEnd(), c.selectionEnd);
    // The label draws the same characters as selected.
    EXPECT_EQ(r.text->SelectionStart(), c.selectionStart);
    EXPECT_EQ(r.text->SelectionEnd(), c.selectionEnd);
  }
}

TEST(InputField, TheSelectionIsDrawnOverTheSelectedCharactersWhileFocused) {
  FieldRig r;
  r.s.ui.SetTextMeasurer(std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f));
  r.text->SetFontSize(20);  // ten units a character
  // Two Latin and two CJK letters. The advance is fixed, so all four are ten units wide and the
  // selection ends at x 40, the full width of the line.
  r.Type("ab\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_TRUE(r.text->PlaceOfSelection().empty());
  r.s.driver.Press(Key::SelectAll);
  std::vector<Label::SelectionPlace> shown = r.text->PlaceOfSelection();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(shown[0].x0, 0);
  EXPECT_FLOAT_EQ(shown[0].x1, 40);
  EXPECT_FLOAT_EQ(shown[0].lineWidth, 40);
  EXPECT_GT(shown[0].height, 0);
  r.s.driver.Press(Key::Return);
  EXPECT_TRUE(r.text->PlaceOfSelection().empty()) << "the edit ended";
  // Focused again by a tap: the caret after the text, nothing selected.
  r.s.driver.Click(r.field->Object());
  EXPECT_FALSE(r.field->HasSelection());
  EXPECT_EQ(r.field->CaretPosition(), 4);
}

TEST(InputField, AMultiLineSelectionIsDrawnOnEachOfItsLines) {
  FieldRig r;
  r.s.ui.SetTextMeasurer(std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f));
  r.text->SetFontSize(20);
  r.field->SetLineType(InputField::LineType::MultiLineNewline);
  // Three lines, the middle one empty. The second place drawn therefore belongs to the third line,
  // and its top is two line heights down, not one.
  r.Type("abc\n\nde");
  r.field->SelectAll();
  const std::vector<Label::SelectionPlace> shown = r.text->PlaceOfSelection();
  ASSERT_EQ(shown.size(), 2u) << "the empty line has nothing to draw";
  EXPECT_FLOAT_EQ(shown[0].x1, 30);
  EXPECT_FLOAT_EQ(shown[1].x1, 20);
  EXPECT_FLOAT_EQ(shown[1].top, 2 * shown[0].height);
}

TEST(InputField, TapsOnAFocusedFieldPlaceTheCaretOrSelectAWordOrAll) {
  FieldRig r;
  r.s.ui.SetTextMeasurer(std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f));
  r.text->SetFontSize(20);  // ten units a character, the text at the label's top left
  // Typing first gives the field the focus; a first tap on an unfocused field does not place the
  // caret by position.
  r.Type("ada lovelace");
  const Rect box = r.text->Rect().WorldRect();
  // Turns a distance in characters into a screen point on the first line, five units below the
  // label's top edge.
  auto at = [&](float characters) { return Vector2{box.XMin() + 10 * characters, box.YMax() - 5}; };
  auto tap = [&](float characters) {
    r.s.m.clock.AdvanceSeconds(1);  // apart: one tap each
    r.s.driver.Tap(at(characters));
  };
  // A tap goes to the nearest boundary between characters: 1.2 is nearer to 1, and 1.6 is nearer
  // to 2.
  tap(1.2f);
  EXPECT_EQ(r.field->CaretPosition(), 1);
  EXPECT_FALSE(r.field->HasSelection());
  tap(1.6f);
  EXPECT_EQ(r.field->CaretPosition(), 2) << "the nearer boundary";
  // 250 units along is still inside the 300 wide field but beyond the 120 units of text, so the
  // caret goes after the last character.
  tap(25);
  EXPECT_EQ(r.field->CaretPosition(), 12) << "past the end";
  // Time passes before the pair of taps but not between them, so they count as a double tap. It
  // falls inside "lovelace", characters 4 to 12, and selects that word.
  r.s.m.clock.AdvanceSeconds(1);
  r.s.driver.Tap(at(5.5f));
  r.s.driver.Tap(at(5.5f));
  EXPECT_EQ(r.field->SelectionStart(), 4);
  EXPECT_EQ(r.field->SelectionEnd(), 12);
  r.s.driver.Type("Byron");
  EXPECT_EQ(r.field->Text(), "ada Byron");
  r.s.m.clock.AdvanceSeconds(1);
  // Three taps with no time between them select the whole text, "ada Byron", nine characters.
  for (int i = 0; i < 3; ++i) r.s.driver.Tap(at(1));
  EXPECT_EQ(r.field->SelectionStart(), 0);
  EXPECT_EQ(r.field->SelectionEnd(), 9);
}

TEST(InputField, TheFirstTapFocusesWithTheCaretAfterTheText) {
  FieldRig r;
  r.field->SetText("ada");
  r.s.ui.SetTextMeasurer(std::make_shared<FixedAdvanceTextMeasurer>(0.5f, 1.0f));
  const Rect box = r.text->Rect().WorldRect();
  // One unit from the left edge, which on a focused field would put the caret at 0. The expected 3
  // shows that the first tap ignores the position.
  r.s.driver.Tap({box.XMin() + 1, box.YMax() - 5});
  EXPECT_TRUE(r.field->IsFocused());
  EXPECT_EQ(r.field->CaretPosition(), 3);
}

// A drop-down with three options and a record of the values it reports. The listener is added
// after the options, so filling the list cannot leave an entry in the record.
struct DropdownRig {
  UiScene s;
  Dropdown* dd;
  std::vector<int32_t> values;
  DropdownRig() {
    Image& bg = s.AddImage("Mode", nullptr, {0, 100}, {200, 40});
    dd = &bg.Object().AddComponent<Dropdown>();
    Label& caption = s.Add("Caption", &bg.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                         .Object()
                         .AddComponent<Label>();
    caption.SetRaycastTarget(false);
    dd->SetCaptionText(&caption);
    dd->AddOptions({"Lives", "Towers", "Survive"});
    dd->onValueChanged.AddListener([this](int32_t v) { values.push_back(v); });
  }
};

TEST(Dropdown, ChoosingAnItemSetsTheValueAndClosesTheList) {
  DropdownRig r;
  EXPECT_EQ(r.s.driver.LabelText("Canvas/Mode/Caption"), "Lives");
  r.s.driver.Click("Canvas/Mode");
  ASSERT_TRUE(r.dd->IsExpanded());
  // The list opens below the drop-down.
  const Rect list = RectTransform::Of(r.dd->List())->WorldRect();
  // The drop-down's centre is at y 460 and it is 40 high, so its lower edge is at 440. The three
  // items are 40 high each, 120 in all.
  EXPECT_FLOAT_EQ(list.YMax(), 440);
  EXPECT_FLOAT_EQ(list.height, 120);
  // Items are buttons labelled with their option text, so the driver can choose one by label.
  r.s.driver.ClickButton("Towers");
  EXPECT_EQ(r.values, (std::vector<int32_t>{1}));
  EXPECT_EQ(r.s.driver.LabelText("Canvas/Mode/Caption"), "Towers");
  EXPECT_FALSE(r.dd->IsExpanded());
  // IsExpanded turns false at once, but the list's objects are looked for only after a frame has
  // run.
  r.s.m.loop.Step();
  EXPECT_EQ(r.s.driver.FindButtonByLabel("Survive"), nullptr) << "the list is gone after the frame";
}

TEST(Dropdown, APressOutsideTheListClosesItUnchanged) {
  DropdownRig r;
  // Spans y 140 to 180, well below the open list, which ends at 320. Only the blocker can be what
  // covers it.
  Button& other = r.s.AddButton("Other", nullptr, "Other", {0, -200}, {100, 40});
  int otherClicks = 0;
  other.onClick.AddListener([&] { ++otherClicks; });
  r.s.driver.Click("Canvas/Mode");
  EXPECT_THROW(r.s.driver.ClickButton("Other"), UiDriverError) << "the blocker covers the screen";
  // A bare tap at a point away from both the list and the drop-down, with no check of what lies
  // there, so it can land on the blocker.
  r.s.driver.Tap({100, 100});
  EXPECT_FALSE(r.dd->IsExpanded());
  EXPECT_TRUE(r.values.empty());
  // After this frame the blocker no longer covers the button, and the click goes through.
  r.s.m.loop.Step();
  r.s.driver.ClickButton("Other");
  EXPECT_EQ(otherClicks, 1);
}

TEST(Dropdown, ValuesAreClampedToTheOptions) {
  DropdownRig r;
  r.dd->SetValue(7);
  EXPECT_EQ(r.dd->Value(), 2);
  r.dd->SetValue(-3);
  EXPECT_EQ(r.dd->Value(), 0);
  // Listeners get the clamped index, not the one passed in: 7 becomes 2, the last of three
  // options, and -3 becomes 0.
  EXPECT_EQ(r.values, (std::vector<int32_t>{2, 0}));
  r.dd->ClearOptions();
  EXPECT_EQ(r.s.driver.LabelText("Canvas/Mode/Caption"), "");
}

}  // namespace
}  // namespace platform::ui
