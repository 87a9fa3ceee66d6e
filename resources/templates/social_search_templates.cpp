// The alliance search and its rows, the member list and its rows, and the
// feed's rows of private rooms and shared replays. The content screens fill
// the size the tab gives them; the rows are read in white on navy.
#include <algorithm>
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_search.h"
#include "screens/alliance/feed_room_elements.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/fit_label.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/map_stand_ins.h"
#include "screens/progress/replay_popup.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace trelk::templates::social {

namespace {

namespace ui = platform::ui;
using cards::FittedText;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "SocialScreens";
constexpr ui::Color kSoftWhite{0.86f, 0.9f, 1, 1};
constexpr ui::Color kGoldText{1, 0.82f, 0.3f, 1};
constexpr float kRowHeight = 84;
constexpr float kRoomHeight = 120;
// Holds a full side: three players of 56 make 168, inside the 196 - 24 = 172 that ReplaySide
// leaves.
constexpr float kReplayHeight = 196;
// A shared replay's row in the feed: sides of up to three players, each a
// portrait, the name and the deck under it.
constexpr const char* kReplayRowPath = "UI/Alliance/ReplayFeedRow";
// The templates nest by path: the notification names the row's path, and the row names this one
// for both of its sides. The strings used there and at registration have to be the same, hence the
// constants.
constexpr const char* kReplayPlayerPath = "UI/Alliance/ReplayFeedPlayer";
constexpr float kSideWidth = 176;
// The deck icons start 29 below the top and are 26 high, ending at 55, so a larger icon needs a
// taller cell.
constexpr float kPlayerHeight = 56;
constexpr float kDeckIcon = 26;
constexpr int kDeckIcons = 4;

// A label that other players' words reach through: escaped by its screen.
TextComponentInterface& TypedField(GameObject& o, ui::Label& label) {
  // The owner's field holds this wrapper instead of the label, so text set through it passes the
  // wrapper first. The wrapper does not create the label; it has to be given one.
  auto& field = o.AddComponent<TextComponentInterface>();
  field.TextComponent = &label;
  field.SetTextType(TextComponentType::Text);
  return field;
}

// One anchor serves as both minimum and maximum, so `size` is the button's real size and does not
// follow the parent's width.
ui::Button& GreenButton(GameObject& parent, const char* name, ui::Vector2 anchor, ui::Vector2 pivot,
                        ui::Vector2 position, ui::Vector2 size, float fontSize) {
  ui::RectTransform& rect = Place(parent, name, anchor, anchor, pivot, position, size);
  ui::Image& face = Picture(rect.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  // The button is pressed through this picture, so it has to take pointer hits.
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rect.Object(), "Label");
  label.SetOffsetMin({10, 6});
  label.SetOffsetMax({-10, -4});
  FittedText(label.Object(), fontSize, kWhite, ui::TextAnchor::MiddleCenter);
  return button;
}

// A vertical list that scrolls inside `view`; its content is returned.
ui::RectTransform& ScrollingList(GameObject& view, float spacing) {
  // The clear image gives the view a surface that can be dragged in the gaps between rows and
  // below the last one; the mask cuts off rows that run past the view.
  view.AddComponent<ui::Image>().SetColor(parts::kClear);
  view.AddComponent<ui::RectMask2D>();
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Hung from the top edge with its pivot there and no height of its own, so the list grows
  // downwards and starts at its first row.
  ui::RectTransform& content = Place(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  auto& list = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  list.SetSpacing(spacing);
  list.SetPadding({6, 6, 6, 6});
  list.SetChildControlWidth(true);
  // Row heights come from their LayoutElement, so a row without a preferred height could collapse.
  // Widths are stretched to the view, and heights are not expanded, so a few rows stay together at
  // the top.
  list.SetChildControlHeight(true);
  list.SetChildForceExpandWidth(true);
  list.SetChildForceExpandHeight(false);
  // Without the fitter the content would stay 0 high and there would be nothing to scroll. Three
  // rows of 84 with a spacing of 6 give 6 + 3 * 84 + 2 * 6 + 6 = 276.
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  return content;
}

// Creates the label and also stores it in the caller's field. It ends 4 + 44 = 48 below the top;
// both content screens place their next part under that.
ui::Label& Title(GameObject& o, platform::engine::WeakRef<ui::Label>& titleText) {
  ui::RectTransform& title = Place(o, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-24, 44});
  ui::Label& label = FittedText(title.Object(), 30, kInk, ui::TextAnchor::MiddleCenter);
  titleText = &label;
  return label;
}

AllianceSearchResultItem& SearchRow(GameObject& parent) {
  AllianceSearchResultItem& row = cards::BuildAllianceRow(parent, {720, kRowHeight});
  // The list takes its row heights from here; the 720 is a starting width that the list then
  // replaces with its own.
  row.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(kRowHeight);
  return row;
}

// Handed to the member lister as a function instead of being registered under a path, which is why
// it takes just a parent.
AllianceMemberElement& MemberRow(GameObject& parent) {
  ui::RectTransform& rect = ui::CreateUiObject(parent, "AllianceMemberElement");
  rect.SetSizeDelta({720, kRowHeight});
  rect.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(kRowHeight);
  GameObject& o = rect.Object();
  auto& row = o.AddComponent<AllianceMemberElement>();
  // The face is a child while the button sits on the row itself: the face takes the hits and the
  // button on its parent reacts. It is made first, so all the other parts draw over it.
  ui::Image& face = Picture(Stretched(o, "Back").Object(), kSheet, "Search_Row", {64, 48}, true);
  face.SetRaycastTarget(true);
  ui::Button& button = parts::AddPlainButton(o);
  button.SetTargetGraphic(&face);
  button.SetTransition(ui::Selectable::Transition::None);
  row.button = &button;
  ui::RectTransform& position = Place(o, "Position", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {50, 44});
  row.resultPositionText = &FittedText(position.Object(), 26, kSoftWhite, ui::TextAnchor::MiddleCenter);
  // The card takes the middle; the role keeps 170 on the right.
  ui::RectTransform& card = Place(o, "PlayerCard", {0, 0}, {1, 1}, {0, 0.5f}, {64, 0}, {-64 - 180, -8});
  card.SetAnchoredPosition({64, 0});
  // At 720 wide the card runs from 64 to 540, which is the 476 passed here, and the role starts at
  // 720 - 14 - 160 = 546.
  row.playerDisplay = &cards::BuildPlayerElement(card.Object(), {476, kRowHeight - 8});
  // The builder laid the card out for a fixed 476; stretching its root makes it follow the slot
  // when the list gives the row another width.
  if (auto* cardRect = row.playerDisplay->Object().GetComponent<ui::RectTransform>()) cardRect->Stretch();
  // A member's card carries no alliance (it is this one) and no league bar.
  PlayerElement& shown = *row.playerDisplay;
  // The card's builder may leave out any of these three parts, so each is checked before it is
  // hidden. They are switched off, not removed, so the card's fields still point at them.
  if (shown.clanIcon != nullptr) shown.clanIcon->Object().SetActive(false);
  if (shown.clanNameText != nullptr) shown.clanNameText->Object().SetActive(false);
  if (shown.trophyBar != nullptr) shown.trophyBar->Object().SetActive(false);
  ui::RectTransform& role = Place(o, "Role", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {160, 40});
  row.playerRole = &FittedText(role.Object(), 24, kGoldText, ui::TextAnchor::MiddleRight);
  return row;
}

GameObject& PrivateRoomTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PrivateRoomNotificationElement", parent);
  top.SetSizeDelta({720, kRoomHeight});
  GameObject& o = top.Object();
  // Gives the feed's layout a height to work with; the size set above is not a layout preference.
  o.AddComponent<ui::LayoutElement>().SetPreferredHeight(kRoomHeight);
  auto& element = o.AddComponent<PrivateRoomNotificationElement>();
  Picture(Stretched(o, "Back").Object(), kSheet, "Search_Row", {64, 48}, true);
  ui::RectTransform& icon = Place(o, "PlayerIcon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {92, 92});
  ui::Image& portrait = icon.Object().AddComponent<ui::Image>();
  portrait.SetRaycastTarget(false);
  portrait.SetPreserveAspect(true);
  element.playerIcon = &portrait;
  // Centred 6 units in from the portrait's upper right corner, so most of the badge lies on the
  // picture and part of it sticks out.
  ui::RectTransform& ranked = Place(icon.Object(), "Ranked", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {40, 40});
  element.rankedIndicator = &Picture(ranked.Object(), kSheet, "Search_Ranked", {48, 48});
  // The creator's pivot is on its bottom edge and the mode's on its top edge, so the two lines
  // grow away from the row's middle. At 720 wide both run from 122 to 500, and the join button
  // starts at 522.
  ui::RectTransform& creator = Place(o, "Creator", {0, 0.5f}, {1, 0.5f}, {0, 0}, {122, 2}, {-122 - 220, 40});
  ui::Label& creatorLabel = FittedText(creator.Object(), 26, kWhite, ui::TextAnchor::MiddleLeft);
  // The creator's name is typed by a player, so it goes through the wrapper; the mode's name below
  // is a plain label.
  element.roomCreatorText = &TypedField(creator.Object(), creatorLabel);
  ui::RectTransform& mode = Place(o, "Mode", {0, 0.5f}, {1, 0.5f}, {0, 1}, {122, -6}, {-122 - 220, 34});
  element.battleModeText = &FittedText(mode.Object(), 22, kGoldText, ui::TextAnchor::MiddleLeft);
  element.btnJoinRoom = &GreenButton(o, "JoinButton", {1, 0.5f}, {1, 0.5f}, {-18, 0}, {180, 70}, 28);
  // The button is 180 wide and ends 18 from the edge, so its centre lies at 18 + 90 = 108: the
  // lock stands right on it, and is made later so that it draws over it.
  ui::RectTransform& lock = Place(o, "Lock", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-108, 0}, {64, 64});
  element.lockSymbol = &Picture(lock.Object(), kSheet, "Search_Lock", {64, 64});
  return o;
}

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // Canvas y grows upwards, so y is negated here and callers pass positive distances going down.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

