/*
 * Builds popup frames and confirmation popups in code and registers the builders under the paths
 * the dialogs load. A builder makes the objects under the parent it is given, adds the components
 * and then stores pointers to the parts in the dialog's or popup's fields. When the template pool
 * calls it, that parent is the inactive holder, so the fields are set before the components wake.
 * The small helpers for boxes, texts and buttons are shared by the popups, and the frames also use
 * the plain box.
 */
#include "ui/dialogs/testing/test_templates.h"

#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"

namespace dialogs_testing {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;
using ui::RectTransform;

// One controller shared by all animated frames, built on the first call. It starts in "opened",
// since the parameter "open" defaults to true, and moves to "closing" once that parameter turns
// false.
std::shared_ptr<const anim::Controller> FrameAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = "open", .type = anim::ParameterType::Bool, .defaultBool = true}};
    // The event at 1.0 sits at the end of the closing state, so a frame stays alive for 0.25 s
    // after its closing starts. Tests rely on that span to look at a frame that is closing.
    d.states = {{.name = "opened", .length = 0.2},
                {.name = "closing", .length = 0.25, .events = {{1.0f, "CloseImmediate"}}}};
    d.transitions = {{.from = "opened", .to = "closing", .conditions = {{"open", anim::ConditionMode::IfNot}}}};
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

RectTransform& Box(GameObject& parent, const std::string& name, ui::Vector2 position, ui::Vector2 size) {
  RectTransform& rt = ui::CreateUiObject(parent, name);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

ui::Label& Text(GameObject& parent, const std::string& name, ui::Vector2 position, ui::Vector2 size) {
  return Box(parent, name, position, size).Object().AddComponent<ui::Label>();
}

// Two of these at x = 100 and x = -100 do not overlap: with a width of 160 they cover 20 to 180
// and -180 to -20.
ui::Button& LabelledButton(GameObject& parent, const std::string& name, ui::Vector2 position) {
  RectTransform& rt = Box(parent, name, position, {160, 50});
  ui::Image& face = rt.Object().AddComponent<ui::Image>();
  ui::Button& b = rt.Object().AddComponent<ui::Button>();
  b.SetTargetGraphic(&face);
  // The name matters: the purchase popup's builder finds this child by "Label".
  RectTransform& label = ui::CreateUiObject(rt.Object(), "Label");
  label.Stretch();
  // The text lies over the button's face, so it must let pointer hits through to it.
  label.Object().AddComponent<ui::Label>().SetRaycastTarget(false);
  return b;
}

// Makes the stretched top object that carries the popup component; the caller fills in the fields
// of the component returned.
template <class T>
T& PopupTop(Engine& e, GameObject* parent, const char* name) {
  RectTransform& top = ui::CreateUiObject(e, name, parent);
  top.Stretch();
  return top.Object().AddComponent<T>();
}

}  // namespace

