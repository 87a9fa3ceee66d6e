// The eight player areas of the battle HUD, in the built-in art: each a strip
// of 760 x 120 at the top centre whose top object holds the mode's area with
// every value it leaves to its template. The local player's side shows on
// the left in its colour, the other side on the right in its own, the clock
// between them.
#include <functional>
#include <memory>
#include <string>

#include "hud/areas/area_paths.h"
#include "hud/areas/fight_areas.h"
#include "hud/areas/objective_areas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_x.h"

namespace trelk::templates::hud {

namespace {

namespace ui = platform::ui;
using parts::Place;
using parts::Stretched;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::TemplateRegistry;

// Picture and the dead badge sprite in LivesElement both take their art from this sheet, so a
// sprite name used here has to exist in it.
constexpr const char* kSheet = "BattleHud";
// As an anchor this makes positions offsets from the parent's centre with y upward. In a strip 120
// high, y runs from -60 at the bottom edge to 60 at the top.
constexpr ui::Vector2 kCentre{0.5f, 0.5f};
constexpr ui::Color kInk{0.08f, 0.10f, 0.18f, 1};

ui::Color Side(bool ally) { return ColorX::FromHex(ally ? hud_areas::kAllyColor : hud_areas::kEnemyColor); }

// Adds the object's image, with `size` describing the sprite and not the rectangle it is drawn in,
// which the caller sets. Raycasts are turned off so that decoration does not swallow presses meant
// for a button; a picture that is itself the button has to turn them on again, as the exit button
// does.
ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, bool sliced = false,
                   ui::Color color = parts::kWhite) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, kSheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetColor(color);
  img.SetRaycastTarget(false);
  return img;
}

// The label gets its own child object, so it can be moved, hidden or scaled without touching its
// parent. The position is measured from the parent's centre.
ui::Label& TextAt(GameObject& parent, const char* name, ui::Vector2 position, ui::Vector2 size, float fontSize,
                  ui::Color color, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  ui::RectTransform& rt = Place(parent, name, kCentre, position, size);
  return parts::Text(rt.Object(), fontSize, color, align);
}

// A bar that only shows a value: a dark track and a fill in the colour,
// running toward `toRight` or away from it.
ui::Slider& Bar(GameObject& parent, const char* name, ui::Vector2 position, ui::Vector2 size, ui::Color color,
                bool fillsToRight) {
  ui::RectTransform& top = Place(parent, name, kCentre, position, size);
  Picture(top.Object(), "Area_Bar_Back", {48, 24}, true);
  auto& slider = top.Object().AddComponent<ui::Slider>();
  // The bar is moved by code alone. It refuses input, and with no transition its look does not
  // change for being non-interactable.
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);
  slider.SetDirection(fillsToRight ? ui::Slider::Direction::LeftToRight : ui::Slider::Direction::RightToLeft);
  ui::RectTransform& area = Stretched(top.Object(), "FillArea", 3);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  // The fill starts as a strip of no width over the full height; the slider then stretches it
  // through its anchors as the value changes. A size of its own would add to that and show even at
  // zero.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "Area_Bar_Fill", {48, 24}, true, color);
  slider.SetFillRect(&fill);
  // Callers get a full bar with a range of 0 to 1, and those that count in other units have to set
  // their own range. The range goes in before the value, since a slider holds its value within its
  // range.
  slider.SetRange(0, 1);
  slider.SetValue(1);
  return slider;
}

// A base's bar: what a hit takes off stays a moment as a pale trail behind
// the fill, then runs down after it.
ui::Slider& BaseBar(GameObject& parent, const char* name, ui::Vector2 position, ui::Vector2 size, ui::Color color,
                    bool fillsToRight) {
  // The trail is a second slider inside the first, built from the same parts. It has no track of
  // its own, so the main bar's track shows behind both.
  ui::Slider& bar = Bar(parent, name, position, size, color, fillsToRight);
  ui::RectTransform& trailRect = Stretched(bar.Object(), "Trail");
  // Siblings draw in order, and the trail was added after the main bar's FillArea. Moving it first
  // puts it over the track but under the coloured fill, so it shows only where the fill has
  // already shrunk away.
  trailRect.Object().SetAsFirstSibling();
  auto& trail = trailRect.Object().AddComponent<ui::Slider>();
  trail.SetInteractable(false);
  trail.SetTransition(ui::Selectable::Transition::None);
  // Both sliders must run the same way, or the trail would stick out at the wrong end of the fill.
  trail.SetDirection(bar.GetDirection());
  ui::RectTransform& area = Stretched(trailRect.Object(), "FillArea", 3);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "Area_Bar_Fill", {48, 24}, true, ui::Color{1, 0.95f, 0.8f, 0.85f});
  trail.SetFillRect(&fill);
  trail.SetRange(0, 1);
  // Starting at the bar's own value, here 1, leaves no gap between the two when the strip first
  // appears.
  trail.SetValue(bar.Value());
  // This component links the pair, with the visible bar as source and the trail as target. Code
  // that changes the health sets the returned bar and leaves the trail to follow.
  auto& delayed = bar.Object().AddComponent<DelayedSlider>();
  delayed.delay = 0.5f;
  delayed.sourceSlider = &bar;
  delayed.targetSlider = &trail;
  return bar;
}

