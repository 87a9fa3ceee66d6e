// The PvE map page, its node selectors, the single-player map menu and the boss item in the built-in art.
//
// The page fills the home screen's page area (1280 x 512): the column of
// nodes on the left, the chosen node's board on the right with its name and
// stars across the top, the difficulty tabs below them, the level list on
// the left half and the node's picture over the boss level on the right.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/map_stand_ins.h"
#include "screens/progress/pve_map.h"
#include "ui/widgets/scroll_helpers.h"
#include "ui/widgets/toggle_button.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kClear;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
constexpr const char* kCommon = "CommonUI";
constexpr ui::Color kGoldText{1.0f, 0.85f, 0.3f, 1};
// Used in three places that must agree: the page's column, the board, which starts where the
// column ends at 20 + 330 = 350, and the selectors. A selector is 24 narrower because the list
// inside the column has a margin of 12 on both sides.
constexpr float kColumnWidth = 330;
constexpr float kSelectorHeight = 124;

// The size on the screen is also passed as the sprite's size, and the aspect is kept, so a picture
// of another shape fits inside the box undistorted. Icons let presses through to whatever button
// lies under them.
ui::Image& Icon(GameObject& parent, std::string name, const char* sheet, const std::string& sprite, ui::Vector2 anchor,
                ui::Vector2 at, ui::Vector2 size) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, at, size);
  ui::Image& img = Picture(rt.Object(), sheet, sprite, size);
  img.SetPreserveAspect(true);
  return img;
}

// A vertical list that scrolls inside `view`; returns where the items go.
// The lists are on a page of the home screen: a sideways swipe on one turns
// the page.
GameObject& ScrollingColumn(GameObject& view, float spacing) {
  view.AddComponent<ui::RectMask2D>();
  // Invisible, but it gives the list a surface to be dragged by, between and below its items too.
  view.AddComponent<ui::Image>().SetColor(kClear);
  ui::ScrollRect& scroll = view.AddComponent<NestedScrollView>();
  scroll.SetHorizontal(false);
  // The content hangs from the top of the view and the fitter sets its height. Three node
  // selectors make 3 x 124 + 2 x 10 = 392, which fits the page's 468 tall list; a fourth makes 526
  // and the list scrolls.
  ui::RectTransform& area = Place(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&area);
  area.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  ui::VerticalLayoutGroup& column = area.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(spacing);
  column.SetChildAlignment(ui::TextAnchor::UpperCenter);
  // Items keep the size they come with: the group only stacks them and centres them across. An
  // item's template therefore has to set its own width and height.
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  // Callers get the content, not the view. Items added to the view itself would neither be stacked
  // nor scroll.
  return area.Object();
}

// The node's picture in a tinted frame, the mode's badge on its corner (the
// padlock while locked) and the name; `nameBeside` puts the name right of
// the picture instead of below it.
BattleModeInfo& ModeInfo(GameObject& parent, ui::Vector2 pictureSize, bool nameBeside, float nameSize) {
  // Serves both the selectors in the column and the large picture on the board. The component sits
  // on a stretched child, so the caller's object is free to carry a component of its own.
  ui::RectTransform& rt = Stretched(parent, "BattleModeInfo");
  BattleModeInfo& info = rt.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = nameBeside
                                 ? Place(rt.Object(), "Frame", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, pictureSize)
                                 : Place(rt.Object(), "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, pictureSize);
  ui::Image& border = Picture(frame.Object(), kCommon, "Panel_Dark", {96, 96}, true);
  info.mapColouredGraphics.emplace_back(&border);
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 6);
  info.worldMapNodeImage = &Picture(map.Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  // The badge grows with the picture: 96 tall gives about 40, 146 tall about 61. Its centre lies
  // 0.45 of its size in from the corner, less than half, so it sticks out a little over both
  // edges.
  const float badge = pictureSize.y * 0.42f;
  // The mode's icon, the padlock while locked.
  info.battleModeIcon = &Icon(frame.Object(), "ModeIcon", kCommon, "mode_PvELevel", {0, 1},
                              {badge * 0.45f, -badge * 0.45f}, {badge, badge});
  // Below the picture the name is a strip 40 tall: with the board's 146 tall picture that makes
  // 186 of the 190 available.
  ui::RectTransform& name = nameBeside ? Place(rt.Object(), "Name", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0})
                                       : Place(rt.Object(), "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  if (nameBeside) {
    // These offsets replace the zero position and size given above. With a 150 wide picture the
    // name starts at 174, while the picture, set in by 12, ends at 162.
    name.SetOffsetMin({pictureSize.x + 24, 8});
    name.SetOffsetMax({-12, -8});
  }
  info.battleModeNameText = &cards::FittedText(name.Object(), nameSize, kWhite,
                                               nameBeside ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleCenter);
  return info;
}

