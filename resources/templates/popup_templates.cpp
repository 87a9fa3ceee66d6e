// The popup frames and the confirmation popups, in the built-in art: a dimmed
// screen, a cream panel with a ribbon for the title and a close button at its
// corner; confirmations with a message and green (OK) and red (Cancel)
// buttons. Sizes are in canvas units of a 1280 x 720 reference screen.
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popups.h"
#include "ui/widgets/color_changers.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kClear;
using parts::kDim;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

// The frame's animator: open until "open" goes false, then a closing clip
// that ends in CloseImmediate.
std::shared_ptr<const anim::Controller> FrameAnimation() {
  // Built on the first call and then shared by all the frames. It is const, so what differs
  // between frames, such as the value of "open", has to live in each frame's own animator.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // True by default, so that a new frame rests in "Opened"; with false it would start closing at
    // once. The name must match the one in the transition's condition below.
    d.parameters = {{.name = "open", .type = anim::ParameterType::Bool, .defaultBool = true}};
    d.states = {{.name = "Opened", .length = 0.25},
                {.name = "Closing", .length = 0.2, .events = {{1.0f, "CloseImmediate"}}}};
    // The only transition. Nothing leads back from "Closing", so setting "open" to true again does
    // not stop a close under way.
    d.transitions = {{.from = "Opened", .to = "Closing", .conditions = {{"open", anim::ConditionMode::IfNot}}}};
    d.defaultState = "Opened";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Adds the image and leaves its raycast setting alone, so a caller adding mere decoration over a
// button has to turn that off itself.
ui::Image& Sprite(GameObject& o, const char* sheet, const char* name, ui::Vector2 size, bool sliced) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

// How far the header sticks out above the frame, with a small margin.
constexpr float kHeaderOverhang = 36;
// The close button sits on the frame's corner, centred 14 in from it: this
// much of it sticks out on the right, with a small margin.
constexpr float kCloseButtonSize = 64;
constexpr float kCloseButtonInset = 14;
// 32 - 14 + 6 = 24: half the button, less the part inside the frame, plus the margin.
constexpr float kCloseOverhang = kCloseButtonSize / 2 - kCloseButtonInset + 6;

// The defaults are the plain popup look. A sheet and its sprite name form a pair, so a frame that
// replaces one normally has to replace both.
struct FrameLook {
  const char* panelSheet = "Popups";
  const char* panel = "Popup_Frame";
  const char* headerSheet = "Popups";
  const char* header = "Popup_Header";
};

// Builds the layers from back to front and stores each in the PopUpDialog on the top object. The
// popup's content is not made here: it goes into `popupParent` and its title into
// `titleObjectParent`.
GameObject& Frame(Engine& e, GameObject* parent, const FrameLook& look) {
  ui::RectTransform& top = ui::CreateUiObject(e, "PopupDialog", parent);
  top.Stretch();
  PopUpDialog& f = top.Object().AddComponent<PopUpDialog>();
  anim::Animator& animator = top.Object().AddComponent<anim::Animator>();
  animator.SetController(FrameAnimation());
  f.animator = &animator;

  ui::RectTransform& dim = Stretched(top.Object(), "BgDarker");
  dim.Object().AddComponent<ui::Image>().SetColor(kDim);
  // The dimming is only for show; presses outside the panel are for the button created next.
  dim.Object().GetComponent<ui::Image>()->SetRaycastTarget(false);
  f.bgDarker = &dim.Object();

  ui::RectTransform& behind = Stretched(top.Object(), "BtnBehindPopup");
  // The button needs a graphic to be hit, and this one covers the whole screen without changing
  // the picture.
  behind.Object().AddComponent<ui::Image>().SetColor(kClear);
  ui::Button& behindButton = parts::AddPlainButton(behind.Object());
  behindButton.SetTransition(ui::Selectable::Transition::None);
  f.btnBehindPopup = &behindButton;

  // The anchors follow the popup's share of the screen inside the header's
  // and the close button's overhangs, so that a full-size popup keeps its
  // title and its close button in view.
  ui::RectTransform& area = Stretched(top.Object(), "PopupArea");
  // On a 1280 x 720 screen this leaves 1232 x 684, so a popup asking for half of each gets a frame
  // of 616 x 342.
  area.SetOffsetMin({kCloseOverhang, 0});
  area.SetOffsetMax({-kCloseOverhang, -kHeaderOverhang});
  ui::RectTransform& frame = Stretched(area.Object(), "PopupFrame");
  Sprite(frame.Object(), look.panelSheet, look.panel, {160, 160}, true);
  // Takes the presses on the panel itself, which would otherwise fall through to the full-screen
  // button behind it.
  ui::Button& background = parts::AddPlainButton(frame.Object());
  background.SetTransition(ui::Selectable::Transition::None);
  f.popupBackground = &background;
  f.popupFrame = &frame;

  ui::RectTransform& header = ui::CreateUiObject(frame.Object(), "Header");
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 0.5f});
  // With its centre 6 below the frame's edge and a height of 76, the ribbon sticks out 38 - 6 =
  // 32, within the 36 kept free above. It ends 70 short of either side, clear of the close button,
  // which reaches 46 in.
  header.SetAnchoredPosition({0, -6});
  header.SetSizeDelta({-140, 76});
  Sprite(header.Object(), look.headerSheet, look.header, {200, 64}, true).SetRaycastTarget(false);
  ui::RectTransform& title = Stretched(header.Object(), "TitleObjectParent");
  title.SetOffsetMin({24, 6});
  title.SetOffsetMax({-24, -6});
  f.titleObjectParent = &title;

  ui::RectTransform& content = Stretched(frame.Object(), "PopupParent");
  content.SetOffsetMin({28, 24});
  // The ribbon reaches 44 below the frame's top edge, so 48 keeps the content just under it.
  // Changing the ribbon's height or position means checking this number too.
  content.SetOffsetMax({-28, -48});
  f.popupParent = &content;

  ui::RectTransform& close = Place(frame.Object(), "CloseButton", {1, 1}, {-kCloseButtonInset, -kCloseButtonInset},
                                  {kCloseButtonSize, kCloseButtonSize});
  ui::Image& closeFace = Sprite(close.Object(), "Popups", "Button_Close", {64, 64}, false);
  ui::Button& closeButton = parts::AddButton(close.Object());
  closeButton.SetTargetGraphic(&closeFace);
  f.closeButton = &closeButton;

  // Last, so that child frames are drawn over this one.
  f.childPopupDialogParent = &Stretched(top.Object(), "ChildPopupDialogParent");
  return top.Object();
}

