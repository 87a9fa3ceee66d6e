// The attack bar of the battle HUD in the built-in art: the bottom-right
// 560 x 520 with the big attack button in the corner, three spell buttons on
// an arc around it, the dash button low to the left and two power-up buttons
// with their coin bars against the side above the arc, off the field's middle. Each fighting button carries its aim control, whose
// circle and marker are drawn over the bar around the press point.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/spell_aim.h"
#include "hud/controls/spell_buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/template_parts.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/element_effects.h"

namespace trelk::templates::hud {

namespace {

namespace ui = platform::ui;
using parts::Place;
using parts::Stretched;
using platform::engine::GameObject;

// The battle HUD's sheet, drawn by the art generator.
constexpr const char* kSheet = "BattleHud";
constexpr ui::Vector2 kCorner{1, 0};

// The attack button's centre from the bar's bottom-right corner; the spell
// buttons sit on an arc of this radius around it.
constexpr ui::Vector2 kAttackCentre{-125, 125};
constexpr float kAttackSize = 170;
constexpr float kSpellRadius = 212;
constexpr float kSpellSize = 124;

ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, bool touchable = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(sprite, size, kSheet));
  img.SetRaycastTarget(touchable);
  return img;
}

std::shared_ptr<GUIKeyAnimationClip> ScaleClip(const char* name, std::vector<std::pair<float, float>> keys) {
  auto clip = std::make_shared<GUIKeyAnimationClip>();
  clip->name = name;
  clip->wrapMode = static_cast<int32_t>(WrapMode::Once);
  for (const auto& [time, scale] : keys) clip->scaleAnimation.keys.push_back({time, {scale, scale, 1}, 1});
  return clip;
}

SimpleTransformAnimation& Animation(GameObject& target, std::shared_ptr<GUIKeyAnimationClip> clip) {
  auto& anim = target.AddComponent<SimpleTransformAnimation>();
  anim.targetTransform = &target;
  anim.defaultClipName = clip->name;
  anim.animationClips = {std::move(clip)};
  return anim;
}

TransformAnimationPlayer& Player(GameObject& host, SimpleTransformAnimation& anim) {
  auto& player = host.AddComponent<TransformAnimationPlayer>();
  player.animations = {&anim};
  return player;
}

// A press: a quick squeeze and back.
std::shared_ptr<GUIKeyAnimationClip> PressClip() {
  return ScaleClip("press", {{0, 1}, {0.06f, 0.88f}, {0.16f, 1.04f}, {0.24f, 1}});
}

// A horizontal bar of `size` with a dark track and a fill the slider stretches.
struct BarParts {
  ui::Slider* slider = nullptr;
  ui::Image* back = nullptr;
  ui::Image* fill = nullptr;
};
BarParts Bar(GameObject& parent, const char* name, ui::Vector2 position, ui::Vector2 size, const char* fillSprite) {
  ui::RectTransform& top = Place(parent, name, {0.5f, 0.5f}, position, size);
  BarParts parts;
  parts.back = &Picture(top.Object(), "AttackBar_SliderBack", size);
  parts.back->SetType(ui::Image::Type::Sliced);
  ui::RectTransform& area = Stretched(top.Object(), "FillArea", 2);
  ui::RectTransform& fill = Stretched(area.Object(), "Fill");
  parts.fill = &Picture(fill.Object(), fillSprite, size);
  parts.fill->SetType(ui::Image::Type::Sliced);
  auto& slider = top.Object().AddComponent<ui::Slider>();
  slider.SetTransition(ui::Selectable::Transition::None);
  slider.SetInteractable(false);
  slider.SetFillRect(&fill);
  slider.SetRange(0, 1);
  slider.SetValueWithoutNotify(0);
  parts.slider = &slider;
  return parts;
}

