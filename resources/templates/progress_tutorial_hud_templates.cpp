// The battle tutorial's overlay "UI/Tutorial/TutorialBattleHud": the speech
// bubble at the top, the double-tap hint in the middle, the steering hint
// over the joystick's corner and the full-screen tap-to-continue button; and
// the plain text dialog "UI/Tutorial/TutorialMessageDialog". Nothing but the
// button catches touches: the battle's controls stay usable below.
#include <utility>

#include "hud/tutorial_battle_hud.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/widgets/tutorial_message_bubble.h"

namespace trelk::templates::progress {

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

constexpr const char* kTutorialSheet = TutorialMessageBubble::kSheetName;
constexpr const char* kSheet = "ProgressScreens";
constexpr ui::Vector2 kCentre{0.5f, 0.5f};
constexpr ui::Color kHintText{1.0f, 0.95f, 0.8f, 1};
// Distance from the top of the screen and height of the message band. UnpauseButton works out the
// place of its caption from both, so a change here moves the caption along with the bubble.
constexpr float kBubbleTop = 8;
constexpr float kBubbleHeight = 140;

// Scales x and y alike and leaves z at 1, so the bubble keeps its proportions.
Vector3AnimationKey Scale(float time, float s) { return Vector3AnimationKey(time, {s, s, 1}); }

// The bubble pops in from a little smaller and fades; it shrinks away.
void BubbleClips(ui::RectTransform& target, ui::CanvasGroup& group) {
  auto& animation = target.Object().AddComponent<UIRectOpacityAnimationComponent>();
  animation.targetTransform = &target;
  // Both clips are made before references to them are taken; resizing the list afterwards could
  // leave those references dangling.
  animation.opacityAnimationClips.resize(2);
  TransformOpacityAnimationClipComponent& appear = animation.opacityAnimationClips[0];
  appear.name = TutorialMessageBubble::appearAnimName;
  appear.canvasGroup = &group;
  // The scale overshoots to 1.05 at 0.18 and settles at 1 by 0.26, while the opacity is already
  // full at 0.15, so the bounce is seen on an opaque bubble.
  appear.scaleAnimation.keys = {Scale(0, 0.7f), Scale(0.18f, 1.05f), Scale(0.26f, 1)};
  appear.opacityAnimation.keys = {FloatAnimationKey(0, 0), FloatAnimationKey(0.15f, 1)};
  TransformOpacityAnimationClipComponent& disappear = animation.opacityAnimationClips[1];
  disappear.name = TutorialMessageBubble::disappearAnimName;
  disappear.canvasGroup = &group;
  // Starts at scale 1 and opacity 1, where the appear clip ends, so the change of clips makes no
  // jump. Both tracks end together at 0.2.
  disappear.scaleAnimation.keys = {Scale(0, 1), Scale(0.2f, 0.75f)};
  disappear.opacityAnimation.keys = {FloatAnimationKey(0, 1), FloatAnimationKey(0.2f, 0)};
}

// The component sits on the stretched holder, while the band, its canvas group and its animation
// are on the child "MessageParent". Fading or scaling the child therefore leaves the holder as it
// is.
TutorialMessageBubble& Bubble(GameObject& parent) {
  ui::RectTransform& holder = Stretched(parent, "MessageBubble");
  auto& bubble = holder.Object().AddComponent<TutorialMessageBubble>();
  // A band along the top: the person's hero, whom the camera keeps in the
  // middle, and the grubs a little ahead of it stay in sight below.
  ui::RectTransform& message = Place(holder.Object(), "MessageParent", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                     {0, -kBubbleTop}, {860, kBubbleHeight});
  // One group over the whole band: card, text and portrait fade as one, and none of them stops a
  // touch.
  auto& group = message.Object().AddComponent<ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  bubble.messageParent = &message.Object();

  // Stretched over the 860 x 140 band, this comes to 720 x 120. Moved 70 to the right, it runs
  // from x = 140 to the band's right edge, leaving the left to the portrait.
  ui::RectTransform& back = Place(message.Object(), "Bubble", {0, 0}, {1, 1}, {0.5f, 0.5f}, {70, 0}, {-140, -20});
  Picture(back.Object(), kTutorialSheet, "Tutorial_Bubble", {128, 96}, true);
  // Leaves 624 x 72 for the words: 56 free on the left, 40 on the right, 18 above and 30 below.
  // The wider left margin keeps them clear of the portrait.
  ui::RectTransform& text = Place(back.Object(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {8, 6}, {-96, -48});
  bubble.messageTextDisplay = &Text(text.Object(), 28, kInk, ui::TextAnchor::MiddleLeft);

  // Made after the card, so it is drawn over it: at 150 wide it overlaps the card's left edge by
  // 10. It is also 10 taller than the band, 5 at each end, which still fits under the gap of 8
  // above.
  ui::RectTransform& portrait = Place(message.Object(), "Portrait", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {150, 150});
  bubble.heroImage = &Picture(portrait.Object(), kTutorialSheet, "dialog_guide", {128, 128});
  bubble.heroImage->SetPreserveAspect(true);

  // Must come before the next line, which fetches the animation component that this call adds to
  // the band.
  BubbleClips(message, group);
  bubble.messageAnimations = {message.Object().GetComponent<UIRectOpacityAnimationComponent>()};
  return bubble;
}

// Returns the label inside the pill, not the pill, so the caller can hand it to the hud. No words
// are set here.
ui::Label& HintLabel(GameObject& parent, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& pill = Place(parent, "Caption", kCentre, position, size);
  Picture(pill.Object(), kSheet, "TutorialHud_Pill", {64, 64}, true);
  ui::RectTransform& text = Stretched(pill.Object(), "Text", 10);
  return Text(text.Object(), 26, kHintText);
}

// Stores the caption's label in the hud and returns the root of the hint, so rings, hand and
// caption can be switched together.
GameObject& DoubleTapHint(GameObject& parent, TutorialBattleHud& hud) {
  ui::RectTransform& hint = Place(parent, "HandDoubleTapInfo", kCentre, {0, -40}, {420, 260});
  ui::RectTransform& rings = Place(hint.Object(), "Rings", kCentre, {0, 40}, {150, 150});
  Picture(rings.Object(), kSheet, "TutorialHud_TapRings", {128, 128});
  ui::RectTransform& hand = Place(hint.Object(), "Hand", kCentre, {38, 0}, {110, 110});
  Picture(hand.Object(), kTutorialSheet, "Tutorial_Hand", {96, 96});
  hud.doubleTapLabel = &HintLabel(hint.Object(), {0, -100}, {400, 56});
  return hint.Object();
}

GameObject& MoveJoystickHint(GameObject& parent, TutorialBattleHud& hud) {
  // Over the corner where the joystick comes up under the thumb.
  ui::RectTransform& hint =
      Place(parent, "MoveJoystickInfo", {0, 0}, {0, 0}, {0.5f, 0.5f}, {230, 195}, {420, 320});
  ui::RectTransform& base = Place(hint.Object(), "Base", kCentre, {0, 20}, {170, 170});
  Picture(base.Object(), kSheet, "TutorialHud_JoystickBase", {160, 160});
  // The knob is 40 right of and 30 above the base's centre, 50 units away, so the stick looks
  // pushed up and to the right. The hand comes later and lies over it.
  ui::RectTransform& knob = Place(hint.Object(), "Knob", kCentre, {40, 50}, {80, 80});
  Picture(knob.Object(), kSheet, "TutorialHud_JoystickKnob", {80, 80});
  ui::RectTransform& hand = Place(hint.Object(), "Hand", kCentre, {80, 10}, {100, 100});
  Picture(hand.Object(), kTutorialSheet, "Tutorial_Hand", {96, 96});
  hud.moveJoystickLabel = &HintLabel(hint.Object(), {0, 135}, {400, 56});
  return hint.Object();
}

ui::Button& UnpauseButton(GameObject& parent, TutorialBattleHud& hud) {
  ui::RectTransform& rect = Stretched(parent, "UnpauseButton");
  // The image is fully transparent and serves only as the area that takes the tap.
  ui::Image& catcher = rect.Object().AddComponent<ui::Image>();
  catcher.SetColor({0, 0, 0, 0});
  catcher.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&catcher);
  // Under the bubble's right end, clear of the controls along the bottom.
  ui::RectTransform& line = Place(rect.Object(), "TapToContinue", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                  {250, -(kBubbleTop + kBubbleHeight + 4)}, {300, 52});
  Picture(line.Object(), kSheet, "TutorialHud_Pill", {64, 64}, true);
  ui::RectTransform& text = Stretched(line.Object(), "Text", 10);
  hud.tapToContinueLabel = &Text(text.Object(), 26, kWhite);
  return button;
}

GameObject& TutorialBattleHudTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "TutorialBattleHud", parent);
  top.Stretch();
  GameObject& o = top.Object();
  // Added before the parts are built, because the hint and button builders write their labels into
  // it.
  auto& hud = o.AddComponent<TutorialBattleHud>();
  hud.messageBubble = &Bubble(o);
  hud.handDoubleTapInfo = &DoubleTapHint(o, hud);
  hud.moveJoystickInfo = &MoveJoystickHint(o, hud);
  // Last, so that it is over everything when shown.
  hud.unpauseButton = &UnpauseButton(o, hud);
  return o;
}

GameObject& TutorialMessageDialogTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "TutorialMessageDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& dialog = o.AddComponent<TutorialMessageDialog>();
  ui::RectTransform& panel = Place(o, "Panel", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {720, 140});
  Picture(panel.Object(), kTutorialSheet, "Tutorial_Bubble", {128, 96}, true);
  // The same margins above and below as in the battle bubble, 18 and 30, around words 640 wide.
  ui::RectTransform& text = Place(panel.Object(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-80, -48});
  dialog.textLabel = &Text(text.Object(), 28, kInk);
  return o;
}

}  // namespace

// Hands over the building functions under the paths the two classes declare; no objects are
// created here.
void RegisterTutorialHudTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(TutorialBattleHud::kTemplatePath, TutorialBattleHudTemplate);
  registry.Register(TutorialMessageDialog::kTemplatePath, TutorialMessageDialogTemplate);
}

}  // namespace trelk::templates::progress
