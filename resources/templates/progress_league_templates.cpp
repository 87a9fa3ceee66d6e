// The league overview in the built-in art: the dialog (the bar of leagues
// with the player's marker on the left, the panels of every league in a
// scroll view on the right), a league's panel, an icon of the bar and the
// unlockable hero, icon and world-map node of a panel.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/league_display.h"
#include "screens/home/map_stand_ins.h"
#include "screens/progress/league_dialog.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kClear;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
constexpr const char* kLeagueSheet = "League";
// Shared by the panel, its layout cell and the badge column, which takes 300 - 32 = 268. The two
// unlock areas in Panel rely on it by number: 134 tall at 16 and 150 down, they end at 284 and
// leave 16 below.
constexpr float kPanelHeight = 300;
constexpr ui::Color kGoldText{1.0f, 0.84f, 0.3f, 1};

// Places a child by its distance from the parent's top left corner, with y counted downwards. The
// interface's own y axis points up, hence the sign change: a y of 150 is stored as -150.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

// Builds the face, the button and a stretched label. `at` is where the button's centre goes,
// whatever the anchor. The label is not handed back, so code that wants to set its words has to
// find it under the child named Label.
ui::Button& LabelledButton(GameObject& parent, std::string name, const char* sprite, ui::Vector2 anchor,
                           ui::Vector2 at, ui::Vector2 size, float font) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, {0.5f, 0.5f}, at, size);
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  // Pictures made by the helper let presses through, so the face has to be turned into a press
  // target or the button on it would never be hit.
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  label.SetOffsetMin({10, 6});
  label.SetOffsetMax({-10, -4});
  Text(label.Object(), font, kWhite);
  // Another language's word may be longer than the English one.
  label.Object().AddComponent<FitTextToWidth>();
  return b;
}

// A row that lays its children left to right from its left end.
ui::RectTransform& Row(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), x, y, size);
  ui::HorizontalLayoutGroup& row = rt.Object().AddComponent<ui::HorizontalLayoutGroup>();
  row.SetSpacing(10);
  // Without this the group would share the spare width among the children and spread a short row
  // over its whole length. Packed, two 168 wide nodes start at 0 and 178.
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  row.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  return rt;
}

// States the size a layout group should reserve for the object. The item builders give the same
// numbers to the transform, so an item measures the same with or without a group above it; change
// the two together.
void Cell(GameObject& o, ui::Vector2 size) {
  ui::LayoutElement& cell = o.AddComponent<ui::LayoutElement>();
  cell.SetPreferredWidth(size.x);
  cell.SetPreferredHeight(size.y);
}

// ---------------------------------------------------------------- bar icon

GameObject& BarIcon(Engine& e, GameObject* parent) {
  // Builds one league's badge for the bar: a slot that swaps its sprite, a badge that changes its
  // tint and a button over the whole slot. The icon component holds pointers to all of them, so a
  // change of state needs no search by name.
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueProgressBarIcon", parent);
  // The same bottom centre anchor as the player's marker in ProgressBar. Inside the icons' span a
  // vertical position therefore means the same for both: the height above the span's lower end.
  top.SetAnchors({0.5f, 0}, {0.5f, 0});
  top.SetSizeDelta({96, 96});
  GameObject& o = top.Object();
  LeagueProgressBarIcon& icon = o.AddComponent<LeagueProgressBarIcon>();
  ui::Image& slot = Picture(o, kSheet, "League_BarSlot", {96, 96});
  slot.SetRaycastTarget(true);
  SpriteOverrider& overrider = o.AddComponent<SpriteOverrider>();
  overrider.image = &slot;
  // MakeSprite takes the sprite's name, its size and then the sheet, while Picture takes the sheet
  // first. The reached slot has the size of the normal one, so swapping them does not move
  // anything.
  overrider.overrideSprite = ui::MakeSprite("League_BarSlotReached", {96, 96}, kSheet);
  icon.backgroundSpriteOverriders.emplace_back(&overrider);
  ui::Button& button = parts::AddButton(o);
  button.SetTargetGraphic(&slot);
  icon.button = &button;

  // Only the badge is wired here, as the slot has no room for words; the display in Panel gets the
  // name and the trophies as well.
  LeagueDisplay& display = o.AddComponent<LeagueDisplay>();
  ui::RectTransform& shield = Place(o, "Shield", {0.5f, 0.5f}, {0, 2}, {62, 62});
  ui::Image& badge = Picture(shield.Object(), kLeagueSheet, "league_bronze", {128, 128});
  badge.SetPreserveAspect(true);
  display.leagueIconImage = &badge;
  icon.leagueDisplay = &display;
  // The badges of leagues not yet reached are dimmed; reached ones shine.
  GraphicColorChanger& tint = o.AddComponent<GraphicColorChanger>();
  tint.graphic = &badge;
  // An image's colour multiplies its sprite, so this tone turns a white pixel into a bluish grey,
  // and the white alternate shows the badge unchanged.
  tint.originalColor = {0.62f, 0.66f, 0.75f, 1};
  tint.alternateColor = ui::Color::White();
  // The original colour is given by hand and marked as stored, and the badge is painted with it at
  // once. A new icon therefore starts in the dimmed, unreached look until the changer is told
  // otherwise.
  tint.originalColorStored = true;
  badge.SetColor(tint.originalColor);
  icon.colorChanger = &tint;
  return o;
}

