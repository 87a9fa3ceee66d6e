// The quest board in the built-in art: the popup (the daily quests on the
// left, the achievements on the right, each list scrolling on its own) and a
// row (icon, name and kind, the progress bar, the reward slots, the reset
// countdown with its ticking clock, and the claim button or the completed
// mark at the right).
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/progress/quest_board.h"
#include "ui/animation/key_animation_clip.h"
#include "ui/animation/smoothed_slider.h"
#include "ui/animation/ticking_clock.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/scroll_helpers.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kClear;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::ScaleClip;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
// The parts inside are placed to fill this height: the rewards end at 104 + 40 = 144 from the top,
// just where the countdown strip begins (176 - 4 - 28). A lower row would make the two overlap.
constexpr float kRowHeight = 176;
constexpr int kRewardSlots = 3;
constexpr ui::Color kPale{0.80f, 0.88f, 1, 1};
constexpr ui::Color kGold{1, 0.85f, 0.35f, 1};

// x, y from the parent's top-left corner to the child's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, float x, float y, ui::Vector2 size) {
  // Anchored positions grow upwards, so y is negated: an icon asked for at 14, 14 gets the
  // position 14, -14.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, {x, -y}, size);
}

// Builds one icon and amount pair and returns the display that points at both. The icon takes 38
// units and the amount starts at 42, which leaves 70 of the 112 for the number.
CurrencyDisplay& RewardSlot(GameObject& parent, float x) {
  ui::RectTransform& top = TopLeft(parent, "Reward", x, 104, {112, 40});
  ui::RectTransform& icon = Place(top.Object(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {38, 38});
  ui::Image& image = Picture(icon.Object(), "CommonUI", "currency_Coins", {64, 64});
  image.SetPreserveAspect(true);
  ui::RectTransform& amount = Stretched(top.Object(), "Amount");
  amount.SetOffsetMin({42, 0});
  ui::Label& text = Text(amount.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft);
  auto& display = top.Object().AddComponent<CurrencyDisplay>();
  display.currencyImage = &image;
  display.amountText = &text;
  return display;
}

ui::Slider& ProgressBar(GameObject& parent, float x, float y, float width) {
  ui::RectTransform& rt = TopLeft(parent, "Progress", x, y, {width, 26});
  Picture(rt.Object(), "CommonUI", "ProgressBar_Back", {64, 28}, true);
  auto& slider = rt.Object().AddComponent<ui::Slider>();
  // The slider only displays a value. It takes no dragging, and without a transition its
  // non-interactable state does not alter its look.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  ui::RectTransform& area = Stretched(rt.Object(), "FillArea", 3);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // With a zero size delta the fill's extent comes from its anchors alone, so it starts with no
  // width at the left edge and the full height of its area.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "CommonUI", "ProgressBar_Fill_Blue", {64, 28}, true);
  slider.SetFillRect(&fill);
  // The fill runs up to the quest's progress as the board opens.
  rt.Object().AddComponent<SmoothedSlider>();
  return slider;
}

// Builds an unfilled row and stores its parts in the QuestElement on the root. The fields are
// plain pointers to objects under that root.
GameObject& Row(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "QuestsBoardScrollItem", parent);
  top.SetSizeDelta({600, kRowHeight});
  GameObject& o = top.Object();
  ui::LayoutElement& cell = o.AddComponent<ui::LayoutElement>();
  // The height is given both here and in the size delta, while the 600 width is just a starting
  // size: the layout group in List stretches a row to the list's width.
  cell.SetPreferredHeight(kRowHeight);
  QuestElement& row = o.AddComponent<QuestElement>();

  // Made before its siblings so that they draw on top of it.
  ui::RectTransform& bg = Stretched(o, "Background", 2);
  ui::Image& face = Picture(bg.Object(), kSheet, "Progress_SectionRow", {64, 64}, true);
  row.background = &face;
  SpriteOverrider& overrider = bg.Object().AddComponent<SpriteOverrider>();
  overrider.image = &face;
  overrider.overrideSprite = ui::MakeSprite("Progress_SectionAlt", {64, 64}, kSheet);
  row.bgSpriteOverrider = &overrider;
  // The same image as row.background and the overrider's target, so a change made through one of
  // them shows through the others.
  row.dailyQuestBackground = &face;

  ui::RectTransform& icon = TopLeft(o, "Icon", 14, 14, {86, 86});
  row.questIcon = &Picture(icon.Object(), "HomeScreen", "Quest_Default", {96, 96});
  row.questIcon->SetPreserveAspect(true);

  // Name and kind beside the icon, clear of the button column.
  ui::RectTransform& name = Place(o, "Name", {0, 1}, {1, 1}, {0, 1}, {112, -10}, {-112 - 176, 38});
  row.questNameText = &cards::FittedText(name.Object(), 25, kWhite, ui::TextAnchor::MiddleLeft);
  // The width is the row's less 288. In a row 600 wide the line runs from 112 to 424, which is 12
  // short of the button column at 600 - 14 - 150 = 436.
  ui::RectTransform& kind = Place(o, "Type", {0, 1}, {1, 1}, {0, 1}, {112, -46}, {-112 - 176, 26});
  row.questTypeText = &cards::FittedText(kind.Object(), 19, kPale, ui::TextAnchor::MiddleLeft);

  ui::Slider& bar = ProgressBar(o, 112, 76, 250);
  row.progressSlider = &bar;
  // A child of the bar, made after the fill, so the count is centred on the bar and drawn over it.
  ui::RectTransform& count = Stretched(bar.Object(), "Count");
  row.progressText = &Text(count.Object(), 19, kWhite);

  // The slots start at 112, 230 and 348, with 6 units between them, and are stored from left to
  // right.
  for (int i = 0; i < kRewardSlots; ++i) row.questRewards.push_back(&RewardSlot(o, 112 + static_cast<float>(i) * 118));

  // The reset countdown along the bottom, under the rewards, after a clock
  // whose hand ticks round while it runs.
  ui::RectTransform& timer = Place(o, "RemainingTime", {0, 0}, {1, 0}, {0, 0}, {112, 4}, {-112 - 14, 28});
  // The whole strip, so hiding it takes the clock away along with the text.
  row.remainingTimeObject = &timer.Object();
  ui::RectTransform& clock = Place(timer.Object(), "Clock", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {26, 26});
  Picture(clock.Object(), kSheet, "Slots_Clock", {48, 48});
  clock.Object().AddComponent<TickingClockAnim>().handSprite = ui::MakeSprite("Slots_ClockHand", {48, 44}, kSheet);
  ui::RectTransform& time = Place(timer.Object(), "Text", {0, 0}, {1, 1}, {0, 0.5f}, {32, 0}, {-32, 0});
  row.remainingTimeText = &cards::FittedText(time.Object(), 19, kGold, ui::TextAnchor::MiddleLeft);

  // The three states share the right end.
  ui::RectTransform& ready = Place(o, "Ready", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 10}, {150, 70});
  row.readyObject = &ready.Object();
  ui::Image& buttonFace = Picture(ready.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  // Presses reach the button through its face, so the face has to take raycasts.
  buttonFace.SetRaycastTarget(true);
  ui::Button& claim = parts::AddButton(ready.Object());
  claim.SetTargetGraphic(&buttonFace);
  ui::RectTransform& claimLabel = Stretched(ready.Object(), "Label");
  // The margins are 8 below and 4 above, which lifts the centred text 2 units over the middle of
  // the button.
  claimLabel.SetOffsetMin({10, 8});
  claimLabel.SetOffsetMax({-10, -4});
  Text(claimLabel.Object(), 28, kWhite);
  row.claimButton = &claim;

  // Same anchor, offset and size as Ready, so the right end does not jump when the state changes.
  ui::RectTransform& busy = Place(o, "InProgress", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 10}, {150, 70});
  row.inProgressObject = &busy.Object();
  Picture(busy.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  ui::RectTransform& busyIcon = Place(busy.Object(), "Scroll", {0.5f, 0.5f}, {0, 0}, {54, 54});
  Picture(busyIcon.Object(), kSheet, "Quest_Pending", {64, 64});

  ui::RectTransform& done = Place(o, "Completed", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-14, 10}, {150, 80});
  row.completedObject = &done.Object();
  ui::RectTransform& check = Place(done.Object(), "Check", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {48, 48});
  Picture(check.Object(), kSheet, "Quest_Done", {64, 64});
  ui::RectTransform& doneText = Place(done.Object(), "Label", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30});
  row.completedLabel = &Text(doneText.Object(), 22, kGold);
  // Ready and InProgress are left active on the same spot, so the row's state has to be set
  // through all three objects, not by showing one.
  done.Object().SetActive(false);

  auto& clips = o.AddComponent<SimpleTransformAnimation>();
  // The target is the row's root, so its contents scale as one. The clips are told apart by name,
  // and whatever plays them must use the same names.
  clips.targetTransform = &o;
  clips.animationClips = {ScaleClip("questAppear", 0.6f, 1, 0.25f), ScaleClip("questDisappear", 1, 0, 0.4f)};
  row.appearAnimator = &clips;
  return o;
}

