// The login screens in the built-in art, on a 1280 x 720 reference screen: a
// sky over a strip of grass with trees and rocks, the game's title on a dark
// plate in the upper middle, and at the bottom the loading bar with its
// line of text or, once the bar is full, the guest and Facebook buttons.
// The developer screen puts a cream panel in the middle with the user name
// and server fields, the four login buttons, the progress line and the
// build line under it.
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/login/login_dialogs.h"
#include "ui/widgets/fit_text.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

// The lightest of the three sky tones is used lowest: Scenery lays kSkyHigh over the whole screen,
// kSkyMid over the lower part of it and kSky nearest the ground.
constexpr ui::Color kSky{0.36f, 0.66f, 0.92f, 1};
constexpr ui::Color kSkyMid{0.29f, 0.58f, 0.88f, 1};
constexpr ui::Color kSkyHigh{0.22f, 0.50f, 0.84f, 1};
constexpr ui::Color kGold{1.0f, 0.84f, 0.30f, 1};
constexpr ui::Color kShade{0.04f, 0.06f, 0.14f, 0.55f};
constexpr const char* kMusic = "login_theme";

// `size` is the size given to the sprite, not the size on screen, which the object's own rectangle
// decides. Raycasts are turned off so that a picture lying over a button does not swallow its
// press. The image is returned for further settings, as Prop does with the aspect.
ui::Image& Picture(GameObject& o, const char* sheet, const char* sprite, ui::Vector2 size,
                   ui::Image::Type type = ui::Image::Type::Simple) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  img.SetType(type);
  img.SetRaycastTarget(false);
  return img;
}

// The same as Picture without a sprite: a flat rectangle of colour that lets presses through.
ui::Image& Fill(GameObject& o, ui::Color colour) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetColor(colour);
  img.SetRaycastTarget(false);
  return img;
}

// A prop standing on the grass line, its foot at `x` (from the left edge,
// or from the right edge when `right`).
void Prop(GameObject& parent, const char* sprite, float x, float footY, float size, bool right) {
  // Both anchors sit on the chosen edge, so a prop keeps its distance from that edge on a wider
  // screen. On the right `x` has to be negative: the rock's -330 puts it at 950 on a 1280 wide
  // screen. The pivot at the bottom middle makes `footY` the height of its foot.
  const float ax = right ? 1.0f : 0.0f;
  ui::RectTransform& rt = Place(parent, sprite, {ax, 0}, {ax, 0}, {0.5f, 0}, {x, footY}, {size, size});
  Picture(rt.Object(), "Background/Props", sprite, {128, 128}).SetPreserveAspect(true);
}

// The sky, lighter in bands toward the horizon, and the grass strip with its props.
void Scenery(GameObject& top) {
  // The layers overlap and rely on the order in which they are made: a later sibling is drawn over
  // an earlier one, so the sky bands come first, then the grass, then the props.
  ui::RectTransform& back = Stretched(top, "Background");
  Fill(back.Object(), kSkyHigh);
  // All bands start at the bottom and differ in height. This one covers 82% of the screen and the
  // next 62%, so on 720 units the top 130 or so stay kSkyHigh and the 144 below them show kSkyMid.
  ui::RectTransform& mid = Place(back.Object(), "Sky", {0, 0}, {1, 0.82f}, {0.5f, 0}, {0, 0}, {0, 0});
  Fill(mid.Object(), kSkyMid);
  ui::RectTransform& low = Place(back.Object(), "Horizon", {0, 0}, {1, 0.62f}, {0.5f, 0}, {0, 0}, {0, 0});
  Fill(low.Object(), kSky);
  // The anchors span the width at the bottom edge, so the 0 in the size means full width and 250
  // is the real height.
  ui::RectTransform& grass = Place(back.Object(), "Grass", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 250});
  Picture(grass.Object(), "Background/Ground", "grass", {128, 128}, ui::Image::Type::Tiled);
  // A lighter rim on top of the grass: 232 plus its height of 18 ends at 250, the grass's own top.
  // Change the two together.
  ui::RectTransform& edge = Place(back.Object(), "GrassEdge", {0, 0}, {1, 0}, {0.5f, 0}, {0, 232}, {0, 18});
  Fill(edge.Object(), {0.37f, 0.68f, 0.27f, 1});
  // The feet stand between 195 and 215, below the rim at 232, so the props look planted in the
  // grass. Each object is named after its sprite, so "pine" and "tree" occur twice here and a name
  // does not tell the two sides apart.
  Prop(back.Object(), "pine", 90, 200, 230, false);
  Prop(back.Object(), "tree", 250, 215, 200, false);
  Prop(back.Object(), "bush", 380, 215, 110, false);
  Prop(back.Object(), "rock", -330, 210, 120, true);
  Prop(back.Object(), "tree", -190, 205, 210, true);
  Prop(back.Object(), "pine", -60, 195, 240, true);
}

