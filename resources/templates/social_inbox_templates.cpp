// The inbox and the friends page in the built-in art: the messages popup
// (section tabs, the list with its select-all and bulk buttons, the single
// message with previous and next, the chat section), its rows, the friends
// page (connect or invite, the list) and a friend's row.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/player_element.h"
#include "screens/home/main_dialog.h"
#include "screens/social/chat_ui.h"
#include "screens/social/friends.h"
#include "screens/social/inbox.h"
#include "ui/widgets/toggle_button.h"

namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

namespace {

using parts::kClear;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;

constexpr const char* kSheet = "SocialScreens";
constexpr ui::Color kSoft{0.30f, 0.35f, 0.48f, 1};

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // The child's anchors and pivot all sit at a top-left corner, so the position is the distance
  // between the two corners. The canvas counts y upwards, hence the minus: a caller's y of 12
  // becomes -12, twelve units below the parent's top edge. Callers in this file therefore lay out
  // with y growing downwards.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

ui::Label& TextAt(GameObject& parent, std::string name, float x, float y, ui::Vector2 size, float font,
                  ui::Color colour, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  return Text(TopLeft(parent, std::move(name), x, y, size).Object(), font, colour, align);
}

// A button in three layers: the face picture, the button on the same object, and a white label
// stretched over it. The inbox callers pass a text key as `text` and then record the same key in
// `fixedLabels`, reaching the label through ButtonLabel.
ui::Button& Labelled(GameObject& parent, std::string name, const char* sprite, float x, float y, ui::Vector2 size,
                     const std::string& text, float font = 24) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), x, y, size);
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  // Insets of 10 at the sides, 6 below and 4 above: a 134 by 56 button leaves 114 by 46 for its
  // text, whose middle sits one unit above the face's middle.
  label.SetOffsetMin({10, 6});
  label.SetOffsetMax({-10, -4});
  Text(label.Object(), font, kWhite).SetText(text);
  return b;
}

// Finds the label by searching below the button, so it relies on there being a single one, as
// Labelled builds it. The `true` takes in inactive objects, so a button in a hidden section still
// yields its label.
ui::Label* ButtonLabel(ui::Button& button) { return button.Object().GetComponentInChildren<ui::Label>(true); }

// A tick box: the box takes the presses, the tick shows while on.
ui::Toggle& TickBox(GameObject& parent, std::string name, float x, float y, float side) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), x, y, {side, side});
  ui::Image& box = Picture(rt.Object(), kSheet, "Inbox_Box", {48, 48});
  box.SetRaycastTarget(true);
  ui::Toggle& toggle = rt.Object().AddComponent<ui::Toggle>();
  toggle.SetTargetGraphic(&box);
  // The inset of 4 leaves the box's edge visible around the tick: a 48 box gets a 40 tick.
  ui::Image& tick = Picture(Stretched(rt.Object(), "Tick", 4).Object(), kSheet, "Inbox_Tick", {48, 48});
  toggle.SetGraphic(&tick);
  // Starts unticked without raising the change event, so building a template sets off no selection
  // handling.
  toggle.SetIsOnWithoutNotify(false);
  return toggle;
}

// A section's tab: the lit face while its section is open, the plain one
// to press otherwise.
ToggleButton& SectionTab(GameObject& bar, std::string name, float x, ToggleButtonGroup& group, const std::string& text) {
  ui::RectTransform& rt = TopLeft(bar, std::move(name), x, 0, {190, 56});
  ToggleButton& toggle = rt.Object().AddComponent<ToggleButton>();
  // Builds one complete face, with its own picture, button and label. Both faces stretch over the
  // same tab rectangle, so they differ only in sprite and text colour and the tab keeps its place
  // when it changes state.
  auto face = [&](const char* faceName, const char* sprite, ui::Color colour) -> ui::Button& {
    ui::RectTransform& f = Stretched(rt.Object(), faceName);
    ui::Image& img = Picture(f.Object(), kSheet, sprite, {128, 64}, true);
    img.SetRaycastTarget(true);
    ui::Button& button = parts::AddButton(f.Object());
    button.SetTargetGraphic(&img);
    ui::RectTransform& label = Stretched(f.Object(), "Label");
    label.SetOffsetMin({10, 6});
    label.SetOffsetMax({-10, -4});
    Text(label.Object(), 22, colour).SetText(text);
    return button;
  };
  // The lit face goes in as the selected button and the plain one as the deselected button.
  // Swapping them would light the tab of the closed section.
  toggle.selectedButton = &face("On", "Leaderboard_TabOn", kInk);
  toggle.deselectedButton = &face("Off", "Leaderboard_Tab", kWhite);
  toggle.SetGroup(&group);
  return toggle;
}