// One player of a shared replay: the replay browser's entry is too small
// to read at the feed's width, so the feed lays its own out.
GameObject& ReplayPlayerTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayPlayerData", parent);
  top.SetSizeDelta({kSideWidth, kPlayerHeight});
  GameObject& o = top.Object();
  ui::LayoutElement& cell = o.AddComponent<ui::LayoutElement>();
  // The side's column reads the cell's size from these preferences.
  cell.SetPreferredWidth(kSideWidth);
  cell.SetPreferredHeight(kPlayerHeight);
  ReplayPlayerData& data = o.AddComponent<ReplayPlayerData>();

  ui::RectTransform& card = Stretched(o, "Player");
  PlayerElement& player = card.Object().AddComponent<PlayerElement>();
  ui::RectTransform& picture = Place(card.Object(), "ProfilePicture", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {46, 46});
  Picture(Stretched(picture.Object(), "Slot").Object(), "CommonUI", "Card_IconSlot", {64, 64}, true);
  ui::Image& portrait = Stretched(picture.Object(), "Icon", 3).Object().AddComponent<ui::Image>();
  portrait.SetRaycastTarget(false);
  portrait.SetPreserveAspect(true);
  player.playerProfileIcon = &portrait;
  // A long name shrinks to the reading size and is then cut at the side's
  // edge with an ellipsis; shown as typed, so that a cut never splits markup.
  ui::RectTransform& name = TopLeft(card.Object(), "Name", 52, 2, {kSideWidth - 52, 26});
  // The mask cuts off whatever still reaches past the name's box after the font has shrunk.
  name.Object().AddComponent<ui::RectMask2D>();
  ui::Label& nameText = Text(name.Object(), 17, kWhite, ui::TextAnchor::MiddleLeft);
  // Lets the name run on in one line instead of wrapping, so that FitLabelWidth has a single line
  // to shrink or cut.
  nameText.SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  nameText.SetRichText(false);
  FitLabelWidth& fit = name.Object().AddComponent<FitLabelWidth>();
  fit.label = &nameText;
  // Has to match the size given to the label above, as the fitting starts from this value.
  fit.maxFontSize = 17;
  fit.ellipsis = true;
  player.nameText = &TypedField(name.Object(), nameText);
  data.playerDisplay = &player;

  for (int i = 0; i < kDeckIcons; ++i) {
    // The icons start at 52, 81, 110 and 139, in line with the name, and the last ends at 165,
    // inside the side's 176. A fifth would end at 194 and run out of it.
    ui::RectTransform& slot = TopLeft(o, "Hero" + std::to_string(i), 52 + static_cast<float>(i) * (kDeckIcon + 3), 29,
                                      {kDeckIcon, kDeckIcon});
    // The order of heroIcons is the order on screen, from left to right.
    data.heroIcons.push_back(&cards::BuildDeckIcon(slot.Object(), false));
  }
  return o;
}