// ---------------------------------------------------------------- node selector

GameObject& NodeSelector(Engine& e, GameObject* parent) {
  // Builds one card of the column. The layers go from back to front: the two backgrounds, then the
  // picture with its name, which stays readable over either of them.
  ui::RectTransform& top = ui::CreateUiObject(e, "PVENodeSelector", parent);
  top.SetSizeDelta({kColumnWidth - 24, kSelectorHeight});
  // The transform and the layout cell carry the same size, 306 x 124, so the card measures the
  // same whether or not its parent group controls the size of its children.
  ui::LayoutElement& cell = top.Object().AddComponent<ui::LayoutElement>();
  cell.SetPreferredWidth(kColumnWidth - 24);
  cell.SetPreferredHeight(kSelectorHeight);
  PVENodeSelector& selector = top.Object().AddComponent<PVENodeSelector>();

  ui::RectTransform& off = Stretched(top.Object(), "NonSelected");
  Picture(off.Object(), kSheet, "Pve_Node", {64, 64}, true);
  selector.nonSelectedBackground = &off.Object();
  ui::RectTransform& on = Stretched(top.Object(), "Selected");
  ui::Image& onFace = Picture(on.Object(), kSheet, "Pve_NodeSelected", {64, 64}, true);
  // The selected face starts unseen, so that a new card does not look chosen. It is the image that
  // is switched off; the object handed to the selector stays active.
  onFace.SetEnabled(false);
  selector.selectedBackground = &on.Object();

  // The whole card takes the press.
  ui::Image& hit = top.Object().AddComponent<ui::Image>();
  hit.SetColor(kClear);
  ui::Button& button = parts::AddButton(top.Object());
  button.SetTargetGraphic(&hit);
  selector.button = &button;
  selector.battleModeInfo = &ModeInfo(top.Object(), {150, 96}, true, 26);
  return top.Object();
}

// ---------------------------------------------------------------- boss item