// Carries the parts of a finished list from List to Popup. It owns none of them, and List fills
// all three.
struct Column {
  ui::Label* header = nullptr;
  ui::RectTransform* content = nullptr;
  AutoScroller* scroller = nullptr;
};

// A header over a list that scrolls up and down.
Column List(GameObject& popup, std::string name, float fromX, float toX) {
  // fromX and toX are fractions of the popup's width. The 16 taken off leaves 8 on each side, so
  // in a popup 1200 wide each half holds a list of 584.
  ui::RectTransform& area = Place(popup, std::move(name), {fromX, 0}, {toX, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
  ui::RectTransform& head = Place(area.Object(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 52});
  Picture(head.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  Column column;
  column.header = &Text(Stretched(head.Object(), "Text", 6).Object(), 28, kGold);

  ui::RectTransform& view = Stretched(area.Object(), "ScrollView");
  // The header is 52 high, so the view starts 8 below it.
  view.SetOffsetMax({0, -60});
  // An invisible graphic for the pointer to hit, so that a drag can also start in the gaps between
  // rows. The clipping is done by the mask.
  view.Object().AddComponent<ui::Image>().SetColor(kClear);
  view.Object().AddComponent<ui::RectMask2D>();
  ui::ScrollRect& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetHorizontal(false);
  // Stretched over the view, so that its size delta is how much longer than
  // the view the list is: a list that fits stays still under a drag.
  ui::RectTransform& content = Place(view.Object(), "Content", {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  // The content's pivot is on its top edge, so the list grows downwards as rows are added and the
  // first row keeps its place.
  scroll.SetContent(&content);
  scroll.SetViewport(&view);
  ui::VerticalLayoutGroup& list = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  list.SetSpacing(8);
  list.SetPadding({4, 4, 4, 4});
  list.SetChildControlWidth(true);
  list.SetChildForceExpandWidth(true);
  // A few rows keep their own height at the top instead of spreading over the view.
  list.SetChildForceExpandHeight(false);
  // Three rows need 3 * 176 + 2 * 8 + 8 = 552. In a view 400 high that makes a size delta of 152,
  // the distance the list can scroll.
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  content.Object().AddComponent<ScrollViewEnabler>().scrollRect = &scroll;
  auto& scroller = view.Object().AddComponent<AutoScroller>();
  scroller.scrollRect = &scroll;
  scroller.paddingTop = 8;
  scroller.paddingBottom = 8;
  column.content = &content;
  column.scroller = &scroller;
  return column;
}

// Builds the board with both lists empty. The two columns come from List, so a change there
// affects both.
GameObject& Popup(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "QuestsBoardPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  QuestBoardPopup& popup = o.AddComponent<QuestBoardPopup>();

  ui::RectTransform& objects = ui::CreateUiObject(o, "TitleObjects");
  objects.Stretch();
  // The title starts hidden, yet the popup can still reach it through the two pointers set below.
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  popup.titleText = &Text(Stretched(objects.Object(), "Title").Object(), 32, kWhite);

  Column daily = List(o, "DailyQuests", 0, 0.5f);
  popup.dailyQuestHeader = daily.header;
  // Rows belong under the content, not the view, as the layout group and the size fitter work on
  // the content's children.
  popup.dailyQuestItemParent = daily.content;
  popup.dailyQuestAutoScroller = daily.scroller;
  Column achievements = List(o, "Achievements", 0.5f, 1);
  popup.achievementHeader = achievements.header;
  popup.achievementItemParent = achievements.content;
  popup.achievementAutoScroller = achievements.scroller;
  popup.questType = QuestBoardPopup::QuestType::DailyQuest;
  return o;
}

}  // namespace

// Registers the builder functions under paths taken from the screen classes, so a path is written
// in one place only.
void RegisterQuestTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(QuestBoardPopup::kTemplatePath, Popup);
  registry.Register(QuestElement::kTemplatePath, Row);
}

}  // namespace trelk::templates::progress