// The title plate in the upper middle.
void Logo(GameObject& top) {
  // Anchored at 70% of the height, 504 of 720 units up, so the plate moves with the screen's
  // height instead of keeping a fixed distance from an edge.
  ui::RectTransform& plate = Place(top, "Logo", {0.5f, 0.70f}, {0, 0}, {720, 220});
  Picture(plate.Object(), "CommonUI", "Panel_Dark", {96, 96}, ui::Image::Type::Sliced);
  ui::RectTransform& title = Place(plate.Object(), "Title", {0.5f, 0.5f}, {0, 28}, {660, 130});
  Text(title.Object(), 110, kGold).SetText("TRELK");
  ui::RectTransform& tagline = Place(plate.Object(), "Tagline", {0.5f, 0.5f}, {0, -62}, {660, 50});
  Text(tagline.Object(), 34, kWhite).SetText("Team battles, live");
}

// Hands the button back as the result and its label through `label`, which is overwritten whatever
// it held. The label gets no text here; that is left to whoever holds the pointer.
ui::Button& LabelledButton(GameObject& parent, std::string name, ui::Vector2 position, ui::Vector2 size,
                           const char* sprite, ui::Label*& label, float fontSize = 30) {
  ui::RectTransform& rt = Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
  // Not made with Picture, which would turn raycasts off: this face has to catch the button's
  // presses.
  ui::Image& face = rt.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite(sprite, {128, 64}, "CommonUI"));
  face.SetType(ui::Image::Type::Sliced);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& text = Stretched(rt.Object(), "Label");
  // The inset is 10 at the bottom and 4 at the top, which lifts the middle of the text by 3 units.
  text.SetOffsetMin({14, 10});
  text.SetOffsetMax({-14, -4});
  label = &Text(text.Object(), fontSize, kWhite);
  return b;
}

// The bar's navy track with the green fill the slider stretches, from 0 to 1.
ui::Slider& LoadingBar(GameObject& parent, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& bar = Place(parent, "LoadingBar", {0.5f, 0.5f}, position, size);
  Picture(bar.Object(), "CommonUI", "ProgressBar_Back", {64, 28}, ui::Image::Type::Sliced);
  ui::Slider& slider = bar.Object().AddComponent<ui::Slider>();
  slider.SetRange(0, 1);
  // The bar shows progress and takes no input. With the transition set to None below, being
  // disabled does not change its look either.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  ui::RectTransform& area = Stretched(bar.Object(), "FillArea", 4);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // Both anchors start at the left edge, so the fill has no width until the slider moves the right
  // one. For the 680 wide bar the area inside the inset of 4 is 672, and a value of 0.25 gives a
  // fill of 168.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "CommonUI", "ProgressBar_Fill", {64, 28}, ui::Image::Type::Sliced);
  slider.SetFillRect(&fill);
  // Sets the empty state without calling any listener, and after the fill is attached so that the
  // fill can follow it.
  slider.SetValueWithoutNotify(0);
  return slider;
}

