// The battle HUD's kill feed and off-screen indicators in the built-in art:
// the feed's two banners at the top-left and top-right edges, the layer the
// indicators are placed on, and the indicator itself.
#include <algorithm>
#include <string>

#include "hud/status/indicators.h"
#include "hud/status/kill_feed.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/animators.h"
#include "resources/templates/hud_templates.h"
#include "resources/templates/template_parts.h"

namespace trelk::templates::hud {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using parts::Place;
using parts::Stretched;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "BattleHud";
constexpr ui::Vector2 kBannerSize{380, 56};
constexpr float kBannerTop = 150;
// Shared by BannerFade's ramp and by the lengths of the Appearing and Disappearing states. Giving
// the two different values would let the opacity and the animator's state drift apart.
constexpr float kFadeSeconds = 0.2f;
// The lines keep clear of the skull and the sword on either side.
constexpr float kTextInset = 54;
constexpr ui::Vector2 kIndicatorSize{80, 80};
// On the pointer's disc, which is centred on the indicator.
constexpr ui::Vector2 kIndicatorIconSize{40, 40};

// `size` goes to the sprite, not to the element, whose rectangle is set by its own transform: the
// stripe's 12 x 40 sprite, for one, is stretched over an 8 x 44 element. Touches pass through all
// pictures made here.
ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, ui::Color color = parts::kWhite) {
  ui::Image& image = o.AddComponent<ui::Image>();
  image.SetSprite(ui::MakeSprite(sprite, size, kSheet));
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// The banner's opacity follows its animator's "visible": in over the
// appearing clip, out over the disappearing one.
class BannerFade final : public platform::engine::Component {
 public:
  // Weak, so that a destroyed animator or group reads as null and Update does nothing, rather than
  // following a dangling pointer.
  platform::engine::WeakRef<anim::Animator> animator;
  platform::engine::WeakRef<ui::CanvasGroup> group;

 protected:
  void Update() override {
    anim::Animator* a = animator.Get();
    ui::CanvasGroup* g = group.Get();
    if (a == nullptr || g == nullptr) return;
    const float target = a->GetBool(KillReporter::kVisibleParameter) ? 1.0f : 0.0f;
    // The share of a full fade that this frame covers: a frame of 0.02 s over 0.2 s gives a step
    // of 0.1, so ten such frames take the banner from clear to opaque.
    const float step = static_cast<float>(GetEngine().GetTime().FrameTime()) / kFadeSeconds;
    const float alpha = g->Alpha();
    // Moves from the current opacity, so a change of "visible" halfway through turns the fade
    // round without a jump. The min and max stop a long frame from overshooting 0 or 1, and once
    // the target is reached the value holds. As this runs every frame, an alpha set elsewhere on
    // the group is drawn back toward the target.
    g->SetAlpha(target > alpha ? std::min(target, alpha + step) : std::max(target, alpha - step));
  }
};

// A sprite drawn as two triangles, so that it turns with its element
// (images are drawn upright in their bounds).
class TurningSprite final : public ui::MeshGraphic {
 public:
  void Bind(std::string sheet, std::string sprite) { SetCanvasTexture(std::move(sheet), std::move(sprite)); }

 protected:
  // The rectangle is checked once a frame, after the Update calls, so a resize made in them
  // reaches the mesh in the same frame.
  void LateUpdate() override { Refresh(); }
  void OnEnable() override {
    ui::MeshGraphic::OnEnable();
    Refresh();
  }

 private:
  // Rebuilds the quad only when there is no mesh yet or the rectangle has changed. The null check
  // matters on its own: `made_` starts as an empty rectangle, and an element that is itself empty
  // would otherwise compare equal and get no mesh.
  void Refresh() {
    const ui::Rect r = Rect().GetRect();
    if (CanvasMesh() != nullptr && r == made_) return;
    made_ = r;
    auto mesh = std::make_shared<ui::UiMesh>();
    // The corners go round the rectangle from its minimum corner, and the uvs below follow the
    // same order; changing one without the other would twist the sprite. The two triangles share
    // the diagonal from corner 0 to corner 2.
    mesh->positions = {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    SetCanvasMesh(std::move(mesh));
  }

  // The rectangle the current mesh was built for.
  ui::Rect made_{};
};

// Built on the first call and then shared by every banner. That works because the description is
// constant, while the value of "visible" belongs to each banner's own animator.
std::shared_ptr<const anim::Controller> BannerAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = KillReporter::kVisibleParameter, .type = anim::ParameterType::Bool}};
    d.states = {{.name = "Hidden", .length = 0},
                {.name = "Appearing", .length = kFadeSeconds},
                {.name = "Shown", .length = 0},
                {.name = "Disappearing", .length = kFadeSeconds}};
    const anim::Condition on{KillReporter::kVisibleParameter, anim::ConditionMode::If};
    const anim::Condition off{KillReporter::kVisibleParameter, anim::ConditionMode::IfNot};
    // With "visible" set, Hidden goes to Appearing and, when its 0.2 s have run, to Shown;
    // clearing it leads through Disappearing back to Hidden. The two timed states can also cross
    // straight into each other, so a change halfway through doesn't wait for the clip to end.
    d.transitions = {{.from = "Hidden", .to = "Appearing", .conditions = {on}},
                     {.from = "Appearing", .to = "Disappearing", .conditions = {off}},
                     {.from = "Appearing", .to = "Shown", .hasExitTime = true},
                     {.from = "Shown", .to = "Disappearing", .conditions = {off}},
                     {.from = "Disappearing", .to = "Appearing", .conditions = {on}},
                     {.from = "Disappearing", .to = "Hidden", .hasExitTime = true}};
    d.defaultState = "Hidden";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// One side's background: the panel, the defeated side's stripe and skull
