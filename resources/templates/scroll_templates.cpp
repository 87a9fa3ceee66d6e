// Lists and pages in the built-in art: the icon picker's grid and item, and
// two tour screens, a long list that fills as it is scrolled and a row of
// swiped pages. Sizes are in canvas units of a 1280 x 720 reference screen.
#include "resources/templates/scroll_templates.h"

#include <memory>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/selectable_scroll_item.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/scroll_items.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kClear;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

// Builds trees of UI objects in code and registers the builders by path, so that an instantiated
// template arrives with its components added and their pointers to one another set. VerticalScroll
// gives the picker and the tour list a masked view with a content; BuildScrollingGrid does the
// like for other builders, with a content anchored differently. Parts that show a state are built
// inactive and put on lists in the item's component. The tour list gets its rows only at run time,
// from the manager that TourScrollList creates in Start and feeds on scroll events.
constexpr ui::Color kShade{0.04f, 0.06f, 0.14f, 0.35f};

ui::Image& Sprite(GameObject& o, const char* sheet, const char* name, ui::Vector2 size, bool sliced) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

// A vertical scroll view: the view masks, the content is pivoted at its top.
struct ScrollParts {
  // Plain pointers into the view's own object tree: they own nothing and are good only as long as
  // the view lives.
  ui::ScrollRect* scroll;
  ui::RectTransform* content;
};
ScrollParts VerticalScroll(GameObject& view, ui::Color back) {
  view.AddComponent<ui::Image>().SetColor(back);
  view.AddComponent<ui::RectMask2D>();
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Both anchors lie on the view's top edge, so the size delta's y is the content's height itself.
  // It starts at 0 and grows downwards from the pivot; the caller has to add a layout group and a
  // size fitter to give it a height.
  ui::RectTransform& content = Place(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  return {&scroll, &content};
}

// --- The icon picker ---

GameObject& IconItem(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "IconItem", parent);
  // The picker's grid uses the same 112 for its cells, so the item looks alike inside and outside
  // a grid. The offsets of the parts below are chosen against this size.
  top.SetSizeDelta({112, 112});
  ui::Image& frame = Sprite(top.Object(), "Popups", "Graphic_Scroll_Item", {96, 96}, true);
  auto& button = parts::AddButton(top.Object());
  button.SetTargetGraphic(&frame);
  auto& item = top.Object().AddComponent<SelectableScrollItem>();
  item.button = &button;
  // The group sits on the top object, so what is set on it reaches the frame and all the parts
  // below together.
  item.lockedCanvasGroup = &top.Object().AddComponent<ui::CanvasGroup>();

  ui::RectTransform& selected = Stretched(top.Object(), "Selected");
  // The layers over the frame take no pointer hits, which leaves the frame, the button's target
  // graphic, as the surface that is hit. The same holds for the icon, the lock and the check mark.
  Sprite(selected.Object(), "Popups", "Graphic_Scroll_Item_Selected", {96, 96}, true).SetRaycastTarget(false);
  selected.Object().SetActive(false);
  item.selectedOnly.emplace_back(&selected.Object());

  ui::RectTransform& icon = Stretched(top.Object(), "Icon");
  // Inset by 14 on each side, the picture gets 112 - 28 = 84 units each way. Created after
  // "Selected", it is drawn over the selection frame and not hidden by it.
  icon.SetOffsetMin({14, 14});
  icon.SetOffsetMax({-14, -14});
  ui::Image& picture = Sprite(icon.Object(), "AllianceAndPlayerIcons", "default", {128, 128}, false);
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  item.image = &picture;

  // Anchor and pivot share the bottom right corner, so the offset is a plain margin of 6. The
  // check mark below does the same at the top left: the lock covers x 66 to 106 and the mark x 6
  // to 42, so both can show at once.
  ui::RectTransform& lock = Place(top.Object(), "Lock", {1, 0}, {1, 0}, {1, 0}, {-6, 6}, {40, 40});
  Sprite(lock.Object(), "CommonUI", "Lock", {64, 64}, false).SetRaycastTarget(false);
  lock.Object().SetActive(false);
  item.lockedOnly.emplace_back(&lock.Object());

  ui::RectTransform& inUse = Place(top.Object(), "InUse", {0, 1}, {0, 1}, {0, 1}, {6, -6}, {36, 36});
  Sprite(inUse.Object(), "Popups", "Checkmark", {64, 64}, false).SetRaycastTarget(false);
  inUse.Object().SetActive(false);
  item.activeOnly.emplace_back(&inUse.Object());
  return top.Object();
}

// A popup kind for the tour: no default icon, the base title.
class TourIconSelectionPopup final : public IconSelectionPopup {
 public:
  std::string defaultIconId() const override { return {}; }
};

// --- The lazy list ---