// The strip itself, with the area's clock and countdown sound.
GameObject& Strip(Engine& e, GameObject* parent, const char* name) {
  // Builds just the strip and its panel. Each area then adds its own component to the returned
  // object and passes it to AddClock, which supplies the clock and the sound source.
  ui::RectTransform& top = ui::CreateUiObject(e, name, parent);
  top.SetAnchors({0.5f, 1}, {0.5f, 1});
  // With anchor and pivot both at the top centre, the strip hangs 8 below the top edge and a
  // change of height grows it downward. Made 136 high instead of 120, its bottom moves from 128 to
  // 144 below the edge and its top stays put.
  top.SetPivot({0.5f, 1});
  top.SetAnchoredPosition({0, -8});
  top.SetSizeDelta({760, 120});
  ui::RectTransform& back = Stretched(top.Object(), "Panel");
  Picture(back.Object(), "Area_Panel", {64, 64}, true);
  return top.Object();
}

// The clock in its frame at the top centre; the frames are returned for the
// modes that change them in the last seconds.
struct Clock {
  // These pointers, like those stored in the area components, own nothing: they refer to
  // components on objects inside the same strip and are good for as long as those objects live.
  ui::Label* text = nullptr;
  ui::Image* normal = nullptr;
  ui::Image* final = nullptr;
};

// Needs the area component to exist already, because it fills the fields that every mode shares:
// the time label, the sound source and the countdown clip name. A mode that wants another label as
// its time text must set it after this call, as CollectArea does.
Clock AddClock(GameObject& top, PlayerUIArea& area, ui::Vector2 position = {0, 22}) {
  ui::RectTransform& frame = Place(top, "Clock", kCentre, position, {132, 56});
  Clock clock;
  ui::RectTransform& normal = Stretched(frame.Object(), "Frame");
  clock.normal = &Picture(normal.Object(), "Area_ClockFrame", {96, 56}, true);
  ui::RectTransform& last = Stretched(frame.Object(), "FinalFrame");
  clock.final = &Picture(last.Object(), "Area_ClockFrame_Final", {96, 56}, true);
  // Both frames fill the same rectangle, so one of them has to be hidden. The time label is added
  // after them and therefore draws over whichever is shown.
  last.Object().SetActive(false);
  ui::RectTransform& label = Stretched(frame.Object(), "Time");
  clock.text = &parts::Text(label.Object(), 34, parts::kWhite);
  clock.text->SetText("0:00");
  area.timeText = clock.text;
  area.audioSource = &top.AddComponent<SoundSource>();
  area.countdownClipName = "countdown_tick";
  return clock;
}

// A row laid out from its right end (toward the clock) or its left.
GameObject& Row(GameObject& parent, const char* name, ui::Vector2 position, ui::Vector2 size, bool fromRight,
                float spacing, bool fitChildren) {
  ui::RectTransform& row = Place(parent, name, kCentre, position, size);
  auto& layout = row.Object().AddComponent<ui::HorizontalLayoutGroup>();
  layout.SetSpacing(spacing);
  layout.SetChildAlignment(fromRight ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft);
  // With `fitChildren` the layout sets the children's widths, as the loot cells need; without it
  // they keep the size they were built with, as players and towers do. Heights are left to the
  // children in both cases.
  layout.SetChildControlWidth(fitChildren);
  layout.SetChildControlHeight(false);
  // With no forced expansion the children stay packed at the aligned end, and a half-filled row
  // leaves its gap at the other end.
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  return row.Object();
}

