// A board of the shared input widgets for the tour: two spinners (a number
// and a game mode), a grid of twenty hero icons fitted into its panel, and a
// deck row of drop slots with a card being dragged over them.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/widgets/drag_drop.h"
#include "ui/widgets/dynamic_grid.h"
#include "ui/widgets/spinners.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::Stretched;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::GameObject;

// The name is a string here, as hero icon names are put together at run time from "icon_" and an
// entry of the hero list.
ui::Image& Sprite(GameObject& o, const char* sheet, const std::string& name, ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

ui::Label& Text(GameObject& o, std::string text, float size, ui::Color color) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetText(std::move(text));
  l.SetFontSize(size);
  l.SetColor(color);
  l.SetAlignment(ui::TextAnchor::MiddleCenter);
  l.SetRaycastTarget(false);
  return l;
}

// x is the offset from the middle of the pill. At 140 a 64 wide arrow covers 108 to 172, which
// leaves 8 units to the edge of a 360 wide pill. The button is returned so that the spinner can
// keep a pointer to it.
ui::Button& Arrow(GameObject& parent, const char* name, const char* sprite, float x) {
  ui::RectTransform& rt = Place(parent, name, {0.5f, 0.5f}, {x, 0}, {64, 64});
  ui::Image& face = Sprite(rt.Object(), "CommonUI", sprite, {64, 64});
  ui::Button& b = parts::AddButton(rt.Object());
  b.SetTargetGraphic(&face);
  return b;
}