// The circle and marker an aim control shows around the press point; hidden
// until a drag begins. Drawn above the buttons, never catching touches.
void AimGraphics(GameObject& layer, SpellAimControls& aim, const std::string& name) {
  ui::RectTransform& area = Place(layer, name + "AimArea", {0.5f, 0.5f}, {0, 0}, {200, 200});
  ui::Image& circle = Picture(area.Object(), "AttackBar_AimCircle", {200, 200});
  ui::RectTransform& marker = Place(area.Object(), "AimTarget", {0.5f, 0.5f}, {0, 0}, {64, 64});
  ui::Image& dot = Picture(marker.Object(), "AttackBar_AimTarget", {64, 64});
  auto& circleColour = area.Object().AddComponent<GraphicColorChanger>();
  circleColour.graphic = &circle;
  circleColour.StoreOriginalColor();
  auto& dotColour = marker.Object().AddComponent<GraphicColorChanger>();
  dotColour.graphic = &dot;
  dotColour.StoreOriginalColor();
  aim.aimAreaIndicator = &area;
  aim.aimTargetIndicator = &marker;
  aim.colorChangingGraphics = {&circleColour, &dotColour};
  marker.Object().SetActive(false);
  area.Object().SetActive(false);
}

SpellAimControls& AimControl(GameObject& button, GameObject& aimLayer, bool autoAttack) {
  auto& aim = button.AddComponent<SpellAimControls>();
  aim.isAutoAttack = autoAttack;
  aim.clampPositionOnScreen = true;
  aim.aimAudioSource = &button.AddComponent<SoundSource>();
  AimGraphics(aimLayer, aim, button.Name());
  return aim;
}

// The aim reads the button's rectangle while it is held, and the button
// plays its own press clip: no shrinking look.
ui::Button& TouchButton(GameObject& o, ui::Image& face) {
  auto& button = parts::AddPlainButton(o);
  button.SetTargetGraphic(&face);
  return button;
}

AttackButton& BuildAttackButton(GameObject& buttons, GameObject& aimLayer) {
  ui::RectTransform& rt = Place(buttons, "AttackButton", kCorner, kAttackCentre, {kAttackSize, kAttackSize});
  ui::Image& face = Picture(rt.Object(), "AttackBar_AttackAim", {kAttackSize, kAttackSize}, true);
  ui::Button& button = TouchButton(rt.Object(), face);
  SpellAimControls& aim = AimControl(rt.Object(), aimLayer, true);
  auto& attack = rt.Object().AddComponent<AttackButton>();
  attack.button = &button;
  attack.spellAimControls = &aim;
  attack.aimingBtnSprite = ui::MakeSprite("AttackBar_AttackAim", {kAttackSize, kAttackSize}, kSheet);
  attack.nonAimingBtnSprite = ui::MakeSprite("AttackBar_Attack", {kAttackSize, kAttackSize}, kSheet);
  attack.pressAnimation = &Animation(rt.Object(), PressClip());
  return attack;
}