// A side's players, top down.
ui::RectTransform& ReplaySide(GameObject& row, std::string name, float x) {
  ui::RectTransform& rt = TopLeft(row, std::move(name), x, 12, {kSideWidth, kReplayHeight - 24});
  ui::VerticalLayoutGroup& column = rt.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(0);
  // With no forced expansion and centred children, a short side stands at mid-height: one player
  // of 56 in the 172 has 58 free above and below.
  column.SetChildForceExpandHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  return rt;
}

// The feed's replay row: the node's picture and name at the left, the two
// sides with "VS" between them, how long ago and the watch button at the
// right, all at sizes that read at the feed's width.
GameObject& ReplayRowTemplate(Engine& e, GameObject* parent) {
  // The parts are laid out for exactly 668: the mode from 12 to 128, the winners from 136 to 312,
  // "VS" from 314 to 350, the losers from 352 to 528 and the watch button from 538 to 658.
  // Widening one part means moving those to its right.
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayScrollItem", parent);
  top.SetSizeDelta({668, kReplayHeight});
  GameObject& o = top.Object();
  ReplayScrollItem& row = o.AddComponent<ReplayScrollItem>();
  row.leftPlayerDataTemplate = kReplayPlayerPath;
  row.rightPlayerDataTemplate = kReplayPlayerPath;
  Picture(Stretched(o, "Back").Object(), kSheet, "Search_Row", {64, 48}, true);

  ui::RectTransform& mode = TopLeft(o, "BattleModeInfo", 12, 14, {116, kReplayHeight - 28});
  BattleModeInfo& info = mode.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Place(mode.Object(), "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {116, 78});
  ui::Image& border = Picture(frame.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  // The frame and the map go into separate lists of the info, so that colouring applies to the
  // frame and locking to the map.
  info.mapColouredGraphics.emplace_back(&border);
  ui::Image& map = Picture(Stretched(frame.Object(), "Map", 5).Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  info.worldMapNodeImage = &map;
  info.lockableGraphics.emplace_back(&map);
  // The icon's centre is 14 in from the frame's corner and half its size is 17, so it overhangs
  // the frame by 3. It is made after the map so that it draws over it.
  ui::RectTransform& icon = Place(frame.Object(), "ModeIcon", {0, 1}, {0, 1}, {0.5f, 0.5f}, {14, -14}, {34, 34});
  info.battleModeIcon = &Picture(icon.Object(), "CommonUI", "mode_Lives", {64, 64});
  ui::RectTransform& name = Place(mode.Object(), "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -84}, {0, 52});
  // A mode's name in another language may be longer.
  info.battleModeNameText = &FittedText(name.Object(), 18, kWhite, ui::TextAnchor::MiddleCenter);
  row.battleModeInfoDisplay = &info;

  row.winnerDataParent = &ReplaySide(o, "WinnerData", 136);
  // Half the row's height less half the mark's own, 98 - 18 = 80, puts its centre at the row's
  // middle, level with the centred sides.
  ui::RectTransform& vs = TopLeft(o, "Vs", 136 + kSideWidth + 2, kReplayHeight / 2 - 18, {36, 36});
  Picture(vs.Object(), "ProgressScreens", "Progress_Vs", {64, 64});
  Text(Stretched(vs.Object(), "Text").Object(), 16, kWhite).SetText("VS");
  row.vsObj = &vs.Object();
  // The 40 is the mark's width of 36 with 2 on either side.
  row.loserDataParent = &ReplaySide(o, "LoserData", 136 + kSideWidth + 40);

  ui::RectTransform& time = Place(o, "BattleTime", {1, 1}, {1, 1}, {1, 1}, {-10, -16}, {124, 44});
  ui::Label& ago = Text(time.Object(), 16, kSoftWhite, ui::TextAnchor::MiddleRight);
  row.battleTimeText = &ago;
  row.watchButton = &GreenButton(o, "WatchButton", {1, 0.5f}, {1, 0.5f}, {-10, -16}, {120, 58}, 24);
  return o;
}

// Only a cell for the feed: it reserves the height and carries the path of the row to show. The
// row has the same height of 196 and is 52 narrower.
GameObject& ReplayTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ReplayNotificationElement", parent);
  top.SetSizeDelta({720, kReplayHeight});
  GameObject& o = top.Object();
  o.AddComponent<ui::LayoutElement>().SetPreferredHeight(kReplayHeight);
  o.AddComponent<ReplayNotificationElement>().replayItemTemplate = kReplayRowPath;
  return o;
}

}  // namespace

// Called directly by the screen that places it, so it returns the component, already wired up, and
// needs no registration.
FindAllianceContentPanel& BuildFindAlliance(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "FindAlliance", {0.5f, 0.5f}, {0, 0}, size);
  GameObject& o = rect.Object();
  auto& panel = o.AddComponent<FindAllianceContentPanel>();
  Title(o, panel.titleText);

  // The name box and its button share a line under the title.
  ui::RectTransform& box = Place(o, "SearchInput", {0, 1}, {1, 1}, {0, 1}, {12, -54}, {-12 - 230, 64});
  // The box ends 230 from the right edge and the button starts 222 from it, which leaves 8 between
  // them.
  ui::Image& face = Picture(box.Object(), kSheet, "Search_Field", {64, 48}, true);
  face.SetRaycastTarget(true);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  field.SetCharacterLimit(30);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  // The hint and the typed text use the same insets, so the first typed letter appears where the
  // hint began.
  hint.SetOffsetMin({18, 6});
  hint.SetOffsetMax({-18, -6});
  ui::Label& hintText = Text(hint.Object(), 26, {0.16f, 0.20f, 0.32f, 0.45f}, ui::TextAnchor::MiddleLeft);
  hintText.SetRichText(false);
  field.SetPlaceholder(&hintText);
  ui::RectTransform& typedRect = Stretched(box.Object(), "Text");
  typedRect.SetOffsetMin({18, 6});
  typedRect.SetOffsetMax({-18, -6});
  ui::Label& typed = Text(typedRect.Object(), 28, kInk, ui::TextAnchor::MiddleLeft);
  // With markup off, anything typed that looks like a tag is shown letter for letter.
  typed.SetRichText(false);
  field.SetTextComponent(&typed);
  panel.searchInput = &field;
  panel.btnSearch = &GreenButton(o, "SearchButton", {1, 1}, {1, 1}, {-12, -54}, {210, 64}, 26);

  ui::RectTransform& results = Place(o, "Results", {0, 0}, {1, 1}, {0.5f, 0}, {0, 8}, {-16, -136});
  // These offsets settle the final rectangle: 8 from the sides and the bottom, and 128 from the
  // top. The search box ends at 54 + 64 = 118, so the results start 10 below it.
  results.SetOffsetMin({8, 8});
  results.SetOffsetMax({-8, -128});
  // The list gets a view of its own inside the results. The loading icon and the "no results" text
  // are its siblings, so they neither scroll nor count as rows, and they draw over it.
  ui::RectTransform& view = Stretched(results.Object(), "View");
  panel.searchResultParent = &ScrollingList(view.Object(), 6);
  // The function is stored, not called; rows come into being when the panel calls it with a
  // parent.
  panel.searchItemTemplate = SearchRow;
  ui::RectTransform& loading = Place(results.Object(), "Loading", {0.5f, 0.5f}, {0, 0}, {120, 120});
  panel.loadingIconParent = &loading;
  ui::RectTransform& none = Place(results.Object(), "NoResults", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 60});
  panel.noResultsText = &FittedText(none.Object(), 28, kInk, ui::TextAnchor::MiddleCenter);
  // Starts hidden, so the message does not show before a search has been made.
  panel.noResultsText->Object().SetActive(false);
  return panel;
}

