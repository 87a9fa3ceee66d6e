// The battle HUD: a stretched dialog over the battle world whose parts each
// family builds in place; this file lays out the frame around them (the
// damage flash, the centre message line, the spell-emotion display, the
// player area's root and the replay controls). Sizes are canvas units of the
// 1280 x 720 reference screen.
#include "resources/templates/hud_templates.h"

#include "hud/battle_hud.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/joystick.h"
#include "hud/status/indicators.h"
#include "hud/status/kill_feed.h"
#include "hud/status/net_panels.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "ui/dialogs/messages.h"
#include "ui/widgets/element_effects.h"
#include "ui/widgets/safe_area.h"

namespace trelk::templates::hud {

namespace {

using parts::kWhite;
using parts::Place;
using parts::Stretched;
using parts::Text;

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "BattleHud";

std::shared_ptr<const anim::Controller> SpellUsedAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = SpellUsedAnimator::SpellUsedAnimName, .type = anim::ParameterType::Trigger}};
    d.states = {{.name = "Hidden", .length = 0.1},
                {.name = "Shown", .length = 1.6, .events = {{0.0f, "ShowEmotion"}, {1.0f, "HideEmotion"}}}};
    d.transitions = {
        {.from = "", .to = "Shown", .conditions = {{SpellUsedAnimator::SpellUsedAnimName, anim::ConditionMode::If}}},
        {.from = "Shown", .to = "Hidden", .hasExitTime = true, .exitTime = 1}};
    d.defaultState = "Hidden";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

ui::Button& RoundButton(GameObject& parent, const char* name, const char* sprite, ui::Vector2 position) {
  ui::RectTransform& rect = Place(parent, name, {0.5f, 0.5f}, position, {72, 72});
  ui::Image& face = rect.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite(sprite, {80, 80}, kSheet));
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  return button;
}

// Pause (or resume), faster, one tick and leave, in a dark band; the
// developer's go-to-tick above it.
void ReplayControls(BattleHud& hud, GameObject& parent) {
  ui::RectTransform& band = Place(parent, "ReplayUI", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {520, 96});
  ui::Image& back = band.Object().AddComponent<ui::Image>();
  back.SetColor(parts::kDim);
  back.SetRaycastTarget(true);
  hud.replayUI = &band.Object();
  hud.btnPauseReplay = &RoundButton(band.Object(), "PauseButton", "Replay_Pause", {-200, 0});
  hud.btnResumeReplay = &RoundButton(band.Object(), "ResumeButton", "Replay_Play", {-200, 0});
  hud.btnFastForwardReplay = &RoundButton(band.Object(), "FastForwardButton", "Replay_FastForward", {-110, 0});
  ui::RectTransform& speed = Place(band.Object(), "Speed", {0.5f, 0.5f}, {-48, 0}, {56, 48});
  hud.txtFastforward = &Text(speed.Object(), 30, kWhite);
  hud.btnOneTick = &RoundButton(band.Object(), "OneTickButton", "Replay_Step", {10, 0});
  // Leaving is a word, not a symbol: the button carries its translation.
  ui::RectTransform& exit = Place(band.Object(), "ExitButton", {0.5f, 0.5f}, {170, 0}, {150, 64});
  ui::Image& exitFace = exit.Object().AddComponent<ui::Image>();
  exitFace.SetSprite(ui::MakeSprite("Button_Red", {128, 64}, "CommonUI"));
  exitFace.SetType(ui::Image::Type::Sliced);
  hud.btnExitReplay = &parts::AddButton(exit.Object());
  hud.btnExitReplay->SetTargetGraphic(&exitFace);
  ui::RectTransform& exitLabel = Stretched(exit.Object(), "Label", 6);
  Text(exitLabel.Object(), 26, kWhite);

  ui::RectTransform& dev = Place(parent, "DevelopmentControls", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 124}, {360, 56});
  hud.developmentControls = &dev.Object();
  ui::RectTransform& box = Place(dev.Object(), "TickInput", {0.5f, 0.5f}, {-70, 0}, {200, 48});
  ui::Image& field = box.Object().AddComponent<ui::Image>();
  field.SetColor({1, 1, 1, 0.9f});
  ui::InputField& input = box.Object().AddComponent<ui::InputField>();
  input.SetTargetGraphic(&field);
  input.SetCharacterLimit(10);
  ui::RectTransform& hint = Stretched(box.Object(), "Placeholder", 6);
  ui::Label& hintText = Text(hint.Object(), 22, {0.16f, 0.20f, 0.32f, 0.45f}, ui::TextAnchor::MiddleLeft);
  hintText.SetText("Tick");
  input.SetPlaceholder(&hintText);
  ui::RectTransform& text = Stretched(box.Object(), "Text", 6);
  input.SetTextComponent(&Text(text.Object(), 24, parts::kInk, ui::TextAnchor::MiddleLeft));
  hud.tickNumInput = &input;
  ui::RectTransform& go = Place(dev.Object(), "GoToTickButton", {0.5f, 0.5f}, {110, 0}, {120, 48});
  ui::Image& goFace = go.Object().AddComponent<ui::Image>();
  goFace.SetSprite(ui::MakeSprite("Button_Blue", {96, 64}, "CommonUI"));
  goFace.SetType(ui::Image::Type::Sliced);
  hud.btnGoToTick = &parts::AddButton(go.Object());
  hud.btnGoToTick->SetTargetGraphic(&goFace);
  ui::RectTransform& goLabel = Stretched(go.Object(), "Label");
  Text(goLabel.Object(), 22, kWhite).SetText("Go to tick");
  dev.Object().SetActive(false);
}

