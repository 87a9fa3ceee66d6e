// The alliance feed and the chat view in the built-in art: a title, a light
// well of lines that scrolls (newest at the bottom), and an input with its
// send button below it. A line is a speech bubble beside the sender's
// picture, on the left for others and on the right for the player's own; a
// join or leave note is a tinted strip across the well.
#include <algorithm>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/home/text_direction.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_elements.h"
#include "screens/social/chat_ui.h"
#include "ui/dialogs/ui_events.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates::social {

namespace {

namespace ui = platform::ui;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "SocialScreens";
constexpr ui::Color kName{0.13f, 0.36f, 0.70f, 1};
constexpr ui::Color kGreyText{0.36f, 0.40f, 0.50f, 1};
constexpr ui::Color kHint{0.16f, 0.20f, 0.32f, 0.5f};
constexpr float kLineHeight = 100;
constexpr float kNoteHeight = 46;
constexpr float kIconSide = 60;

ui::RectTransform& Between(GameObject& parent, std::string name, ui::Vector2 offsetMin, ui::Vector2 offsetMax,
                           ui::Vector2 anchorMin = {0, 0}, ui::Vector2 anchorMax = {1, 1}) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetOffsetMin(offsetMin);
  rt.SetOffsetMax(offsetMax);
  return rt;
}

// Others' text and names are escaped before they reach these labels.
TextComponentInterface& TextField(GameObject& o, float size, ui::Color colour, ui::TextAnchor align) {
  ui::Label& label = Text(o, size, colour, align);
  auto& field = o.AddComponent<TextComponentInterface>();
  field.TextComponent = &label;
  field.SetTextType(TextComponentType::Text);
  return field;
}

GameObject& ChatLine(Engine& e, GameObject* parent, bool own) {
  ui::RectTransform& top = ui::CreateUiObject(e, own ? "MyChatElement" : "ChatElement", parent);
  top.SetSizeDelta({560, kLineHeight});
  ChatElement& element = top.Object().AddComponent<ChatElement>();

  const float iconX = own ? -8 - kIconSide / 2 : 8 + kIconSide / 2;
  const ui::Vector2 iconAnchor{own ? 1.0f : 0.0f, 1};
  ui::RectTransform& icon = Place(top.Object(), "PlayerIcon", iconAnchor, iconAnchor, {0.5f, 1}, {iconX, -8},
                                  {kIconSide, kIconSide});
  ui::Image& iconImage = icon.Object().AddComponent<ui::Image>();
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);
  element.playerIcon = &iconImage;
  icon.Object().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);

  // The line grows with its text: the row holds the bubble, the bubble its
  // text under the name and the date.
  const int32_t side = static_cast<int32_t>(kIconSide) + 16;
  auto& rowLayout = top.Object().AddComponent<ui::VerticalLayoutGroup>();
  rowLayout.SetPadding({own ? 8 : side, own ? side : 8, 4, 4});
  rowLayout.SetChildControlWidth(true);
  rowLayout.SetChildControlHeight(true);
  rowLayout.SetChildForceExpandWidth(true);
  rowLayout.SetChildForceExpandHeight(false);
  ui::RectTransform& bubble = ui::CreateUiObject(top.Object(), "Bubble");
  Picture(bubble.Object(), kSheet, own ? "Feed_BubbleOwn" : "Feed_Bubble", {64, 64}, true);
  auto& bubbleLayout = bubble.Object().AddComponent<ui::VerticalLayoutGroup>();
  bubbleLayout.SetPadding({16, 14, 38, 8});
  bubbleLayout.SetChildControlWidth(true);
  bubbleLayout.SetChildControlHeight(true);
  bubbleLayout.SetChildForceExpandWidth(true);
  bubbleLayout.SetChildForceExpandHeight(false);

  ui::RectTransform& name = Between(bubble.Object(), "SenderName", {16, -36}, {-192, -6}, {0, 1}, {1, 1});
  element.senderNameText = &TextField(name.Object(), 20, kName, ui::TextAnchor::MiddleLeft);
  element.senderNameText.Get()->CurrentLabel()->SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  name.Object().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  // Wide enough for the longest date and time of the twelve languages.
  ui::RectTransform& date = Between(bubble.Object(), "Date", {-188, -36}, {-14, -6}, {1, 1}, {1, 1});
  element.dateText = &Text(date.Object(), 16, kGreyText, ui::TextAnchor::MiddleRight);
  element.dateText.Get()->SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  date.Object().AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);
  ui::RectTransform& content = ui::CreateUiObject(bubble.Object(), "Content");
  element.contentText = &TextField(content.Object(), 20, kInk, ui::TextAnchor::UpperLeft);
  // A short line keeps the row's height.
  content.Object().AddComponent<ui::LayoutElement>().SetMinHeight(kLineHeight - 54);
  return top.Object();
}

