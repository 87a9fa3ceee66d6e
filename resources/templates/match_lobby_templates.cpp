// The matchmaking lobby in the built-in art, on the 1280 x 720 reference
// screen: the home screen dimmed behind a dark plate in the middle with the
// title, the players icon and the player count (or a loading tip), the
// loading bar with its percentage once the battle is being made, and the
// leave button under the plate.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/lobby/waiting_for_players_dialog.h"

namespace trelk::templates::match {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr ui::Color kGold{1.0f, 0.84f, 0.30f, 1};
constexpr ui::Color kShade{0.02f, 0.03f, 0.08f, 0.72f};
constexpr const char* kMusic = "waiting_theme";
// The pictures drawn for the matchmaking dialogs.
constexpr const char* kSheet = "Matchmaking";

// Raycasting is turned off because these are decorations: a press on the plate or the players icon
// goes through to the shade behind. The leave button's face is not made here, since it has to be
// hit.
ui::Image& Picture(GameObject& o, const char* sheet, const char* sprite, ui::Vector2 size,
                   ui::Image::Type type = ui::Image::Type::Simple) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, sheet));
  img.SetType(type);
  img.SetRaycastTarget(false);
  return img;
}

// Uses a slider as a pure display. The back is an image on the slider's own object, and the fill
// sits in an area inset by 4 so the back shows as a rim around it.
ui::Slider& LoadingBar(GameObject& parent, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& bar = Place(parent, "LoadingBar", {0.5f, 0.5f}, position, size);
  Picture(bar.Object(), "CommonUI", "ProgressBar_Back", {64, 28}, ui::Image::Type::Sliced);
  ui::Slider& slider = bar.Object().AddComponent<ui::Slider>();
  // The value is a fraction, so half loaded is 0.5, not 50. With interaction off the player cannot
  // drag the bar, and transition None keeps the slider from putting on a disabled look.
  slider.SetRange(0, 1);
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  ui::RectTransform& area = Stretched(bar.Object(), "FillArea", 4);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // Both anchors lie on the left edge and the size delta is zero, so the fill starts full height
  // with no width. Its width is then the slider's business, through the fill rect set below.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "CommonUI", "ProgressBar_Fill", {64, 28}, ui::Image::Type::Sliced);
  slider.SetFillRect(&fill);
  // Sets the empty bar without running value listeners.
  slider.SetValueWithoutNotify(0);
  return slider;
}

// Builds the whole tree under one root and hands the dialog component pointers to the parts it
// changes later. A new changeable part needs both its object here and its field on the dialog.
GameObject& Lobby(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, WaitingForPlayersDialog::kDialogId, parent);
  top.Stretch();
  GameObject& o = top.Object();
  // Takes the presses that miss the button, so the home screen below rests.
  o.AddComponent<ui::Image>().SetColor(kShade);
  WaitingForPlayersDialog& d = o.AddComponent<WaitingForPlayersDialog>();
  d.audioClip = kMusic;

  ui::RectTransform& plate = Place(o, "Plate", {0.5f, 0.5f}, {0, 40}, {620, 380});
  Picture(plate.Object(), kSheet, "Lobby_Plate", {96, 96}, ui::Image::Type::Sliced);
  ui::RectTransform& title = Place(plate.Object(), "Title", {0.5f, 1}, {0, -54}, {560, 56});
  d.titleText = &Text(title.Object(), 40, kGold);
  ui::RectTransform& icon = Place(plate.Object(), "Players", {0.5f, 0.5f}, {0, 36}, {110, 110});
  Picture(icon.Object(), kSheet, "Lobby_Players", {96, 96}).SetPreserveAspect(true);
  ui::RectTransform& count = Place(plate.Object(), "PlayerCount", {0.5f, 0.5f}, {0, -52}, {560, 60});
  d.playerCountText = &Text(count.Object(), 32, kWhite);

  // The bar and its percentage share this parent, and both use position (0, -12) and size 520 x
  // 36, so the figure lies on the bar. Move or resize them together.
  ui::RectTransform& barParent = Place(plate.Object(), "LoadingBarParent", {0.5f, 0}, {0, 62}, {540, 70});
  d.loadingBarObject = &barParent.Object();
  d.loadingBar = &LoadingBar(barParent.Object(), {0, -12}, {520, 36});
  ui::RectTransform& percent = Place(barParent.Object(), "Percent", {0.5f, 0.5f}, {0, -12}, {520, 36});
  d.loadingBarLabel = &Text(percent.Object(), 24, kWhite);
  // Hides the bar and the percentage in one step; the dialog holds this object as
  // loadingBarObject.
  barParent.Object().SetActive(false);

  // Hangs on the root, not the plate. The centres are 270 apart (40 to -230) and the half heights
  // add up to 190 + 40, which leaves 40 units between plate and button.
  ui::RectTransform& leave = Place(o, "LeaveButton", {0.5f, 0.5f}, {0, -230}, {260, 80});
  ui::Image& face = leave.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Button_Red", {128, 64}, "CommonUI"));
  face.SetType(ui::Image::Type::Sliced);
  ui::Button& button = parts::AddButton(leave.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(leave.Object(), "Label");
  // Insets of 14 at the sides, 10 below and 4 above leave 232 x 66 of the 260 x 80 face, with the
  // text's middle 3 units above the button's.
  label.SetOffsetMin({14, 10});
  label.SetOffsetMax({-14, -4});
  d.leaveButtonLabel = &Text(label.Object(), 32, kWhite);
  d.leaveButton = &button;
  return o;
}

}  // namespace

void RegisterLobbyTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(WaitingForPlayersDialog::kTemplatePath, Lobby);
}

}  // namespace trelk::templates::match