// Built like the search but without an input line, so the list starts right under the title, at 56
// against the title's end at 48.
AllianceMemberLister& BuildAllianceMembers(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "AllianceMembers", {0.5f, 0.5f}, {0, 0}, size);
  GameObject& o = rect.Object();
  auto& lister = o.AddComponent<AllianceMemberLister>();
  Title(o, lister.titleText);
  ui::RectTransform& results = Stretched(o, "Members");
  results.SetOffsetMin({8, 8});
  results.SetOffsetMax({-8, -56});
  ui::RectTransform& view = Stretched(results.Object(), "View");
  lister.memberParent = &ScrollingList(view.Object(), 6);
  // The group sits on the scrolled content alone, so fading the members leaves the title and the
  // loading icon as they are.
  lister.memberParentCanvasGroup = &lister.memberParent->Object().AddComponent<ui::CanvasGroup>();
  lister.memberTemplate = MemberRow;
  ui::RectTransform& loading = Place(results.Object(), "Loading", {0.5f, 0.5f}, {0, 0}, {120, 120});
  lister.loadingIconParent = &loading;
  return lister;
}

void RegisterAllianceSearchTemplates(platform::engine::TemplateRegistry& registry) {
  // The first two paths are declared in the shared header because the feed places those rows; the
  // other two are private to this file and reached through the replay element. Leaving one of the
  // four out would break the chain at that point.
  registry.Register(kPrivateRoomElementPath, PrivateRoomTemplate);
  registry.Register(kReplayElementPath, ReplayTemplate);
  registry.Register(kReplayRowPath, ReplayRowTemplate);
  registry.Register(kReplayPlayerPath, ReplayPlayerTemplate);
}

}  // namespace trelk::templates::social