BossScrollItem& BossItem(GameObject& parent) {
  // Lies across the bottom of its parent, 16 from the sides and the lower edge, and is 150 tall.
  // Unlike the selectors it is not made from a registered template: Menu builds it in place, once.
  ui::RectTransform& top = Place(parent, "BossMapLevelDisplay", {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-32, 150});
  ui::Image& face = Picture(top.Object(), "Popups", "Graphic_Scroll_Item", {96, 96}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(top.Object());
  button.SetTargetGraphic(&face);
  BossScrollItem& item = top.Object().AddComponent<BossScrollItem>();
  item.button = &button;
  item.image = &face;
  // Created after the face and before the icon and texts, so the highlight covers the plain item
  // but not what is written on it.
  ui::RectTransform& highlight = Stretched(top.Object(), "Selected");
  Picture(highlight.Object(), "Popups", "Graphic_Scroll_Item_Selected", {96, 96}, true);
  highlight.Object().SetActive(false);
  item.selectedOnly.emplace_back(&highlight.Object());
  item.battleModeIcon = &Icon(top.Object(), "BossIcon", kCommon, "mode_PvELevel", {0, 0.5f}, {70, 0}, {110, 110});
  // The texts start at 136, clear of the icon, which ends at 125, and stop 80 before the right
  // edge, where the tick or padlock stands. The name takes 14 to 58 from the top, the description
  // 66 to 136.
  ui::RectTransform& name = Place(top.Object(), "Name", {0, 1}, {1, 1}, {0, 1}, {136, -14}, {-216, 44});
  item.mapNameText = &cards::FittedText(name.Object(), 30, kInk, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& description = Place(top.Object(), "Description", {0, 0}, {1, 0}, {0, 0}, {136, 14}, {-216, 70});
  item.descriptionText = &Text(description.Object(), 21, kInk, ui::TextAnchor::UpperLeft);
  ui::Image& tick = Icon(top.Object(), "Completed", kCommon, "Checkmark", {1, 0.5f}, {-44, 0}, {56, 56});
  tick.Object().SetActive(false);
  item.completedTick = &tick.Object();
  // The padlock has the same centre as the tick, so the two are meant to be shown one at a time.
  // Both start hidden.
  ui::Image& lock = Icon(top.Object(), "Locked", kCommon, "Graphic_Locked_Icon", {1, 0.5f}, {-44, 0}, {52, 52});
  lock.Object().SetActive(false);
  item.lockedOnly.emplace_back(&lock.Object());
  return item;
}

// ---------------------------------------------------------------- node menu

LockableToggleButton& DifficultyTab(GameObject& row, int index, ToggleButtonGroup& group) {
  // Tabs are 160 wide and set 172 apart: they start at 0, 172 and 344, and the last ends at 504,
  // inside the 508 wide row. A fourth would not fit.
  ui::RectTransform& rt = Place(row, "Difficulty" + std::to_string(index), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                {static_cast<float>(index) * 172, 0}, {160, 54});
  LockableToggleButton& toggle = rt.Object().AddComponent<LockableToggleButton>();
  // Makes one look of the tab: a plate that takes presses, with its own label. It returns the
  // plate without a button, since the locked look is built from it too and must not have one.
  auto face = [&](const char* name, const char* sprite, ui::Color colour) -> ui::RectTransform& {
    ui::RectTransform& b = Stretched(rt.Object(), name);
    ui::Image& img = Picture(b.Object(), kSheet, sprite, {64, 64}, true);
    img.SetRaycastTarget(true);
    ui::RectTransform& label = Stretched(b.Object(), "Label");
    label.SetOffsetMin({10, 4});
    label.SetOffsetMax({-10, -4});
    cards::FittedText(label.Object(), 26, colour, ui::TextAnchor::MiddleCenter);
    return b;
  };
  auto button = [](ui::RectTransform& b) -> ui::Button& {
    ui::Button& made = parts::AddButton(b.Object());
    // Looks up the image that `face` put on the same object, so it works only on an object made by
    // `face`.
    made.SetTargetGraphic(b.Object().GetComponent<ui::Image>());
    return made;
  };
  toggle.selectedButton = &button(face("On", "Pve_TabOn", kInk));
  toggle.deselectedButton = &button(face("Off", "Pve_TabOff", kWhite));
  // The padlock sits left of the name while the difficulty waits.
  ui::RectTransform& locked = face("Locked", "Pve_TabLocked", {0.85f, 0.88f, 0.92f, 1});
  // The child's name has to match the one given in `face`. The padlock covers 11 to 41, so the
  // label's left margin grows from 10 to 40; the other margins stay.
  locked.Object().FindChild("Label")->GetComponent<ui::RectTransform>()->SetOffsetMin({40, 4});
  Icon(locked.Object(), "Padlock", kCommon, "Graphic_Locked_Icon", {0, 0.5f}, {26, 0}, {30, 30});
  locked.Object().SetActive(false);
  toggle.lockedObject = &locked.Object();
  // Joining the group is what makes the tab reachable for the menu, which stores the group and not
  // the tabs.
  toggle.SetGroup(&group);
  return toggle;
}

// Stars are 46 wide and set 50 apart, so three end at 2 x 50 + 46 = 146, exactly the width of
// their row.
ToggleButton& CompletionStar(GameObject& row, int index) {
  ui::RectTransform& rt = Place(row, "Star" + std::to_string(index), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                {static_cast<float>(index) * 50, 0}, {46, 46});
  ToggleButton& star = rt.Object().AddComponent<ToggleButton>();
  // The toggle expects a button for each of its two states, which is why even a star that cannot
  // be pressed gets them.
  auto face = [&](const char* name, const char* sprite) -> ui::Button& {
    ui::RectTransform& b = Stretched(rt.Object(), name);
    Picture(b.Object(), kCommon, sprite, {64, 64}).SetPreserveAspect(true);
    // Stars show progress and take no press: their pictures let presses
    // through and keep their colour.
    ui::Button& button = parts::AddPlainButton(b.Object());
    button.SetTransition(ui::Button::Transition::None);
    return button;
  };
  star.selectedButton = &face("On", "Star_Full");
  star.deselectedButton = &face("Off", "Star_Empty");
  return star;
}

// Everything on the board is placed by fixed distances from its edges. On a 1280 x 512 page it is
// 910 x 492: the name runs from 8 to 64 down, the tabs from 70 to 124, the heading from 134 to 174
// and the levels from 178 to 476.
SinglePlayerMapMenu& Menu(GameObject& parent) {
  ui::RectTransform& board = Place(parent, "SinglePlayerMapMenu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  board.SetOffsetMin({kColumnWidth + 20, 10});
  board.SetOffsetMax({-20, -10});
  Picture(board.Object(), kSheet, "Pve_Board", {64, 64}, true);
  SinglePlayerMapMenu& menu = board.Object().AddComponent<SinglePlayerMapMenu>();

  // The name stops 196 before the right edge. The stars begin 170 before it, so even a long name,
  // shrunk to fit, does not reach them.
  ui::RectTransform& name = Place(board.Object(), "MapName", {0, 1}, {1, 1}, {0, 1}, {24, -8}, {-220, 56});
  menu.mapNameText = &cards::FittedText(name.Object(), 36, kGoldText, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& stars = Place(board.Object(), "CompletionStars", {1, 1}, {1, 1}, {1, 1}, {-24, -12}, {146, 48});
  for (int i = 0; i < 3; ++i) menu.completionStars.emplace_back(&CompletionStar(stars.Object(), i));

  ui::RectTransform& row = Place(board.Object(), "Difficulties", {0, 1}, {0, 1}, {0, 1}, {24, -70}, {508, 54});
  ToggleButtonGroup& group = row.Object().AddComponent<ToggleButtonGroup>();
  // The returned tabs are dropped here on purpose of the group: each has joined it in
  // DifficultyTab, and the index gives its place in the row.
  for (int i = 0; i < 3; ++i) DifficultyTab(row.Object(), i, group);
  menu.difficultyButtonGroup = &group;

  // The left half: the levels of the difficulty.
  ui::RectTransform& levels = Place(board.Object(), "Levels", {0, 0}, {0, 1}, {0, 0}, {24, 16}, {460, 0});
  // Place left the list with no height, its lower left corner at 24, 16. Moving the upper right
  // corner gives it the rest: the right edge stays at 24 + 460 = 484, the top goes to 178 below
  // the board's.
  levels.SetOffsetMax({484, -178});
  ui::RectTransform& header = Place(board.Object(), "BattleLabel", {0, 1}, {0, 1}, {0, 1}, {28, -134}, {300, 40});
  menu.battleLabel = &Text(header.Object(), 26, kWhite, ui::TextAnchor::MiddleLeft);
  menu.mapLevelItemParent = &ScrollingColumn(levels.Object(), 10);
  // The menu gets the path of the level item and the parent for it; the list itself is empty when
  // built.
  menu.mapLevelItemTemplate = kMapLevelScrollItemPath;
  // A child of the view and not of the content, so it stays centred while the list scrolls and
  // adds nothing to the content's height.
  ui::RectTransform& soon = Place(levels.Object(), "ComingSoon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  menu.comingSoonLabel = &Text(soon.Object(), 34, kGoldText);

  // The right half: the node's picture over its boss.
  ui::RectTransform& side = Place(board.Object(), "Side", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
  // Starts 16 right of the level list and 70 below the board's top. On a 422 tall side the
  // picture's box takes 8 to 198 and the boss item 256 to 406; on a lower board the two would move
  // together.
  side.SetOffsetMin({500, 0});
  side.SetOffsetMax({0, -70});
  ui::RectTransform& picture = Place(side.Object(), "Node", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 190});
  // The name goes below the picture here. The picture is 250 wide and centred in the side's 410,
  // so it starts at 580 on the board, clear of the tabs, which end at 532.
  menu.battleModeInfo = &ModeInfo(picture.Object(), {250, 146}, false, 26);
  menu.bossMapLevelDisplay = &BossItem(side.Object());
  return menu;
}

// ---------------------------------------------------------------- page

GameObject& Page(Engine& e, GameObject* parent) {
  // Builds the whole page in one go: a half transparent backdrop, the column of nodes and the
  // board with its menu. The page component keeps the list's content, the selector's path and the
  // menu, from which the nodes can be filled in later.
  ui::RectTransform& top = ui::CreateUiObject(e, "PVEMapPanel", parent);
  top.Stretch();
  top.Object().AddComponent<ui::Image>().SetColor({0.04f, 0.06f, 0.14f, 0.55f});
  PVEMapPanel& page = top.Object().AddComponent<PVEMapPanel>();

  // The column is as tall as the page less 10 at both ends, the same margins the board has, so the
  // two line up.
  ui::RectTransform& column = Place(top.Object(), "Nodes", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {kColumnWidth, -20});
  Picture(column.Object(), kSheet, "Pve_Board", {64, 64}, true);
  ui::RectTransform& view = Stretched(column.Object(), "List", 12);
  page.pveNodeSelectorParent = &ScrollingColumn(view.Object(), 10);
  page.pveNodeSelectorTemplate = PVENodeSelector::kTemplatePath;
  page.singlePlayerMapMenu = &Menu(top.Object());
  return top.Object();
}

}  // namespace

// Only the page and the node selector are created by path. The menu and the boss item come with
// the page, so they have no entry here.
void RegisterPveTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(PVEMapPanel::kTemplatePath, Page);
  registry.Register(PVENodeSelector::kTemplatePath, NodeSelector);
}

}  // namespace trelk::templates::progress