GameObject& BuildTestFrame(Engine& e, GameObject* parent, TestFrameParts parts) {
  RectTransform& top = ui::CreateUiObject(e, "Frame", parent);
  top.Stretch();
  PopUpDialog& f = top.Object().AddComponent<PopUpDialog>();
  RectTransform& dim = ui::CreateUiObject(top.Object(), "Dim");
  dim.Stretch();
  // Purely visual: it takes no hits, so a click outside the box is left to the button behind the
  // popup.
  dim.Object().AddComponent<ui::Image>().SetRaycastTarget(false);
  f.bgDarker = &dim.Object();
  RectTransform& behind = ui::CreateUiObject(top.Object(), "Behind");
  behind.Stretch();
  // Fully transparent, yet still a graphic that can be hit, which the button on the same object
  // needs to receive clicks.
  behind.Object().AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
  f.btnBehindPopup = &behind.Object().AddComponent<ui::Button>();
  RectTransform& box = ui::CreateUiObject(top.Object(), "Box");
  // Zero offsets make the box coincide with the area between its anchors, so its size follows from
  // the anchors alone.
  box.SetOffsetMin({0, 0});
  box.SetOffsetMax({0, 0});
  box.Object().AddComponent<ui::Image>();
  f.popupBackground = &box.Object().AddComponent<ui::Button>();
  f.popupFrame = &box;
  // Without a title area the field stays null, which is the case the "Untitled" frame provides.
  if (parts.title) f.titleObjectParent = &ui::CreateUiObject(box.Object(), "Title");
  RectTransform& content = ui::CreateUiObject(box.Object(), "Content");
  content.Stretch();
  f.popupParent = &content;
  RectTransform& close = Box(box.Object(), "Close", {0, 0}, {40, 40});
  // Both anchors at (1, 1) pin the button to the box's top right corner, and it keeps its 40 by 40
  // size however large the box is.
  close.SetAnchors({1, 1}, {1, 1});
  close.Object().AddComponent<ui::Image>();
  f.closeButton = &close.Object().AddComponent<ui::Button>();
  RectTransform& children = ui::CreateUiObject(top.Object(), "Children");
  children.Stretch();
  f.childPopupDialogParent = &children;
  // A frame without an animator has no closing state to play and no event to call CloseImmediate.
  if (parts.animated) {
    anim::Animator& a = top.Object().AddComponent<anim::Animator>();
    a.SetController(FrameAnimation());
    f.animator = &a;
  }
  return top.Object();
}

void RegisterTestFrames(platform::engine::TemplateRegistry& registry) {
  for (const char* path : {PopUpDialog::kDefaultFrame, PopUpDialog::kConfirmationFrame}) {
    registry.Register(path, [](Engine& e, GameObject* p) -> GameObject& { return BuildTestFrame(e, p); });
  }
  registry.Register("UI/PopupDialogs/Untitled",
                    [](Engine& e, GameObject* p) -> GameObject& { return BuildTestFrame(e, p, {.title = false}); });
  registry.Register("UI/PopupDialogs/Still",
                    [](Engine& e, GameObject* p) -> GameObject& { return BuildTestFrame(e, p, {.animated = false}); });
}

// The popups differ in their ways out: the first has OK and Cancel buttons, while the purchase
// popup has OK alone, so it is cancelled through the frame around it.
void RegisterTestConfirmations(platform::engine::TemplateRegistry& registry) {
  registry.Register(ConfirmationPopup::kTemplatePath, [](Engine& e, GameObject* parent) -> GameObject& {
    ConfirmationPopup& p = PopupTop<ConfirmationPopup>(e, parent, "ConfirmationPopup");
    p.SetSize(0.5f, 0.5f);
    p.titleText = &Text(p.Object(), "Title", {0, 120}, {400, 40});
    p.messageText = &Text(p.Object(), "Message", {0, 40}, {400, 80});
    p.okButton = &LabelledButton(p.Object(), "OK", {100, -100});
    p.cancelButton = &LabelledButton(p.Object(), "Cancel", {-100, -100});
    return p.Object();
  });
  registry.Register(ConfirmationPurchasePopup::kTemplatePath, [](Engine& e, GameObject* parent) -> GameObject& {
    ConfirmationPurchasePopup& p = PopupTop<ConfirmationPurchasePopup>(e, parent, "ConfirmationPurchasePopup");
    p.SetSize(0.5f, 0.5f);
    p.titleText = &Text(p.Object(), "Title", {0, 120}, {400, 40});
    p.messageText = &Text(p.Object(), "Message", {0, 40}, {400, 80});
    ui::Button& ok = LabelledButton(p.Object(), "OK", {0, -100});
    // The purchase test compares this text's colour with kShortColor, so the two must differ for
    // an affordable price to be told from a short one.
    ok.Object().FindChild("Label")->GetComponent<ui::Label>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    p.okButton = &ok;
    // Sits inside the OK button, left of its centre: 32 wide around x = -60, so from -76 to -44,
    // within the button's -80 to 80.
    RectTransform& icon = Box(ok.Object(), "CurrencyIcon", {-60, 0}, {32, 32});
    p.currencyIcon = &icon.Object().AddComponent<ui::Image>();
    return p.Object();
  });
}

}  // namespace dialogs_testing
