// The headless simulator's developer screen on a 1280 x 720 reference
// screen: a dark panel with the controls in a column on the left (the level,
// the number of battles, the start button, the summary and the close button)
// and the players' rows on the right, one per player of the level, each with
// its id and team and three hero slots (hero and level over spell and
// level). The developer tools add the screen's components and find these
// parts by name; the rows scroll when a level has more players than fit.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::Text;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

// Channels run from 0 to 1. Drop-downs and the input box are light with dark ink, while the panels
// are dark with white text, so kField and kFieldInk have to change together to stay legible.
constexpr ui::Color kBack{0.09f, 0.11f, 0.17f, 1};
constexpr ui::Color kColumn{0.13f, 0.16f, 0.24f, 1};
constexpr ui::Color kRow{0.17f, 0.21f, 0.30f, 1};
constexpr ui::Color kField{0.93f, 0.94f, 0.97f, 1};
constexpr ui::Color kFieldInk{0.10f, 0.12f, 0.20f, 1};
constexpr ui::Color kCaption{0.70f, 0.76f, 0.88f, 1};
constexpr ui::Color kStart{0.24f, 0.62f, 0.33f, 1};
constexpr ui::Color kClose{0.46f, 0.22f, 0.24f, 1};
constexpr float kItemHeight = 26;
// Above the dialogs, below an open drop-down's list.
constexpr int32_t kSortingOrder = 20000;

// Presses pass through unless asked otherwise, so a decorative fill never swallows a click meant
// for something else. The faces of buttons, drop-downs and the input box pass true, because they
// are what the pointer hits.
ui::Image& Fill(GameObject& o, ui::Color colour, bool blocksPresses = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetColor(colour);
  img.SetRaycastTarget(blocksPresses);
  return img;
}

// Placed from the parent's top-left corner.
ui::RectTransform& TopLeft(GameObject& parent, std::string name, ui::Vector2 position, ui::Vector2 size) {
  // Anchor and pivot are both the top-left corner and y points up, so a part further down has a
  // more negative y: {14, -76} is 14 right and 76 down.
  return Place(parent, std::move(name), {0, 1}, {0, 1}, {0, 1}, position, size);
}

ui::Label& Caption(GameObject& parent, std::string name, ui::Vector2 position, float width,
                   const std::string& text) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), position, {width, 22});
  ui::Label& l = Text(rt.Object(), 15, kCaption, ui::TextAnchor::MiddleLeft);
  l.SetText(text);
  return l;
}

// Builds a drop-down with no options; whoever finds it by name has to fill it. Only the face takes
// presses, so a click on the arrow or the caption still reaches the drop-down.
ui::Dropdown& Choice(GameObject& parent, std::string name, ui::Vector2 position, ui::Vector2 size) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), position, size);
  ui::Image& face = Fill(rt.Object(), kField, true);
  ui::Dropdown& d = rt.Object().AddComponent<ui::Dropdown>();
  d.SetTargetGraphic(&face);
  d.SetItemHeight(kItemHeight);
  ui::RectTransform& arrow = Place(rt.Object(), "Arrow", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {10, 10});
  Fill(arrow.Object(), {0.45f, 0.50f, 0.62f, 1});
  ui::RectTransform& text = Stretched(rt.Object(), "Label");
  text.SetOffsetMin({8, 2});
  // The arrow covers the strip from 16 to 6 units off the right edge, so stopping the caption at
  // 20 leaves a gap of 4.
  text.SetOffsetMax({-20, -2});
  ui::Label& caption = Text(text.Object(), 15, kFieldInk, ui::TextAnchor::MiddleLeft);
  // Option text is shown literally, so markup characters in a name appear as typed.
  caption.SetRichText(false);
  caption.SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  d.SetCaptionText(&caption);
  return d;
}

ui::Button& Action(GameObject& parent, std::string name, ui::Vector2 position, ui::Vector2 size, ui::Color colour,
                   const std::string& label) {
  ui::RectTransform& rt = TopLeft(parent, std::move(name), position, size);
  ui::Image& face = Fill(rt.Object(), colour, true);
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  Text(Stretched(rt.Object(), "Label").Object(), 18, kWhite).SetText(label);
  return b;
}