// A round badge in the side's colour with the player's number, the local
// player's star over it instead of the number.
struct Badge {
  ui::Image* image = nullptr;
  ui::Label* number = nullptr;
  ui::Image* own = nullptr;
};

// Positions are measured from the parent's top centre, so y is negative. A badge 46 high at -23
// touches the top edge exactly.
Badge AddBadge(GameObject& parent, ui::Vector2 position, bool ally) {
  Badge badge;
  ui::RectTransform& rt = Place(parent, "Number", {0.5f, 1}, position, {46, 46});
  badge.image = &Picture(rt.Object(), "Area_Badge", {48, 48}, false, Side(ally));
  ui::RectTransform& label = Stretched(rt.Object(), "Text");
  badge.number = &parts::Text(label.Object(), 24, kInk);
  // The star is a sibling of the badge at the same spot, not its child, so each can be shown
  // without the other. Being added later, it draws on top.
  ui::RectTransform& own = Place(parent, "Own", {0.5f, 1}, position, {46, 46});
  badge.own = &Picture(own.Object(), "Area_OwnPlayer", {48, 48});
  own.Object().SetActive(false);
  return badge;
}

// Makes the whole rectangle of `o` pressable through an invisible image, which unlike those from
// Picture keeps its raycasts. The callers pass objects that have no image of their own. `target`
// becomes the button's graphic, but with no transition set a press does not change its look.
ui::Button& PressArea(GameObject& o, ui::Graphic* target) {
  auto& hit = o.AddComponent<ui::Image>();
  hit.SetColor(parts::kClear);
  auto& button = parts::AddPlainButton(o);
  button.SetTargetGraphic(target);
  button.SetTransition(ui::Selectable::Transition::None);
  return button;
}

// ------------------------------------------------------------ kill player

// One player of a lives battle: its badge, its name under it, and its lives
// left as a heart and a number over the bar that empties with them. As wide
// as three of a side leave in their row, so that a name of a dozen letters
// reads whole.
GameObject& LivesElement(Engine& e, GameObject* parent, bool ally) {
  ui::RectTransform& top = ui::CreateUiObject(e, ally ? "AllyPlayer" : "EnemyPlayer", parent);
  // Three of these with two gaps of 4 make 3 x 94 + 2 x 4 = 290, the exact width of the row in
  // KillPlayerArea. A wider element or gap would push a third player out of the row. Down the
  // height of 104, the badge takes 0 to 46, the name 47 to 65, the heart 66 to 88 and the bar 91
  // to 101.
  top.SetSizeDelta({94, 104});
  auto& element = top.Object().AddComponent<KillPlayerElement>();
  Badge badge = AddBadge(top.Object(), {0, -23}, ally);
  ui::RectTransform& dead = Place(top.Object(), "Dead", {0.5f, 1}, {0, -23}, {36, 36});
  Picture(dead.Object(), "Area_DeadMark", {48, 48});
  dead.Object().SetActive(false);
  ui::RectTransform& name = Place(top.Object(), "Name", {0.5f, 1}, {0, -56}, {94, 18});
  element.nameText = &parts::Text(name.Object(), 14, parts::kWhite);
  // A name is shown as typed, on one line.
  element.nameText->SetRichText(false);
  // A name too long for its 94 units runs past the edges and does not wrap into the lives below
  // it.
  element.nameText->SetHorizontalOverflow(ui::Label::Overflow::Overflow);
  ui::RectTransform& heart = Place(top.Object(), "Life", {0.5f, 1}, {-12, -77}, {22, 22});
  Picture(heart.Object(), "Area_Life", {40, 40}, false, Side(ally));
  ui::RectTransform& count = Place(top.Object(), "LivesLeft", {0.5f, 1}, {12, -77}, {28, 24});
  element.livesText = &parts::Text(count.Object(), 20, parts::kWhite, ui::TextAnchor::MiddleLeft);
  // Bar measures from the centre, while the parts above measure from the top. The centre is 52
  // down, so -44 here lies 96 below the top edge.
  ui::Slider& lives = Bar(top.Object(), "Lives", {0, -44}, {60, 10}, Side(ally), true);
  // Lives move the bar in whole steps. Bar leaves the range at 0 to 1, where whole steps mean just
  // empty or full, so showing a count of lives takes a range as wide as that count.
  lives.SetWholeNumbers(true);
  element.playerNumberGraphic = badge.image;
  element.deadPlayerNumberSprite = ui::MakeSprite("Area_Badge_Dead", {48, 48}, kSheet);
  element.deadObject = &dead.Object();
  element.playerNumber = badge.number;
  element.ownPlayerGraphic = badge.own;
  element.lifeSlider = &lives;
  element.maxLives = 3;
  element.playerBtn = &PressArea(top.Object(), badge.image);
  return top.Object();
}