// A value between two arrows on a dark pill, titled above.
template <class S>
S& Spinner(GameObject& parent, const char* name, const char* title, float y) {
  // y is counted down from the parent's top. The two spinners stand 140 apart and the pills are 76
  // high, which leaves 64 between them for the title that sits above the lower pill.
  ui::RectTransform& rt = Place(parent, name, {0.5f, 1}, {0, y}, {360, 76});
  Sprite(rt.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  Text(Place(rt.Object(), "Title", {0.5f, 1}, {0, 24}, {360, 30}).Object(), title, 22, kInk);
  // S may be any component with these three pointer fields. The arrows and the display are
  // children of the spinner's own object. The range and the starting value are left to the caller,
  // because they differ between the number and the text kind.
  S& s = rt.Object().AddComponent<S>();
  s.reduceValueButton = &Arrow(rt.Object(), "Reduce", "Arrow_Left", -140);
  s.increaseValueButton = &Arrow(rt.Object(), "Increase", "Arrow_Right", 140);
  // The display starts empty, as the value is not known until the caller has set it. Its 220 width
  // reaches 2 units over both arrows, which does no harm to presses because labels take no
  // raycasts.
  s.valueDisplay = &Text(Place(rt.Object(), "Value", {0.5f, 0.5f}, {0, 0}, {220, 60}).Object(), "", 26, kWhite);
  return s;
}

GameObject& WidgetBoard(platform::engine::Engine& engine, GameObject* parent) {
  ui::RectTransform& root = ui::CreateUiObject(engine, "WidgetBoard", parent);
  root.Stretch();
  // The board is put together while inactive: components are added first and get their buttons,
  // ranges and modes afterwards. Activating it earlier would let them start with half of their
  // fields set.
  root.Object().SetActive(false);
  root.Object().AddComponent<ui::Image>().SetColor({0.30f, 0.62f, 0.90f, 1});

  // The spinners.
  ui::RectTransform& left = Place(root.Object(), "Settings", {0, 0.5f}, {240, 120}, {420, 420});
  Sprite(left.Object(), "CommonUI", "Panel", {96, 96}, true);
  // The value 2 lies in the middle of 0 to 4, so both arrows have room to move.
  IntSpinner& skin = Spinner<IntSpinner>(left.Object(), "Skin", "Skin", -110);
  skin.m_MinValue = 0;
  skin.m_MaxValue = 4;
  skin.m_Value = 2;
  TextSpinner& mode = Spinner<TextSpinner>(left.Object(), "Mode", "Game mode", -250);
  mode.stringValues = {"Deathmatch", "Essence hunt", "Siege"};
  // The maximum is the last index of the list, 2 for three names, and the value 1 stands for
  // "Essence hunt". A name added to the list needs a higher maximum as well.
  mode.m_MaxValue = 2;
  mode.m_Value = 1;
  mode.loop = true;

  // Twenty heroes in four columns, fitted to the panel's height.
  ui::RectTransform& gridPanel = Place(root.Object(), "Roster", {1, 0.5f}, {-330, 120}, {440, 340});
  Sprite(gridPanel.Object(), "CommonUI", "Panel", {96, 96}, true);
  ui::RectTransform& cells = Place(gridPanel.Object(), "Cells", {0.5f, 0.5f}, {0, 0}, {400, 300});
  ui::GridLayoutGroup& grid = cells.Object().AddComponent<ui::GridLayoutGroup>();
  grid.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
  // The column count is given twice, to the layout group here and to the fitter below, and both
  // must agree. Twenty cells in four columns make five rows, so the 300 high area has at most 60
  // units for a row.
  grid.SetConstraintCount(4);
  DynamicGridLayout& fit = cells.Object().AddComponent<DynamicGridLayout>();
  fit.fitMode = DynamicGridLayout::FitMode::FixedColumnCount;
  fit.constraintCount = 4;
  fit.fitToSize = true;
  const char* heroes[] = {"brawler", "ranger", "sniper", "bulwark", "mender"};
  for (int i = 0; i < 20; ++i) {
    ui::RectTransform& cell = ui::CreateUiObject(cells.Object(), "Hero" + std::to_string(i));
    // The remainder repeats the five icons: cell 7 shows heroes[2], the sniper. With four columns
    // a row ends before the list does, so the pattern shifts by one from row to row. The 5 must
    // follow the length of the list.
    Sprite(cell.Object(), "HeroIcons", std::string("icon_") + heroes[i % 5], {128, 128}).SetPreserveAspect(true);
  }

  // The deck row: four slots, the second one's card lifted halfway over the third.
  ui::RectTransform& deck = Place(root.Object(), "Deck", {0.5f, 0}, {0, 130}, {760, 190});
  Sprite(deck.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -270, -90, 90 and 270. Slots 150 wide then have gaps of 30 and span -345
    // to 345, inside the deck's 760.
    ui::RectTransform& slot = Place(deck.Object(), "Slot" + std::to_string(i), {0.5f, 0.5f},
                                    {-270.0f + 180.0f * static_cast<float>(i), 0}, {150, 160});
    Sprite(slot.Object(), "CommonUI", "Panel", {96, 96}, true).SetColor({1, 1, 1, 0.35f});
    slot.Object().AddComponent<UIDropArea>();
    // The second slot keeps its drop area but gets no card; its hero, the ranger, is the lifted
    // card made after the loop.
    if (i == 1) continue;
    ui::RectTransform& card = Stretched(slot.Object(), "Card");
    // A margin of 10 in a 150 x 160 slot gives a card of 130 x 140, the same size as the lifted
    // card.
    card.SetOffsetMin({10, 10});
    card.SetOffsetMax({-10, -10});
    Sprite(card.Object(), "HeroIcons", std::string("icon_") + heroes[i], {128, 128}).SetPreserveAspect(true);
    card.Object().AddComponent<ui::CanvasGroup>();
    card.Object().AddComponent<DraggableUIElement>();
  }
  // The card belongs to the deck and not to a slot, and is made after the slots. At x = 0 it
  // covers -65 to 65, so it overlaps the second slot, which ends at -15, and the third, which
  // starts at 15, by 50 units each.
  ui::RectTransform& lifted = Place(deck.Object(), "LiftedCard", {0.5f, 0.5f}, {0, 40}, {130, 140});
  Sprite(lifted.Object(), "HeroIcons", "icon_ranger", {128, 128}).SetPreserveAspect(true);
  lifted.Object().AddComponent<DraggableUIElement>();

  // This has to stay the last step, after all fields and children are in place.
  root.Object().SetActive(true);
  return root.Object();
}

}  // namespace

void RegisterWidgetTourTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register("UI/Tour/WidgetBoard", WidgetBoard);
}

}  // namespace trelk::templates
