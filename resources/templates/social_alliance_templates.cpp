// The alliance tab in the built-in art: the alliance card on the left (badge,
// name, description, trophies, and the create, update, join and leave
// buttons), the content screens on the right under the tab's navigation
// buttons, the lock over everything while the tab is locked, and the badge
// picker.
#include <string>
#include <utility>

#include "gameconfig/constants.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/scroll_templates.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/alliance/alliance_creator.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/alliance/alliance_search.h"
#include "screens/home/main_dialog.h"
#include "screens/social/alliance_messages_ui.h"
#include "ui/animation/key_animation_clip.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/number_animation.h"

namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

namespace {

using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::ScaleClip;
using parts::Stretched;
using parts::Text;

// Builds the alliance tab and the badge picker, and registers both under the paths they are opened
// by. The tab's template creates the page component, lets one helper fill the alliance card and
// others build the content screens, then stores pointers to all of them on the page. The content
// screens occupy one area and start shrunk to nothing, each with a clip to appear and one to
// leave. Button captions are left blank except where the page or card writes them, so the wiring
// of the labels matters as much as the layout.
constexpr const char* kSheet = "SocialScreens";
constexpr ui::Color kHint{0.16f, 0.20f, 0.32f, 0.45f};

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // Anchors and pivot are all the parent's top-left corner, and y is negated because the canvas
  // counts upwards: 28, 156 becomes the position 28, -156.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

ui::Button& LabelledButton(GameObject& parent, std::string name, const char* sprite, ui::Vector2 anchor,
                           ui::Vector2 position, ui::Vector2 size, float font) {
  // One value serves as both anchors and the pivot, so a button given the right middle and
  // position zero lies flush with the right edge and needs no offset for its own width.
  ui::RectTransform& rt = Place(parent, std::move(name), anchor, anchor, anchor, position, size);
  ui::Image& face = Picture(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  // Uneven offsets, 6 below and 4 above, lift the caption by one unit within the button's face.
  label.SetOffsetMin({12, 6});
  label.SetOffsetMax({-12, -4});
  // No text is set here; whoever owns the button writes the caption through its child label.
  Text(label.Object(), font, kWhite);
  return b;
}

// A framed text entry; players' texts show as typed, never as markup.
ui::InputField& Input(GameObject& parent, std::string name, float x, float y, ui::Vector2 size, float font,
                      bool multiLine) {
  ui::RectTransform& box = TopLeft(parent, std::move(name), x, y, size);
  ui::Image& face = Picture(box.Object(), "Popups", "Graphic_Scroll_Item", {96, 96}, true);
  face.SetRaycastTarget(true);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  const ui::TextAnchor align = multiLine ? ui::TextAnchor::UpperLeft : ui::TextAnchor::MiddleLeft;
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  // Same offsets as the typed text below, so the words do not jump when the hint gives way to the
  // first character.
  hint.SetOffsetMin({16, 8});
  hint.SetOffsetMax({-16, -8});
  ui::Label& hintText = Text(hint.Object(), font, kHint, align);
  hintText.SetRichText(false);
  field.SetPlaceholder(&hintText);
  ui::RectTransform& text = Stretched(box.Object(), "Text");
  text.SetOffsetMin({16, 8});
  text.SetOffsetMax({-16, -8});
  // One line shrinks to fit; many lines wrap.
  ui::Label& typed = multiLine ? Text(text.Object(), font, kInk, align) : cards::FittedText(text.Object(), font, kInk, align);
  // Switched off on the label itself, so a name such as "<b>x</b>" appears with its brackets and
  // cannot change how the text looks.
  typed.SetRichText(false);
  field.SetTextComponent(&typed);
  // Return starts a new line in these fields; the single-line ones keep the field's default type.
  if (multiLine) field.SetLineType(ui::InputField::LineType::MultiLineNewline);
  return field;
}

// The content screens share one place: the one shown grows in, the others
// shrink away and take no taps.
void TakeTurns(AllianceContentPanel& panel) {
  GameObject& o = panel.Object();
  // A screen may have come with its own group, so one is added just where it is lacking.
  if (o.GetComponent<ui::CanvasGroup>() == nullptr) o.AddComponent<ui::CanvasGroup>();
  // Starts invisible: without this all the screens would show on top of each other until the first
  // one was chosen.
  ui::RectTransform::Of(&o)->SetLocalScale({0, 0, 1});
  auto& clips = o.AddComponent<SimpleTransformAnimation>();
  clips.targetTransform = &o;
  // Appearing grows from 0.9 to 1 in 0.15; leaving takes 0.01, practically at once, so the old
  // screen does not show through the one growing in.
  clips.animationClips = {ScaleClip(AllianceContentPanel::kAppearClip, 0.9f, 1, 0.15f),
                          ScaleClip(AllianceContentPanel::kDisappearClip, 1, 0, 0.01f)};
  panel.animator = &clips;
}

// Expects a component already on a placed object and fills in its fields. The content keeps a
// margin of 28 on both sides of the 482-wide card, which gives the 426 used for the description,
// the trophy row and the button areas.
void Card(AllianceCreator& card) {
  GameObject& o = card.Object();
  Picture(o, "CommonUI", "Panel", {96, 96}, true);

  // The badge is its own button.
  ui::RectTransform& badge = TopLeft(o, "Badge", 28, 28, {112, 112});
  ui::Image& badgeFrame = Picture(badge.Object(), "MetaScreens", "Profile_Section", {64, 64}, true);
  badgeFrame.SetRaycastTarget(true);
  ui::Button& browse = parts::AddButton(badge.Object());
  browse.SetTargetGraphic(&badgeFrame);
  ui::RectTransform& icon = Stretched(badge.Object(), "Icon", 10);
  ui::Image& badgeIcon = icon.Object().AddComponent<ui::Image>();
  badgeIcon.SetPreserveAspect(true);
  // The icon lies over the frame and must not catch the tap meant for the button on that frame. It
  // has no picture yet; the card sets the badge.
  badgeIcon.SetRaycastTarget(false);
  ui::RectTransform& pencil = Place(badge.Object(), "Edit", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-8, 8}, {36, 36});
  ui::Image& pencilImage = Picture(pencil.Object(), kSheet, "Social_Edit", {64, 64});
  card.badgeIcon = &badgeIcon;
  card.btnBrowseBadge = &browse;
  // Pictures in this list belong to editing, so the pencil can be shown or hidden with that mode.
  card.editModeImages.emplace_back(&pencilImage);

  card.nameInputField = &Input(o, "NameInput", 154, 34, {300, 60}, 28, false);
  // Right of the name: the member list.
  ui::RectTransform& info = TopLeft(o, "InfoButton", 394, 96, {48, 48});
  ui::Image& infoFace = Picture(info.Object(), kSheet, "Social_Info", {64, 64});
  infoFace.SetRaycastTarget(true);
  ui::Button& infoButton = parts::AddButton(info.Object());
  infoButton.SetTargetGraphic(&infoFace);
  card.btnAllianceInfo = &infoButton;

  // The total trophies, shown for an alliance read-only.
  ui::RectTransform& total = TopLeft(o, "TotalTrophies", 154, 100, {230, 40});
  Picture(TopLeft(total.Object(), "Icon", 0, 2, {36, 36}).Object(), "CommonUI", "Trophy", {64, 64})
      .SetPreserveAspect(true);
  card.currentTrophyText = &Text(TopLeft(total.Object(), "Value", 44, 0, {186, 40}).Object(), 28, kInk,
                                 ui::TextAnchor::MiddleLeft);
  // The row's parent is kept as well as its number, so icon and value can be hidden together.
  card.currentTrophyObject = &total.Object();

  card.descriptionInputField = &Input(o, "DescriptionInput", 28, 156, {426, 140}, 24, true);

  // Across the row the label takes 0 to 250, the icon 258 to 294 and the entry 300 to 426, which
  // uses the full width.
  ui::RectTransform& required = TopLeft(o, "RequiredTrophies", 28, 310, {426, 52});
  card.requiredTrophyLabel = &Text(TopLeft(required.Object(), "Label", 0, 0, {250, 52}).Object(), 24, kInk,
                                   ui::TextAnchor::MiddleLeft);
  Picture(TopLeft(required.Object(), "Icon", 258, 8, {36, 36}).Object(), "CommonUI", "Trophy", {64, 64})
      .SetPreserveAspect(true);
  ui::InputField& trophies = Input(required.Object(), "Input", 300, 0, {126, 52}, 26, false);
  // Digits only and at most six characters, so the largest number that can be entered is 999999.
  trophies.SetContentType(ui::InputField::ContentType::IntegerNumber);
  trophies.SetCharacterLimit(6);
  card.requiredTrophyInput = &trophies;

  // The create or update button with the cost, and in the same place the
  // join and leave buttons; the card shows one of the two areas.
  ui::RectTransform& edit = Place(o, "EditButtons", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {426, 84});
  card.editModeButtonArea = &edit.Object().AddComponent<ui::CanvasGroup>();
  ui::Button& create = LabelledButton(edit.Object(), "CreateButton", "Button_Green", {0.5f, 0.5f}, {0, 0},
                                      {340, 76}, 30);
  card.btnCreate = &create;
  // Looked up before the cost is added, while the button holds a single label; the flag makes the
  // search include inactive objects.
  card.createBtnLabel = create.Object().GetComponentInChildren<ui::Label>(true);
  // The cost sits at the button's right end; the label stays centred with
  // or without it.
  ui::RectTransform& createLabel = *ui::RectTransform::Of(&card.createBtnLabel.Get()->Object());
  // Equal space of 100 at both ends keeps the caption in the middle of the 340-wide button and
  // leaves it 140, whether the cost shows or not.
  createLabel.SetOffsetMin({100, 6});
  createLabel.SetOffsetMax({-100, -4});
  ui::RectTransform& cost = Place(create.Object(), "Cost", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 2}, {96, 44});
  // Icon and amount hang under this object, so hiding it removes the cost and leaves the button in
  // place.
  card.createCostObject = &cost.Object();
  ui::Image& costIcon = Picture(TopLeft(cost.Object(), "Icon", 0, 2, {40, 40}).Object(), "CommonUI",
                                "currency_Premium", {64, 64});
  costIcon.SetPreserveAspect(true);
  ui::Label& costText = Text(TopLeft(cost.Object(), "Amount", 42, 0, {54, 44}).Object(), 26, kWhite,
                             ui::TextAnchor::MiddleLeft);
  auto& display = cost.Object().AddComponent<CurrencyDisplay>();
  display.currencyImage = &costIcon;
  display.amountText = &costText;
  card.allianceCostCurrencyDisplay = &display;