// The two sides' players with their lives, named over their rows, either
// side of the clock.
GameObject& KillPlayerArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "KillPlayerArea");
  // The extra 16 make room for the captions over the rows. They also move the centre from 60 to 68
  // below the strip's top, which is why the clock is given y 30 and not 22: 68 - 30 and 60 - 22
  // both put it 38 down.
  top.GetComponent<ui::RectTransform>()->SetSizeDelta({760, 136});
  auto& area = top.AddComponent<KillPlayerModePlayerUIArea>();
  AddClock(top, area, {0, 30});
  area.allyCaption = &TextAt(top, "AllyCaption", {-220, 54}, {290, 22}, 16, Side(true));
  area.enemyCaption = &TextAt(top, "EnemyCaption", {220, 54}, {290, 22}, 16, Side(false));
  // The allies pack toward the right end of their row and the enemies toward the left end of
  // theirs, so both sides start next to the clock and grow outward.
  area.allyPlayerParent = &Row(top, "AllyPlayers", {-220, -12}, {290, 104}, true, 4, false);
  area.enemyPlayerParent = &Row(top, "EnemyPlayers", {220, -12}, {290, 104}, false, 4, false);
  // No player is built here. The area gets a builder for each side, to be called with the row as
  // parent, and the side is fixed inside each one.
  area.allyPlayerTemplate = [](Engine& en, GameObject* p) -> GameObject& { return LivesElement(en, p, true); };
  area.enemyPlayerTemplate = [](Engine& en, GameObject* p) -> GameObject& { return LivesElement(en, p, false); };
  return top;
}

// ------------------------------------------------------------ deathmatch

GameObject& DeathmatchArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "DeathmatchArea");
  auto& area = top.AddComponent<DeathmatchModePlayerUIArea>();
  AddClock(top, area);

  ui::RectTransform& own = Place(top, "PlayerScore", kCentre, {-320, 0}, {80, 104});
  auto& score = own.Object().AddComponent<DeathmatchPlayerElement>();
  // This box belongs to the local player, so its badge takes the ally colour without asking for a
  // side.
  Badge badge = AddBadge(own.Object(), {0, -28}, true);
  score.playerNumberGraphic = badge.image;
  score.playerNumber = badge.number;
  score.ownPlayerGraphic = badge.own;
  score.playerKills = &TextAt(own.Object(), "Kills", {0, -30}, {80, 30}, 22, parts::kWhite);
  score.playerKills->SetText("X 0");
  score.playerBtn = &PressArea(own.Object(), badge.image);
  area.playerScoreArea = &score;

  for (const bool ally : {true, false}) {
    // The two groups are shifted, not mirrored: the icon stands left of its number on both sides,
    // at -200 and -130 for the allies and at 100 and 170 for the enemies.
    const float x = ally ? -150.0f : 150.0f;
    ui::RectTransform& icon = Place(top, ally ? "AllyIcon" : "EnemyIcon", kCentre, {x - 50, 14}, {36, 36});
    Picture(icon.Object(), "Area_Kills", {40, 40}, false, Side(ally));
    ui::Label& total = TextAt(top, ally ? "AllyKills" : "EnemyKills", {x + 20, 14}, {100, 48}, 40, Side(ally));
    total.SetText("0");
    // Passing `!ally` roots each fill at the end nearest the clock, so the two bars mirror each
    // other. Their inner ends at 50 reach under the clock, which is 66 wide to each side; they
    // stay clear of it by height, with the bar's top at -21 and the clock's bottom at -6.
    ui::Slider& bar = Bar(top, ally ? "AllyBar" : "EnemyBar", {x, -30}, {200, 18}, Side(ally), !ally);
    (ally ? area.allyKillsTotal : area.enemyKillsTotal) = &total;
    (ally ? area.allySlider : area.enemySlider) = &bar;
  }
  return top;
}

// ------------------------------------------------------------ kill tower

