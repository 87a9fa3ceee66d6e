// A sample home-like screen in the built-in art, for the tour: a top bar with
// the player and two balances, a hero card, the battle button and a menu bar.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"

namespace trelk::templates {

namespace {

using parts::Place;
using parts::kInk;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::GameObject;

// Anchors on opposite corners turn the offsets into margins: the minimum offset counts from the
// lower left corner, the maximum from the upper right, so the second one is negated to move
// inwards. An inset of 3 leaves 3 units free on all four sides; the default of 0 covers the parent
// completely.
ui::RectTransform& Fill(GameObject& parent, std::string name, float inset = 0) {
  ui::RectTransform& rt = ui::CreateUiObject(parent, std::move(name));
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({inset, inset});
  rt.SetOffsetMax({-inset, -inset});
  return rt;
}

// The size belongs to the sprite's art, not to the screen: the rect of the object decides how
// large it is drawn. Callers pass sliced for panels, bars and buttons whose rect differs from the
// art, such as the 96 x 96 panel on the 320 x 420 hero card.
ui::Image& Sprite(GameObject& o, const char* sheet, const char* name, ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  return img;
}

// Bold is written into the text as a tag pair, so the label's stored text differs from the
// argument. Labels are taken out of raycasts because several of them cover a whole button; a press
// has to reach the button's face beneath.
ui::Label& Text(GameObject& o, std::string text, float size, ui::Color color, ui::TextAnchor align,
                bool bold = false) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetText(bold ? "<b>" + text + "</b>" : text);
  l.SetFontSize(size);
  l.SetColor(color);
  l.SetAlignment(align);
  l.SetRaycastTarget(false);
  return l;
}

// The pill hangs by its right edge, with x counted from the bar's right end, so x is negative. At
// 190 wide, the pill at -16 reaches to -206, and the next one at -222 leaves a gap of 16. A wider
// pill needs new x values at both calls.
void Balance(GameObject& bar, const char* name, const char* icon, const char* amount, float x) {
  ui::RectTransform& pill = Place(bar, name, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {x, 0}, {190, 48});
  Sprite(pill.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  // The icon is centred 6 units inside the pill's left edge and is 56 wide, so it sticks out 22
  // units to the left, and 4 above and below the 48 high pill. It therefore reaches 6 units over
  // the pill to its left.
  ui::RectTransform& i = Place(pill.Object(), "Icon", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {6, 0}, {56, 56});
  Sprite(i.Object(), "CommonUI", icon, {64, 64}).SetPreserveAspect(true);
  Text(Fill(pill.Object(), "Amount").Object(), amount, 24, kWhite, ui::TextAnchor::MiddleRight, true);
  // Text returns the label and not its rect, so the child is found again by name; the name must
  // match the one given to Fill. Pulling the right margin in by 18 keeps the digits clear of the
  // next pill's icon, which covers 6 units there.
  pill.Object().FindChild("Amount")->GetComponent<ui::RectTransform>()->SetOffsetMax({-18, 0});
}

// Builds a still picture of the screen: names, amounts and levels are literals, and no player data
// is read. Blocks are anchored to the edge they belong to, so that they keep to it when the canvas
// changes its width or height.
GameObject& SampleScreen(platform::engine::Engine& engine, GameObject* parent) {
  ui::RectTransform& root = ui::CreateUiObject(engine, "SampleScreen", parent);
  root.SetAnchors({0, 0}, {1, 1});
  root.SetOffsetMin({0, 0});
  root.SetOffsetMax({0, 0});
  root.Object().AddComponent<ui::Image>().SetColor({0.30f, 0.62f, 0.90f, 1});

  // Top bar: avatar, name and level; the balances at the right.
  ui::RectTransform& top = Place(root.Object(), "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 84});
  top.Object().AddComponent<ui::Image>().SetColor({0.12f, 0.22f, 0.42f, 0.85f});
  // At 64 high in a bar of 84 the avatar has 10 units above and below. It ends at x = 80, and the
  // two text lines start at 92.
  ui::RectTransform& avatar = Place(top.Object(), "Avatar", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 64});
  Sprite(avatar.Object(), "HeroIcons", "icon_brawler", {128, 128});
  // Both lines are placed from the bar's middle: the name covers -4 to 28 and the league line
  // below it -31 to -5, so they stay one unit apart. Raising either height makes them overlap.
  ui::RectTransform& name = Place(top.Object(), "PlayerName", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {92, 12}, {300, 32});
  Text(name.Object(), "Player One", 26, kWhite, ui::TextAnchor::MiddleLeft, true);
  ui::RectTransform& trophies = Place(top.Object(), "Trophies", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {92, -18}, {300, 26});
  Text(trophies.Object(), "Bronze league  100", 20, {1, 0.9f, 0.5f, 1}, ui::TextAnchor::MiddleLeft);
  Balance(top.Object(), "Gems", "gems", "20,000", -16);
  Balance(top.Object(), "Gold", "gold", "19,000", -222);

  // The hero card.
  ui::RectTransform& card = Place(root.Object(), "HeroCard", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, 10}, {320, 420});
  Sprite(card.Object(), "CommonUI", "Panel", {96, 96}, true);
  ui::RectTransform& portrait = Place(card.Object(), "Portrait", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -28}, {220, 220});
  Sprite(portrait.Object(), "HeroIcons", "icon_brawler", {128, 128}).SetPreserveAspect(true);
  // With anchors at the card's two lower corners, a width of -40 means 40 less than the card, here
  // 280. Counted from the card's bottom, the level text takes 30 to 60, the bar 70 to 100 and this
  // name 120 to 160; the portrait begins at 172.
  ui::RectTransform& heroName = Place(card.Object(), "HeroName", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-40, 40});
  Text(heroName.Object(), "Brawler", 32, kInk, ui::TextAnchor::MiddleCenter, true);
  ui::RectTransform& bar = Place(card.Object(), "Experience", {0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {-60, 30});
  Sprite(bar.Object(), "CommonUI", "ProgressBar_Back", {64, 28}, true);
  ui::RectTransform& fill = Fill(bar.Object(), "Fill", 3);
  // Moving the right anchor to 0.6 makes the fill a share of the bar, still inset by 3. The share
  // is set by hand to agree with the text below, 120 / 200 = 0.6, so the two have to be changed
  // together.
  fill.SetAnchors({0, 0}, {0.6f, 1});
  Sprite(fill.Object(), "CommonUI", "ProgressBar_Fill", {64, 28}, true);
  ui::RectTransform& level = Place(card.Object(), "Level", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 30});
  Text(level.Object(), "Level 3   120 / 200", 20, kInk, ui::TextAnchor::MiddleCenter);

  // The mode and the battle button.
  ui::RectTransform& mode = Place(root.Object(), "Mode", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-60, 90}, {320, 44});
  Text(mode.Object(), "Deathmatch  ·  Arena", 26, kWhite, ui::TextAnchor::MiddleCenter, true);
  ui::RectTransform& play = Place(root.Object(), "Battle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-60, 0}, {320, 120});
  ui::Image& face = Sprite(play.Object(), "CommonUI", "Button_Yellow", {128, 64}, true);
  parts::AddButton(play.Object()).SetTargetGraphic(&face);
  Text(Fill(play.Object(), "Label").Object(), "BATTLE", 44, kInk, ui::TextAnchor::MiddleCenter, true);

  // The menu bar: five pages, the middle one open.
  ui::RectTransform& menu = Place(root.Object(), "MenuBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 96});
  menu.Object().AddComponent<ui::Image>().SetColor({0.12f, 0.22f, 0.42f, 0.9f});
  auto& row = menu.Object().AddComponent<ui::HorizontalLayoutGroup>();
  row.SetPadding({24, 24, 12, 0});
  row.SetSpacing(12);
  const char* pages[] = {"Shop", "Heroes", "Home", "Alliance", "Events"};
  for (const char* page : pages) {
    // The page is wrapped in a string because comparing two char pointers would compare addresses
    // and not letters.
    const bool open = std::string(page) == "Home";
    // No anchors or size are set here, since the row's layout group places the tabs; their order
    // on screen follows the order of the array.
    ui::RectTransform& tab = ui::CreateUiObject(menu.Object(), page);
    ui::Image& tabFace = Sprite(tab.Object(), "CommonUI", open ? "Tab_Active" : "Tab_Inactive", {120, 56}, true);
    parts::AddButton(tab.Object()).SetTargetGraphic(&tabFace);
    Text(Fill(tab.Object(), "Label").Object(), page, 24, open ? kInk : kWhite, ui::TextAnchor::MiddleCenter, true);
  }
  return root.Object();
}

}  // namespace

// The builder itself is registered, so nothing is created until a template is asked for by this
// path.
void RegisterTourTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register("UI/Tour/SampleScreen", SampleScreen);
}

}  // namespace trelk::templates
