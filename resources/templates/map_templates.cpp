// The battle pages of the home screen in the built-in art: the Main page
// over a tiled ground (the league badge and trophy bar at the top left, the
// news button at the top right, the chosen mode as a big card in the middle,
// the yellow battle button between the green squad and blue room buttons,
// the chest of Keys on the right), the mode selector as a column of blue
// entries, a PvP entry card with its teams, locks and buttons, and the
// white entry of a map level. Sizes are in canvas units of a 1280 x 720
// reference screen.
#include <memory>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/battle_gacha_display.h"
#include "screens/home/battle_slots.h"
#include "screens/home/event_slot.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_items.h"
#include "screens/home/map_stand_ins.h"
#include "screens/progress/quest_board.h"
#include "screens/progress/replay_popup.h"
#include "screens/social/leaderboards.h"
#include "ui/dialogs/messages.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;
using Shared = std::shared_ptr<const platform::engine::Template>;

constexpr ui::Color kGold{1.0f, 0.85f, 0.25f, 1};
constexpr ui::Color kAlly{0.16f, 0.67f, 0.89f, 1};
// Tints the other team's stars and also colours the explanation of a locked entry.
constexpr ui::Color kFoe{0.76f, 0.15f, 0.18f, 1};

// `size` describes the sprite, not the rectangle. Raycasts stay on, as a button's face needs them;
// a caller that uses this for decoration turns them off on the returned image.
ui::Image& Face(GameObject& o, const char* sheet, const std::string& sprite, ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

// One size serves both the rectangle and the sprite. Raycasts are off, so a press on an icon
// reaches the button or row underneath.
ui::Image& Icon(GameObject& parent, std::string name, const char* sheet, const std::string& sprite, ui::Vector2 anchor,
                ui::Vector2 at, ui::Vector2 size) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, at, size);
  ui::Image& img = Face(rt.Object(), sheet, sprite, size);
  img.SetPreserveAspect(true);
  img.SetRaycastTarget(false);
  return img;
}

// The anchors are fractions of the parent, so the text area grows with it, and 8 units are kept
// free at the left and right. `size` is the font size, not an extent.
ui::Label& Caption(GameObject& parent, std::string name, ui::Vector2 anchorMin, ui::Vector2 anchorMax, float size,
                   ui::Color colour, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetOffsetMin({8, 0});
  rt.SetOffsetMax({-8, 0});
  return Text(rt.Object(), size, colour, align);
}

// A button of a CommonUI colour with its label first below it, so that the
// page's label goes there.
ui::Button& ColourButton(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 at, ui::Vector2 size,
                         const char* sprite, float fontSize) {
  // The child's name "Label" is relied on: several callers below find it by that name and use the
  // result without a null check. Rename it there too if it changes.
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, at, size);
  ui::Image& face = Face(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  // 10 units at the bottom against 4 at the top lift the text by 3.
  label.SetOffsetMin({12, 10});
  label.SetOffsetMax({-12, -4});
  Text(label.Object(), fontSize, kWhite);
  // Another language's word may be longer than the English one.
  label.Object().AddComponent<FitTextToWidth>();
  return b;
}