InventorySpellButton& BuildSpellButton(GameObject& buttons, GameObject& aimLayer, int index, ui::Vector2 centre) {
  const ui::Vector2 size{kSpellSize, kSpellSize};
  ui::RectTransform& rt = Place(buttons, "SpellButton" + std::to_string(index), kCorner, centre, size);
  GameObject& o = rt.Object();
  auto& group = o.AddComponent<ui::CanvasGroup>();
  ui::Image& face = Picture(o, "AttackBar_SpellFrame", size, true);
  ui::Button& button = TouchButton(o, face);
  SpellAimControls& aim = AimControl(o, aimLayer, false);
  auto& spell = o.AddComponent<InventorySpellButton>();
  spell.spellAimControls = &aim;
  spell.defaultStateType = SpellButtonStateType::Disabled;
  spell.spellDisabledState.canvasGroup = &group;

  // The arriving hero: the face, a full bar, a pulse while it comes.
  ui::RectTransform& heroState = Stretched(o, "WaitingForHero");
  ui::RectTransform& heroIcon = Place(heroState.Object(), "HeroIcon", {0.5f, 0.5f}, {0, 6}, {84, 84});
  ui::Image& heroImage = Picture(heroIcon.Object(), "AttackBar_SpellFrame", {84, 84});
  heroImage.SetPreserveAspect(true);
  BarParts heroBar = Bar(heroState.Object(), "HeroProgress", {0, -48}, {96, 16}, "AttackBar_SliderFillHero");
  SimpleTransformAnimation& collect =
      Animation(heroIcon.Object(), ScaleClip("collect", {{0, 0.6f}, {0.2f, 1.1f}, {0.35f, 1}}));
  SimpleTransformAnimation& heroExit =
      Animation(heroState.Object(), ScaleClip("exit", {{0, 1}, {0.15f, 0.8f}, {0.25f, 1}}));
  spell.waitingForHeroState.gameObjectsToActivate = {&heroState.Object()};
  spell.waitingForHeroState.heroImage = &heroImage;
  spell.waitingForHeroState.heroProgressSlider = heroBar.slider;
  spell.waitingForHeroState.collectionAnimationPlayer = &Player(heroIcon.Object(), collect);
  spell.waitingForHeroState.exitAnimationPlayer = &Player(heroState.Object(), heroExit);

  // The cooling spell: its icon dimmed and the cooldown bar, orange in the
  // battle's last minutes when spells come back faster.
  ui::RectTransform& coolState = Stretched(o, "WaitingForSpell");
  ui::RectTransform& coolIcon = Place(coolState.Object(), "SpellIcon", {0.5f, 0.5f}, {0, 6}, {84, 84});
  ui::Image& coolImage = Picture(coolIcon.Object(), "AttackBar_SpellFrame", {84, 84});
  coolImage.SetColor({0.55f, 0.55f, 0.6f, 1});
  coolImage.SetPreserveAspect(true);
  BarParts coolBar = Bar(coolState.Object(), "Cooldown", {0, -48}, {96, 16}, "AttackBar_SliderFill");
  auto& fillOverrider = coolBar.fill->Object().AddComponent<SpriteOverrider>();
  fillOverrider.image = coolBar.fill;
  fillOverrider.overrideSprite = ui::MakeSprite("AttackBar_SliderFillBoost", {96, 16}, kSheet);
  auto& backOverrider = coolBar.back->Object().AddComponent<SpriteOverrider>();
  backOverrider.image = coolBar.back;
  backOverrider.overrideSprite = ui::MakeSprite("AttackBar_SliderBackBoost", {96, 16}, kSheet);
  SimpleTransformAnimation& coolExit =
      Animation(coolState.Object(), ScaleClip("exit", {{0, 1}, {0.12f, 1.12f}, {0.24f, 1}}));
  spell.waitingForSpellState.gameObjectsToActivate = {&coolState.Object()};
  spell.waitingForSpellState.spellImage = &coolImage;
  spell.waitingForSpellState.spellProgressSlider = coolBar.slider;
  spell.waitingForSpellState.exitAnimationPlayer = &Player(coolState.Object(), coolExit);
  spell.waitingForSpellState.sliderSpriteOverrider = &fillOverrider;
  spell.waitingForSpellState.sliderBGSpriteOverrider = &backOverrider;

  // Ready: the spell in full colour inside a bright ring.
  ui::RectTransform& readyState = Stretched(o, "ReadyToFire");
  Picture(Stretched(readyState.Object(), "Glow").Object(), "AttackBar_ReadyRing", size);
  ui::RectTransform& readyIcon = Place(readyState.Object(), "SpellIcon", {0.5f, 0.5f}, {0, 0}, {92, 92});
  ui::Image& readyImage = Picture(readyIcon.Object(), "AttackBar_SpellFrame", {92, 92});
  readyImage.SetPreserveAspect(true);
  spell.spellReadyState.gameObjectsToActivate = {&readyState.Object()};
  spell.spellReadyState.spellImage = &readyImage;
  spell.spellReadyState.button = &button;
  spell.spellReadyState.spellAimControls = &aim;
  spell.spellReadyState.pressAnimationPlayer = &Player(o, Animation(o, PressClip()));
  return spell;
}

DashButton& BuildDashButton(GameObject& buttons) {
  const ui::Vector2 size{100, 100};
  ui::RectTransform& rt = Place(buttons, "DashButton", kCorner, {-470, 62}, size);
  ui::Image& face = Picture(rt.Object(), "AttackBar_Dash", size, true);
  ui::Button& button = TouchButton(rt.Object(), face);
  button.SetInteractable(false);
  auto& dash = rt.Object().AddComponent<DashButton>();
  dash.button = &button;
  dash.buttonImage = &face;
  dash.animator = &Animation(rt.Object(), ScaleClip("ready", {{0, 1}, {0.12f, 1.2f}, {0.3f, 1}}));
  return dash;
}

