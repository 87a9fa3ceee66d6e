// The private room: a panel with the room's kind and code along the top, the
// leader's team in the left column and the opposing team beside it, the mode
// and map on the right above the place of the room's chat, and the quit and
// start buttons below those. A member's card shows the player, the first
// hero and the ready state; the leader's taps open a kick button on it.
#include <string>
#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/home/map_stand_ins.h"
#include "screens/lobby/matchmaking_room_dialog.h"
#include "screens/social/chat_ui.h"

namespace trelk::templates::match {

namespace {

using parts::kClear;
using parts::kDim;
using parts::kWhite;
using parts::Place;
using parts::Stretched;
using parts::Text;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "Matchmaking";
constexpr ui::Color kGold{1.0f, 0.85f, 0.25f, 1};
constexpr ui::Color kPale{0.80f, 0.86f, 1.0f, 1};

// The card is 20 narrower than its column, which leaves 10 at each side. Four cards and three gaps
// of 8 take 424 of the 450 high card area; a fifth would need 532.
constexpr ui::Vector2 kCardSize{360, 100};
constexpr float kColumnWidth = 380;
constexpr float kCardSpacing = 8;

// Leaves the raycast on, because button faces and the card's plate have to receive taps. Callers
// using it for decoration switch it off themselves.
ui::Image& Face(GameObject& o, const char* sheet, const std::string& sprite, ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

// An icon never takes taps, so one lying over a card or a button does not get in its way. The
// aspect is kept, so a box of another shape does not distort the picture.
ui::Image& Icon(GameObject& parent, std::string name, const char* sheet, const std::string& sprite, ui::Vector2 anchor,
                ui::Vector2 at, ui::Vector2 size) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, at, size);
  ui::Image& img = Face(rt.Object(), sheet, sprite, size);
  img.SetPreserveAspect(true);
  img.SetRaycastTarget(false);
  return img;
}

// One anchor point serves as both corners, so the size is absolute and does not follow the parent.
// The pivot is given separately and decides which point of the caption the position refers to.
ui::Label& Caption(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 pivot, ui::Vector2 at,
                   ui::Vector2 size, float fontSize, ui::Color colour, ui::TextAnchor align) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, pivot, at, size);
  return Text(rt.Object(), fontSize, colour, align);
}

// A CommonUI button with its label as the first label below it.
ui::Button& ColourButton(GameObject& parent, std::string name, ui::Vector2 anchor, ui::Vector2 pivot, ui::Vector2 at,
                         ui::Vector2 size, const char* sprite, float fontSize) {
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, pivot, at, size);
  ui::Image& face = Face(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  // Uneven insets raise the text a little: on the 150 x 46 kick button the label gets 130 x 34,
  // with its middle 2 units above the face's.
  label.SetOffsetMin({10, 8});
  label.SetOffsetMax({-10, -4});
  // No wording is set here; it is left to whoever holds the button.
  Text(label.Object(), fontSize, kWhite);
  return b;
}

// ---------------------------------------------------------------- the card