// The position counts from the parent's centre, and matters only where no layout group places the
// button. The text object must keep the name "Label", by which the purchase popup finds it.
ui::Button& ColouredButton(GameObject& parent, std::string name, const char* sprite, ui::Vector2 position,
                           ui::Vector2 size, const char* text) {
  ui::RectTransform& rt = Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
  ui::Image& face = Sprite(rt.Object(), "CommonUI", sprite, {128, 64}, true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(rt.Object(), "Label");
  label.SetOffsetMin({12, 8});
  label.SetOffsetMax({-12, -4});
  Text(label.Object(), 30, kWhite).SetText(text);
  return b;
}

// The title, moved into the frame's ribbon when the popup opens.
ui::Label& TitleObjects(UIPopup& popup) {
  // Hidden until it is moved, so that the title does not show across the popup's own content. The
  // returned label is for the caller to store as the popup's title text.
  ui::RectTransform& objects = Stretched(popup.Object(), "TitleObjects");
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  return Text(Stretched(objects.Object(), "Title").Object(), 32, kWhite);
}

ui::Label& Message(GameObject& parent) {
  ui::RectTransform& rt = Stretched(parent, "Message");
  // The 96 below keep the text off the button row, which ends 4 + 84 = 88 above the bottom.
  rt.SetOffsetMin({16, 96});
  rt.SetOffsetMax({-16, -8});
  return Text(rt.Object(), 28, kInk);
}

// A strip along the bottom edge, as wide as the parent. Its 84 units hold buttons 76 high with 4
// to spare above and below.
ui::RectTransform& ButtonRow(GameObject& parent) {
  ui::RectTransform& row = ui::CreateUiObject(parent, "Buttons");
  row.SetAnchors({0, 0}, {1, 0});
  row.SetPivot({0.5f, 0});
  row.SetAnchoredPosition({0, 4});
  row.SetSizeDelta({0, 84});
  return row;
}

GameObject& Confirmation(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ConfirmationPopup", parent);
  top.Stretch();
  ConfirmationPopup& p = top.Object().AddComponent<ConfirmationPopup>();
  p.SetSize(0.5f, 0.5f);
  p.titleText = &TitleObjects(p);
  p.messageText = &Message(top.Object());
  ui::RectTransform& row = ButtonRow(top.Object());
  // A one-button message hides Cancel: the row centres what is left.
  auto& group = row.Object().AddComponent<ui::HorizontalLayoutGroup>();
  group.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  group.SetSpacing(40);
  // The buttons keep their own 220 x 76; the group only moves them.
  group.SetChildControlWidth(false);
  group.SetChildControlHeight(false);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  // Cancel is created first and so stands on the left. Two buttons of 220 with a gap of 40 have
  // their centres at -130 and 130, so the positions given here agree with where the group puts
  // them.
  p.cancelButton = &ColouredButton(row.Object(), "CancelButton", "Button_Red", {-130, 0}, {220, 76}, "Cancel");
  p.okButton = &ColouredButton(row.Object(), "OKButton", "Button_Green", {130, 0}, {220, 76}, "OK");
  return top.Object();
}

// The confirmation with a price: a single wider button with the currency's icon, and no layout
// group, since the button is simply centred in the row.
GameObject& PurchaseConfirmation(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ConfirmationPurchasePopup", parent);
  top.Stretch();
  ConfirmationPurchasePopup& p = top.Object().AddComponent<ConfirmationPurchasePopup>();
  p.SetSize(0.5f, 0.5f);
  p.titleText = &TitleObjects(p);
  p.messageText = &Message(top.Object());
  ui::RectTransform& row = ButtonRow(top.Object());
  ui::Button& ok = ColouredButton(row.Object(), "OKButton", "Button_Green", {0, 0}, {260, 76}, "");
  // Looks the label up by name and uses the result unchecked, so it depends on the name given in
  // ColouredButton.
  ui::RectTransform* label = ok.Object().FindChild("Label")->GetComponent<ui::RectTransform>();
  // Moves the left inset from 12 to 84 to make room for the icon, 52 wide; the right inset stays
  // as it was.
  label->SetOffsetMin({84, 8});
  ui::RectTransform& icon = ui::CreateUiObject(ok.Object(), "CurrencyIcon");
  icon.SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.SetAnchoredPosition({56, 2});
  icon.SetSizeDelta({52, 52});
  ui::Image& iconImage = Sprite(icon.Object(), "CommonUI", "currency_Coins", {64, 64}, false);
  iconImage.SetPreserveAspect(true);
  // The icon lies over the button, and must let presses through to it.
  iconImage.SetRaycastTarget(false);
  p.okButton = &ok;
  p.currencyIcon = &iconImage;
  return top.Object();
}

}  // namespace