GameObject& TowerGraphic(Engine& e, GameObject* parent, bool ally) {
  // Serves both for the first tower in the row and as the template for further ones, so they
  // cannot differ in look.
  ui::RectTransform& rt = ui::CreateUiObject(e, "Tower", parent);
  rt.SetSizeDelta({28, 28});
  Picture(rt.Object(), "Area_Tower", {32, 32}, false, Side(ally));
  return rt.Object();
}

GameObject& KillTowerArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "KillTowerArea");
  auto& area = top.AddComponent<KillTowerModePlayerUIArea>();
  AddClock(top, area);
  for (const bool ally : {true, false}) {
    const float x = ally ? -210.0f : 210.0f;
    ui::Label& health =
        TextAt(top, ally ? "AllyBaseHealth" : "EnemyBaseHealth", {x, 26}, {240, 40}, 30, Side(ally));
    health.SetText("0");
    ui::Slider& bar = BaseBar(top, ally ? "AllyBaseBar" : "EnemyBaseBar", {x, -6}, {260, 22}, Side(ally), !ally);
    // Towers are 28 wide with gaps of 4, so the row of 260 holds eight: 8 x 28 + 7 x 4 = 252. A
    // ninth would stick out.
    GameObject& row = Row(top, ally ? "AllyTowers" : "EnemyTowers", {x, -38}, {260, 30}, ally, 4, false);
    // One tower per side stands in the row from the start and is entered in the indicator list, so
    // code that adds towers through the template has to count it as the first.
    GameObject& first = TowerGraphic(e, &row, ally);
    (ally ? area.allyTowerHealth : area.enemyTowerHealth) = &health;
    (ally ? area.allyHealthSlider : area.enemyHealthSlider) = &bar;
    (ally ? area.allyTowerIndicators : area.enemyTowerIndicators) = {first.GetComponent<ui::Image>()};
    (ally ? area.allyTowerIndicatorTemplate : area.enemyTowerIndicatorTemplate) =
        [ally](Engine& en, GameObject* p) -> GameObject& { return TowerGraphic(en, p, ally); };
  }
  return top;
}

// ------------------------------------------------------------ kill zombies

GameObject& KillZombiesArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "KillZombiesArea");
  auto& area = top.AddComponent<KillZombiesModePlayerUIArea>();
  AddClock(top, area);
  for (const bool ally : {true, false}) {
    const float x = ally ? -210.0f : 210.0f;
    // The icon is left of the number on both sides. For the enemies it is centred at 100 and
    // reaches in to 83, still clear of the clock's edge at 66.
    ui::RectTransform& icon = Place(top, ally ? "AllyBaseIcon" : "EnemyBaseIcon", kCentre, {x - 110, 16}, {34, 34});
    Picture(icon.Object(), "Area_Tower", {32, 32}, false, Side(ally));
    ui::Label& health = TextAt(top, ally ? "AllyBaseHealth" : "EnemyBaseHealth", {x, 16}, {180, 40}, 30, Side(ally));
    health.SetText("0");
    ui::Slider& bar = BaseBar(top, ally ? "AllyBaseBar" : "EnemyBaseBar", {x, -22}, {260, 22}, Side(ally), !ally);
    (ally ? area.allyTowerHealth : area.enemyTowerHealth) = &health;
    (ally ? area.allyTowerHpSlider : area.enemyTowerHpSlider) = &bar;
  }
  return top;
}

// ------------------------------------------------------------ collect

// A cell is its fill, seen only once filled, under the outline of its slot.
GameObject& Cell(Engine& e, GameObject* parent, bool ally) {
  ui::RectTransform& rt = ui::CreateUiObject(e, "Cell", parent);
  rt.SetSizeDelta({24, 26});
  Picture(rt.Object(), "Area_Cell_Fill", {28, 28}, false, Side(ally));
  // The grid component shares its object with the fill image, while the outline is a child and so
  // draws over the fill. Hiding the whole object would take the outline with it; hiding the image
  // alone leaves an empty slot.
  rt.Object().AddComponent<CollectBarGrid>();
  ui::RectTransform& slot = Stretched(rt.Object(), "Slot");
  Picture(slot.Object(), "Area_Cell_Slot", {28, 28});
  return rt.Object();
}