// A slow idle loop, held while the bar fills.
std::shared_ptr<const anim::Controller> IdleAnimation() {
  // Built on the first call and then shared by every login dialog. That works because the
  // controller is const; whatever changes during play belongs to the animator.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.states = {{.name = "Idle", .length = 2.0, .loop = true}};
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Builds the tree from back to front and stores pointers to its parts in the LoginDialog on the
// root. A part added later in this function covers the earlier ones where they overlap.
GameObject& Login(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LoginDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  // Takes the presses that miss the buttons, so nothing below reacts.
  o.AddComponent<ui::Image>().SetColor(kSkyHigh);
  LoginDialog& d = o.AddComponent<LoginDialog>();
  d.audioClip = kMusic;
  Scenery(o);
  Logo(o);

  // Darkens the lowest 190 units behind the bar and the buttons, which reach up to 160 and 146, so
  // that white text stays readable on the grass.
  ui::RectTransform& shade = Place(o, "Shade", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 190});
  Fill(shade.Object(), kShade);

  ui::RectTransform& barParent = Place(o, "LoadingBarParent", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {720, 120});
  d.loadingBarParent = &barParent.Object();
  // Bar and text are offset from the same centre: the bar's top is at -2 and the text's bottom at
  // 8, which leaves 10 units between them.
  d.loadingBar = &LoadingBar(barParent.Object(), {0, -22}, {680, 40});
  ui::RectTransform& labelRect = Place(barParent.Object(), "LoadingBarLabel", {0.5f, 0.5f}, {0, 30}, {700, 44});
  d.loadingBarLabel = &Text(labelRect.Object(), 28, kWhite);
  labelRect.Object().SetActive(false);

  // Takes the same place as the loading bar, so the two groups are meant to be shown in turn. This
  // one starts hidden and the bar's parent starts shown.
  ui::RectTransform& buttons = Place(o, "Buttons", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 46}, {760, 100});
  d.buttonsParent = &buttons.Object();
  // Centres at -185 and 185 with widths of 350 leave a gap of 20 between the two buttons.
  d.btnGuestLogin = &LabelledButton(buttons.Object(), "GuestLoginButton", {-185, 0}, {350, 96}, "Button_Green",
                                    d.btnGuestLoginLabel);
  d.btnFacebookLogin = &LabelledButton(buttons.Object(), "FacebookLoginButton", {185, 0}, {350, 96},
                                       "Button_Blue", d.btnFacebookLoginLabel, 28);
  d.btnFacebookLogin->Object().AddComponent<FacebookButton>();
  buttons.Object().SetActive(false);

  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(IdleAnimation());
  d.animator = &animator;
  return o;
}

// A caption over a white entry field.
ui::InputField& Field(GameObject& parent, const char* name, float y, ui::Label*& caption, const char* placeholder) {
  // `y` counts from the top of the parent, so it is negative. The row's 104 units hold the caption
  // of 36 at the top and the box of 62 at the bottom, with 6 between them. The caption comes back
  // through the reference, still without text.
  ui::RectTransform& row = Place(parent, name, {0.5f, 1}, {0, y}, {560, 104});
  ui::RectTransform& captionRect = Place(row.Object(), "Caption", {0, 1}, {0, 1}, {0, 1}, {6, 0}, {548, 36});
  caption = &Text(captionRect.Object(), 26, kInk, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& box = Place(row.Object(), "Input", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 62});
  ui::Image& face = box.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Graphic_Scroll_Item", {96, 96}, "Popups"));
  face.SetType(ui::Image::Type::Sliced);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  field.SetCharacterLimit(64);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  hint.SetOffsetMin({20, 6});
  hint.SetOffsetMax({-20, -6});
  // Lighter and slanted: a hint, not something typed.
  ui::Label& hintText = Text(hint.Object(), 26, {0.16f, 0.20f, 0.32f, 0.32f}, ui::TextAnchor::MiddleLeft);
  // Needed for the <i> tags below to be read as markup. The placeholder goes in as it is, so tags
  // inside it would take effect too.
  hintText.SetRichText(true);
  hintText.SetText(std::string("<i>") + placeholder + "</i>");
  field.SetPlaceholder(&hintText);
  ui::RectTransform& text = Stretched(box.Object(), "Text");
  // The same insets as the hint, so typed text begins where the hint stood.
  text.SetOffsetMin({20, 6});
  text.SetOffsetMax({-20, -6});
  field.SetTextComponent(&Text(text.Object(), 28, kInk, ui::TextAnchor::MiddleLeft));
  return field;
}