// The hero's portrait and the spell's icon side by side, in the top left
// corner beside the signal warning and above the kill feed's banners: clear
// of the middle of the screen, where the camera keeps the hero, and of the
// sides, where it stands when the camera meets the map's edge (a team's
// spawn is there).
void SpellEmotion(BattleHud& hud, GameObject& parent) {
  ui::RectTransform& panel = Place(parent, "SpellUsed", {0, 1}, {0, 1}, {0, 1}, {104, -20}, {150, 80});
  SpellUsedAnimator& animator = panel.Object().AddComponent<SpellUsedAnimator>();
  animator.canvasGroup = &panel.Object().AddComponent<ui::CanvasGroup>();
  animator.canvasGroup->SetBlocksRaycasts(false);
  ui::Image& back = panel.Object().AddComponent<ui::Image>();
  back.SetColor(parts::kDim);
  back.SetRaycastTarget(false);
  ui::RectTransform& hero = Place(panel.Object(), "Hero", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {64, 64});
  animator.heroImage = &hero.Object().AddComponent<ui::Image>();
  animator.heroImage->SetRaycastTarget(false);
  ui::RectTransform& spell = Place(panel.Object(), "Spell", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {64, 64});
  animator.spellImage = &spell.Object().AddComponent<ui::Image>();
  animator.spellImage->SetRaycastTarget(false);
  anim::Animator& clips = panel.Object().AddComponent<anim::Animator>();
  clips.SetController(SpellUsedAnimation());
  animator.animator = &clips;
  hud.spellUsedAnimator = &animator;
}

GameObject& BattleHudTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleHud", parent);
  top.Stretch();
  GameObject& o = top.Object();
  BattleHud& hud = o.AddComponent<BattleHud>();

  // The damage flash: clear red over everything, touches pass through.
  ui::RectTransform& flash = Stretched(o, "FlashingBG");
  hud.flashingBG = &flash.Object().AddComponent<ui::Image>();
  hud.flashingBG->SetColor({0.86f, 0.08f, 0.12f, 0});
  hud.flashingBG->SetRaycastTarget(false);

  // The off-screen arrows point from the screen's edges, under the panels.
  hud.indicatorUI = &BuildIndicatorUI(o);

  // The controls and the top panels keep clear of notches and rounded
  // corners.
  ui::RectTransform& safe = Stretched(o, "SafeArea");
  safe.Object().AddComponent<SafeAreaSetter>();

  ui::RectTransform& game = Stretched(safe.Object(), "GameUI");
  hud.gameUI = &game.Object();
  // The left hand's layout mirrors the whole group about the screen's
  // middle: the stick and the attack bar swap corners.
  ui::RectTransform& controls = Stretched(game.Object(), "GamePlayControls");
  UIElementFlipper& flipper = controls.Object().AddComponent<UIElementFlipper>();
  flipper.transformsToFlip = {&controls.Object()};
  hud.gamePlayControlsFlipper = &flipper;
  hud.controlSystem = &BuildJoystick(controls.Object());
  hud.attackButtonsUI = &BuildAttackBar(controls.Object());
  // Where the camera keeps the followed hero: right of the resting stick
  // (its centre at 18 % of the width), left of the spell buttons' arc, above
  // the dash button and below the top panel. At a map's edge the camera
  // shows the ground beyond rather than the hero under a panel.
  ui::RectTransform& heroArea = ui::CreateUiObject(e, "HeroArea", &controls.Object());
  heroArea.SetAnchors({0.18f, 0}, {1, 1});
  heroArea.SetOffsetMin({120, 120});
  heroArea.SetOffsetMax({-404, -160});
  hud.heroArea = &heroArea;

  ui::RectTransform& side = Stretched(game.Object(), "SideUI");
  hud.sideUIParent = &side.Object();
  SpellEmotion(hud, side.Object());

  ui::RectTransform& areaRoot =
      Place(safe.Object(), "PlayerUIArea", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {760, 136});
  hud.playerUIAreaRoot = &areaRoot.Object();

  hud.killReportDisplay = &BuildKillFeed(safe.Object());
  hud.signalWarningUI = &BuildSignalWarning(safe.Object());

  // The centre line: big white text over a soft band.
  ui::RectTransform& line = Place(o, "Message", {0.5f, 0.5f}, {0, 170}, {960, 64});
  ui::Label& message = Text(line.Object(), 34, kWhite);
  hud.m_MessageDisplayer = &line.Object().AddComponent<MessageDisplayer>();
  hud.m_MessageDisplayer->messageText = &message;

  ReplayControls(hud, o);
  return o;
}

}  // namespace

void RegisterHudTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(BattleHud::kTemplatePath, BattleHudTemplate);
}

}  // namespace trelk::templates::hud