// The map picture in a frame tinted by the node, the mode's badge over its
// corner (the padlock while locked) and the name below.
BattleModeInfo& ModeInfo(GameObject& parent, ui::Vector2 at, ui::Vector2 pictureSize) {
  // The extra 44 units hold the name's row of 40 and a gap of 4 under the picture.
  ui::RectTransform& rt = Place(parent, "BattleModeInfo", {0.5f, 0.5f}, at, {pictureSize.x, pictureSize.y + 44});
  BattleModeInfo& info = rt.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Place(rt.Object(), "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, pictureSize);
  ui::Image& border = Face(frame.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  border.SetRaycastTarget(false);
  // Tinting goes to the border alone; the picture inside is listed separately for the locked look,
  // so the two effects act on different images.
  info.mapColouredGraphics.emplace_back(&border);
  // The inset of 8 is what leaves the frame visible as a border around the picture.
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 8);
  ui::Image& picture = Face(map.Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  picture.SetRaycastTarget(false);
  info.worldMapNodeImage = &picture;
  info.lockableGraphics.emplace_back(&picture);
  // With its centre 34 in from the frame's top left corner and a size of 64, the badge starts 2
  // units inside both edges. ModeInfo makes it after the picture so that it lies on top.
  info.battleModeIcon = &Icon(frame.Object(), "ModeIcon", "CommonUI", "mode_Lives", {0, 1}, {34, -34}, {64, 64});
  ui::RectTransform& name = Place(rt.Object(), "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  info.battleModeNameText = &Text(name.Object(), 28, kWhite);
  return info;
}

// Makes a copy of a shared template and then replaces the anchors, position and size it came with;
// its pivot stays as the template set it. `t` must not be null, so callers test it first. A root
// without a RectTransform is returned where it is.
GameObject& InstanceOf(const Shared& t, Engine& e, GameObject& parent, ui::Vector2 anchor, ui::Vector2 at,
                       ui::Vector2 size) {
  GameObject& o = t->Instantiate(e, &parent);
  if (auto* rt = o.GetComponent<ui::RectTransform>()) {
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
  }
  return o;
}

// ---------------------------------------------------------------- Main page

// The league button's change: the new league takes the badge's place at
// the clip's end.
std::shared_ptr<const platform::animation::Controller> LeagueChangeAnimation() {
  namespace anim = platform::animation;
  // Built once and shared by every league button; it is const, so no button can change it for the
  // others.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // The trigger and the event take their names from LeagueDialogOpener's constants, so the clip
    // and the code that fires and hears them cannot drift apart in spelling.
    d.parameters = {{.name = LeagueDialogOpener::kChangeLeagueTrigger, .type = anim::ParameterType::Trigger}};
    // The event's 1.0f is a fraction of the clip and not seconds: it falls at the end, 0.6 in.
    d.states = {{.name = "Idle", .length = 0.1},
                {.name = "ChangeLeague", .length = 0.6, .events = {{1.0f, LeagueDialogOpener::kLeagueChangedEvent}}}};
    // ChangeLeague is entered by the trigger. The way back has no condition, just the exit time,
    // so the state plays out and returns to Idle by itself.
    d.transitions = {{.from = "", .to = "ChangeLeague",
                      .conditions = {{LeagueDialogOpener::kChangeLeagueTrigger, anim::ConditionMode::If}}},
                     {.from = "ChangeLeague", .to = "Idle", .hasExitTime = true}};
    // Starting in Idle keeps a new page from playing the change, and raising its event, before the
    // trigger is set.
    d.defaultState = "Idle";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Builds the league card and links its parts: the opener gets the button, the animator and the
// display, the display gets its icons and bar, and the page gets the opener. `bar` may be null.
void LeagueButton(Engine& e, GameObject& root, MainPanel& page, const Shared& bar) {
  ui::RectTransform& rt = Place(root, "LeagueButton", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {340, 124});
  ui::Image& face = Face(rt.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  ui::Button& button = parts::AddButton(rt.Object());
  button.SetTargetGraphic(&face);
  LeagueDialogOpener& opener = rt.Object().AddComponent<LeagueDialogOpener>();
  opener.button = &button;
  platform::animation::Animator& animator = rt.Object().AddComponent<platform::animation::Animator>();
  animator.SetController(LeagueChangeAnimation());
  opener.leagueAnimator = &animator;
  // The card's 124 units hold two rows: this one from 50 to 114 above the bottom edge, and the
  // trophy row centred at 30 below it.
  ui::RectTransform& badge = Place(rt.Object(), "League", {0, 1}, {0, 1}, {0, 1}, {12, -10}, {316, 64});
  LeagueDisplay& display = badge.Object().AddComponent<LeagueDisplay>();
  display.leagueIconImage = &Icon(badge.Object(), "Shield", map_screens::kLeagueSheet, "league_bronze", {0, 0.5f}, {32, 0}, {60, 60});
  // In the 316 wide badge the text starts at 0.22 x 316 + 8, about 78, clear of the shield, which
  // ends at 62.
  display.leagueNameText = &Caption(badge.Object(), "Name", {0.22f, 0}, {1, 1}, 28, kGold, ui::TextAnchor::MiddleLeft);
  opener.leagueDisplay = &display;
  Icon(rt.Object(), "Trophy", "CommonUI", "Trophy", {0, 0}, {34, 30}, {40, 40});
  // Without the bar's template the card still works: it keeps the trophy and the next league's
  // icon, and the display's trophyBar stays unset.
  if (bar) {
    // With a centred pivot the bar runs from 60 to 288, between the trophy, which ends at 54, and
    // the next league's icon, which starts at 292.
    GameObject& trophies = InstanceOf(bar, e, rt.Object(), {0, 0}, {174, 30}, {228, 30});
    display.trophyBar = trophies.GetComponent<UpgradeBar>();
  }
  // The league the bar leads to.
  display.nextLeagueIconImages.emplace_back(
      &Icon(rt.Object(), "NextLeague", map_screens::kLeagueSheet, "league_silver", {0, 0}, {312, 30}, {40, 40}));
  page.leagueDialogOpener = &opener;
}

// Builds the chest panel and hands its parts to the widget on its root. `bar` and `currency` may
// each be null; the panel is then made without that part, and the chest and the open button are
// there in either case.
void ChestWidget(Engine& e, GameObject& root, MainPanel& page, const Shared& bar, const Shared& currency) {
  ui::RectTransform& rt = Place(root, "BattleGacha", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 25}, {330, 300});
  Face(rt.Object(), "CommonUI", "Panel", {96, 96}, true);
  BattleGachaProgressDisplay& widget = rt.Object().AddComponent<BattleGachaProgressDisplay>();
  widget.gachaRewardTxt = &Caption(rt.Object(), "RewardText", {0, 0.86f}, {1, 0.97f}, 22, kInk);

  ui::RectTransform& chest = Place(rt.Object(), "Chest", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 130});
  GachaDisplay& gacha = chest.Object().AddComponent<GachaDisplay>();
  gacha.icon = &Icon(chest.Object(), "Picture", map_screens::kHomeSheet, "Chest_Rare", {0.5f, 1}, {0, -48}, {96, 96});
  gacha.nameText = &Caption(chest.Object(), "Name", {0, 0}, {1, 0.25f}, 24, kInk);
  widget.gachaDisplay = &gacha;

  // How many chests the keys open now, and the words saying so under it.
  ui::RectTransform& ready = Place(rt.Object(), "Ready", {1, 1}, {1, 1}, {1, 1}, {-10, -40}, {108, 66});
  Face(ready.Object(), "CommonUI", "Badge_New", {64, 40}, true).SetRaycastTarget(false);
  // The anchors span the badge's width, so the -8 is taken off it: 108 - 8 gives a strip 100 wide,
  // 34 high at the top.
  ui::RectTransform& count = Place(ready.Object(), "Count", {0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-8, 34});
  widget.numPurchasableGachasText = &Text(count.Object(), 28, kWhite);
  ui::RectTransform& caption = Place(ready.Object(), "Caption", {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-10, 22});
  widget.numPurchasableGachasCaption = &Text(caption.Object(), 16, kWhite);
  // The whole badge is listed, not its texts, so the count and the caption appear and vanish with
  // it.
  widget.gachaAvailableObjects.emplace_back(&ready.Object());

  if (currency) {
    // Only the icon: the bar beside it says how many.
    GameObject& keys = InstanceOf(currency, e, rt.Object(), {0, 0}, {70, 100}, {120, 44});
    // The display may be missing from the template's root; the instance then stays as it came and
    // the widget gets no currency display.
    if (auto* display = keys.GetComponent<CurrencyDisplay>()) {
      // The label is hidden first and the pointer cleared after, since the pointer is the way to
      // reach it. Once cleared, the display has no label left to write an amount into.
      if (ui::Label* amount = display->amountText.Get()) amount->Object().SetActive(false);
      display->amountText = nullptr;
      if (ui::Image* icon = display->currencyImage.Get()) icon->SetSprite(ui::MakeSprite("currency_Keys", {64, 64}, "CommonUI"));
      widget.currencyDisplay = display;
    }
  }
  if (bar) {
    GameObject& progress = InstanceOf(bar, e, rt.Object(), {0.5f, 0}, {30, 100}, {200, 30});
    // Null when the template's root has no UpgradeBar, which is why the pointer is tested before
    // wrapValue is set.
    widget.aurexGachaBar = progress.GetComponent<UpgradeBar>();
    // The bar counts the keys toward the next chest; the badge above says
    // how many chests the keys open already.
    if (UpgradeBar* keysBar = widget.aurexGachaBar.Get()) keysBar->wrapValue = true;
  }
  widget.purchaseButton = &ColourButton(rt.Object(), "OpenButton", {0.5f, 0}, {0, 44}, {220, 56}, "Button_Purple", 28);
  // Safe to chain without tests because ColourButton has just made a child of this name with a
  // label on it.
  widget.purchaseButton.Get()->Object().FindChild("Label")->GetComponent<ui::Label>()->SetText("Open");
  page.battleGachaProgressDisplay = &widget;
}

// The video gacha's tile at the left, under the league button and beside
// the squad button; hidden by the opener when no gacha is configured.
void VideoGacha(Engine& e, GameObject& root, MainPanel& page, const Shared& ad) {
  // No template, no tile: the rest of the page does not depend on it.
  if (!ad) return;
  GameObject& o = InstanceOf(ad, e, root, {0, 0}, {115, 245}, {166, 210});
  // The tile is placed either way; it joins the page's openers when its root carries a
  // DialogOpener.
  if (auto* opener = o.GetComponent<DialogOpener>()) page.dialogOpeners.emplace_back(opener);
}

// Builds the home screen's battle page from back to front: ground, shade, then the controls. Each
// control is stored in the MainPanel on the root as it is made. The three templates may be null;
// the helpers that take them do the checking.
GameObject& MainPage(Engine& e, GameObject* parent, const Shared& bar, const Shared& currency, const Shared& ad) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MainPanel", parent);
  top.Stretch();
  GameObject& root = top.Object();
  ui::RectTransform& ground = Stretched(root, "Background");
  ui::Image& background = Face(ground.Object(), "Background/Ground", "grass", {128, 128});
  background.SetType(ui::Image::Type::Tiled);
  // The ground fills the whole page and would otherwise take presses that belong to nothing on it.
  background.SetRaycastTarget(false);
  ui::RectTransform& shade = Place(root, "Shade", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
  ui::Image& band = shade.Object().AddComponent<ui::Image>();
  band.SetColor({0.04f, 0.06f, 0.14f, 0.35f});
  band.SetRaycastTarget(false);

  MainPanel& page = root.AddComponent<MainPanel>();
  page.renderBackground = &background;

  // The chosen mode: the card is the mode selector's button.
  ui::RectTransform& mode = Place(root, "ModeButton", {0.5f, 0.5f}, {0, 70}, {470, 330});
  // Keeps its raycasts, because the card's whole face is the button. The pictures and the ribbon
  // laid over it have theirs turned off.
  ui::Image& card = Face(mode.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  ui::Button& modeButton = parts::AddButton(mode.Object());
  modeButton.SetTargetGraphic(&card);
  // The pivot is the ribbon's centre, 4 above the card's bottom edge, so it straddles the edge: 28
  // units inside and 20 below. It is made before ModeInfo adds a name, so the ribbon's text is the
  // first label under the card.
  ui::RectTransform& ribbon = Place(mode.Object(), "Label", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 4}, {260, 48});
  Face(ribbon.Object(), "Popups", "Popup_Header", {200, 64}, true).SetRaycastTarget(false);
  // On the ribbon's face, clear of its folded ends.
  ui::RectTransform& ribbonText = Stretched(ribbon.Object(), "Text");
  ribbonText.SetOffsetMin({20, 6});
  ribbonText.SetOffsetMax({-20, 0});
  Text(ribbonText.Object(), 26, kWhite);
  ribbonText.Object().AddComponent<FitTextToWidth>();
  PanelButton& modePanel = mode.Object().AddComponent<PanelButton>();
  modePanel.button = &modeButton;
  modePanel.m_Type = PanelType::ModeSelector;
  page.modeSelectButton = &modePanel;
  // Picture and name together are 274 high. Raised by 22, they end 115 below the card's centre,
  // while the ribbon's top is at 137 below, so the two do not touch.
  page.modeSelectInfo = &ModeInfo(mode.Object(), {0, 22}, {420, 230});

  // The bottom row is laid out from the middle: this button reaches 165 to each side, and its
  // neighbours, centred 300 away and 210 wide, start at 195. That leaves gaps of 30.
  ui::Button& battle = ColourButton(root, "BattleButton", {0.5f, 0}, {0, 92}, {330, 116}, "Button_Yellow", 46);
  page.battleStartButton = &battle;
  ui::Button& room = ColourButton(root, "RoomButton", {0.5f, 0}, {300, 84}, {210, 86}, "Button_Blue", 28);
  page.roomButton = &room;
  ui::Button& squad = ColourButton(root, "SquadButton", {0.5f, 0}, {-300, 84}, {210, 86}, "Button_Green", 28);
  // The component goes on the button's own object and also needs the pointer to it. The mode card
  // above is wired the same way, with another panel type.
  PanelButton& squadPanel = squad.Object().AddComponent<PanelButton>();
  squadPanel.button = &squad;
  squadPanel.m_Type = PanelType::Deck;
  page.squadButton = &squadPanel;

  ui::Button& news = ColourButton(root, "NewsButton", {1, 1}, {-84, -46}, {120, 70}, "Button_Orange", 22);
  // A fixed text set here, unlike the battle, room and squad buttons, whose labels are left blank.
  news.Object().FindChild("Label")->GetComponent<ui::Label>()->SetText("News");
  NewsDialogOpener& opener = news.Object().AddComponent<NewsDialogOpener>();
  opener.button = &news;
  // The page reaches its dialogs through this list, so a new opener has to be added to it as well
  // as to its button.
  page.dialogOpeners.emplace_back(&opener);

  // The replays and the rankings beside the news, along the top, clear of
  // the battle chest's panel under them.
  ui::Button& replays = ColourButton(root, "ReplayButton", {1, 1}, {-206, -46}, {120, 70}, "Button_Blue", 22);
  ReplayDialogOpener& replayOpener = replays.Object().AddComponent<ReplayDialogOpener>();
  replayOpener.button = &replays;
  page.dialogOpeners.emplace_back(&replayOpener);
  // The top row runs leftward from the corner with centres at -84, -206 and -334. At 120 wide
  // each, the gaps are 2 and 8 units, so a wider button needs the others moved.
  ui::Button& leaders = ColourButton(root, "LeaderboardButton", {1, 1}, {-334, -46}, {120, 70}, "Button_Purple", 22);
  LeaderboardDialogOpener& leadersOpener = leaders.Object().AddComponent<LeaderboardDialogOpener>();
  leadersOpener.button = &leaders;
  page.dialogOpeners.emplace_back(&leadersOpener);
  // The quest board's button under the league card, right of the video
  // gacha's tile; its badge, the menu bar's red dot, over the top-right
  // corner (a green one vanished on the green button).
  ui::Button& quests = ColourButton(root, "QuestsButton", {0, 1}, {290, -195}, {150, 76}, "Button_Green", 26);
  // The controller has two button fields, and both are given this same button.
  QuestController& questsOpener = quests.Object().AddComponent<QuestController>();
  questsOpener.button = &quests;
  questsOpener.questsButton = &quests;
  // A child of the button, so it moves and hides with it. Its raycasts are off, or the corner
  // under it would not respond to a press.
  ui::RectTransform& questsBadge = Place(quests.Object(), "Badge", {1, 1}, {-8, -8}, {28, 28});
  Face(questsBadge.Object(), "CommonUI", "Badge_Red", {40, 40}).SetRaycastTarget(false);
  // Hidden from the start; the controller gets the object itself so that it can switch it on.
  questsBadge.Object().SetActive(false);
  questsOpener.questsNotification = &questsBadge.Object();
  page.dialogOpeners.emplace_back(&questsOpener);

  // These come last because they add to both the root and the page, which must exist by now. They
  // do not depend on one another.
  LeagueButton(e, root, page, bar);
  ChestWidget(e, root, page, bar, currency);
  VideoGacha(e, root, page, ad);
  return root;
}

// ---------------------------------------------------------------- mode selector

// A battle slot's row and the special event's row, one of them shown.
GameObject& ModeEntry(Engine& e, GameObject* parent, const Shared& slot, const Shared& event) {
  // Makes both rows under one parent and gives them to the adapter, which has the choice between
  // them. A template that is null leaves its field unset and its row out.
  ui::RectTransform& top = ui::CreateUiObject(e, "ModeSelectorEntry", parent);
  top.SetSizeDelta({560, 104});
  ui::LayoutElement& cell = top.Object().AddComponent<ui::LayoutElement>();
  // The size is given twice: the rectangle's own counts in a layout group that leaves its
  // children's size alone, as the selector's column does, and the preferred one in a group that
  // sets it.
  cell.SetPreferredWidth(560);
  cell.SetPreferredHeight(104);
  BattleSlotAdapter& adapter = top.Object().AddComponent<BattleSlotAdapter>();
  if (slot) adapter.battleSlotSelector = slot->Instantiate(e, &top.Object()).GetComponent<BattleSlotSelector>();
  if (event) adapter.specialEventDisplayer = event->Instantiate(e, &top.Object()).GetComponent<SpecialEventDisplayer>();
  return top.Object();
}

// Builds the frame of the selector with an empty, scrolling column. The entries are not made here:
// the page is told where they go and which template they come from.
GameObject& ModeSelector(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ModeSelectorPanel", parent);
  top.Stretch();
  // Covers the whole page and keeps its raycasts, so presses beside the board do not reach what
  // lies behind.
  ui::Image& dim = top.Object().AddComponent<ui::Image>();
  dim.SetColor({0.04f, 0.06f, 0.14f, 0.85f});
  ModeSelectorPanel& page = top.Object().AddComponent<ModeSelectorPanel>();
  // The board fills the page's height, its title clear of the top bar.
  ui::RectTransform& board = Place(top.Object(), "Board", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {640, 0});
  // With anchors at the bottom and the top, the offsets decide the size and replace the one given
  // to Place: 640 wide, and 720 - 12 - 44 = 664 high on the reference screen.
  board.SetOffsetMin({-320, 12});
  board.SetOffsetMax({320, -44});
  Face(board.Object(), "CommonUI", "Panel", {96, 96}, true);
  // Centred 6 below the board's top edge, the ribbon stands 26 above it and 38 inside. The board's
  // top margin of 44 leaves 18 free over it.
  ui::RectTransform& title = Place(board.Object(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -6}, {340, 64});
  Face(title.Object(), "Popups", "Popup_Header", {200, 64}, true).SetRaycastTarget(false);
  ui::RectTransform& titleText = Stretched(title.Object(), "Text");
  titleText.SetOffsetMin({0, 8});
  Text(titleText.Object(), 30, kWhite);
  page.title = &title.Object();
  // The entries scroll when there are more than the board holds.
  ui::RectTransform& view = Stretched(board.Object(), "Entries", 30);
  // Replaces the inset of 30 at the top by 56, which keeps the entries 18 clear of the part of the
  // ribbon inside the board.
  view.SetOffsetMax({-30, -56});
  // Clips the entries to this area; without it a scrolled column would run over the ribbon and
  // past the board.
  view.Object().AddComponent<ui::RectMask2D>();
  // Fully transparent, yet it gives raycasts something to hit, so a drag that begins between two
  // entries still scrolls.
  view.Object().AddComponent<ui::Image>().SetColor({1, 1, 1, 0});
  // A sideways swipe on the entries turns the home screen's page.
  ui::ScrollRect& scroll = view.Object().AddComponent<NestedScrollView>();
  scroll.SetHorizontal(false);
  // Pinned to the top with a top pivot and no height of its own: the size fitter below sets the
  // height from the column, and the content grows downward as entries are added.
  ui::RectTransform& area = Place(view.Object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&area);
  area.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  ui::VerticalLayoutGroup& column = area.Object().AddComponent<ui::VerticalLayoutGroup>();
  // On the reference screen the area is 664 - 30 - 56 = 578 high. Five entries of 104 with four
  // gaps of 14 take 576 and just fit; a sixth makes the list scroll.
  column.SetSpacing(14);
  column.SetChildAlignment(ui::TextAnchor::UpperCenter);
  // With control and expansion off, each entry keeps the 560 x 104 that ModeEntry gave it;
  // otherwise the column would stretch or shrink it.
  column.SetChildControlWidth(false);
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  page.modeButtonArea = &area.Object();
  // A path and not a template, so the entry is looked up by the code that uses it. It has to match
  // the path registered at the end of this file.
  page.modeButtonTemplate = kModeSelectorEntryPath;
  return top.Object();
}

// ---------------------------------------------------------------- PvP entry

GameObject& PvpEntry(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MultiplayerMapMenu", parent);
  top.SetSizeDelta({600, 420});
  Face(top.Object(), "CommonUI", "Panel", {96, 96}, true);
  MultiplayerMapMenu& menu = top.Object().AddComponent<MultiplayerMapMenu>();
  BattleModeInfo& info = ModeInfo(top.Object(), {0, 110}, {360, 170});
  // ModeInfo writes the name in white for the dark mode card; on this light panel it needs the
  // dark ink.
  info.battleModeNameText.Get()->SetColor(kInk);
  menu.battleModeInfo = &info;
  menu.descriptionText = &Caption(top.Object(), "Description", {0, 0.42f}, {1, 0.50f}, 22, kInk);

  // Allies on the left, the other side on the right.
  for (int i = 0; i < 4; ++i) {
    // Both teams use one star sprite, told apart by tint. The allies' centres are -200, -164, -128
    // and -92, the foes' 92, 128, 164 and 200, so the rows mirror each other around the VS. Index
    // 0 is the outermost ally but the innermost foe.
    ui::Image& ally = Icon(top.Object(), "Team1_" + std::to_string(i), "CommonUI", "Star_Full", {0.5f, 0.5f},
                           {-200.0f + 36 * i, -56}, {32, 32});
    ally.SetColor(kAlly);
    menu.team1MemberIndicators.emplace_back(&ally);
    ui::Image& foe = Icon(top.Object(), "Team2_" + std::to_string(i), "CommonUI", "Star_Full", {0.5f, 0.5f},
                          {92.0f + 36 * i, -56}, {32, 32});
    foe.SetColor(kFoe);
    menu.team2MemberIndicators.emplace_back(&foe);
  }
  ui::RectTransform& versus = Place(top.Object(), "Versus", {0.5f, 0.5f}, {0, -56}, {60, 36});
  Text(versus.Object(), 26, kInk).SetText("<b>VS</b>");
  menu.teamVsIcon = &versus.Object();

  // The league's padlock and the league it waits for, shown together.
  ui::RectTransform& leagueLock = Place(top.Object(), "LeagueLock", {0, 0}, {0, 0}, {0, 0.5f}, {18, 112}, {112, 52});
  // A child of the lock group, so hiding the group hides the padlock and the league's shield at
  // once.
  Icon(leagueLock.Object(), "Lock", "CommonUI", "Graphic_Locked_Icon", {0, 0.5f}, {22, 0}, {44, 44});
  ui::RectTransform& league = Place(leagueLock.Object(), "RequiredLeague", {0, 0.5f}, {76, 0}, {52, 52});
  LeagueDisplay& display = league.Object().AddComponent<LeagueDisplay>();
  display.leagueIconImage = &Icon(league.Object(), "Shield", map_screens::kLeagueSheet, "league_silver", {0.5f, 0.5f}, {0, 0}, {48, 48});
  menu.lockedLeagueDisplay = &display;
  menu.lockedbyLeagueImage = &leagueLock.Object();
  // Sits exactly where the league lock has its padlock: 18 + 22 gives the same 40, at the same
  // height of 112. The two would cover each other, and both start hidden.
  ui::Image& heroLock = Icon(top.Object(), "HeroLock", "CommonUI", "Graphic_Locked_Icon", {0, 0}, {40, 112}, {44, 44});
  heroLock.Object().SetActive(false);
  leagueLock.Object().SetActive(false);
  menu.lockedByHeroImage = &heroLock.Object();
  // Starts at 0.22 x 600 + 8 = 140, right of the league lock, which ends at 130. Its band from 23%
  // to 31% of the height is centred near 113, level with the padlocks.
  menu.lockedExplanationText = &Caption(top.Object(), "LockExplanation", {0.22f, 0.23f}, {1, 0.31f}, 22, kFoe,
                                        ui::TextAnchor::MiddleLeft);

  // The two buttons differ in width, so their centres are not symmetric: this one spans -230 to 10
  // and the next 40 to 240, with 30 between them.
  menu.startBattleButton = &ColourButton(top.Object(), "BattleButton", {0.5f, 0}, {-110, 50}, {240, 76}, "Button_Yellow", 32);
  menu.createRoomButton = &ColourButton(top.Object(), "RoomButton", {0.5f, 0}, {140, 50}, {200, 76}, "Button_Blue", 26);
  ui::Button& infoButton = ColourButton(top.Object(), "InfoButton", {1, 1}, {-40, -40}, {56, 56}, "Button_Grey", 30);
  infoButton.Object().FindChild("Label")->GetComponent<ui::Label>()->SetText("?");
  menu.infoButton = &infoButton;
  // Hangs from its top right corner 76 below the panel's top, 8 under the info button. Being made
  // last, it is drawn over the picture and the texts it overlaps.
  ui::RectTransform& infoPanel = Place(top.Object(), "Info", {1, 1}, {1, 1}, {1, 1}, {-20, -76}, {300, 120});
  Face(infoPanel.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  Caption(infoPanel.Object(), "Text", {0, 0}, {1, 1}, 20, kWhite).SetText("Teams are matched by trophies.");
  menu.infoObject = &infoPanel.Object();
  return top.Object();
}

// ---------------------------------------------------------------- level item

GameObject& LevelItem(Engine& e, GameObject* parent) {
  // One row of the level list. The whole row is the button; everything laid over its face lets
  // presses through, so it responds wherever it is touched.
  ui::RectTransform& top = ui::CreateUiObject(e, "MapLevelScrollItem", parent);
  top.SetSizeDelta({440, 96});
  ui::Image& face = Face(top.Object(), "Popups", "Graphic_Scroll_Item", {96, 96}, true);
  ui::Button& button = parts::AddButton(top.Object());
  button.SetTargetGraphic(&face);
  MapLevelScrollItem& item = top.Object().AddComponent<MapLevelScrollItem>();
  item.button = &button;
  // Made right after the face and before the icon and the name, so the highlight covers the first
  // and stays under the others.
  ui::RectTransform& highlight = Stretched(top.Object(), "Selected");
  Face(highlight.Object(), "Popups", "Graphic_Scroll_Item_Selected", {96, 96}, true).SetRaycastTarget(false);
  highlight.Object().SetActive(false);
  item.selectedOnly.emplace_back(&highlight.Object());
  item.battleModeIcon = &Icon(top.Object(), "ModeIcon", "CommonUI", "mode_PvELevel", {0, 0.5f}, {52, 0}, {72, 72});
  // The name's area runs from about 114 to 353 of the 440 units, between the mode icon, which ends
  // at 88, and the tick, which starts at 368.
  item.mapNameText = &Caption(top.Object(), "Name", {0.24f, 0}, {0.82f, 1}, 30, kInk, ui::TextAnchor::MiddleLeft);
  ui::Image& tick = Icon(top.Object(), "Completed", "CommonUI", "Checkmark", {1, 0.5f}, {-44, 0}, {56, 56});
  item.completedTick = &tick.Object();
  // Shares the tick's place at the right end. The lock starts hidden and the tick starts shown, so
  // a row is built in its completed look until its state is set.
  ui::Image& lock = Icon(top.Object(), "Locked", "CommonUI", "Graphic_Locked_Icon", {1, 0.5f}, {-44, 0}, {52, 52});
  lock.Object().SetActive(false);
  item.lockedOnly.emplace_back(&lock.Object());
  return top.Object();
}

}  // namespace

void RegisterMapTemplates(platform::engine::TemplateRegistry& registry) {
  // The bar and the currency display are the shared ones, made from their
  // templates when these are.
  const Shared bar = registry.Load(kUpgradeBarPath);
  // Loaded while registering, not when a page is made, so the templates of the bar and the
  // currency display must be in the registry before this function runs.
  const Shared currency = registry.Load(kCurrencyDisplayPath);
  // The video gacha's tile is registered later, with the gacha shop: looked
  // up when the page is made.
  const platform::engine::TemplateRegistry* all = &registry;
  // The lambda holds the two templates by shared pointer, which keeps them alive as long as it is.
  // The registry is held by plain pointer, so it must stay at the same address for as long as
  // pages are made.
  registry.Register(kMainPanelPath, [bar, currency, all](Engine& e, GameObject* parent) -> GameObject& {
    return MainPage(e, parent, bar, currency, all->Load(GatchaMainPanelAd::kTemplatePath));
  });
  registry.Register(kModeSelectorPanelPath, ModeSelector);
  // Both row templates are looked up again for each entry, so they may be registered after this
  // one, as long as they are there when the first entry is made.
  registry.Register(kModeSelectorEntryPath, [all](Engine& e, GameObject* parent) -> GameObject& {
    return ModeEntry(e, parent, all->Load(BattleSlotSelector::kTemplatePath),
                     all->Load(SpecialEventDisplayer::kTemplatePath));
  });
  registry.Register(kMultiplayerMapMenuPath, PvpEntry);
  registry.Register(kMapLevelScrollItemPath, LevelItem);
}

}  // namespace trelk::templates