// ---------------------------------------------------------------- inbox

constexpr float kBodyWidth = 880;
// A section gets what is left under the tabs: 600 - 70 = 530 units. The list, single-message and
// chat sections all use that same rectangle.
constexpr float kBodyHeight = 600;
// The tabs start at 4 and are 56 high, ending at 60, which leaves a gap of 10 above the sections.
constexpr float kSectionTop = 70;
// The width is the body's 880 less the list's side padding of 20 + 20. Change one of the three and
// the others must follow.
constexpr ui::Vector2 kRowSize{840, 84};

GameObject& MessageElementTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MessageElement", parent);
  top.SetSizeDelta(kRowSize);
  GameObject& o = top.Object();
  MessageElement& row = o.AddComponent<MessageElement>();
  // A row starts on the read plate; the unread sprite is handed to the row below so that it can
  // change the plate's look without building a second picture.
  ui::Image& plate = Picture(Stretched(o, "Background").Object(), kSheet, "Inbox_RowRead", {64, 64}, true);
  row.background = &plate;
  row.unreadSprite = ui::MakeSprite("Inbox_RowUnread", {64, 64}, kSheet);
  // 18 above, 48 for the box and 18 below make up the row's height of 84, so the box is centred. A
  // change to the row height needs new offsets here and for the icons.
  row.readToggleBtn = &TickBox(o, "Select", 18, 18, 48);
  ui::RectTransform& read = TopLeft(o, "IconRead", 80, 12, {60, 60});
  Picture(read.Object(), kSheet, "Inbox_Read", {64, 64});
  row.iconRead = &read.Object();
  // Same rectangle as the read icon, since the two stand for opposite states. Both are left active
  // here, and the row holds a pointer to each object so that either can be hidden.
  ui::RectTransform& unread = TopLeft(o, "IconUnread", 80, 12, {60, 60});
  Picture(unread.Object(), kSheet, "Inbox_Unread", {64, 64});
  row.iconUnread = &unread.Object();
  row.fromLabel = &TextAt(o, "From", 156, 8, {330, 38}, 26, kInk);
  row.dateSendingLabel = &TextAt(o, "Date", 156, 46, {330, 30}, 20, kSoft);
  // An entry in `fixedLabels` pairs a label with its text key. Captions that are the same for
  // every message go in there; the sender, date and expiry labels have their own fields because
  // their text depends on the message.
  row.fixedLabels.emplace_back(&TextAt(o, "ExpiresCaption", 496, 10, {170, 30}, 18, kSoft, ui::TextAnchor::MiddleRight),
                               "Expires_MessageElement");
  row.expirationLabel = &TextAt(o, "Expiry", 496, 40, {170, 34}, 24, kInk, ui::TextAnchor::MiddleRight);
  row.readButton = &Labelled(o, "ReadButton", "Button_Blue", 690, 14, {134, 56}, "Read_MessageElement", 24);
  row.fixedLabels.emplace_back(ButtonLabel(*row.readButton), "Read_MessageElement");
  return o;
}