GameObject& DevLogin(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "DevLoginDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  o.AddComponent<ui::Image>().SetColor(kSkyHigh);
  DevLoginDialog& d = o.AddComponent<DevLoginDialog>();
  d.audioClip = kMusic;
  Scenery(o);

  // Centred 10 above the middle, the panel spans 50 to 690 of the 720 units.
  ui::RectTransform& panel = Place(o, "Panel", {0.5f, 0.5f}, {0, 10}, {640, 640});
  Picture(panel.Object(), "CommonUI", "Panel", {96, 96}, ui::Image::Type::Sliced);
  // Clear of the simulator's button in the corner; a longer title of
  // another language takes a smaller font.
  ui::RectTransform& heading = Place(panel.Object(), "Heading", {0.5f, 1}, {0, -52}, {336, 60});
  d.titleLabel = &Text(heading.Object(), 40, kInk);
  d.titleLabel->SetText("Developer login");
  heading.Object().AddComponent<FitTextToWidth>();

  // The rows are 112 apart and 104 high, which leaves 8 between them. Field stores each caption's
  // label straight into the dialog.
  d.usernameTxt = &Field(panel.Object(), "UserName", -140, d.enterUsernameLabel, "mock");
  d.hostTxt = &Field(panel.Object(), "Host", -252, d.enterHostLabel, "localhost");

  GameObject& buttons = Place(panel.Object(), "Buttons", {0.5f, 1}, {0, -400}, {560, 150}).Object();
  // Receives the labels the dialog does not keep. Each LabelledButton call overwrites it, so a
  // text must be set before the next button is made.
  ui::Label* unused = nullptr;
  d.btnUsernameLogin = &LabelledButton(buttons, "UsernameLoginButton", {-142, 40}, {272, 70}, "Button_Green",
                                       d.btnLoginLabel, 28);
  d.btnFacebookLogin = &LabelledButton(buttons, "FacebookLoginButton", {142, 40}, {272, 70}, "Button_Blue",
                                       unused, 26);
  unused->SetText("Facebook");
  d.btnFacebookLogin->Object().AddComponent<FacebookButton>();
  d.btnGoogleLogin = &LabelledButton(buttons, "GoogleLoginButton", {-142, -40}, {272, 70}, "Button_Yellow",
                                     unused, 26);
  unused->SetText("Google Play");
  d.btnGameCenterLogin = &LabelledButton(buttons, "GameCenterLoginButton", {142, -40}, {272, 70}, "Button_Purple",
                                         unused, 26);
  unused->SetText("Game Center");
  // In the panel's top right corner, clear of the heading.
  d.btnSimulator = &LabelledButton(panel.Object(), "SimulatorButton", {239, 284}, {130, 40}, "Button_Blue", unused,
                                   20);
  unused->SetText("Simulator");
  // Starts hidden but keeps its place: it spans 174 to 304 right of the panel's centre, while the
  // heading ends at 168.
  d.btnSimulator->Object().SetActive(false);

  ui::RectTransform& loading = Place(panel.Object(), "LoadingBarLabel", {0.5f, 0}, {0, 84}, {560, 40});
  d.loadingBarLabel = &Text(loading.Object(), 28, kInk);
  ui::RectTransform& version = Place(panel.Object(), "VersionLabel", {0.5f, 0}, {0, 44}, {560, 32});
  d.versionLbl = &Text(version.Object(), 20, {0.16f, 0.20f, 0.32f, 0.7f});
  return o;
}

}  // namespace

// The two build functions are local to this file, so other files reach these screens through the
// registry under the dialogs' own path constants.
void RegisterLoginTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(LoginDialog::kTemplatePath, Login);
  registry.Register(DevLoginDialog::kTemplatePath, DevLogin);
}

}  // namespace trelk::templates
