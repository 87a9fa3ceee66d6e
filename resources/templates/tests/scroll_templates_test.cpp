// The list and page templates driven as a player would: dragged and tapped
// through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/scroll_view.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/scroll_items.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using platform::engine::GameObject;

// The constructor registers the built-in templates first, because Show uses the result of Load
// without a check. Show places the instance under the scene's canvas, where the driver's pointer
// events can reach it.
struct ScrollTemplates : ::testing::Test {
  ScrollTemplates() { trelk::templates::RegisterBuiltInTemplates(scene.templates); }
  GameObject& Show(const std::string& path) {
    return scene.templates.Load(path)->Instantiate(scene.M().engine, &scene.ui.canvas.Object());
  }
  // Adds each item's active flag as 0 or 1, so an item that is found but switched off in the
  // hierarchy is not counted as a row.
  size_t Rows(GameObject& list) {
    size_t n = 0;
    for (auto* item : list.GetComponentsInChildren<SimpleScrollItem>()) n += item->Object().ActiveInHierarchy();
    return n;
  }
  DialogScene scene;
};

TEST_F(ScrollTemplates, TheListFillsAsItIsDragged) {
  GameObject& top = Show("UI/Tour/ScrollList");
  scene.Step(120);
  GameObject& view = *top.FindChild("View");
  const size_t first = Rows(view);
  EXPECT_GE(first, 4u);
  EXPECT_LE(first, 7u) << "only what the view holds";
  const ui::Vector2 c = scene.ui.driver.CenterOf(view);
  // The pointer moves 300 units along y in 10 moves. The 120 steps after it let the list come to
  // rest before the rows are counted again. The count must grow but stay below 40, so one drag may
  // not fill the list without bound.
  scene.ui.driver.Drag(c, c + ui::Vector2{0, 300}, 10);
  scene.Step(120);
  EXPECT_GT(Rows(view), first);
  EXPECT_LT(Rows(view), 40u);
}

TEST_F(ScrollTemplates, ASwipeTurnsThePage) {
  GameObject& top = Show("UI/Tour/PageScroller");
  scene.Step();
  auto* handler = top.GetComponentInChildren<PageScrollHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->totalNumPanels(), 3);
  // The pointer goes 300 units to the left at a constant height. After the page settles, index 1
  // must match an offset of minus one panel size.
  scene.ui.driver.Drag({900, 360}, {600, 360}, 12);
  scene.Step(70);
  EXPECT_EQ(handler->selectedPanelIndex(), 1);
  EXPECT_FLOAT_EQ(handler->panelParent.Get()->AnchoredPosition().x, -handler->panelSize());
}

// Supplies an empty default icon id. The test hands the current id, "red", to ShowIcons itself.
class BadgePicker final : public IconSelectionPopup {
 public:
  std::string defaultIconId() const override { return {}; }
};

TEST_F(ScrollTemplates, TheIconPickerAppliesATappedBadgeOnClose) {
  scene.templates.Register("UI/Test/BadgePicker", [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
    return trelk::templates::BuildIconSelectPopup(
        e, p, [](GameObject& o) -> IconSelectionPopup& { return o.AddComponent<BadgePicker>(); });
  });
  auto* popup = scene.root->ShowPopupImmediate<IconSelectionPopup>("UI/Test/BadgePicker",
                                                                   PopUpDialog::kDefaultFrame, false);
  ASSERT_NE(popup, nullptr);
  IconSelectionPopup::IconTable icons;
  for (const char* id : {"red", "blue", "green"}) {
    trelk::gameconfig::IconTemplate icon;
    icon.name = id;
    icon.spriteName = std::string("Star_") + id;
    icons.Add(id, icon);
  }
  std::vector<std::string> chosen;
  // The table holds three icons, but the list of owned ids has just red and green, so a tap on
  // blue leaves the selection alone. The callback is expected to have run once by the time Close
  // returns, with the final choice.
  popup->ShowIcons("red", "AllianceAndPlayerIcons", {"red", "green"}, icons,
                   [&](const std::string& id) { chosen.push_back(id); });
  scene.Step(30);
  scene.ui.driver.Click(popup->Items().at("blue")->Object());
  EXPECT_EQ(popup->selectedItemId(), "red") << "blue is locked";
  scene.ui.driver.Click(popup->Items().at("green")->Object());
  EXPECT_EQ(popup->selectedItemId(), "green");
  popup->Close();
  EXPECT_EQ(chosen, (std::vector<std::string>{"green"}));
}

}  // namespace