// Owns the tour list's lazy manager and fills rows with sample players.
class TourScrollList final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<ui::ScrollRect> scroll;
  platform::engine::WeakRef<ui::RectTransform> content;
  int32_t rows = 40;

 protected:
  // Reads the references here because ScrollList sets them only after AddComponent has returned.
  // If either is unset or its object is gone, no list is made and list_ stays null.
  void Start() override {
    ui::RectTransform* c = content.Get();
    ui::ScrollRect* s = scroll.Get();
    if (c == nullptr || s == nullptr) return;
    // The row factory captures the content as a raw pointer, so the manager must not be used once
    // the content is gone. The last argument fills a row from its index.
    list_ = std::make_unique<LazyScrollItemManager<SimpleScrollItem>>(
        *c, nullptr, *this, [c] { return Row(c->Object()); }, 3, [](SimpleScrollItem& item, int32_t i) {
          static const char* const names[] = {"Tamsin", "Oskar", "Ilse", "Rafe", "Mirela", "Bodo", "Nell", "Yaro"};
          if (ui::Label* l = item.label.Get()) {
            // The index counts from 0 and the rank from 1: i = 9 gives "10.  Oskar    2067", since
            // 9 % 8 = 1 and 2400 - 333 = 2067. With 40 rows the last score is 957; from i = 65 on
            // scores would be negative.
            l->SetText(std::to_string(i + 1) + ".  " + names[i % 8] + "    " + std::to_string(2400 - 37 * i));
          }
        });
    // The maximum is set before the first fill, so that the fill already has its limit. The first
    // fill is asked for by hand because the listener below runs only when the scroll position
    // changes.
    list_->SetMaxNumber(rows);
    list_->AddItemsIfNeeded();
    s->onValueChanged.AddListener([this](ui::Vector2) {
      if (list_) list_->AddItemsIfNeeded();
    });
  }
  void OnDestroy() override { list_.reset(); }

 private:
  static SimpleScrollItem* Row(GameObject& parent) {
    ui::RectTransform& rt = ui::CreateUiObject(parent, "Row");
    rt.SetSizeDelta({0, 84});
    Sprite(rt.Object(), "Popups", "Graphic_Scroll_Item", {96, 96}, true);
    // The preferred height is what the layout group and the fitter add up: ten rows take 10 * 84 +
    // 9 * 12 + 16 = 964 units. The size delta's width can stay 0, as the group sets the width.
    rt.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(84);
    auto& item = rt.Object().AddComponent<SimpleScrollItem>();
    ui::RectTransform& text = Stretched(rt.Object(), "Label");
    text.SetOffsetMin({28, 0});
    item.label = &Text(text.Object(), 30, kInk, ui::TextAnchor::MiddleLeft);
    return &item;
  }

  std::unique_ptr<LazyScrollItemManager<SimpleScrollItem>> list_;
};

GameObject& ScrollList(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ScrollList", parent);
  top.Stretch();
  ui::RectTransform& title = Place(top.Object(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 60});
  Text(title.Object(), 40, kWhite).SetText("Leaderboard");
  // Stretched in height only: 160 less than the screen and moved down by 40, which leaves 120 free
  // above for the title and 40 below. On 720 units the view is 560 high.
  ui::RectTransform& view = Place(top.Object(), "View", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -40}, {700, -160});
  ScrollParts parts = VerticalScroll(view.Object(), kShade);
  auto& group = parts.content->Object().AddComponent<ui::VerticalLayoutGroup>();
  group.SetSpacing(12);
  group.SetPadding({16, 16, 16, 0});
  group.SetChildForceExpandHeight(false);
  // Without the fitter the content would keep the height of 0 it was created with, and there would
  // be nothing to scroll.
  parts.content->Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& owner = view.Object().AddComponent<TourScrollList>();
  owner.scroll = parts.scroll;
  owner.content = parts.content;
  return top.Object();
}

// --- The pages ---

GameObject& PageView(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PageScroller", parent);
  top.Stretch();
  // On the reference screen this is 1080 x 560, with 80 free below; the dots take 30 to 60 of
  // that.
  ui::RectTransform& view = Place(top.Object(), "View", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -160});
  view.Object().AddComponent<ui::Image>().SetColor(kShade);
  view.Object().AddComponent<ui::RectMask2D>();
  // The pivot is on the left edge, so a strip made wider than the view extends to the right and
  // the first page stays in place.
  ui::RectTransform& pages = Place(view.Object(), "Pages", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto& group = pages.Object().AddComponent<ui::HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(true);
  auto& handler = view.Object().AddComponent<PageScrollHandler>();
  // The strip has to be known to the handler before the loop below hands it the pages.
  handler.panelParent = &pages;
  auto& scroller = view.Object().AddComponent<PageScroller>();
  scroller.pageChangeHandler = &handler;
  scroller.dragTargetTransform = &pages;
  const char* const titles[] = {"Heroes", "Battle", "Shop"};
  for (const char* title : titles) {
    ui::RectTransform& page = ui::CreateUiObject(top.Object(), std::string("Page_") + title);
    ui::RectTransform& card = Stretched(page.Object(), "Card");
    card.SetOffsetMin({40, 30});
    card.SetOffsetMax({-40, -30});
    Sprite(card.Object(), "Popups", "Popup_Frame", {160, 160}, true);
    Text(Stretched(card.Object(), "Title").Object(), 64, kInk).SetText(title);
    // Added before AddPanel, so that the page already has its layout element when the handler
    // receives it.
    page.Object().AddComponent<ui::LayoutElement>();
    handler.AddPanel(page);
  }
  // The dots under the pages.
  ui::RectTransform& dots = Place(top.Object(), "Dots", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {120, 30});
  auto& row = dots.Object().AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(16);
  // The count is written out and not taken from the titles, so a page added above needs a dot here
  // too.
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform& dot = ui::CreateUiObject(dots.Object(), "Dot");
    dot.Object().AddComponent<ui::Image>().SetColor(i == 1 ? kWhite : kShade);
  }
  return top.Object();
}

}  // namespace