  ui::RectTransform& joinLeave = Place(o, "JoinLeaveButtons", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {426, 84});
  card.joinLeaveButtonArea = &joinLeave.Object().AddComponent<ui::CanvasGroup>();
  // Join and leave have the same centre and size and cover each other, so the card has to show
  // just the one that applies.
  card.joinButton = &LabelledButton(joinLeave.Object(), "JoinButton", "Button_Green", {0.5f, 0.5f}, {0, 0},
                                    {260, 76}, 30);
  card.leaveButton = &LabelledButton(joinLeave.Object(), "LeaveButton", "Button_Red", {0.5f, 0.5f}, {0, 0},
                                     {260, 76}, 30);

  // Over the card while an alliance is fetched.
  ui::RectTransform& loading = Stretched(o, "Loading", 12);
  Picture(loading.Object(), "CommonUI", "Panel", {96, 96}, true).SetColor({1, 1, 1, 0.85f});
  card.loadingIconParent = &loading.Object();
}

GameObject& AlliancePanelTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "AlliancePanel", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& page = o.AddComponent<AlliancePanel>();

  ui::RectTransform& all = Stretched(o, "Content");
  all.SetOffsetMin({28, 8});
  all.SetOffsetMax({-28, -8});
  // The group covers the card and the screens but not the lock pad, which is a sibling, so fading
  // or blocking the content leaves the pad untouched.
  page.allContentCanvsGroup = &all.Object().AddComponent<ui::CanvasGroup>();

  // Anchored to the left edge over the full height, so just the width of 482 is fixed. The screens
  // start at 500, which leaves a gap of 18.
  ui::RectTransform& cardRect = Place(all.Object(), "AllianceCreator", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {482, 0});
  auto& card = cardRect.Object().AddComponent<AllianceCreator>();
  Card(card);
  page.allianceCreator = &card;

  // Right of the card: the navigation buttons over the content screens.
  ui::RectTransform& right = Stretched(all.Object(), "Screens");
  right.SetOffsetMin({500, 0});
  Picture(right.Object(), "CommonUI", "Panel", {96, 96}, true);
  // Sits 14 below the top and is 64 high, so it ends at 78. The area under it starts at 90; a
  // taller bar needs that offset raised too.
  ui::RectTransform& bar = Place(right.Object(), "Buttons", {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-40, 64});
  // Search and exit search share the right end of the bar, so the page shows one or the other.
  page.btnSearchForAlliance = &LabelledButton(bar.Object(), "SearchButton", "Button_Blue", {1, 0.5f}, {0, 0},
                                              {240, 64}, 26);
  page.btnExitSearch = &LabelledButton(bar.Object(), "ExitSearchButton", "Button_Orange", {1, 0.5f}, {0, 0},
                                       {240, 64}, 26);
  page.backButton = &LabelledButton(bar.Object(), "BackButton", "Button_Grey", {0, 0.5f}, {0, 0}, {200, 64}, 26);

  ui::RectTransform& area = Stretched(right.Object(), "Area");
  area.SetOffsetMin({20, 20});
  area.SetOffsetMax({-20, -90});
  GameObject& screens = area.Object();
  // Sized when laid out: the area's width and height at the reference size.
  const ui::Vector2 size{1280 - 56 - 500 - 40, 720 - 16 - 110 - 180};
  FindAllianceContentPanel& search = BuildFindAlliance(screens, size);
  AllianceMemberLister& members = BuildAllianceMembers(screens, size);
  AllianceMessagesUI& feed = BuildAllianceMessages(screens, size);
  for (AllianceContentPanel* panel : std::initializer_list<AllianceContentPanel*>{&search, &members, &feed}) {
    // The builders laid their contents out for the reference size; stretching makes the screen
    // itself follow the real area from here on.
    ui::RectTransform::Of(&panel->Object())->Stretch();
    TakeTurns(*panel);
  }
  page.findAlliancePanel = &search;
  page.allianceMemberLister = &members;
  page.allianceMessages = &feed;

  // Over everything while the tab is locked.
  ui::RectTransform& lock = Stretched(o, "LockPad");
  lock.SetOffsetMin({200, 60});
  lock.SetOffsetMax({-200, -60});
  Picture(lock.Object(), "CommonUI", "Panel", {96, 96}, true).SetRaycastTarget(true);
  Picture(Place(lock.Object(), "Lock", {0.5f, 0.5f}, {0, 70}, {120, 120}).Object(), "CommonUI", "Lock", {64, 64})
      .SetPreserveAspect(true);
  ui::RectTransform& note = Place(lock.Object(), "Note", {0.5f, 0.5f}, {0, -70}, {680, 120});
  page.unlockNoteText = &Text(note.Object(), 30, kInk);
  lock.Object().SetActive(false);
  page.lockPadPanel = &lock.Object();
  return o;
}

GameObject& BadgePopupTemplate(Engine& e, GameObject* parent) {
  // The picker is the shared icon popup; the function passed in decides which component goes on it
  // and returns it as the base type, which is all the builder needs to wire it.
  return BuildIconSelectPopup(e, parent, [](GameObject& o) -> IconSelectionPopup& {
    return o.AddComponent<AllianceIconSelectionPopup>();
  });
}

}  // namespace

// Call before the tab or the picker is first opened. The keys come from the code and the game
// constants that open them, so both sides keep using the same path.
void RegisterAllianceTabTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(MainDialog::kClanPanelPath, AlliancePanelTemplate);
  registry.Register(std::string(trelk::gameconfig::GameConfigConstants::IconSelectionPopup), BadgePopupTemplate);
}

}  // namespace trelk::templates::social
