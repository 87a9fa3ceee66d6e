/*
 * Drives an icon picker and its single cells with simulated clicks inside a test scene. A rig
 * registers a cell builder under a template path, assembles the popup by hand and fills a table of
 * four icons. Showing the popup turns table entries into cells, and clicks on those cells move the
 * selection. The chosen id reaches the test's callback when the popup closes, so tests look at the
 * collected ids around that call. The last tests build one cell without a popup to see how its
 * initialisers treat the button, the states and the listeners.
 */
#include "ui/dialogs/icon_selection_popup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "shell/global_context.h"
#include "ui/dialogs/selectable_scroll_item.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::Engine;
using platform::engine::GameObject;
namespace ui = platform::ui;
namespace gc = trelk::gameconfig;

constexpr const char* kItemPath = "UI/Test/IconItem";

// An icon: a button with marks that the item's states switch.
GameObject& IconItem(Engine& e, GameObject* parent) {
  ui::RectTransform& rt = ui::CreateUiObject(e, "Icon", parent);
  rt.SetSizeDelta({100, 100});
  ui::Image& face = rt.Object().AddComponent<ui::Image>();
  auto& button = rt.Object().AddComponent<ui::Button>();
  button.SetTargetGraphic(&face);
  auto& item = rt.Object().AddComponent<SelectableScrollItem>();
  item.image = &face;
  item.button = &button;
  item.lockedCanvasGroup = &rt.Object().AddComponent<ui::CanvasGroup>();
  for (const char* mark : {"Selected", "Locked", "Unlocked", "InUse"}) {
    GameObject& o = ui::CreateUiObject(rt.Object(), mark).Object();
    // The marks start hidden, so one that shows later was switched on by the item's own states.
    o.SetActive(false);
    // "InUse" has no test of its own and falls through to activeOnly. A new name added to the loop
    // would land there too unless it gets its own branch.
    auto& list = std::string(mark) == "Selected" ? item.selectedOnly
                 : std::string(mark) == "Locked" ? item.lockedOnly
                 : std::string(mark) == "Unlocked" ? item.unlockedOnly
                                                   : item.activeOnly;
    list.emplace_back(&o);
  }
  return rt.Object();
}

// mark must be one of the four names that IconItem creates, as the result of the lookup is
// dereferenced directly.
bool Shows(const SelectableScrollItem& item, const char* mark) {
  return item.Object().FindChild(mark)->ActiveSelf();
}

// The default id has to be a key of the rig's table, or the test for "default" and the empty id
// would find no cell to select.
class TestIconPopup final : public IconSelectionPopup {
 public:
  std::string defaultIconId() const override { return "knight"; }
};

// Kept apart from the gtest fixture so that a test can build further rigs of its own, as the
// default icon test does in a loop.
struct IconRig {
  IconRig() {
    scene.templates.Register(kItemPath, IconItem);
    GameObject& t = scene.ui.Add("Popup", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).Object();
    // The object stays inactive while its components are added and wired, and is switched on below
    // once the popup's references are in place.
    t.SetActive(false);
    ui::RectTransform::Of(&t)->Stretch();
    ui::RectTransform& title = scene.ui.Add("Title", &t, {0, 300}, {400, 60});
    ui::RectTransform& view = scene.ui.Add("Grid", &t, {0, -40}, {500, 500});
    view.Object().AddComponent<ui::Image>();
    auto& scroll = view.Object().AddComponent<ui::ScrollRect>();
    scroll.SetHorizontal(false);
    // Anchors and pivot sit at the top edge, so the content hangs down from there. Scrolling to
    // later rows moves it up, which gives the positive y that the scrolling test expects.
    ui::RectTransform& content = scene.ui.Add("Icons", &view.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500});
    auto& grid = content.Object().AddComponent<ui::GridLayoutGroup>();
    // In a view 500 wide, four cells fit in a row: 4 * 100 + 3 * 20 = 460, while five would need
    // 580.
    grid.SetCellSize({100, 100});
    grid.SetSpacing({20, 20});
    scroll.SetContent(&content);
    popup = &t.AddComponent<TestIconPopup>();
    popup->titleText = &title.Object().AddComponent<ui::Label>();
    popup->iconElementTemplate = kItemPath;
    popup->iconParent = &content;
    auto& scroller = view.Object().AddComponent<AutoScroller>();
    scroller.scrollRect = &scroll;
    popup->autoScroller = &scroller;
    t.SetActive(true);
    popup->InitDependencies(*scene.context);
    for (const char* id : {"knight", "archer", "mage", "rogue"}) {
      gc::IconTemplate icon;
      icon.name = id;
      icon.spriteName = std::string("icon_") + id;
      icons.Add(id, icon);
    }
  }
  // Static because the scene's initialiser calls it while the rig is still under construction.
  static DialogSceneSetup Translations() {
    DialogSceneSetup s;
    s.translations = {{"Title_ProfileImageSelectionPopup", "Choose a picture"}};
    return s;
  }
  // "mage" is missing from the default unlocked set, which gives the tests one locked icon among
  // four.
  void Show(const std::string& current, std::set<std::string> unlocked = {"knight", "archer", "rogue"}) {
    popup->ShowIcons(current, "AllianceAndPlayerIcons", std::move(unlocked), icons,
                     [this](const std::string& id) { chosen.push_back(id); });
    scene.Step();
  }
  SelectableScrollItem& Item(const std::string& id) { return *popup->Items().at(id); }
  void Click(const std::string& id) { scene.ui.driver.Click(Item(id).Object()); }

  DialogScene scene{Translations()};
  TestIconPopup* popup = nullptr;
  IconSelectionPopup::IconTable icons;
  std::vector<std::string> chosen;
};