// One beat of the loot number for each rise.
void Pulse(ui::Label& amount, CollectBar& bar) {
  ui::RectTransform& target = *ui::RectTransform::Of(&amount.Object());
  auto& pulse = amount.Object().AddComponent<UIRectAnimationComponent>();
  pulse.targetTransform = &target;
  // The default clip is found by name, so this string and the clip's name below must stay the
  // same.
  pulse.defaultClipName = "valueChanged";
  KeyAnimationClipComponent& clip = pulse.animationClips.emplace_back();
  clip.name = "valueChanged";
  // The number grows to 1.3 times its size at 0.15 and is back at 1 by 0.3. Ending on the starting
  // scale matters, since the label would otherwise stay enlarged after the beat.
  clip.scaleAnimation.keys = {{0, {1, 1, 1}, 1}, {0.15f, {1.3f, 1.3f, 1}, 6}, {0.3f, {1, 1, 1}, 6}};
  bar.valueChangeAnimation = &pulse;
}

CollectBar& LootBar(GameObject& top, bool ally) {
  // The sign mirrors the whole side about the clock: bar at 220, loot number at 280 and icon at
  // 340, negative for the allies. The number is aligned toward its icon, so it grows inward as
  // digits are added.
  const float sign = ally ? -1.0f : 1.0f;
  ui::RectTransform& rt =
      Place(top, ally ? "AllyCollectBar" : "EnemyCollectBar", kCentre, {sign * 220, -24}, {280, 38});
  Picture(rt.Object(), "Area_Bar_Back", {48, 24}, true);
  auto& bar = rt.Object().AddComponent<CollectBar>();
  // The ally's cells fill from the left, the other side's from the right:
  // its first cell is the last in the row.
  GameObject& row = Row(rt.Object(), "Cells", {0, 0}, {268, 28}, !ally, 3, true);
  GameObject& firstCell = Cell(top.GetEngine(), &row, ally);
  GameObject& secondCell = Cell(top.GetEngine(), &row, ally);
  // Sibling order decides the place on screen, while the order in `bars` stays first, then second.
  // For the enemies the row therefore reads second, first, and index 0 is the rightmost cell.
  if (!ally) firstCell.SetAsLastSibling();
  bar.bars = {firstCell.GetComponent<CollectBarGrid>(), secondCell.GetComponent<CollectBarGrid>()};
  // The side is captured by value because the builder is stored in the bar and runs after this
  // function has returned; a reference to the parameter would be dangling by then.
  bar.cellTemplate = [ally](Engine& en, GameObject* p) -> GameObject& { return Cell(en, p, ally); };

  ui::RectTransform& icon = Place(top, ally ? "AllyLootIcon" : "EnemyLootIcon", kCentre, {sign * 340, 22}, {34, 34});
  Picture(icon.Object(), "Area_Loot", {40, 40});
  bar.lootAmount = &TextAt(top, ally ? "AllyLoot" : "EnemyLoot", {sign * 280, 22}, {80, 40}, 32, Side(ally),
                           ally ? ui::TextAnchor::MiddleLeft : ui::TextAnchor::MiddleRight);
  bar.lootAmount->SetText("0");
  // Has to follow the creation of the label, which it dereferences and adds the animation to.
  Pulse(*bar.lootAmount, bar);
  return bar;
}

GameObject& CollectArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "CollectArea");
  auto& area = top.AddComponent<CollectModePlayerUIArea>();
  Clock clock = AddClock(top, area);
  // This mode has two time labels. The small clock keeps the running time here, and `timeText`,
  // which AddClock pointed at that same label, is handed to the big number below. Calling AddClock
  // later would undo that.
  area.constantTimerText = clock.text;
  // The big countdown number replaces the clock while a team holds.
  ui::Label& count = TextAt(top, "Countdown", {0, 6}, {132, 100}, 72, parts::kWhite);
  // The big number covers the clock's place, so it starts hidden to keep the two from showing
  // together.
  count.Object().SetActive(false);
  area.timeText = &count;
  area.allyCollectBar = &LootBar(top, true);
  area.enemyCollectBar = &LootBar(top, false);
  for (const bool ally : {true, false}) {
    ui::RectTransform& done = Place(top, ally ? "AllyCompleted" : "EnemyCompleted", kCentre,
                                    {ally ? -120.0f : 120.0f, 22}, {36, 36});
    Picture(done.Object(), "Area_Completed", {40, 40});
    // Both marks start hidden; the area holds the objects themselves, so showing one is a matter
    // of switching it active.
    done.Object().SetActive(false);
    (ally ? area.allyCompletedBar : area.enemyCompletedBar) = &done.Object();
  }
  return top;
}