GameObject& BuildIconSelectPopup(Engine& e, GameObject* parent,
                                 const std::function<IconSelectionPopup&(GameObject&)>& addPopup) {
  ui::RectTransform& top = ui::CreateUiObject(e, "IconSelectPopup", parent);
  top.Stretch();
  // The callback must put the component on the object it is given, since the fields set below
  // belong to that popup.
  IconSelectionPopup& popup = addPopup(top.Object());
  popup.SetSize(0.7f, 0.8f);
  ui::RectTransform& titleObjects = Stretched(top.Object(), "TitleObjects");
  titleObjects.Object().SetActive(false);
  popup.titleObjects = &titleObjects;
  popup.titleText = &Text(Stretched(titleObjects.Object(), "Title").Object(), 32, kWhite);

  ui::RectTransform& view = Stretched(top.Object(), "Grid");
  view.SetOffsetMin({8, 8});
  view.SetOffsetMax({-8, -8});
  ScrollParts parts = VerticalScroll(view.Object(), kClear);
  auto& grid = parts.content->Object().AddComponent<ui::GridLayoutGroup>();
  // The number of columns follows from the width: 800 units hold six, as 6 * 112 + 5 * 18 + 36 =
  // 798. Twenty icons then make four rows, 538 high.
  grid.SetCellSize({112, 112});
  grid.SetSpacing({18, 18});
  grid.SetPadding({18, 18, 18, 18});
  grid.SetChildAlignment(ui::TextAnchor::UpperCenter);
  parts.content->Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroller = view.Object().AddComponent<AutoScroller>();
  scroller.scrollRect = parts.scroll;
  // These repeat the grid's vertical padding and should change with it.
  scroller.paddingTop = 18;
  scroller.paddingBottom = 18;
  // A path, not an object: RegisterScrollTemplates must have run before the popup creates its
  // first icon.
  popup.iconElementTemplate = kIconSelectItemPath;
  popup.iconParent = parts.content;
  popup.autoScroller = &scroller;
  return top.Object();
}

void RegisterScrollTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(kIconSelectItemPath, IconItem);
  registry.Register("UI/Tour/IconSelectPopup", [](Engine& e, GameObject* p) -> GameObject& {
    return BuildIconSelectPopup(e, p, [](GameObject& o) -> IconSelectionPopup& {
      return o.AddComponent<TourIconSelectionPopup>();
    });
  });
  registry.Register("UI/Tour/ScrollList", ScrollList);
  registry.Register("UI/Tour/PageScroller", PageView);
}

ScrollingGrid BuildScrollingGrid(platform::engine::GameObject& view, platform::ui::Vector2 cellSize,
                                 platform::ui::Vector2 spacing, platform::ui::RectOffset padding,
                                 bool onHomePage) {
  namespace ui = platform::ui;
  view.AddComponent<ui::Image>().SetColor(parts::kClear);
  view.AddComponent<ui::RectMask2D>();
  // Both kinds are used through the ScrollRect base, so the rest of the set-up is the same for
  // either.
  ui::ScrollRect& scroll =
      onHomePage ? view.AddComponent<NestedScrollView>() : view.AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Stretched over the view, so that its size delta is how much longer than
  // the view the grid is: a grid that fits stays still under a drag (on a
  // page, the drag goes to the pages).
  ui::RectTransform& content = parts::Place(view, "Content", {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  content.Object().AddComponent<ScrollViewEnabler>().scrollRect = &scroll;
  auto& grid = content.Object().AddComponent<ui::GridLayoutGroup>();
  grid.SetCellSize(cellSize);
  grid.SetSpacing(spacing);
  grid.SetPadding(padding);
  grid.SetChildAlignment(ui::TextAnchor::UpperCenter);
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroller = view.AddComponent<AutoScroller>();
  scroller.scrollRect = &scroll;
  // Taken from the grid's own padding, so the scroller and the layout agree whatever the caller
  // passes.
  scroller.paddingTop = static_cast<float>(padding.top);
  scroller.paddingBottom = static_cast<float>(padding.bottom);
  return {&scroll, &content, &scroller};
}

}  // namespace trelk::templates
