// The leaderboards in the built-in art: the popup with its four tabs as a
// row of toggles over one scrolling list each (the own row pinned under the
// list, the reset countdown and the league's notice above it), the player
// and alliance rows, and the medals and trophies of the top three.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/social/leaderboards.h"
#include "ui/widgets/toggle_button.h"

namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;

namespace {

constexpr const char* kSheet = "SocialScreens";
constexpr ui::Color kGoldText{1.0f, 0.86f, 0.35f, 1};
// Inside the list's view of the popup at its narrowest (914 at 16:9 and
// 4:3), which clips anything wider.
constexpr float kRowWidth = 900;
// Both row templates, the grid's cell and the slot for the own row take this height, so they
// change together. Fixed sizes inside a row, such as the reward's 72 and the rank slot's 68, do
// not follow and have to be checked by hand if it shrinks.
constexpr float kRowHeight = 84;

// The sprite is chosen when the template is registered, and the size comes from whatever parent
// the medal is put under. Keeping the aspect stops the square picture from being distorted in a
// parent that is not square.
GameObject& Medal(Engine& e, GameObject* parent, const char* sprite) {
  ui::RectTransform& top = ui::CreateUiObject(e, "Medal", parent);
  top.Stretch();
  Picture(top.Object(), kSheet, sprite, {64, 64}).SetPreserveAspect(true);
  return top.Object();
}

// The rank's place on the left of a row: the plate with the number, or
// the medal over it.
void RankSlot(GameObject& row, ui::Image*& plate, ui::Label*& number, GameObject*& medals) {
  // Fills the caller's pointers through reference parameters, so what it builds lands straight in
  // the row's own fields.
  ui::RectTransform& slot = Place(row, "Rank", {0, 0.5f}, {52, 0}, {68, 68});
  plate = &Picture(slot.Object(), kSheet, "Leaderboard_Plate", {64, 64}, true);
  number = &Text(Stretched(slot.Object(), "Number").Object(), 30, kWhite);
  // The plate is drawn by the slot itself and the number by its first child. This holder is added
  // last, so a medal put into it covers both. It is left empty here.
  medals = &Stretched(slot.Object(), "Medal").Object();
}

// Builds the parts and points the fields of LeaderBoardElement at them; names, numbers and the
// final pictures are not filled in here. A part whose field is left unassigned would be out of the
// row's reach.
GameObject& PlayerRow(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeaderboardScrollItem", parent);
  top.SetSizeDelta({kRowWidth, kRowHeight});
  GameObject& o = top.Object();
  LeaderBoardElement& row = o.AddComponent<LeaderBoardElement>();
  ui::Image& face = o.AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Graphic_Scroll_Item", {96, 96}, "Popups"));
  face.SetType(ui::Image::Type::Sliced);
  // The same image serves as the row's background and as the button's target graphic, so a tint
  // from either one shows on the whole row.
  row.background = &face;
  ui::Button& button = parts::AddButton(o);
  button.SetTargetGraphic(&face);
  row.button = &button;
  GameObject* medals = nullptr;
  RankSlot(o, row.positionBackgroundImage, row.positionText, medals);
  row.medalParent = medals;

  // The short card (picture and name) with the level under the name and
  // the trophies on its right: a hundred rows open at once.
  constexpr float kCardWidth = kRowWidth - 330;
  // The anchors span the row, so the size is a difference: 900 - 330 = 570 wide and 84 - 12 = 72
  // high, from x = 96 to x = 666. That leaves 234 on the right for the ribbon and the reward.
  // BuildPlayerElement is given the same 570 by 72, so the two sets of numbers have to change
  // together.
  ui::RectTransform& card = Place(o, "Player", {0, 0}, {1, 1}, {0, 0.5f}, {96, 0}, {-330, -12});
  PlayerElement& player = cards::BuildPlayerElement(card.Object(), {kCardWidth, kRowHeight - 12}, true);
  row.playerDisplay = &player;
  player.showMessageWhenNoClan = false;
  GameObject& cardFace = player.Object();
  // Used when the short card has no child called "Name"; otherwise the name's own left edge
  // replaces it, so that the level lines up under the name.
  float textLeft = 72;
  if (GameObject* name = cardFace.FindChild("Name")) {
    auto* rt = name->GetComponent<ui::RectTransform>();
    textLeft = rt->AnchoredPosition().x;
    rt->SetAnchoredPosition({textLeft, 13});
    // Keeps 170 on the right for the trophy icon and its figure. With the name starting at 72, it
    // gets 570 - 72 - 170 = 328. The height stays as the card's builder set it.
    rt->SetSizeDelta({kCardWidth - textLeft - 170, rt->SizeDelta().y});
  }
  ui::RectTransform& level = Place(cardFace, "Level", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textLeft, -18}, {200, 26});
  // Assigned after BuildPlayerElement has returned, so this label is the one the field ends up
  // with, whatever the short card put there.
  player.playerLevelText = &Text(level.Object(), 20, kGoldText, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& trophy = Place(cardFace, "TrophyIcon", {1, 0.5f}, {-128, 0}, {36, 36});
  Picture(trophy.Object(), "CommonUI", "Trophy", {64, 64}).SetPreserveAspect(true);
  ui::RectTransform& trophies = Place(cardFace, "Trophies", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {110, 40});
  player.biggestTrophyScoreText = &Text(trophies.Object(), 28, kGoldText, ui::TextAnchor::MiddleRight);

  ui::RectTransform& ribbon = Place(o, "Ribbon", {1, 0.5f}, {-200, 0}, {56, 56});
  row.ribbonImage = &Picture(ribbon.Object(), "League", "Ribbon", {64, 64});
  row.ribbonImage->SetPreserveAspect(true);

  ui::RectTransform& reward = Place(o, "Reward", {1, 0.5f}, {-84, 0}, {140, 72});
  row.rewardObject = &reward.Object();
  ui::RectTransform& chest = Place(reward.Object(), "Gacha", {0.5f, 1}, {0, -24}, {52, 48});
  row.rewardImage = &Picture(chest.Object(), "League", "Chest_Rare", {64, 64});
  row.rewardImage->SetPreserveAspect(true);
  ui::RectTransform& label = Place(reward.Object(), "Label", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 24});
  // No field of the row points at this label, so it can be reached only through its name and its
  // place under rewardObject. Renaming or moving it can break a lookup.
  Text(label.Object(), 18, kInk);
  // Hidden from the start, so a row shows no chest until something activates the object.
  reward.Object().SetActive(false);
  return o;
}