struct IconPopupTest : ::testing::Test, IconRig {};

TEST_F(IconPopupTest, ShowsEveryIconAndSelectsTheOneInUse) {
  // Checked before Show: setting up the dependencies is enough to fill in the title.
  EXPECT_EQ(popup->titleText.Get()->Text(), "Choose a picture");
  Show("archer");
  ASSERT_EQ(popup->Items().size(), 4u);
  // "archer" was added second, hence index 1. Sorting by id would have put it at 0.
  EXPECT_EQ(Item("archer").Object().SiblingIndex(), 1u) << "the table's order";
  EXPECT_EQ(popup->selectedItemId(), "archer");
  EXPECT_TRUE(Item("archer").selected());
  EXPECT_TRUE(Shows(Item("archer"), "Selected"));
  EXPECT_TRUE(Shows(Item("archer"), "InUse"));
  EXPECT_FALSE(Shows(Item("knight"), "InUse"));
  EXPECT_FALSE(Item("mage").unlocked());
  EXPECT_TRUE(Shows(Item("mage"), "Locked"));
  // A locked cell is held back twice: its button takes no press, and its canvas group is dimmed to
  // half.
  EXPECT_FALSE(Item("mage").button.Get()->Interactable());
  EXPECT_FLOAT_EQ(Item("mage").lockedCanvasGroup.Get()->Alpha(), 0.5f);
  EXPECT_TRUE(Shows(Item("rogue"), "Unlocked"));
}

TEST_F(IconPopupTest, DefaultOrEmptyMeansTheKindsDefaultIcon) {
  for (const std::string current : {"default", ""}) {
    // A new rig for each value keeps the second round from passing on the selection left by the
    // first.
    IconRig t;
    t.Show(current);
    EXPECT_EQ(t.popup->selectedItemId(), "knight") << "'" << current << "'";
    EXPECT_TRUE(t.Item("knight").active());
  }
}

TEST_F(IconPopupTest, ClicksSelectUnlockedIconsAndTheChoiceAppliesOnClose) {
  Show("knight");
  Click("mage");
  EXPECT_EQ(popup->selectedItemId(), "knight") << "a locked icon does nothing";
  Click("rogue");
  EXPECT_EQ(popup->selectedItemId(), "rogue");
  EXPECT_FALSE(Item("knight").selected());
  EXPECT_TRUE(Item("rogue").selected());
  Click("rogue");
  EXPECT_TRUE(Item("rogue").selected()) << "the selected icon again changes nothing";
  EXPECT_TRUE(chosen.empty()) << "nothing is applied before the popup closes";
  popup->Close();
  // Three clicks end in one callback: the locked one is ignored, the repeated one changes nothing,
  // and Close hands over the selection that stands at that moment.
  EXPECT_EQ(chosen, (std::vector<std::string>{"rogue"}));
}