// at the outer edge, the attacking side's sword at the inner one.
GameObject& Background(GameObject& banner, const char* name, bool left, TeamColorSetter& defeated,
                       TeamColorSetter& attacking) {
  ui::RectTransform& bg = Stretched(banner, name);
  ui::Image& panel = Picture(bg.Object(), "KillFeed_Banner", {48, 48});
  panel.SetType(ui::Image::Type::Sliced);
  // For the left side this gives outer 0, inner 1, side 1; for the right side 1, 0, -1. Anchors
  // and pivots take outer or inner, and `side` points offsets into the panel.
  const float outer = left ? 0.0f : 1.0f, inner = 1 - outer, side = left ? 1.0f : -1.0f;

  ui::RectTransform& stripe = Place(bg.Object(), "Stripe", {outer, 0.5f}, {outer, 0.5f}, {outer, 0.5f},
                                    {0, 0}, {8, 44});
  ui::Image& stripeImage = Picture(stripe.Object(), "KillFeed_Stripe", {12, 40});
  stripeImage.SetType(ui::Image::Type::Sliced);
  // The pivot sits on the same edge as the anchor, so the offset is the gap to that edge: the
  // skull covers 12 to 50 units inward, just within the 54 that kTextInset keeps free.
  ui::RectTransform& skull = Place(bg.Object(), "Skull", {outer, 0.5f}, {outer, 0.5f}, {outer, 0.5f},
                                   {side * 12, 0}, {38, 38});
  ui::Image& skullImage = Picture(skull.Object(), "KillFeed_Skull", {48, 48});
  ui::RectTransform& sword = Place(bg.Object(), "Sword", {inner, 0.5f}, {inner, 0.5f}, {inner, 0.5f},
                                   {-side * 12, -12}, {22, 22});
  ui::Image& swordImage = Picture(sword.Object(), "KillFeed_Sword", {32, 32});

  // Appends rather than assigns: both backgrounds register with the same two setters, so each
  // setter holds the elements of both sides.
  defeated.teamColoredElements.emplace_back(&stripeImage);
  defeated.teamColoredElements.emplace_back(&skullImage);
  attacking.teamColoredElements.emplace_back(&swordImage);
  return bg.Object();
}