GameObject& OthersLine(Engine& e, GameObject* parent) { return ChatLine(e, parent, false); }
GameObject& OwnLine(Engine& e, GameObject* parent) { return ChatLine(e, parent, true); }

GameObject& JoinLeaveNote(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "JoinLeaveElement", parent);
  top.SetSizeDelta({560, kNoteHeight});
  top.Object().AddComponent<ui::LayoutElement>().SetPreferredHeight(kNoteHeight);
  JoinLeaveElement& element = top.Object().AddComponent<JoinLeaveElement>();
  ui::RectTransform& strip = Between(top.Object(), "Background", {40, 4}, {-40, -4});
  element.background = &Picture(strip.Object(), kSheet, "Feed_Note", {48, 48}, true);
  ui::RectTransform& text = Stretched(strip.Object(), "PlayerName", 4);
  element.playerName = &Text(text.Object(), 19, kInk);
  return top.Object();
}

struct ListParts {
  ui::ScrollRect* scroll = nullptr;
  ui::RectTransform* content = nullptr;
  AutoScroller* scroller = nullptr;
  ui::InputField* input = nullptr;
  ui::Label* placeholder = nullptr;
  ui::Button* send = nullptr;
  ui::Label* sendLabel = nullptr;
};

// The well of lines from `top` down to the input row, and the row. On a page
// of the home screen the well hands a sideways swipe on to the pages.
ListParts ChatList(GameObject& o, ui::Vector2 size, float top, bool onHomePage) {
  ListParts parts;
  constexpr float kRow = 56;
  constexpr float kGap = 8;
  ui::RectTransform& well = Between(o, "Well", {0, kRow + kGap}, {0, -top});
  Picture(well.Object(), kSheet, "Feed_Well", {64, 64}, true).SetRaycastTarget(true);
  ui::RectTransform& view = Stretched(well.Object(), "View", 4);
  view.Object().AddComponent<ui::RectMask2D>();
  view.Object().AddComponent<ui::Image>().SetColor({1, 1, 1, 0});
  ui::ScrollRect& scroll =
      onHomePage ? view.Object().AddComponent<NestedScrollView>() : view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Held at the bottom, where the newest line is: new lines push the older
  // ones up and the view stays at the newest end.
  ui::RectTransform& content = Place(view.Object(), "Content", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
  scroll.SetContent(&content);
  auto& column = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(4);
  column.SetPadding({4, 4, 6, 6});
  column.SetChildControlWidth(true);
  // Each row gives its height: a chat line its text's.
  column.SetChildControlHeight(true);
  column.SetChildForceExpandWidth(true);
  column.SetChildForceExpandHeight(false);
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  AutoScroller& scroller = view.Object().AddComponent<AutoScroller>();
  scroller.scrollRect = &scroll;
  scroller.paddingTop = 0;
  scroller.paddingBottom = 0;
  parts.scroll = &scroll;
  parts.content = &content;
  parts.scroller = &scroller;

  const float sendWidth = std::clamp(size.x * 0.26f, 110.0f, 180.0f);
  ui::RectTransform& box = Place(o, "ChatInput", {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-(sendWidth + kGap), kRow});
  ui::Image& face = box.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Graphic_Scroll_Item", {96, 96}, "Popups"));
  face.SetType(ui::Image::Type::Sliced);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  hint.SetOffsetMin({16, 4});
  hint.SetOffsetMax({-16, -4});
  ui::Label& hintText = Text(hint.Object(), 21, kHint, ui::TextAnchor::MiddleLeft);
  // One line, smaller where another language's hint is longer.
  hintText.SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  hint.Object().AddComponent<FitTextToWidth>();
  field.SetPlaceholder(&hintText);
  ui::RectTransform& typed = Stretched(box.Object(), "Text");
  typed.SetOffsetMin({16, 4});
  typed.SetOffsetMax({-16, -4});
  ui::Label& typedText = Text(typed.Object(), 21, kInk, ui::TextAnchor::MiddleLeft);
  // What the player types is shown as typed.
  typedText.SetRichText(false);
  field.SetTextComponent(&typedText);
  // The field's own text goes clear; the player reads what is typed through
  // the fixer's label over it, joined and ordered right to left for Arabic.
  ui::RectTransform& shown = Stretched(box.Object(), "ShownText");
  shown.SetOffsetMin({16, 4});
  shown.SetOffsetMax({-16, -4});
  ui::Label& shownText = Text(shown.Object(), 21, kInk, ui::TextAnchor::MiddleLeft);
  shownText.SetRichText(false);
  shownText.SetRaycastTarget(false);
  auto& fixer = box.Object().AddComponent<TextInputDirectionFixer>();
  fixer.displayText = &shownText;
  fixer.textInputField = &field;
  parts.input = &field;
  parts.placeholder = &hintText;

  ui::RectTransform& send = Place(o, "SendButton", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {sendWidth, kRow});
  ui::Image& sendFace = Picture(send.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  sendFace.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(send.Object());
  button.SetTargetGraphic(&sendFace);
  ui::RectTransform& label = Stretched(send.Object(), "Label", 6);
  parts.sendLabel = &Text(label.Object(), 22, kWhite);
  label.Object().AddComponent<FitTextToWidth>();
  parts.send = &button;
  return parts;
}

}  // namespace

AllianceMessagesUI& BuildAllianceMessages(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "AllianceMessages", {0.5f, 0.5f}, {0, 0}, size);
  GameObject& o = rect.Object();
  o.AddComponent<ui::CanvasGroup>();
  AllianceMessagesUI& screen = o.AddComponent<AllianceMessagesUI>();
  ui::RectTransform& title = Place(o, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44});
  // Dark on the tab's cream panel.
  screen.titleText = &Text(title.Object(), 28, kInk);
  ListParts parts = ChatList(o, size, 50, true);
  screen.chatScrollRect = parts.scroll;
  screen.autoScroller = parts.scroller;
  screen.chatMsgsRoot = &parts.content->Object();
  screen.chatInputField = parts.input;
  screen.placeholderText = parts.placeholder;
  screen.sendBtn = parts.send;
  screen.sendLabel = parts.sendLabel;
  screen.chatMsgsTemplate = ChatElement::kTemplatePath;
  screen.myChatMsgsTemplate = ChatElement::kOwnTemplatePath;
  screen.joinAndLeaveTemplate = JoinLeaveElement::kTemplatePath;
  screen.privateRoomTemplate = kPrivateRoomElementPath;
  screen.replayTemplate = kReplayElementPath;
  return screen;
}

