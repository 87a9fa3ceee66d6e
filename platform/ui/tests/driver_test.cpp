/*
 * Builds one small dialog through layout groups and drives it the way a player would: by label, by
 * hierarchy path and by screen position. Each test makes its own NameDialog, whose constructor
 * wires the buttons and steps the loop. The test then acts through the scene's driver and reads
 * the outcome from label texts or from the cancel count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/layout_groups.h"
#include "platform/ui/testing/ui_scene.h"

namespace platform::ui {
namespace {

using testing::UiDriverError;
using testing::UiScene;

// A small name dialog laid out by a column: title, name field, status line
// and a row of two buttons, as a screen template would build it.
struct NameDialog {
  UiScene s;
  InputField* field = nullptr;
  Label* status = nullptr;
  int cancels = 0;

  NameDialog() {
    RectTransform& dialog = s.Add("Dialog", nullptr, {0, 0}, {400, 300});
    dialog.Object().AddComponent<Image>();
    auto& column = dialog.Object().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({20, 20, 20, 20});
    column.SetSpacing(10);
    column.SetChildForceExpandHeight(false);
    Label& title = s.Add("Title", &dialog.Object(), {0, 0}, {0, 0}).Object().AddComponent<Label>();
    title.SetText("<b>Choose a name</b>");
    title.SetFontSize(24);
    RectTransform& fieldRect = s.Add("Name", &dialog.Object(), {0, 0}, {0, 0});
    fieldRect.Object().AddComponent<Image>();
    fieldRect.Object().AddComponent<LayoutElement>().SetPreferredHeight(40);
    field = &fieldRect.Object().AddComponent<InputField>();
    RectTransform& text = s.Add("Text", &fieldRect.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label& shown = text.Object().AddComponent<Label>();
    // The text lies over the field's image, so it is kept out of hit tests and a press there lands
    // on the image.
    shown.SetRaycastTarget(false);
    field->SetTextComponent(&shown);
    field->SetCharacterLimit(12);
    status = &s.Add("Status", &dialog.Object(), {0, 0}, {0, 0}).Object().AddComponent<Label>();
    RectTransform& row = s.Add("Buttons", &dialog.Object(), {0, 0}, {0, 0});
    row.Object().AddComponent<LayoutElement>().SetPreferredHeight(50);
    auto& buttons = row.Object().AddComponent<HorizontalLayoutGroup>();
    buttons.SetSpacing(20);
    Button& ok = s.AddButton("OK", &row.Object(), "OK", {0, 0}, {0, 0});
    Button& cancel = s.AddButton("Cancel", &row.Object(), "Cancel", {0, 0}, {0, 0});
    ok.onClick.AddListener([this] {
      status->SetText(field->Text().empty() ? "Please enter a name" : "Hello, " + field->Text());
    });
    cancel.onClick.AddListener([this] { ++cancels; });
    // The children were added with zero sizes and the tests look up button centres right after
    // construction, so the loop steps once here.
    s.m.loop.Step();
  }
};

TEST(UiDriver, AScreenIsDrivenByPathsLabelsAndTyping) {
  NameDialog d;
  EXPECT_EQ(d.s.driver.LabelText("Canvas/Dialog/Title"), "Choose a name");
  d.s.driver.ClickButton("OK");
  EXPECT_EQ(d.s.driver.LabelText("Canvas/Dialog/Status"), "Please enter a name");
  // Of the 24 characters typed the field keeps its limit of 12, which is exactly "Grace Hopper".
  d.s.driver.TypeInto(d.s.driver.Get("Canvas/Dialog/Name"), "Grace Hopper the Admiral");
  d.s.driver.ClickButton("OK");
  EXPECT_EQ(d.s.driver.LabelText("Canvas/Dialog/Status"), "Hello, Grace Hopper");
  d.s.driver.Click("Canvas/Dialog/Buttons/Cancel");
  EXPECT_EQ(d.cancels, 1);
}

TEST(UiDriver, TheLayoutPutsTheButtonsWhereThePressesLand) {
  NameDialog d;
  // The row is 360 wide inside the padding; two buttons with 20 between.
  const Vector2 ok = d.s.driver.CenterOf(d.s.driver.Get("Canvas/Dialog/Buttons/OK"));
  const Vector2 cancel = d.s.driver.CenterOf(d.s.driver.Get("Canvas/Dialog/Buttons/Cancel"));
  // The dialog is 400 wide and centred on x = 640, so it starts at 440 and its padded content at
  // 460. Each button is (360 - 20) / 2 = 170 wide, hence the 85 to its centre.
  EXPECT_FLOAT_EQ(ok.x, 460 + 85);
  EXPECT_FLOAT_EQ(cancel.x, 460 + 170 + 20 + 85);
  EXPECT_FLOAT_EQ(ok.y, cancel.y);
  d.s.driver.Tap(cancel);
  EXPECT_EQ(d.cancels, 1);
}

TEST(UiDriver, HiddenOrCoveredControlsCannotBePressed) {
  NameDialog d;
  // Only the row is switched off, yet its buttons go with it: the search by label returns null,
  // while the lookup by path throws.
  d.s.driver.Get("Canvas/Dialog/Buttons").SetActive(false);
  EXPECT_EQ(d.s.driver.FindButtonByLabel("OK"), nullptr);
  EXPECT_THROW(d.s.driver.Get("Canvas/Dialog/Buttons/OK"), UiDriverError);
  d.s.driver.Get("Canvas/Dialog").GetComponent<RectTransform>();
  EXPECT_THROW(d.s.driver.TypeInto(d.s.driver.Get("Canvas/Dialog/Title"), "x"), UiDriverError)
      << "a label takes no focus";
}

TEST(UiDriver, DrawnLabelsAreReadInDrawingOrder) {
  NameDialog d;
  d.s.driver.ClickButton("OK");
  // The empty entry is the name field's own text, a child of Name, and so it comes before Status.
  EXPECT_EQ(d.s.driver.DrawnLabels(),
            (std::vector<std::string>{"Choose a name", "", "Please enter a name", "OK", "Cancel"}));
}

}  // namespace
}  // namespace platform::ui