// Ties each path to the function that builds it. The default and the confirmation frame look the
// same but keep separate paths, so either can change alone.
void RegisterPopupTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(PopUpDialog::kDefaultFrame, [](Engine& e, GameObject* p) -> GameObject& { return Frame(e, p, {}); });
  registry.Register(PopUpDialog::kConfirmationFrame,
                    [](Engine& e, GameObject* p) -> GameObject& { return Frame(e, p, {}); });
  // Its popup may switch the panel to the dark one.
  registry.Register(PopUpDialog::kColourChangingFrame, [](Engine& e, GameObject* p) -> GameObject& {
    GameObject& top = Frame(e, p, {});
    PopUpDialog* frame = top.GetComponent<PopUpDialog>();
    // Relies on Frame having set `popupFrame` and put an image on that same object; the overrider
    // swaps the sprite of that image. The colour changer goes on the top object, next to the
    // PopUpDialog it works with.
    GameObject& panel = frame->popupFrame.Get()->Object();
    SpriteOverrider& overrider = panel.AddComponent<SpriteOverrider>();
    overrider.image = panel.GetComponent<ui::Image>();
    overrider.overrideSprite = ui::MakeSprite("Panel_Dark", {96, 96}, "CommonUI");
    PopupDialogColorChanger& changer = top.AddComponent<PopupDialogColorChanger>();
    changer.popUpDialog = frame;
    changer.spriteOverrider = &overrider;
    return top;
  });
  registry.Register(PopUpDialog::kLeagueFrame, [](Engine& e, GameObject* p) -> GameObject& {
    // Only the ribbon differs; the panel and the close button stay those of the plain frame.
    return Frame(e, p, {.headerSheet = "League", .header = "Ribbon"});
  });
  registry.Register(ConfirmationPopup::kTemplatePath, Confirmation);
  registry.Register(ConfirmationPurchasePopup::kTemplatePath, PurchaseConfirmation);
}

}  // namespace trelk::templates