ChatUI& BuildChatUI(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = Place(parent, "ChatUI", {0.5f, 0.5f}, {0, 0}, size);
  GameObject& o = rect.Object();
  ChatUI& chat = o.AddComponent<ChatUI>();
  // A title only where there is room for one.
  float top = 0;
  if (size.y >= 360) {
    ui::RectTransform& title = Place(o, "RoomTitle", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    chat.roomTitle = &Text(title.Object(), 26, kInk);
    top = 46;
  }
  ListParts parts = ChatList(o, size, top, false);
  chat.chatScrollRect = parts.scroll;
  chat.chatMsgsRoot = &parts.content->Object();
  chat.chatInputField = parts.input;
  chat.placeholderText = parts.placeholder;
  chat.sendBtn = parts.send;
  chat.sendLabel = parts.sendLabel;
  chat.chatMsgsTemplate = ChatElement::kTemplatePath;
  chat.myChatMsgsTemplate = ChatElement::kOwnTemplatePath;
  return chat;
}

void RegisterSocialFeedTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(ChatElement::kTemplatePath, OthersLine);
  registry.Register(ChatElement::kOwnTemplatePath, OwnLine);
  registry.Register(JoinLeaveElement::kTemplatePath, JoinLeaveNote);
}

}  // namespace trelk::templates::social