// ------------------------------------------------------------ co-op boss

// One line per player: the badge with the number (or the local player's
// star) and the name beside it.
GameObject& CoopBar(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "CoopPlayer", parent);
  // Four lines of 24 with three gaps of 3 come to 105, which fits the column of 108 in
  // CoopBossArea. A fifth would not fit.
  top.SetSizeDelta({270, 24});
  auto& bar = top.Object().AddComponent<CoopPlayerBar>();
  ui::RectTransform& number = Place(top.Object(), "Number", {0, 0.5f}, {12, 0}, {24, 24});
  // Co-op players are all on one side, so the badge has the ally colour and the builder takes no
  // side.
  ui::Image& face = Picture(number.Object(), "Area_Badge", {48, 48}, false, Side(true));
  ui::RectTransform& digits = Stretched(number.Object(), "Text");
  bar.playerNumber = &parts::Text(digits.Object(), 15, kInk);
  ui::RectTransform& own = Place(top.Object(), "Own", {0, 0.5f}, {12, 0}, {24, 24});
  bar.ownPlayerGraphic = &Picture(own.Object(), "Area_OwnPlayer", {48, 48});
  own.Object().SetActive(false);
  // Anchored across the whole line, the name starts 30 in, past the badge of 24, and its width is
  // the line's less 30: 240 of 270. It follows if the line is made wider.
  ui::RectTransform& name = Place(top.Object(), "Name", {0, 0}, {1, 1}, {0, 0.5f}, {30, 0}, {-30, 0});
  bar.playerName = &parts::Text(name.Object(), 17, parts::kWhite, ui::TextAnchor::MiddleLeft);
  // Shares its place with the badge and the star and is added after both, so once shown it covers
  // whichever of them is there.
  ui::RectTransform& killed = Place(top.Object(), "Killed", {0, 0.5f}, {12, 0}, {24, 24});
  Picture(killed.Object(), "Area_DeadMark", {48, 48});
  killed.Object().SetActive(false);
  bar.playerKilled = &killed.Object();
  bar.playerBtn = &PressArea(top.Object(), &face);
  return top.Object();
}

// The common progress bar at a place in the strip.
UpgradeBar* CommonBar(const TemplateRegistry& registry, Engine& e, GameObject& top, ui::Vector2 position,
                      ui::Vector2 size) {
  // The bar's template is looked up when an area is built, not when it is registered. If nothing
  // is found the strip is still made, and the area's bar pointer is null.
  const auto made = registry.Load(kUpgradeBarPath);
  if (!made) return nullptr;
  GameObject& o = made->Instantiate(e, &top);
  // The placing that the common template brings along is replaced with a centred one, so the
  // position and size here mean the same as for the strip's other parts.
  if (auto* rt = o.GetComponent<ui::RectTransform>()) {
    rt->SetAnchors(kCentre, kCentre);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
  }
  return o.GetComponent<UpgradeBar>();
}

GameObject& CoopBossArea(const TemplateRegistry& registry, Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "CoopBossArea");
  auto& area = top.AddComponent<CoopBossModePlayerUIArea>();
  Clock clock = AddClock(top, area);
  // Unlike most modes, this one keeps both clock frames, so that it can swap the normal one for
  // the final one.
  area.normalCountdown = clock.normal;
  area.finalCountdown = clock.final;
  ui::RectTransform& frame = Place(top, "BossFrame", kCentre, {-320, 0}, {88, 88});
  Picture(frame.Object(), "Area_BossFrame", {80, 80});
  ui::RectTransform& icon = Stretched(frame.Object(), "BossIcon", 12);
  // The boss's own portrait replaces the crown when its sheet has one.
  area.bossIcon = &Picture(icon.Object(), "Area_Boss", {64, 64});
  area.bossIcon->SetRaycastTarget(false);
  // Another portrait may not be square as the crown's 64 x 64 is; keeping the aspect fits it
  // inside the frame without stretching it.
  area.bossIcon->SetPreserveAspect(true);
  area.bossHealthBar = CommonBar(registry, e, top, {-160, -26}, {200, 32});
  ui::RectTransform& players = Place(top, "Players", kCentre, {230, 0}, {270, 108});
  auto& column = players.Object().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(3);
  column.SetChildAlignment(ui::TextAnchor::MiddleLeft);
  column.SetChildControlWidth(false);
  // The lines keep their built size of 270 x 24, and with expansion off too they are not spread
  // over the column's height when there are few players.
  column.SetChildControlHeight(false);
  column.SetChildForceExpandWidth(false);
  column.SetChildForceExpandHeight(false);
  area.playerBarParent = &players.Object();
  area.playerBarTemplate = CoopBar;
  return top;
}