GameObject& PlayerCard(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MatchmakingRoomPlayer", parent);
  // The columns in this dialog do not control their children's size, so this is what counts there.
  // The layout element below repeats the figures as preferred sizes for a group that does ask for
  // them.
  top.SetSizeDelta(kCardSize);
  auto& element = top.Object().AddComponent<ui::LayoutElement>();
  element.SetPreferredWidth(kCardSize.x);
  element.SetPreferredHeight(kCardSize.y);
  ui::Image& plate = Face(top.Object(), kSheet, "Room_Card", {48, 48}, true);
  // The whole plate is the button, so a tap on any part of the card counts as a tap on the member.
  // Transition None keeps the plate from changing its look when pressed.
  ui::Button& press = parts::AddPlainButton(top.Object());
  press.SetTargetGraphic(&plate);
  press.SetTransition(ui::Selectable::Transition::None);
  MatchmakingRoomPlayer& card = top.Object().AddComponent<MatchmakingRoomPlayer>();
  card.button = &press;

  // The member: hero on the left, the player beside it, the ready state
  // under the name.
  ui::RectTransform& shown = Stretched(top.Object(), "Member");
  // The cards inside are pictures here: a tap anywhere is the card's own.
  shown.Object().AddComponent<ui::CanvasGroup>().SetBlocksRaycasts(false);
  PlayerHeroDisplay& hero = cards::BuildPlayerHeroDisplay(shown.Object(), {80, 80});
  if (auto* rt = hero.Object().GetComponent<ui::RectTransform>()) {
    // Anchors the hero to the middle of the left edge. Centred at 52 and 80 wide it covers 12 to
    // 92, and the player element starts after it at 100.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetAnchoredPosition({52, 0});
  }
  card.playerHeroDisplay = &hero;
  PlayerElement& player = cards::BuildPlayerElement(shown.Object(), {216, 56}, true);
  if (auto* rt = player.Object().GetComponent<ui::RectTransform>()) {
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({100, -8});
  }
  card.playerDisplay = &player;
  card.readyStateText = &Caption(shown.Object(), "ReadyState", {0, 0}, {0, 0}, {104, 8}, {240, 32}, 22, kWhite,
                                 ui::TextAnchor::MiddleLeft);
  // Member and Empty both fill the card and take turns: one list is shown for a member, the other
  // for a free place. A new part has to join the right list, or sit below one of these two
  // objects, to follow the change.
  card.hideWhenEmpty.emplace_back(&shown.Object());

  ui::RectTransform& waiting = Stretched(top.Object(), "Empty");
  card.emptyText = &Text(waiting.Object(), 26, kPale);
  // The card starts in the state with a member, so the text for a free place begins hidden.
  waiting.Object().SetActive(false);
  card.showWhenEmpty.emplace_back(&waiting.Object());

  // Hangs on the card itself and not on Member, so emptying the card does not hide it; it has to
  // be switched through its own field.
  ui::Image& crown = Icon(top.Object(), "LeaderMarker", kSheet, "Room_LeaderCrown", {1, 1}, {-24, -22}, {36, 36});
  crown.Object().SetActive(false);
  card.localPlayerObject = &crown.Object();

  // The kick offer covers the card's right part while it is open.
  ui::RectTransform& area = Place(top.Object(), "KickArea", {1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {214, -12});
  // The backing lets taps through, so one that lands beside the kick button still reaches the
  // card's own button.
  Face(area.Object(), "CommonUI", "Panel_Dark", {96, 96}, true).SetRaycastTarget(false);
  card.kickPlayerLabel = &Caption(area.Object(), "KickLabel", {0.5f, 1}, {0.5f, 1}, {0, -6}, {200, 28}, 17, kWhite,
                                  ui::TextAnchor::MiddleCenter);
  // The area is 88 high (100 less 12). The label's 28, this button's 46 and the two margins of 6
  // add up to 86, so there is hardly room to enlarge either.
  card.kickPlayerButton =
      &ColourButton(area.Object(), "KickButton", {0.5f, 0}, {0.5f, 0}, {0, 6}, {150, 46}, "Button_Red", 22);
  area.Object().SetActive(false);
  card.buttonArea = &area.Object();
  return top.Object();
}

// ---------------------------------------------------------------- the dialog

// The mode widget: the map picture tinted by the node, the mode's badge at
// its corner and the name below.
BattleModeInfo& ModeInfo(GameObject& parent, ui::Vector2 at, ui::Vector2 pictureSize) {
  // The widget is 44 higher than its picture: 40 for the name and 4 between them. A picture of 330
  // x 150 gives 330 x 194, which ends just above the chat at 200.
  ui::RectTransform& rt =
      Place(parent, "BattleModeInfo", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, {pictureSize.x, pictureSize.y + 44});
  BattleModeInfo& info = rt.Object().AddComponent<BattleModeInfo>();
  ui::RectTransform& frame = Place(rt.Object(), "Frame", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, pictureSize);
  ui::Image& border = Face(frame.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  border.SetRaycastTarget(false);
  // The border is what takes the map's colour, while the picture inside it goes into the list of
  // graphics that show a locked mode.
  info.mapColouredGraphics.emplace_back(&border);
  ui::RectTransform& map = Stretched(frame.Object(), "Map", 8);
  // The meadow and the mode icon below are only first pictures; both images are handed to the info
  // widget, which can set others.
  ui::Image& picture = Face(map.Object(), map_screens::kMapSheet, "node_meadow", {256, 160});
  picture.SetRaycastTarget(false);
  info.worldMapNodeImage = &picture;
  info.lockableGraphics.emplace_back(&picture);
  info.battleModeIcon = &Icon(frame.Object(), "ModeIcon", "CommonUI", "mode_Lives", {0, 1}, {30, -30}, {56, 56});
  ui::RectTransform& name = Place(rt.Object(), "Name", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  info.battleModeNameText = &Text(name.Object(), 26, kWhite);
  return info;
}

// A column of cards under its heading; the cards stack from the top.
GameObject& Column(GameObject& parent, std::string name, float x, ui::Label*& heading, ui::Color headingColour) {
  // Returns the area for the cards, not the column, because that is where cards are added. The
  // heading comes back through the reference, overwriting what the caller's pointer held before.
  ui::RectTransform& column = Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -96}, {kColumnWidth, 500});
  Face(column.Object(), kSheet, "Room_Column", {48, 48}, true).SetRaycastTarget(false);
  heading = &Caption(column.Object(), "Heading", {0.5f, 1}, {0.5f, 1}, {0, -6}, {kColumnWidth - 20, 34}, 24,
                     headingColour, ui::TextAnchor::MiddleCenter);
  ui::RectTransform& cardsArea =
      Place(column.Object(), "Players", {0, 1}, {1, 1}, {0.5f, 1}, {0, -44}, {0, 450});
  // The group places the cards without resizing them, so they keep their 360 x 100 and stay
  // centred in the wider column. When a card is removed the ones below it can move up.
  auto& stack = cardsArea.Object().AddComponent<ui::VerticalLayoutGroup>();
  stack.SetSpacing(kCardSpacing);
  stack.SetChildAlignment(ui::TextAnchor::UpperCenter);
  stack.SetChildControlWidth(false);
  stack.SetChildControlHeight(false);
  stack.SetChildForceExpandWidth(false);
  stack.SetChildForceExpandHeight(false);
  return cardsArea.Object();
}

GameObject& RoomDialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MatchmakingRoomDialog", parent);
  top.Stretch();
  MatchmakingRoomDialog& dialog = top.Object().AddComponent<MatchmakingRoomDialog>();
  ui::RectTransform& dim = Stretched(top.Object(), "Dim");
  // Keeps its raycast, so taps outside the panel stop here and do not reach the screen below.
  dim.Object().AddComponent<ui::Image>().SetColor(kDim);

  ui::RectTransform& panel = Place(top.Object(), "Panel", {0.5f, 0.5f}, {0, -10}, {1240, 660});
  Face(panel.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  GameObject& p = panel.Object();

  // Along the top: the room's kind on the left, its code in the middle.
  ui::Image& emblem = Icon(p, "RankedGraphic", kSheet, "Room_RankedEmblem", {0, 1}, {52, -46}, {56, 56});
  dialog.rankedGraphic = &emblem.Object();
  dialog.rankedLabel =
      &Caption(p, "RankedLabel", {0, 1}, {0, 0.5f}, {88, -46}, {260, 48}, 32, kGold, ui::TextAnchor::MiddleLeft);
  // The label ends at -110 and the code box starts at -96, both measured from the panel's middle.
  // Their pivots face each other, so a longer label grows to the left, away from the box.
  dialog.roomCodeLabel =
      &Caption(p, "RoomCodeLabel", {0.5f, 1}, {1, 0.5f}, {-110, -46}, {260, 48}, 28, kPale, ui::TextAnchor::MiddleRight);
  ui::RectTransform& code = Place(p, "RoomCode", {0.5f, 1}, {0.5f, 1}, {0, 0.5f}, {-96, -46}, {300, 52});
  Face(code.Object(), "CommonUI", "Panel", {96, 96}, true).SetRaycastTarget(false);
  dialog.roomCodeText = &Text(Stretched(code.Object(), "Text", 6).Object(), 32, parts::kInk);

  // The two columns.
  ui::Label* heading = nullptr;
  dialog.allyPlayerParent = &Column(p, "AllyArea", 30, heading, {0.16f, 0.67f, 0.89f, 1});
  // Copied at once, because the second Column call writes the opponents' heading into the same
  // variable.
  dialog.allyTitle = heading;
  // A wrapper as high as the panel, so the column inside it, placed 96 down like the allies' one,
  // lines up with it. The x offset is on the wrapper, which is why that column is built at 0.
  // Hiding enemyArea removes heading, plate and cards together.
  ui::RectTransform& enemy = Place(p, "EnemyArea", {0, 1}, {0, 1}, {0, 1}, {420, 0}, {kColumnWidth, 660});
  enemy.Object().AddComponent<ui::Image>().SetColor(kClear);
  // The wrapper covers a strip of the panel's full height, so it must not take taps itself.
  enemy.Object().GetComponent<ui::Image>()->SetRaycastTarget(false);
  dialog.enemyPlayerParent = &Column(enemy.Object(), "Opponents", 0, heading, {0.96f, 0.26f, 0.47f, 1});
  dialog.enemyTitle = heading;
  dialog.enemyArea = &enemy.Object();

  // The right side: the mode and map, the chat's place, the buttons.
  ui::RectTransform& side = Place(p, "Side", {1, 1}, {1, 1}, {1, 1}, {-30, -96}, {390, 534});
  BattleModeInfo& mode = ModeInfo(side.Object(), {0, 0}, {330, 150});
  dialog.battleModeInfo = &mode;
  // The room's chat between the mode and the buttons.
  ui::RectTransform& chat = Place(side.Object(), "ChatArea", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {390, 250});
  Face(chat.Object(), kSheet, "Room_Column", {48, 48}, true).SetRaycastTarget(false);
  // The placeholder lies in the same area as the chat view built next, and the dialog is given
  // both so it can choose between them.
  dialog.chatPlaceholder = &Text(Stretched(chat.Object(), "Placeholder", 12).Object(), 22, kPale);
  dialog.chatArea = &chat.Object();
  ChatUI& chatView = social::BuildChatUI(chat.Object(), {374, 234});
  // Built at 374 x 234, which is the area less 8 on each side, and then stretched with the same
  // margins, so it follows the area if that is resized.
  ui::RectTransform::Of(&chatView.Object())->Stretch();
  ui::RectTransform::Of(&chatView.Object())->SetOffsetMin({8, 8});
  ui::RectTransform::Of(&chatView.Object())->SetOffsetMax({-8, -8});
  dialog.chatUI = &chatView;
  dialog.quitButton =
      &ColourButton(side.Object(), "QuitButton", {0, 0}, {0, 0}, {0, 0}, {150, 76}, "Button_Red", 28);
  // The two buttons stand at opposite ends of the side area: 150 and 224 out of 390 leave 16
  // between them.
  dialog.startBattleButton =
      &ColourButton(side.Object(), "StartBattleButton", {1, 0}, {1, 0}, {0, 0}, {224, 76}, "Button_Green", 26);
  return top.Object();
}

}  // namespace

void RegisterRoomTemplates(platform::engine::TemplateRegistry& registry) {
  // The dialog is registered with empty columns. Cards have their own template, so one can be made
  // for each place and put under the ally or enemy parent.
  registry.Register(MatchmakingRoomDialog::kTemplatePath, RoomDialog);
  registry.Register(MatchmakingRoomPlayer::kTemplatePath, PlayerCard);
}

}  // namespace trelk::templates::match