// Builds the section the popup opens on, so unlike the single-message and chat sections it is left
// active. The controls are written straight into the popup's fields, which is why the popup
// component must exist before this runs.
void ListSection(GameObject& body, MessagesPopup& popup) {
  ui::RectTransform& list = TopLeft(body, "ListSection", 0, kSectionTop, {kBodyWidth, kBodyHeight - kSectionTop});
  popup.listMessagesParent = &list.Object();
  GameObject& l = list.Object();
  popup.toggleSelectAllMessages = &TickBox(l, "SelectAll", 18, 4, 48);
  popup.fixedLabels.emplace_back(&TextAt(l, "SelectAllLabel", 76, 4, {260, 48}, 22, kInk), "SelectAll_MessagesPopup");
  popup.MarkSelectedAsReadBtn = &Labelled(l, "MarkSelectedAsRead", "Button_Green", 440, 0, {210, 56}, "MarkRead_MessagesPopup", 22);
  popup.DeletedSelectedBtn = &Labelled(l, "DeleteSelected", "Button_Red", 670, 0, {210, 56}, "Delete_MessagesPopup", 22);
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.MarkSelectedAsReadBtn), "MarkRead_MessagesPopup");
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.DeletedSelectedBtn), "Delete_MessagesPopup");
  // The bar above is 56 high with a gap of 10, so the list starts at 66 and is 530 - 66 = 464
  // high. Five rows fit exactly: 5 x 84, four gaps of 8 and 12 of padding.
  ui::RectTransform& view = TopLeft(l, "Messages", 0, 66, {kBodyWidth, kBodyHeight - kSectionTop - 66});
  const ScrollingGrid grid = BuildScrollingGrid(view.Object(), kRowSize, {0, 8}, {20, 20, 4, 8});
  // Only the content is kept, as the parent for message rows. Rows placed on the view itself would
  // stay outside the grid's layout and scrolling.
  popup.messagesParent = grid.content;
}

// Lies over the same rectangle as the list section, so only one of them should be active at a
// time.
void SingleSection(GameObject& body, MessagesPopup& popup) {
  ui::RectTransform& single = TopLeft(body, "SingleSection", 0, kSectionTop, {kBodyWidth, kBodyHeight - kSectionTop});
  popup.singleMessageParent = &single.Object();
  GameObject& s = single.Object();
  popup.fixedLabels.emplace_back(&TextAt(s, "FromCaption", 20, 0, {120, 40}, 22, kSoft), "From_MessagesPopup");
  popup.fromPlayerLabel = &TextAt(s, "From", 140, 0, {440, 40}, 28, kInk);
  popup.fixedLabels.emplace_back(&TextAt(s, "SentCaption", 20, 42, {120, 34}, 20, kSoft), "Sent_MessagesPopup");
  popup.sendingDateLabel = &TextAt(s, "Date", 140, 42, {440, 34}, 22, kInk);
  popup.fixedLabels.emplace_back(
      &TextAt(s, "ExpiresCaption", 600, 0, {260, 34}, 20, kSoft, ui::TextAnchor::MiddleRight), "Expires_MessagesPopup");
  popup.remainingTime = &TextAt(s, "Remaining", 600, 34, {260, 40}, 28, kInk, ui::TextAnchor::MiddleRight);
  // The box runs from 90 to 410 and the buttons from 430 to 494, inside the section's 530. The
  // text has a fixed area of 800 by 280 after the inset of 20, with no scrolling built around it.
  ui::RectTransform& box = TopLeft(s, "ContentBox", 20, 90, {kBodyWidth - 40, 320});
  Picture(box.Object(), kSheet, "Inbox_RowRead", {64, 64}, true);
  ui::RectTransform& content = Stretched(box.Object(), "Content", 20);
  ui::Label& text = Text(content.Object(), 26, kInk, ui::TextAnchor::UpperLeft);
  popup.messageContent = &text;
  constexpr float kButtons = 430;
  popup.BackButton = &Labelled(s, "Back", "Button_Grey", 20, kButtons, {170, 64}, "Back_MessagesPopup");
  popup.PrevMessageBtn = &Labelled(s, "Previous", "Button_Blue", 250, kButtons, {170, 64}, "Previous_MessagesPopup");
  popup.NextMessageBtn = &Labelled(s, "Next", "Button_Blue", 440, kButtons, {170, 64}, "Next_MessagesPopup");
  popup.DeleteMessageBtn = &Labelled(s, "Delete", "Button_Red", 690, kButtons, {170, 64}, "Delete_MessagesPopup");
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.BackButton), "Back_MessagesPopup");
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.PrevMessageBtn), "Previous_MessagesPopup");
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.NextMessageBtn), "Next_MessagesPopup");
  popup.fixedLabels.emplace_back(ButtonLabel(*popup.DeleteMessageBtn), "Delete_MessagesPopup");
  // Hidden only once everything is built and wired; the pointers stored in the popup stay valid
  // while the section is inactive.
  s.SetActive(false);
}