// ------------------------------------------------------------ kill NPCs

GameObject& KillNpcArea(const TemplateRegistry& registry, Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "KillNpcArea");
  auto& area = top.AddComponent<KillNpcModePlayerUIArea>();
  Clock clock = AddClock(top, area);
  area.normalCountdown = clock.normal;
  area.finalCountdown = clock.final;
  ui::RectTransform& skull = Place(top, "NpcIcon", kCentre, {-330, 0}, {40, 40});
  Picture(skull.Object(), "Area_Kills", {40, 40}, false, Side(false));
  // The bar spans -300 to -80 and ends short of the clock's edge at -66, so it can sit at
  // mid-height. The boss's bar reaches to -60 and has to lie lower, under the clock.
  area.npcKilledSlider = CommonBar(registry, e, top, {-190, 0}, {220, 34});
  ui::RectTransform& loot = Place(top, "LootIcon", kCentre, {180, 0}, {40, 40});
  Picture(loot.Object(), "Area_Loot", {40, 40});
  area.lootAmount = &TextAt(top, "Loot", {250, 0}, {100, 44}, 34, parts::kWhite, ui::TextAnchor::MiddleLeft);
  area.lootAmount->SetText("0");
  return top;
}

// ------------------------------------------------------------ survive

GameObject& SurviveArea(Engine& e, GameObject* parent) {
  GameObject& top = Strip(e, parent, "SurviveArea");
  auto& area = top.AddComponent<SurviveModePlayerUIArea>();
  AddClock(top, area);
  ui::RectTransform& icon = Place(top, "SurvivorIcon", kCentre, {-260, 0}, {40, 40});
  Picture(icon.Object(), "Area_Survivor", {40, 40});
  area.numOfSurvivorsText =
      &TextAt(top, "Survivors", {-170, 0}, {130, 48}, 36, parts::kWhite, ui::TextAnchor::MiddleLeft);
  ui::RectTransform& exit = Place(top, "ExitButton", kCentre, {230, 0}, {200, 60});
  ui::Image& face = Picture(exit.Object(), "Area_ExitButton", {128, 64}, true);
  // Picture turned raycasts off, and this face is the surface that takes the press. Without this
  // line the button would get no input.
  face.SetRaycastTarget(true);
  auto& button = parts::AddButton(exit.Object());
  button.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(exit.Object(), "Label", 10);
  area.exitButtonText = &parts::Text(label.Object(), 22, parts::kWhite);
  area.exitButton = &button;
  // The button starts hidden along with its label, and its text is left empty here. The area has
  // pointers to the button and the label, through which it can fill and show them.
  exit.Object().SetActive(false);
  return top;
}

}  // namespace

void RegisterPlayerAreaTemplates(TemplateRegistry& registry) {
  // Registering stores the builder under its path and builds nothing yet; a strip is made each
  // time the template is instantiated.
  registry.Register(area_paths::kKillPlayer, KillPlayerArea);
  registry.Register(area_paths::kDeathmatch, DeathmatchArea);
  registry.Register(area_paths::kKillTower, KillTowerArea);
  registry.Register(area_paths::kKillZombies, KillZombiesArea);
  registry.Register(area_paths::kCollect, CollectArea);
  // Their bars are the common progress bar.
  const TemplateRegistry* bars = &registry;
  // The two builders that need the registry capture a pointer to it, so the registry must stay at
  // the same address for as long as its templates are used. As they search it only when run, the
  // common bar may be registered before or after these areas.
  registry.Register(area_paths::kCoopBoss,
                    [bars](Engine& e, GameObject* parent) -> GameObject& { return CoopBossArea(*bars, e, parent); });
  registry.Register(area_paths::kKillNpc,
                    [bars](Engine& e, GameObject* parent) -> GameObject& { return KillNpcArea(*bars, e, parent); });
  registry.Register(area_paths::kSurvive, SurviveArea);
}

}  // namespace trelk::templates::hud
