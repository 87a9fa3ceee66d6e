// The UI tutorial dialog in the built-in art: a dimmer over the whole screen
// that takes every tap the lifted control does not, and the message bubble
// along the bottom (a button over it dismisses the message). The arrow is
// the tutorials' own "UI/Tutorial/TargetSelector".
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/progress/ui_tutorial.h"
#include "ui/widgets/tutorial_message_bubble.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kInk;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
constexpr ui::Color kShade{0.02f, 0.04f, 0.10f, 0.55f};

GameObject& Dialog(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "UITutorial", parent);
  top.Stretch();
  GameObject& o = top.Object();
  ui::Image& shade = o.AddComponent<ui::Image>();
  shade.SetColor(kShade);
  shade.SetRaycastTarget(true);
  UITutorialDialog& dialog = o.AddComponent<UITutorialDialog>();
  dialog.bg = platform::engine::WeakRef<ui::Image>(&shade);
  dialog.targetSelectorTemplate = UITutorialDialog::kTargetSelectorPath;

  // A tap anywhere over the dimmer dismisses a message that can be
  // dismissed: a player who taps the dimmed screen or the control the
  // message names is not left waiting. A lifted control is above it.
  ui::RectTransform& catcher = Stretched(o, "MessageButton");
  ui::Image& clear = catcher.Object().AddComponent<ui::Image>();
  clear.SetColor({0, 0, 0, 0});
  clear.SetRaycastTarget(true);
  ui::Button& button = parts::AddButton(catcher.Object());
  button.SetTargetGraphic(&clear);
  dialog.msgPopupButton = platform::engine::WeakRef<ui::Button>(&button);

  // The bubble sits low in the middle, clear of the top bar and the name
  // popup's fields; its card shows while a message does. It lies inside the
  // button, so a tap on the card is the button's too.
  ui::RectTransform& holder =
      Place(catcher.Object(), "MessageBubble", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {860, 150});
  TutorialMessageBubble& messages = holder.Object().AddComponent<TutorialMessageBubble>();
  dialog.messageBubble = platform::engine::WeakRef<TutorialMessageBubble>(&messages);
  ui::RectTransform& bubble = Stretched(holder.Object(), "Card");
  messages.messageParent = &bubble.Object();
  ui::Image& card = Picture(bubble.Object(), kSheet, "UITutorial_Bubble", {96, 96}, true);
  card.SetRaycastTarget(true);

  ui::RectTransform& text = Stretched(bubble.Object(), "Message");
  text.SetOffsetMin({32, 40});
  text.SetOffsetMax({-32, -12});
  messages.messageTextDisplay = &Text(text.Object(), 30, kInk);

  // "Tap to continue" in the card's lower right corner: above the card it
  // stood on the home screen's buttons.
  ui::RectTransform& next = Place(bubble.Object(), "Next", {1, 0}, {1, 0}, {1, 0}, {-20, 8}, {320, 32});
  ui::RectTransform& arrow = Place(next.Object(), "Arrow", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {26, 26});
  Picture(arrow.Object(), kSheet, "UITutorial_Next", {32, 32});
  ui::RectTransform& hint = Stretched(next.Object(), "Text");
  hint.SetOffsetMax({-34, 0});
  ui::Label& hintText = Text(hint.Object(), 22, kInk, ui::TextAnchor::MiddleRight);
  hintText.SetRaycastTarget(false);
  dialog.nextHintLabel = platform::engine::WeakRef<ui::Label>(&hintText);
  dialog.nextHint = platform::engine::WeakRef<GameObject>(&next.Object());
  bubble.Object().SetActive(false);
  return o;
}

}  // namespace

void RegisterUITutorialTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(UITutorialDialog::kTemplatePath, Dialog);
}

}  // namespace trelk::templates::progress