GameObject& Row(Engine& e, GameObject* parent) {
  namespace n = simulation_screen;
  ui::RectTransform& top = ui::CreateUiObject(e, "PlayerSimulationConfig", parent);
  top.SetSizeDelta({n::kRowWidth, n::kRowHeight});
  GameObject& o = top.Object();
  Fill(o, kRow);
  // The list's column controls its children's heights, so the size set above does not hold there;
  // the preferred and minimum heights keep the row at kRowHeight.
  auto& size = o.AddComponent<ui::LayoutElement>();
  size.SetPreferredHeight(n::kRowHeight);
  size.SetMinHeight(n::kRowHeight);

  ui::RectTransform& id = TopLeft(o, n::kPlayerIdLabel, {10, -6}, {160, 26});
  ui::Label& idText = Text(id.Object(), 16, kWhite, ui::TextAnchor::MiddleLeft);
  idText.SetRichText(false);
  Caption(o, "TeamCaption", {10, -36}, 46, "Team");
  Choice(o, n::kTeamSelection, {58, -34}, {100, 28});

  for (int32_t k = 0; k < 3; ++k) {
    // Slots start at x = 180, 438 and 696, each 250 wide with a gap of 8. The names end in 0 to 2,
    // though the headings count from 1. The four drop-downs have the same names in every slot, so
    // a search for one has to start from its slot.
    ui::RectTransform& slot =
        TopLeft(o, n::kSlot + std::to_string(k), {180 + static_cast<float>(k) * 258, -4}, {250, 64});
    Choice(slot.Object(), n::kHeroSelection, {0, 0}, {184, 28});
    Choice(slot.Object(), n::kHeroLevelSelection, {190, 0}, {56, 28});
    Choice(slot.Object(), n::kHeroSpellSelection, {0, -32}, {184, 28});
    Choice(slot.Object(), n::kHeroSpellLevelSelection, {190, -32}, {56, 28});
  }
  return o;
}