// ---------------------------------------------------------------- unlockables

GameObject& UnlockableHero(Engine& e, GameObject* parent) {
  // Builds the hero card that opens a profile. The card's display comes from the shared card
  // templates; the opener is given that display and the button, and so ties the press to the hero
  // being shown.
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueUnlockableHero", parent);
  top.SetSizeDelta({84, 104});
  GameObject& o = top.Object();
  Cell(o, {84, 104});
  HeroProfileOpener& opener = o.AddComponent<HeroProfileOpener>();
  opener.setHeroDisplay(&cards::BuildHeroDisplay(o, {84, 104}, false));
  // An invisible image on the root gives the button an area to be pressed over the full 84 x 104,
  // whatever the card's own pictures cover.
  ui::Image& hit = o.AddComponent<ui::Image>();
  hit.SetColor(kClear);
  ui::Button& button = parts::AddButton(o);
  button.SetTargetGraphic(&hit);
  opener.showProfileButton = &button;
  return o;
}

// A plain picture with no component of its own to fill it, so whoever creates one has to set the
// sprite on its image. Until then it shows the empty player icon.
GameObject& UnlockableIcon(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueUnlockableIcon", parent);
  top.SetSizeDelta({72, 72});
  Cell(top.Object(), {72, 72});
  ui::Image& image = Picture(top.Object(), "AllianceAndPlayerIcons", "emptyPlayer", {128, 128});
  image.SetPreserveAspect(true);
  return top.Object();
}