PowerUpButton& BuildPowerUpButton(GameObject& buttons, int index, ui::Vector2 centre) {
  const ui::Vector2 size{88, 88};
  ui::RectTransform& rt = Place(buttons, "PowerUpButton" + std::to_string(index), kCorner, centre, size);
  GameObject& o = rt.Object();
  auto& group = o.AddComponent<ui::CanvasGroup>();
  ui::Image& face = Picture(o, "AttackBar_PowerUp", size, true);
  ui::Button& button = TouchButton(o, face);
  // The bonus over the icon and its cap under it, both centred: the bar's
  // flipper mirrors the card, and side by side they would swap places.
  ui::RectTransform& current = Place(o, "CurrentPercentage", {0.5f, 1}, {0, -13}, {84, 22});
  ui::Label& currentText = parts::Text(current.Object(), 18, parts::kWhite);
  ui::RectTransform& iconRt = Place(o, "Icon", {0.5f, 0.5f}, {0, -1}, {40, 40});
  ui::Image& icon = Picture(iconRt.Object(), "AttackBar_PowerUpIcon", {40, 40});
  icon.SetPreserveAspect(true);
  ui::RectTransform& total = Place(o, "TotalPercentage", {0.5f, 0}, {0, 12}, {84, 18});
  ui::Label& totalText = parts::Text(total.Object(), 14, {0.85f, 0.9f, 1, 1});
  BarParts coins = Bar(o, "CoinBar", {0, -54}, {84, 14}, "AttackBar_CoinFill");
  auto& coinBar = coins.slider->Object().AddComponent<CoinBar>();
  coinBar.slider = coins.slider;
  auto& powerUp = o.AddComponent<PowerUpButton>();
  powerUp.canvasGroup = &group;
  powerUp.button = &button;
  powerUp.icon = &icon;
  powerUp.currentPercentageText = &currentText;
  powerUp.totalPercentageText = &totalText;
  powerUp.coinBar = &coinBar;
  return powerUp;
}

}  // namespace

AttackButtonsUI& BuildAttackBar(GameObject& hud) {
  ui::RectTransform& root = Place(hud, "AttackBar", kCorner, kCorner, kCorner, {0, 0}, {560, 520});
  auto& bar = root.Object().AddComponent<AttackButtonsUI>();
  ui::RectTransform& buttons = Stretched(root.Object(), "Buttons");
  // Last, so that the circles are drawn over the buttons.
  ui::RectTransform& aimLayer = Stretched(root.Object(), "Aim");

  for (int i = 0; i < 3; ++i) {
    const float angle = 3.14159265f * (1.0f - 0.25f * static_cast<float>(i));
    const ui::Vector2 centre{kAttackCentre.x + kSpellRadius * std::cos(angle),
                             kAttackCentre.y + kSpellRadius * std::sin(angle)};
    bar.spellButtons.push_back(&BuildSpellButton(buttons.Object(), aimLayer.Object(), i, centre));
  }
  bar.powerUpButtons.push_back(&BuildPowerUpButton(buttons.Object(), 0, {-186, 470}));
  bar.powerUpButtons.push_back(&BuildPowerUpButton(buttons.Object(), 1, {-84, 470}));
  bar.dashButton = &BuildDashButton(buttons.Object());
  bar.attackButton = &BuildAttackButton(buttons.Object(), aimLayer.Object());

  // Mirrored with the HUD's controls, each button turns back about its own
  // middle: it keeps its place in the corner and its face reads as drawn.
  auto& flipper = root.Object().AddComponent<UIElementFlipper>();
  for (size_t i = 0; i < buttons.Object().ChildCount(); ++i) flipper.transformsToFlip.emplace_back(buttons.Object().Child(i));
  bar.flipper = &flipper;
  return bar;
}

}  // namespace trelk::templates::hud