GameObject& Screen(Engine& e, GameObject* parent) {
  namespace n = simulation_screen;
  ui::RectTransform& top = ui::CreateUiObject(e, "HeadlessSimulation", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& canvas = o.AddComponent<ui::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kSortingOrder);
  // Nothing below the screen takes a press while it is open.
  Fill(o, kBack, true);

  // Stretched over the screen's height less 16 at top and bottom: 688 of 720 units. It spans x =
  // 16 to 284, leaving 16 before the players' panel at 300.
  ui::RectTransform& controls = Place(o, n::kControls, {0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {268, -32});
  Fill(controls.Object(), kColumn);
  GameObject& c = controls.Object();
  ui::RectTransform& title = TopLeft(c, "Title", {14, -10}, {240, 56});
  ui::Label& heading = Text(title.Object(), 22, kWhite, ui::TextAnchor::MiddleLeft);
  heading.SetText("Headless battle\nsimulation");
  Caption(c, "MapCaption", {14, -76}, 240, "Map level");
  Choice(c, "MapSelection", {14, -100}, {240, 34});
  Caption(c, "BattlesCaption", {14, -144}, 240, "Number of battles");

  ui::RectTransform& box = TopLeft(c, "NumSimulations", {14, -168}, {240, 34});
  ui::Image& face = Fill(box.Object(), kField, true);
  ui::InputField& field = box.Object().AddComponent<ui::InputField>();
  field.SetTargetGraphic(&face);
  // Nine digits reach 999,999,999, which fits a signed 32-bit integer; a tenth could pass
  // 2,147,483,647.
  field.SetCharacterLimit(9);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder");
  hint.SetOffsetMin({8, 2});
  ui::Label& hintText = Text(hint.Object(), 15, {0.10f, 0.12f, 0.20f, 0.45f}, ui::TextAnchor::MiddleLeft);
  // The hint is only drawn: the field's own text stays empty until something is typed, so a reader
  // has to handle an empty string.
  hintText.SetText("1");
  field.SetPlaceholder(&hintText);
  ui::RectTransform& text = Stretched(box.Object(), "Text");
  text.SetOffsetMin({8, 2});
  ui::Label& typed = Text(text.Object(), 15, kFieldInk, ui::TextAnchor::MiddleLeft);
  typed.SetRichText(false);
  field.SetTextComponent(&typed);

  Action(c, "StartSimulationButton", {14, -216}, {240, 44}, kStart, "Start simulation");

  ui::RectTransform& result = Place(c, "SimulationResult", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -18}, {-28, -372});
  ui::Label& summary = Text(result.Object(), 14, kWhite, ui::TextAnchor::UpperLeft);
  summary.SetRichText(false);
  summary.SetLineSpacing(1.1f);
  // Below the start button, above the close button.
  result.SetOffsetMax({-14, -274});
  // These two offsets decide the final rectangle, replacing the size given to Place. The start
  // button ends at 260 from the top and the close button at 52 from the bottom, so gaps of 14 and
  // 12 remain; in a 688-unit column the summary is 350 tall.
  result.SetOffsetMin({14, 64});

  // Anchored to the bottom, so it stays in the corner at any column height; Action places from the
  // top, hence the button is put together by hand.
  ui::RectTransform& close = Place(c, "CloseButton", {0, 0}, {0, 0}, {0, 0}, {14, 14}, {240, 38});
  ui::Image& closeFace = Fill(close.Object(), kClose, true);
  ui::Button& closeButton = parts::AddButton(close.Object());
  closeButton.SetTargetGraphic(&closeFace);
  Text(Stretched(close.Object(), "Label").Object(), 17, kWhite).SetText("Close");

  // The players: column headings, then the rows in a list that scrolls.
  ui::RectTransform& players = Place(o, "Players", {0, 0}, {1, 1}, {0, 0.5f}, {300, 0}, {-316, -32});
  Fill(players.Object(), kColumn);
  GameObject& p = players.Object();
  Caption(p, "PlayerCaption", {18, -10}, 160, "Player");
  for (int32_t k = 0; k < 3; ++k) {
    // A heading lies outside the list, which is inset by 8, so 188 is the row's slot position of
    // 180 plus 8. The step of 258 and the level's offset of 190 have to match those in Row.
    const float x = 188 + static_cast<float>(k) * 258;
    const std::string slot = std::to_string(k + 1);
    Caption(p, "HeroCaption" + slot, {x, -10}, 184, "Hero " + slot + " / spell");
    Caption(p, "LevelCaption" + slot, {x + 190, -10}, 56, "Level");
  }
  ui::RectTransform& view = Place(p, "View", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  view.SetOffsetMin({8, 8});
  // The headings end 32 below the panel's top, so the list starts 6 under them.
  view.SetOffsetMax({-8, -38});
  view.Object().AddComponent<ui::RectMask2D>();
  // Fully transparent but it takes presses, so the list can be dragged from the gaps between rows
  // and from the rows' backs, which let presses through.
  Fill(view.Object(), {0, 0, 0, 0}, true);
  // Pinned to the top edge with its pivot there, so the list grows downwards as rows are added. It
  // starts empty; the rows come from the separate Row template.
  ui::RectTransform& content = Place(view.Object(), "Rows", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& column = content.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(6);
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  column.SetChildForceExpandWidth(true);
  // A few rows keep their own height at the top instead of spreading over the view.
  column.SetChildForceExpandHeight(false);
  // The scroll range follows from this height: three rows give three times kRowHeight plus two
  // gaps of 6.
  content.Object().AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.Object().AddComponent<ui::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ui::ScrollRect::MovementType::Clamped);
  return o;
}

}  // namespace

// Screen and row are registered apart, since the screen is built once and a row once per player.
void RegisterDevtoolsSimulationTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(kHeadlessSimulationPath, Screen);
  registry.Register(kPlayerSimulationConfigPath, Row);
}

}  // namespace trelk::templates