// Stacks a 78 tall picture frame on a 26 tall name strip, which together fill the cell's height of
// 104. The BattleModeInfo on the root holds the parts that depend on the node.
GameObject& UnlockableMapNode(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueUnlockableMapNode", parent);
  top.SetSizeDelta({168, 104});
  GameObject& o = top.Object();
  Cell(o, {168, 104});
  BattleModeInfo& info = o.AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Place(o, "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {168, 78});
  ui::Image& border = Picture(frame.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  // The frame is listed among the coloured graphics so that it takes the map's colour; the map
  // picture inside it is not listed and keeps its own.
  info.mapColouredGraphics.emplace_back(&border);
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 5);
  info.worldMapNodeImage = &Picture(map.Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  ui::RectTransform& mode = Place(frame.Object(), "ModeIcon", {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -20}, {36, 36});
  info.battleModeIcon = &Picture(mode.Object(), "CommonUI", "mode_Lives", {64, 64});
  ui::RectTransform& name = Place(o, "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 26});
  info.battleModeNameText = &cards::FittedText(name.Object(), 20, kWhite, ui::TextAnchor::MiddleCenter);
  return o;
}

// ---------------------------------------------------------------- panel

// A title over a row of unlockables; the area is hidden by the panel when
// the league unlocks none of them.
ui::RectTransform& UnlockArea(GameObject& parent, std::string name, float y, ui::Label*& title) {
  // The area starts at 270, just right of the badge column, which ends at 16 + 240 = 256. Its
  // height of 134 holds the 28 tall title, a gap of 2 and a 104 tall row placed at 30.
  ui::RectTransform& area = TopLeft(parent, std::move(name), 270, y, {640, 134});
  ui::RectTransform& caption = TopLeft(area.Object(), "Title", 0, 0, {640, 28});
  // The title goes back through the reference because the return value is already taken by the
  // area; each caller then stores it in its own field of the panel.
  title = &Text(caption.Object(), 22, kGoldText, ui::TextAnchor::MiddleLeft);
  return area;
}

// Builds one league's row of the list. Children are drawn in the order they are created, so the
// plate comes first, the frame of the player's league over it, then the badge column, the unlocks
// and, on top, the reset ribbon.
GameObject& Panel(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueDialogPanel", parent);
  top.SetSizeDelta({920, kPanelHeight});
  GameObject& o = top.Object();
  Cell(o, {920, kPanelHeight});
  LeagueDialogPanel& panel = o.AddComponent<LeagueDialogPanel>();

  ui::RectTransform& bg = Stretched(o, "Background", 4);
  ui::Image& plate = Picture(bg.Object(), kSheet, "League_Panel", {96, 96}, true);
  // The changer sits on the panel's root but acts on the plate, which it is handed in a list. The
  // locked sprite has the plate's size, so the panel keeps its shape when locked.
  LockedGraphicChanger& locked = o.AddComponent<LockedGraphicChanger>();
  locked.overrideSpriteImages.emplace_back(&plate);
  locked.overrideSprite = ui::MakeSprite("League_PanelLocked", {96, 96}, kSheet);
  panel.lockedLeagueGraphicChanger = &locked;

  // The player's own league: a gold frame and a "you are here" flag.
  ui::RectTransform& frame = Stretched(o, "CurrentFrame", 4);
  Picture(frame.Object(), kSheet, "League_PanelFrame", {96, 96}, true);
  // The panel keeps the frame's canvas group, not its image, so whatever is put under the frame
  // shows and hides along with it.
  panel.currentLeagueOnlyObjects.emplace_back(&frame.Object().AddComponent<ui::CanvasGroup>());

  // The badge, the name and the trophies it needs.
  ui::RectTransform& league = TopLeft(o, "League", 16, 16, {240, kPanelHeight - 32});
  LeagueDisplay& display = league.Object().AddComponent<LeagueDisplay>();
  ui::RectTransform& shield = Place(league.Object(), "Shield", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {150, 150});
  ui::Image& badge = Picture(shield.Object(), kLeagueSheet, "league_bronze", {128, 128});
  badge.SetPreserveAspect(true);
  display.leagueIconImage = &badge;
  ui::RectTransform& name = Place(league.Object(), "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {0, 40});
  display.leagueNameText = &cards::FittedText(name.Object(), 32, kWhite, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& required = Place(league.Object(), "Required", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -204}, {170, 40});
  Picture(required.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  ui::RectTransform& trophy = Place(required.Object(), "Trophy", {0, 0.5f}, {22, 0}, {30, 30});
  Picture(trophy.Object(), "CommonUI", "Trophy", {40, 40});
  // Stretched over the 170 wide plate, less 44 and shifted by 20, the count runs from 42 to 168.
  // The trophy ends at 37, so the number is centred in the space left of the picture's right side.
  ui::RectTransform& count = Place(required.Object(), "Count", {0, 0}, {1, 1}, {0.5f, 0.5f}, {20, 0}, {-44, 0});
  display.requiredTrophiesText = &Text(count.Object(), 26, kGoldText);
  panel.leagueDisplay = &display;

  ui::Label* heroTitle = nullptr;
  ui::RectTransform& heroes = UnlockArea(o, "HeroAndIconUnlock", 16, heroTitle);
  panel.heroUnlockTitleText = heroTitle;
  panel.heroAndIconUnlockArea = &heroes.Object();
  // Heroes and icons share one line but have parents of their own, so each kind can be filled or
  // emptied without touching the other. The outer row keeps the icons after the heroes.
  ui::RectTransform& unlocks = Row(heroes.Object(), "Unlocks", 0, 30, {640, 104});
  ui::RectTransform& heroRow = ui::CreateUiObject(unlocks.Object(), "Heroes");
  ui::HorizontalLayoutGroup& heroLine = heroRow.Object().AddComponent<ui::HorizontalLayoutGroup>();
  heroLine.SetSpacing(8);
  heroLine.SetChildForceExpandWidth(false);
  heroLine.SetChildForceExpandHeight(false);
  // The fitter makes the heroes' row just as wide as its cards, and the icons follow from there.
  // Three heroes take 3 x 84 + 2 x 8 = 268, so the icons begin at 278, after the outer row's
  // spacing of 10.
  heroRow.Object().AddComponent<ui::ContentSizeFitter>().SetHorizontalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  panel.unlockableHeroParent = &heroRow;
  ui::RectTransform& iconRow = ui::CreateUiObject(unlocks.Object(), "Icons");
  ui::HorizontalLayoutGroup& iconLine = iconRow.Object().AddComponent<ui::HorizontalLayoutGroup>();
  iconLine.SetSpacing(8);
  iconLine.SetChildForceExpandWidth(false);
  iconLine.SetChildForceExpandHeight(false);
  // Icons are 72 tall and hero cards 104, so the icons are centred on the line's height and not
  // left at its top.
  iconLine.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  iconRow.Object().AddComponent<ui::ContentSizeFitter>().SetHorizontalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  panel.unlockableIconParent = &iconRow;

  ui::Label* nodeTitle = nullptr;
  ui::RectTransform& nodes = UnlockArea(o, "WorldMapNodeUnlock", 150, nodeTitle);
  panel.worldMapNodeUnlockTitleText = nodeTitle;
  panel.worldMapNodeUnlockArea = &nodes.Object();
  // Map nodes are put straight into the row, with no inner parent, as there is only one kind.
  // Three take 3 x 168 + 2 x 10 = 524 of its 640; a fourth would need 702.
  panel.unlockableMapNodeParent = &Row(nodes.Object(), "Nodes", 0, 30, {640, 104});

  // Where the reset leaves the best scores: on the panel's lower edge, the
  // border to the league below.
  ui::RectTransform& reset = Place(o, "LeaderboardReset", {1, 0}, {1, 0}, {1, 0}, {-18, 10}, {360, 50});
  Picture(reset.Object(), kSheet, "League_ResetRibbon", {160, 56}, true);
  // The ribbon's 360 are divided by hand: the label from 34 to 254, the trophy from 255 to 281 and
  // the count from 282 to 346. Widening one means moving the others; a longer label is shrunk by
  // the fitted text instead.
  ui::RectTransform& resetLabel = Place(reset.Object(), "Label", {0, 0}, {1, 1}, {0, 0.5f}, {34, 2}, {-140, -8});
  panel.leaderboardResetLabel = &cards::FittedText(resetLabel.Object(), 20, kWhite, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& resetTrophy = Place(reset.Object(), "Trophy", {1, 0.5f}, {-92, 2}, {26, 26});
  Picture(resetTrophy.Object(), "CommonUI", "Trophy", {40, 40});
  ui::RectTransform& resetCount = Place(reset.Object(), "Count", {1, 0.5f}, {-46, 2}, {64, 34});
  panel.leaderboardResetText = &Text(resetCount.Object(), 22, kWhite);
  // Hidden from the start, so a panel shows no ribbon until the area is switched on through the
  // pointer stored below.
  reset.Object().SetActive(false);
  panel.leaderboardResetArea = &reset.Object();
  return o;
}

// ---------------------------------------------------------------- dialog

void ProgressBar(GameObject& o, LeagueDialog& dialog) {
  // Fills the left column, from 24 to 274, just short of the panels' view at 290. The track, the
  // icons and the marker are laid over one another around the same upright line, 66 from the
  // column's left edge.
  ui::RectTransform& column = Place(o, "ProgressBar", {0, 0}, {0, 1}, {0, 0.5f}, {24, -6}, {250, -120});
  Picture(column.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  LeagueDialogProgressBar& bar = column.Object().AddComponent<LeagueDialogProgressBar>();

  ui::RectTransform& track = ui::CreateUiObject(column.Object(), "Slider");
  // The track takes the column's height from 27% to 88%: in a column 500 tall, from 135 to 440.
  // The space under it is for the button, which reaches up to 74.
  track.SetAnchors({0, 0.27f}, {0, 0.88f});
  track.SetPivot({0.5f, 0.5f});
  track.SetAnchoredPosition({66, 0});
  track.SetSizeDelta({22, 0});
  Picture(track.Object(), kSheet, "League_Track", {32, 64}, true);
  ui::Slider& slider = track.Object().AddComponent<ui::Slider>();
  // The slider only shows progress. It ignores input, and with no transition it is not greyed the
  // way a disabled control would be.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  slider.SetDirection(ui::Slider::Direction::BottomToTop);
  ui::RectTransform& area = Stretched(track.Object(), "FillArea", 3);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // The fill starts flat on the bottom edge with no size of its own; its height comes from the
  // slider, which takes charge of it through SetFillRect.
  fill.SetAnchors({0, 0}, {1, 0});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), kSheet, "League_Fill", {32, 64}, true);
  slider.SetFillRect(&fill);
  bar.sliderTransform = &track;
  bar.progressSlider = &slider;

  // The icons sit on the track, spread between its ends.
  ui::RectTransform& icons = ui::CreateUiObject(column.Object(), "Leagues");
  // These anchors and the offset of 66 repeat the track's and have to change with them, or the
  // badges drift off the bar. The span is a sibling of the track because it is wider, and it is
  // drawn over the fill because it is created later.
  icons.SetAnchors({0, 0.27f}, {0, 0.88f});
  icons.SetPivot({0.5f, 0.5f});
  icons.SetAnchoredPosition({66, 0});
  icons.SetSizeDelta({96, 0});
  bar.leagueIconParent = &icons;

  // The marker: the player's card pointing at the track, placed in the
  // icons' span.
  ui::RectTransform& marker = ui::CreateUiObject(icons.Object(), "Player");
  marker.SetAnchors({0.5f, 0}, {0.5f, 0});
  // The pivot is the middle of the left edge, so the marker's position is the point it marks on
  // the track, and the card extends to the right of it.
  marker.SetPivot({0, 0.5f});
  marker.SetAnchoredPosition({30, 0});
  marker.SetSizeDelta({140, 56});
  Picture(marker.Object(), kSheet, "League_Marker", {160, 64}, true);
  // In the 140 x 56 marker these margins leave 110 x 46, the size passed to the player element
  // below. The card runs from 25 to 135, which keeps the marker's left end free for its point.
  ui::RectTransform& card = Place(marker.Object(), "Card", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-30, -10});
  bar.playerElement = &cards::BuildPlayerElement(card.Object(), {110, 46}, true);
  bar.playerIconTransform = &marker;

  bar.currentLeagueButton = &LabelledButton(column.Object(), "CurrentLeague", "Button_Blue", {0.5f, 0}, {0, 44},
                                            {210, 60}, 24);
  dialog.leagueDialogProgressBar = &bar;
}

GameObject& Dialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  LeagueDialog& dialog = o.AddComponent<LeagueDialog>();
  ProgressBar(o, dialog);

  // In a dialog 1280 wide the view runs from 290 to 1160. The 120 left on the right are what the
  // close button needs: centred 64 from the edge and 112 wide, it ends exactly there.
  ui::RectTransform& view = Place(o, "ScrollView", {0, 0}, {1, 1}, {0, 0.5f}, {290, -6}, {-410, -40});
  // The clear image gives the view a surface of its own, so a drag that begins in a gap between
  // two panels still scrolls.
  view.Object().AddComponent<ui::Image>().SetColor(kClear);
  view.Object().AddComponent<ui::RectMask2D>();
  ui::ScrollRect& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Hung from the view's top edge with its pivot there, so the content grows downwards as the
  // fitter raises its height from zero. Two panels make 6 + 300 + 14 + 300 + 6 = 626.
  ui::RectTransform& content = Place(view.Object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  scroll.SetViewport(&view);
  ui::VerticalLayoutGroup& list = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  list.SetSpacing(14);
  list.SetPadding({4, 4, 6, 6});
  // The list decides the panels' width, so the 920 a panel asks for gives way to the view's width
  // less the padding. Heights are not stretched and stay at 300.
  list.SetChildControlWidth(true);
  list.SetChildForceExpandWidth(true);
  list.SetChildForceExpandHeight(false);
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  dialog.panelScroller = &scroll;
  AutoScroller& scroller = view.Object().AddComponent<AutoScroller>();
  scroller.scrollRect = &scroll;
  scroller.paddingTop = 10;
  scroller.paddingBottom = 10;
  dialog.autoScroller = &scroller;

  dialog.btnClose = &LabelledButton(o, "CloseButton", "Button_Red", {1, 1}, {-64, -44}, {112, 60}, 24);
  return o;
}

}  // namespace

// Pairs each path with the function that builds its object; all of them take the engine and a
// parent and return the root. The last two paths are spelled out here, so they must match letter
// for letter what is asked for elsewhere.
void RegisterLeagueTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(LeagueDialog::kTemplatePath, Dialog);
  registry.Register(LeagueDialogPanel::kTemplatePath, Panel);
  registry.Register(LeagueDialogProgressBar::kIconTemplatePath, BarIcon);
  registry.Register(LeagueDialogPanel::kUnlockableHeroPath, UnlockableHero);
  registry.Register("UI/League/LeagueUnlockableIcon", UnlockableIcon);
  registry.Register("UI/League/LeagueUnlockableMapNode", UnlockableMapNode);
}

}  // namespace trelk::templates::progress