GameObject& MessagesPopupTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MessagesPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  MessagesPopup& popup = o.AddComponent<MessagesPopup>();
  popup.SetSize(0.74f, 0.94f);
  // The body has a fixed size and hangs from the top centre, 4 units down, while the popup's root
  // stretches to its parent. The sections can thus use plain numbers measured from the body's
  // corner.
  ui::RectTransform& body = Place(o, "Body", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {kBodyWidth, kBodyHeight});
  GameObject& b = body.Object();
  ui::RectTransform& tabs = TopLeft(b, "Tabs", 20, 4, {400, 56});
  ToggleButtonGroup& group = tabs.Object().AddComponent<ToggleButtonGroup>();
  // The first tab starts on, which must agree with the sections below: the list is left active and
  // the other two are switched off. The tabs are 190 wide and 200 apart, so the pair ends at 390
  // in a bar of 400.
  SectionTab(tabs.Object(), "MessagesTab", 0, group, "MessagesButton_MessagesPopup").m_IsOn = true;
  SectionTab(tabs.Object(), "ChatTab", 200, group, "ChatButton_MessagesPopup");
  popup.messageChatToggleGroup = &group;
  // The frame moves the title into its ribbon.
  ui::RectTransform& titleObjects = Stretched(o, "TitleObjects");
  popup.titleObjects = &titleObjects;
  popup.titleText = &Text(Stretched(titleObjects.Object(), "Title").Object(), 32, kWhite);
  ListSection(b, popup);
  SingleSection(b, popup);
  ui::RectTransform& chat = TopLeft(b, "ChatSection", 0, kSectionTop, {kBodyWidth, kBodyHeight - kSectionTop});
  popup.chatParent = &chat.Object();
  // The chat is 840 wide and centred by its builder, leaving 20 on either side. Its height of 530
  // is over the 360 at which BuildChatUI adds a room title, so this chat has one.
  popup.chatUI = &BuildChatUI(chat.Object(), {kBodyWidth - 40, kBodyHeight - kSectionTop});
  chat.Object().SetActive(false);
  return o;
}

// ---------------------------------------------------------------- friends

constexpr ui::Vector2 kFriendRowSize{760, 92};

GameObject& FriendsMemberTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "FriendsMemberElement", parent);
  top.SetSizeDelta(kFriendRowSize);
  GameObject& o = top.Object();
  FriendsMemberElement& row = o.AddComponent<FriendsMemberElement>();
  ui::Image& plate = Picture(Stretched(o, "Background").Object(), kSheet, "Inbox_RowUnread", {64, 64}, true);
  plate.SetRaycastTarget(true);
  // The button sits on the row's root while its plate is a child, so the whole row can be pressed
  // and the plate shows the press.
  ui::Button& button = parts::AddButton(o);
  button.SetTargetGraphic(&plate);
  row.button = &button;
  row.resultPositionText = &TextAt(o, "Position", 8, 20, {60, 52}, 30, kInk, ui::TextAnchor::MiddleCenter);
  PlayerElement& card = cards::BuildPlayerElement(o, {600, 84});
  ui::RectTransform& cardRect = *ui::RectTransform::Of(&card.Object());
  // The shared card comes with its own placement, so it is moved to the top-left convention of
  // TopLeft. Anchors and pivot are set first because the position is measured between them. At 72
  // the card clears the position number, which ends at 68, and its right edge at 672 stays short
  // of the online mark at 700.
  cardRect.SetAnchors({0, 1}, {0, 1});
  cardRect.SetPivot({0, 1});
  cardRect.SetAnchoredPosition({72, -4});
  // A friend's row names no alliance.
  for (ui::Graphic* part : {static_cast<ui::Graphic*>(card.clanIcon), static_cast<ui::Graphic*>(card.clanNameText)}) {
    // Either part may be null, so it is checked before its object is hidden.
    if (part != nullptr) part->Object().SetActive(false);
  }
  // Cleared after the loop, which still needs the pointers. The hidden objects remain children of
  // the card, but the card no longer refers to them.
  card.clanIcon = nullptr;
  card.clanNameText = nullptr;
  row.playerDisplay = &card;
  ui::RectTransform& on = TopLeft(o, "Online", 700, 30, {32, 32});
  Picture(on.Object(), kSheet, "Friends_Online", {32, 32});
  row.onlineImage = &on.Object();
  ui::RectTransform& off = TopLeft(o, "Offline", 700, 30, {32, 32});
  Picture(off.Object(), kSheet, "Friends_Offline", {32, 32});
  row.offlineImage = &off.Object();
  return o;
}