// The row's looks come from the shared alliance row; this adds what a leaderboard needs on top of
// it, a handle on the position and a place for a medal.
GameObject& AllianceRow(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "AllianceLeaderboardScrollItem", parent);
  top.SetSizeDelta({kRowWidth, kRowHeight});
  GameObject& o = top.Object();
  LeaderboardAllianceElement& row = o.AddComponent<LeaderboardAllianceElement>();
  AllianceSearchResultItem& item = cards::BuildAllianceRow(o, {kRowWidth, kRowHeight});
  row.allianceSearchResultItem = &item;
  // The shared builder may leave the position label out; positionObject then stays unset.
  if (item.resultPositionText != nullptr) row.positionObject = &item.resultPositionText->Object();
  // Centred on the same 52 from the left as the player row's rank slot, so that medals stand in
  // one column on both kinds of board.
  ui::RectTransform& medal = Place(o, "Medal", {0, 0.5f}, {52, 0}, {60, 60});
  row.medalParent = &medal.Object();
  return o;
}

// Tabs stand 250 apart and are 240 wide, so the fourth ends at 3 * 250 + 240 = 990, exactly the
// width Popup gives the bar. A fifth tab would need a wider bar or narrower steps.
ToggleButton& TabToggle(GameObject& bar, int index, ToggleButtonGroup& group) {
  ui::RectTransform& rt = Place(bar, "Tab" + std::to_string(index), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                {static_cast<float>(index) * 250, 0}, {240, 60});
  ToggleButton& toggle = rt.Object().AddComponent<ToggleButton>();
  // Makes one complete face with its own picture, button and label. It captures by reference,
  // which holds because it is called only before TabToggle returns.
  auto face = [&](const char* name, const char* sprite, ui::Color colour) -> ui::Button& {
    ui::RectTransform& b = Stretched(rt.Object(), name);
    ui::Image& img = Picture(b.Object(), kSheet, sprite, {128, 64}, true);
    img.SetRaycastTarget(true);
    ui::Button& button = parts::AddButton(b.Object());
    button.SetTargetGraphic(&img);
    ui::RectTransform& label = Stretched(b.Object(), "Label");
    // Insets the label by 10 at the sides, 6 at the bottom and 4 at the top: in a 240 by 60 tab
    // the text has 220 by 50 to fit into.
    label.SetOffsetMin({10, 6});
    label.SetOffsetMax({-10, -4});
    cards::FittedText(label.Object(), 24, colour, ui::TextAnchor::MiddleCenter);
    return button;
  };
  // Both faces cover the whole tab and neither is hidden here; showing the one that matches the
  // state is left to ToggleButton.
  toggle.selectedButton = &face("On", "Leaderboard_TabOn", kInk);
  toggle.deselectedButton = &face("Off", "Leaderboard_Tab", kWhite);
  toggle.SetGroup(&group);
  return toggle;
}