KillReporter& Banner(GameObject& parent) {
  ui::RectTransform& top = Place(parent, "KillReporter", {0, 1}, {0, 1}, {0, 1}, {0, -kBannerTop}, kBannerSize);
  GameObject& o = top.Object();
  ui::CanvasGroup& group = o.AddComponent<ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  group.SetInteractable(false);
  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(BannerAnimation());
  BannerFade& fade = o.AddComponent<BannerFade>();
  fade.animator = &animator;
  fade.group = &group;

  // Two components of one type on one object: a lookup by type couldn't tell them apart, so they
  // are passed on by reference.
  TeamColorSetter& defeated = o.AddComponent<TeamColorSetter>();
  TeamColorSetter& attacking = o.AddComponent<TeamColorSetter>();
  GameObject& allyBg = Background(o, "AllyAttackBg", true, defeated, attacking);
  GameObject& enemyBg = Background(o, "EnemyAttackBg", false, defeated, attacking);

  // Between the skull and the sword, centred: the same lines serve both sides.
  ui::RectTransform& defeatedLine = Place(o, "DefeatedText", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -3}, {-2 * kTextInset, -2});
  ui::Label& defeatedText = parts::Text(defeatedLine.Object(), 17, parts::kWhite);
  // Anchored to the lower half as the defeated line is to the upper. The negative size is taken
  // off the stretched one: 380 - 108 leaves 272 across, and 28 - 2 leaves 26 in height.
  ui::RectTransform& attackerLine = Place(o, "AttackerText", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 4}, {-2 * kTextInset, -2});
  ui::Label& attackerText = parts::Text(attackerLine.Object(), 15, ui::Color{0.82f, 0.86f, 0.93f, 1});
  // One line each: a long name stays on its line rather than breaking it.
  for (ui::Label* label : {&defeatedText, &attackerText}) label->SetHorizontalOverflow(ui::Label::Overflow::Overflow);

  KillReporter& reporter = o.AddComponent<KillReporter>();
  reporter.allyAttackBg = &allyBg;
  reporter.enemyAttackBg = &enemyBg;
  reporter.attackerText = &attackerText;
  reporter.defeatedPlayerText = &defeatedText;
  reporter.defeatedTeamColorSetter = &defeated;
  reporter.attackingTeamColorSetter = &attacking;
  reporter.animator = &animator;
  reporter.canvasGroup = &group;
  reporter.thisTransform = &top;
  reporter.timeToShow = 1;
  return reporter;
}

GameObject& IndicatorTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "Indicator", parent);
  // Both anchors on the parent's bottom-left corner: positions count from there, and the size
  // delta is the full size whatever the parent measures.
  top.SetAnchors({0, 0}, {0, 0});
  top.SetSizeDelta(kIndicatorSize);
  IndicatorParameters& params = top.Object().AddComponent<IndicatorParameters>();

  ui::RectTransform& pointer = Stretched(top.Object(), "Pointer");
  TurningSprite& pointerSprite = pointer.Object().AddComponent<TurningSprite>();
  pointerSprite.Bind(kSheet, "Indicator_Pointer");
  pointerSprite.SetRaycastTarget(false);
  params.pointer = &pointer;

  // A sibling of the pointer, not its child, so turning the pointer leaves the icon upright.
  ui::RectTransform& icon = Place(top.Object(), "Icon", {0.5f, 0.5f}, {0, 0}, kIndicatorIconSize);
  params.icon = &icon.Object();
  // The four pictures fill the same rectangle and start inactive; two active at once would
  // overlap.
  const auto iconImage = [&](const char* name, const char* sprite) {
    ui::RectTransform& rt = Stretched(icon.Object(), name);
    Picture(rt.Object(), sprite, {48, 48});
    rt.Object().SetActive(false);
    return &rt.Object();
  };
  params.itemIconImage = iconImage("Item", "Indicator_MysteryBox");
  params.bossIconImage = iconImage("Boss", "Indicator_Boss");
  params.allyIconImage = iconImage("Ally", "Indicator_Ally");
  params.enemyIconImage = iconImage("Enemy", "Indicator_Enemy");
  return top.Object();
}

}  // namespace

KillReportDisplay& BuildKillFeed(GameObject& hud) {
  ui::RectTransform& layer = Stretched(hud, "KillFeed");
  KillReportDisplay& display = layer.Object().AddComponent<KillReportDisplay>();
  // Hands over the builder itself; no banner is created here.
  display.barTemplate = Banner;
  return display;
}

IndicatorUI& BuildIndicatorUI(GameObject& hud) {
  ui::RectTransform& layer = Stretched(hud, "Indicators");
  return layer.Object().AddComponent<IndicatorUI>();
}

void RegisterIndicatorTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(IndicatorUI::kIndicatorPath, IndicatorTemplate);
}

}  // namespace trelk::templates::hud