TEST_F(IconPopupTest, ALockedOrUnknownSelectionIsNotApplied) {
  // The id in use is locked: it is shown selected, but cannot be used.
  Show("mage");
  EXPECT_EQ(popup->selectedItemId(), "mage");
  EXPECT_TRUE(Item("mage").unlocked()) << "a selected item is marked unlocked";
  EXPECT_FALSE(popup->CanUseSelectedIcon());
  // The refusal is tried on both paths that could apply a choice, the direct call here and the
  // close below.
  EXPECT_FALSE(popup->ChangeIcon());
  popup->Close();
  EXPECT_TRUE(chosen.empty());
}

TEST_F(IconPopupTest, AnIdInUseMissingFromTheTableSelectsNothing) {
  Show("dragon");
  EXPECT_EQ(popup->selectedItemId(), "");
  for (const auto& [id, item] : popup->Items()) {
    EXPECT_FALSE(item->selected()) << id;
    EXPECT_FALSE(item->active()) << id;
  }
  popup->Close();
  EXPECT_TRUE(chosen.empty());
  // An unknown id leaves the selection empty, so the empty id must not count as unlocked, or
  // closing could apply it.
  EXPECT_FALSE(popup->IsIconUnlocked(""));
}

TEST_F(IconPopupTest, SelectingScrollsTheGridToTheIcon) {
  // Sixteen extras and the rig's four make 20 cells in five rows, 5 * 100 + 4 * 20 = 580 deep,
  // which is 80 more than the view's height.
  for (int i = 0; i < 16; ++i) {
    gc::IconTemplate icon;
    icon.name = "extra" + std::to_string(i);
    icons.Add(*icon.name, icon);
  }
  Show("extra15", {"extra15"});
  // The position is read after many frames and not after the first, which leaves room for a scroll
  // that takes time.
  scene.Step(60);
  auto* content = popup->iconParent.Get();
  EXPECT_GT(content->AnchoredPosition().y, 0) << "the last row was below the frame";
}

// --- SelectableScrollItem on its own ---

struct ItemTest : ::testing::Test {
  ItemTest() {
    // The same builder as for the popup's cells, so both groups of tests work on an identical
    // item.
    GameObject& o = IconItem(scene.ui.m.engine, &scene.ui.canvas.Object());
    item = o.GetComponent<SelectableScrollItem>();
    item->InitDependencies(*scene.context);
    scene.Step();
  }
  DialogScene scene;
  SelectableScrollItem* item = nullptr;
  std::vector<std::string> clicks;
  SelectableScrollItem::Callback Note() {
    return [this](const std::string& id) { clicks.push_back(id); };
  }
};

TEST_F(ItemTest, InitialisersSetTheButtonAndKeepTheStates) {
  struct Case {
    bool locked;
    bool withCallback;
    bool before;
    bool interactable;
  };
  // With a callback the button ends up interactable in both forms. Without one, Init leaves the
  // button as it was, while InitLocked turns it off.
  const std::vector<Case> cases = {
      {false, true, false, true},  {false, false, false, false}, {false, false, true, true},
      {true, true, false, true},   {true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "locked " << c.locked << " callback " << c.withCallback);
    // One item serves all the rows, so the starting value is set anew each time; otherwise the
    // result of the previous row would decide the rows that keep it.
    item->button.Get()->SetInteractable(c.before);
    item->SetSelected(true);
    item->SetActive(true);
    auto cb = c.withCallback ? Note() : SelectableScrollItem::Callback{};
    if (c.locked) {
      item->InitLocked("x", cb);
    } else {
      item->Init("x", cb);
    }
    EXPECT_EQ(item->button.Get()->Interactable(), c.interactable);
    EXPECT_TRUE(item->selected());
    EXPECT_TRUE(item->active());
    EXPECT_TRUE(Shows(*item, "Selected")) << "the states are written again";
    EXPECT_EQ(item->unlocked(), !c.locked);
  }
}

TEST_F(ItemTest, AClickCallsBackWithTheIdOnce) {
  item->Init("first", Note());
  item->Init("second", Note());
  scene.ui.driver.Click(item->Object());
  EXPECT_EQ(clicks, (std::vector<std::string>{"second"})) << "earlier listeners are replaced";
  // This longer form gets a callback too and still leaves the button off, unlike the short
  // InitLocked in the table above, where a callback makes a locked item clickable.
  item->InitLocked("AllianceAndPlayerIcons", "badge", "third", Note());
  EXPECT_FALSE(item->button.Get()->Interactable()) << "never clickable this way";
  EXPECT_EQ(item->id(), "third");
}

}  // namespace