LeaderboardTabView& Tab(GameObject& body, LeaderboardKind kind, ToggleButton& toggle, ui::RectTransform& titles) {
  // This number is the enum's value, while TabToggle numbers by position in Popup's list, so equal
  // names need not mean the same board.
  ui::RectTransform& rt = Stretched(body, "Tab" + std::to_string(static_cast<int>(kind)));
  LeaderboardTabView& tab = rt.Object().AddComponent<LeaderboardTabView>();
  tab.kind = kind;
  tab.m_openTabButton = &toggle;
  // All of the tab except its title hangs under Content, so hiding that object empties the tab
  // while the component on its parent stays active.
  ui::RectTransform& content = Stretched(rt.Object(), "Content");
  tab.content = &content.Object();
  GameObject& c = content.Object();

  // Every tab adds its title to the one shared holder, outside its own body, and they all fill the
  // same rectangle.
  ui::RectTransform& title = Stretched(titles.Object(), "Title");
  tab.titleText = &Text(title.Object(), 32, kWhite);

  // The Hall of Fame gets no countdown and no own row: endTimeObject, endTimeText,
  // localPlayerParent, localPlayerCanvasGroup and ownRowCaption are not assigned for it, and code
  // that uses them has to allow for that.
  const bool ranked = kind != LeaderboardKind::HallOfFame;
  // The own row and its caption over it, apart from the list: the own rank
  // does not read as the list's next row.
  constexpr float kCaption = 30;
  // 84 + 12 + 30 = 126 on a ranked board. From the bottom up that is a gap of 6, the row of 84, a
  // gap of 2, the caption of 26 and 8 left before the list.
  const float ownHeight = ranked ? kRowHeight + 12 + kCaption : 0;
  // The countdown and, on the league board, its badge and reward notice.
  ui::RectTransform& head = Place(c, "Head", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44});
  // The head keeps its 44 units on the Hall of Fame too, where it stays empty, so the list's top
  // edge is the same on all four boards.
  if (ranked) {
    ui::RectTransform& end = Place(head.Object(), "EndTime", {0, 0}, {0.5f, 1}, {0, 0.5f}, {20, 0}, {0, 0});
    tab.endTimeObject = &end.Object();
    tab.endTimeText = &Text(end.Object(), 24, kInk, ui::TextAnchor::MiddleLeft);
  }
  if (kind == LeaderboardKind::League) {
    ui::RectTransform& icon = Place(head.Object(), "LeagueIcon", {1, 0.5f}, {-30, 0}, {40, 40});
    tab.leagueIcon = &Picture(icon.Object(), "League", "league_bronze", {64, 64});
    tab.leagueIcon->SetPreserveAspect(true);
    // The notice keeps the width of the right half and is shifted 60 left to clear the badge. Its
    // text runs from the right and the countdown's from the left, so the two meet only when both
    // are long.
    ui::RectTransform& note = Place(head.Object(), "NotEnoughPlayers", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-60, 0}, {0, 0});
    Text(note.Object(), 20, {0.75f, 0.2f, 0.15f, 1}, ui::TextAnchor::MiddleRight);
    tab.notEnoughPlayersObject = &note.Object();
  }

  // The anchors centre the list, so the offset makes up for unequal strips above and below.
  // Ranked: (126 - 44) / 2 = 41 up and 170 shorter, which puts the bottom edge at 126 and the top
  // edge 44 below the top. Hall of Fame: 22 down and 44 shorter, so it reaches the bottom.
  ui::RectTransform& view = Place(c, "List", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (ownHeight - 44) / 2},
                                  {0, -(44 + ownHeight)});
  // The cell has the size of the row templates; with the gap of 8 one row starts 92 below the
  // last. Rows belong under the grid's content, which is why elementParent gets that and not the
  // view.
  ScrollingGrid grid = BuildScrollingGrid(view.Object(), {kRowWidth, kRowHeight}, {0, 8}, ui::RectOffset{0, 0, 6, 6});
  tab.elementParent = &grid.content->Object();
  // Where the list stands in all its rows, right of it; shown while it
  // is longer than its view.
  ui::RectTransform& track = Place(c, "ScrollTrack", {1, 0}, {1, 1}, {0, 0.5f}, {8, 0}, {10, 0});
  // The track stands 8 to 18 units outside the content's right edge. It fits because Popup makes
  // the body 40 narrower than the popup, which leaves 20 on either side.
  Picture(track.Object(), "CommonUI", "Panel", {96, 96}, true).SetColor({0.16f, 0.20f, 0.32f, 0.25f});
  ui::RectTransform& thumb = Place(track.Object(), "Thumb", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
  Picture(thumb.Object(), "CommonUI", "Panel", {96, 96}, true).SetColor({0.16f, 0.20f, 0.32f, 0.85f});
  tab.scrollTrack = &track;
  tab.scrollThumb = &thumb;
  track.Object().SetActive(false);

  if (ranked) {
    ui::RectTransform& own = Place(c, "Own", {0.5f, 0}, {0, 6}, {kRowWidth, kRowHeight});
    // With the pivot on the bottom edge, the 6 is the gap under the row; with a centred pivot most
    // of the row's lower half would hang below the content.
    own.SetPivot({0.5f, 0});
    tab.localPlayerParent = &own.Object();
    tab.localPlayerCanvasGroup = &own.Object().AddComponent<ui::CanvasGroup>();
    // As a child of localPlayerParent the caption hides and fades together with the own row.
    // Clearing that object's children would delete the caption as well.
    ui::RectTransform& caption = Place(own.Object(), "Caption", {0, 1}, {1, 1}, {0.5f, 0}, {0, 2}, {-24, kCaption - 4});
    tab.ownRowCaption = &Text(caption.Object(), 22, kInk, ui::TextAnchor::MiddleLeft);
  }
  ui::RectTransform& none = Place(c, "NoResults", {0, 0.3f}, {1, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  tab.noResultsText = &Text(none.Object(), 28, kInk);
  ui::RectTransform& loading = Place(c, "Loading", {0.5f, 0.5f}, {0, 0}, {120, 120});
  tab.loadingIconParent = &loading.Object();
  if (kind == LeaderboardKind::HallOfFame) tab.headerTextTemplate = "<b>{0}</b>";
  return tab;
}

// The title holder and the toggle group are made first, because Tab and TabToggle take them as
// arguments in the loop.
GameObject& Popup(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeaderboardPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  LeaderBoardPopup& popup = o.AddComponent<LeaderBoardPopup>();
  popup.SetSize(0.82f, 0.94f);
  ui::RectTransform& titles = Stretched(o, "TitleObjects");
  titles.Object().SetActive(false);
  popup.titleObjects = &titles;

  ui::RectTransform& bar = Place(o, "Tabs", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {990, 60});
  ToggleButtonGroup& group = bar.Object().AddComponent<ToggleButtonGroup>();
  // This order sets the tabs from left to right and the order of subLeaderboards.
  const LeaderboardKind kinds[] = {LeaderboardKind::League, LeaderboardKind::GlobalPlayers,
                                   LeaderboardKind::Alliances, LeaderboardKind::HallOfFame};
  // The body starts 8 above the popup's bottom and is 86 shorter, so it ends 78 below the top, 12
  // under the tab bar, which takes 6 to 66.
  ui::RectTransform& body = Place(o, "Body", {0, 0}, {1, 1}, {0.5f, 0}, {0, 8}, {-40, -86});
  body.SetPivot({0.5f, 0});
  int index = 0;
  for (LeaderboardKind kind : kinds) {
    ToggleButton& toggle = TabToggle(bar.Object(), index++, group);
    // Exactly one toggle starts on. The field is written directly, after TabToggle has already
    // joined the toggle to its group.
    toggle.m_IsOn = kind == LeaderboardKind::League;
    popup.subLeaderboards.push_back(&Tab(body.Object(), kind, toggle, titles));
    if (kind == LeaderboardKind::HallOfFame) popup.hallOfFameToggleButton = &toggle;
  }
  return o;
}

}  // namespace

// Ties paths to builders; nothing is built here. A builder takes the engine and a parent and
// returns the root object it made.
void RegisterLeaderboardTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(LeaderBoardPopup::kTemplatePath, Popup);
  registry.Register(LeaderBoardElement::kTemplatePath, PlayerRow);
  registry.Register(LeaderboardAllianceElement::kTemplatePath, AllianceRow);
  const std::pair<const char*, const char*> medals[] = {
      {"UI/Leaderboard/LeaderboardGoldMedal", "Leaderboard_MedalGold"},
      {"UI/Leaderboard/LeaderboardSilverMedal", "Leaderboard_MedalSilver"},
      {"UI/Leaderboard/LeaderboardBronzeMedal", "Leaderboard_MedalBronze"},
      {"UI/Leaderboard/LeagueTrophyGold", "Leaderboard_TrophyGold"},
      {"UI/Leaderboard/LeagueTrophySilver", "Leaderboard_TrophySilver"},
      {"UI/Leaderboard/LeagueTrophyBronze", "Leaderboard_TrophyBronze"},
  };
  for (const auto& [path, sprite] : medals) {
    // The sprite is captured by value because the array is local and gone once this function
    // returns. The copied pointer stays valid, as it points at a string literal.
    registry.Register(path, [sprite = sprite](Engine& e, GameObject* p) -> GameObject& { return Medal(e, p, sprite); });
  }
}

}  // namespace trelk::templates::social