GameObject& FriendsPanelTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "FriendsPanel", parent);
  top.Stretch();
  GameObject& o = top.Object();
  FriendsPanel& page = o.AddComponent<FriendsPanel>();
  ui::RectTransform& panel = Stretched(o, "Panel", 0);
  // With both horizontal anchors at the centre, 820 is the panel's real width. The vertical
  // anchors span the parent, so -12 is a difference: the panel is 12 units shorter than the page,
  // whatever the page's height.
  panel.SetAnchors({0.5f, 0}, {0.5f, 1});
  panel.SetSizeDelta({820, -12});
  Picture(panel.Object(), "CommonUI", "Panel", {96, 96}, true);
  GameObject& p = panel.Object();

  // The account: connect it, or invite its friends.
  ui::RectTransform& notConnected = TopLeft(p, "NotConnected", 20, 16, {780, 76});
  page.notConnectedParent = &notConnected.Object();
  page.connectMessage = &TextAt(notConnected.Object(), "ConnectMessage", 10, 0, {520, 76}, 22, kInk);
  page.connectButton = &Labelled(notConnected.Object(), "ConnectButton", "Button_Blue", 550, 8, {230, 60}, "Facebook_Connect", 22);
  // Takes the same strip as the not-connected part. It is hidden below once filled, so the page
  // starts as not connected.
  ui::RectTransform& connected = TopLeft(p, "Connected", 20, 16, {780, 76});
  page.connectedParent = &connected.Object();
  page.connectedMessage = &TextAt(connected.Object(), "ConnectedMessage", 10, 0, {520, 76}, 22, kInk);
  page.addFriendsButton =
      &Labelled(connected.Object(), "AddFriendsButton", "Button_Green", 550, 8, {230, 60}, "Facebook_AddFriends", 22);
  connected.Object().SetActive(false);

  // The list.
  ui::RectTransform& listRect = Place(p, "FriendsLister", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  listRect.SetOffsetMin({0, 8});
  // The account strip ends at 16 + 76 = 92, so the list begins 100 below the panel's top and stays
  // clear of it.
  listRect.SetOffsetMax({0, -100});
  GameObject& l = listRect.Object();
  FriendsLister& lister = l.AddComponent<FriendsLister>();
  page.friendsLister = &lister;
  ui::RectTransform& title = Place(l, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44});
  lister.titleText = &Text(title.Object(), 30, kInk);
  ui::RectTransform& view = Place(l, "Members", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Leaves room for the title, 44 high, and a gap of 4.
  view.SetOffsetMax({0, -48});
  // One group over the whole view lets the lister fade or block all the rows together, without
  // touching the title or the two messages, which are outside it.
  ui::CanvasGroup& group = view.Object().AddComponent<ui::CanvasGroup>();
  lister.memberParentCanvasGroup = &group;
  // The row width of 760 and side padding of 30 + 30 fill the panel's 820.
  const ScrollingGrid grid = BuildScrollingGrid(view.Object(), kFriendRowSize, {0, 8}, {30, 30, 4, 8}, true);
  lister.memberParent = grid.content;
  ui::RectTransform& none = Place(l, "NoFriends", {0.5f, 0.5f}, {0, 0}, {700, 120});
  lister.noFriendsMessage = &Text(none.Object(), 26, kInk);
  // Starts hidden while the loading mark below starts visible, so a new page does not claim an
  // empty list before the friends are known.
  none.Object().SetActive(false);
  ui::RectTransform& loading = Place(l, "Loading", {0.5f, 0.5f}, {0, 0}, {400, 60});
  Text(loading.Object(), 26, kSoft).SetText("...");
  lister.loadingIconParent = &loading.Object();
  return o;
}

}  // namespace

// Ties template paths to the builders above. The functions are passed, not called, so no objects
// are built here. The paths come from constants on the classes that own them, which keeps a single
// spelling for registering and asking.
void RegisterInboxTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(MessagesPopup::kTemplatePath, MessagesPopupTemplate);
  registry.Register(MessagesPopup::kRowTemplatePath, MessageElementTemplate);
  registry.Register(MainDialog::kFriendsPanelPath, FriendsPanelTemplate);
  registry.Register(FriendsLister::kRowTemplatePath, FriendsMemberTemplate);
}

}  // namespace trelk::templates::social
