// The progress bar, its green overlay for an upgradable bar, the currency
// display and amount label, and the currency fly-in with its pooled cloud,
// in the built-in art. Sizes are in canvas units of a 1280 x 720 reference
// screen.
#include <memory>
#include <string>

#include "platform/render/particles.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_key_clips.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace trelk::templates {

namespace {

using parts::ScaleClip;
using parts::Stretched;
using parts::kWhite;

namespace ui = platform::ui;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "CommonUI";

ui::Image& Picture(GameObject& o, const char* name, ui::Vector2 size, bool sliced) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, kSheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetRaycastTarget(false);
  return img;
}

ui::Label& Text(GameObject& o, float size) {
  ui::Label& l = o.AddComponent<ui::Label>();
  l.SetFontSize(size);
  l.SetColor(kWhite);
  l.SetAlignment(ui::TextAnchor::MiddleCenter);
  l.SetRaycastTarget(false);
  return l;
}

// The green fill laid over a bar that is full and may be upgraded.
GameObject& UpgradableOverlay(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "UpgradableBarGreen", parent);
  top.Stretch();
  Picture(top.Object(), "ProgressBar_Fill", {64, 28}, true);
  return top.Object();
}

// A bar of 300 x 36: the navy track, the blue fill the slider stretches, the
// shine over it and the "value / max" label; upgradable when full.
GameObject& Bar(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "UpgradeBar", parent);
  top.SetSizeDelta({300, 36});
  Picture(top.Object(), "ProgressBar_Back", {64, 28}, true);
  auto& slider = top.Object().AddComponent<ui::Slider>();
  slider.SetInteractable(false);
  slider.SetTransition(ui::Selectable::Transition::None);

  ui::RectTransform& area = Stretched(top.Object(), "FillArea", 3);
  ui::RectTransform& fill = ui::CreateUiObject(area.Object(), "Fill");
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  Picture(fill.Object(), "ProgressBar_Fill_Blue", {64, 28}, true);
  slider.SetFillRect(&fill);

  ui::RectTransform& shineRect = ui::CreateUiObject(fill.Object(), "Shine");
  shineRect.SetAnchors({0, 0.2f}, {0.15f, 0.8f});
  shineRect.SetSizeDelta({0, 0});
  ui::Image& shineImage = shineRect.Object().AddComponent<ui::Image>();
  shineImage.SetColor({1, 1, 1, 0.5f});
  auto& shine = shineRect.Object().AddComponent<UpgradeBarShine>();
  shine.graphic = &shineImage;
  shine.shineRect = &shineRect;

  ui::RectTransform& label = Stretched(top.Object(), "ValueText");
  ui::Label& text = Text(label.Object(), 22);

  auto& animator = top.Object().AddComponent<SliderAnimator>();
  animator.slider = &slider;
  animator.valueText = &text;
  auto& bar = top.Object().AddComponent<UpgradeBar>();
  bar.slider = &slider;
  bar.valueText = &text;
  bar.m_SliderAnimator = &animator;
  bar.loadUpgradableFromTemplate = true;
  return top.Object();
}

// An icon of 56 x 56 with the amount to its right.
GameObject& Display(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "CurrencyDisplay", parent);
  top.SetSizeDelta({200, 60});
  LayOutCurrencyDisplay(top.Object().AddComponent<CurrencyDisplay>());
  return top.Object();
}

// An amount that pops up, counts with a swell and shrinks away.
GameObject& AmountLabel(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "CurrencyAnimator", parent);
  top.SetSizeDelta({220, 60});
  top.SetLocalScale({0, 0, 1});
  ui::RectTransform& amount = Stretched(top.Object(), "Amount");
  ui::Label& text = Text(amount.Object(), 40);

  auto& appear = top.Object().AddComponent<SimpleTransformAnimation>();
  appear.targetTransform = &top.Object();
  appear.animationClips = {ScaleClip("currencyAppearing", 0, 1, 0.25f),
                           ScaleClip("currencyDisappearing", 1, 0, 0.2f)};
  auto& adding = amount.Object().AddComponent<SimpleTransformAnimation>();
  adding.targetTransform = &amount.Object();
  auto swell = ScaleClip("currencyAdding", 1, 1.15f, 0.15f);
  swell->wrapMode = static_cast<int32_t>(WrapMode::PingPong);
  adding.animationClips = {swell};

  auto& counter = top.Object().AddComponent<CurrencyAnimator>();
  counter.currencyAmountText = &text;
  counter.waitTimeBeforeAddingCurrency = 0.3f;
  counter.appearanceAnimation = &appear;
  counter.addingCurrencyAnimation = &adding;
  return top.Object();
}

// Thirty pieces at most, thrown out over half a second, living 1.8 s and
// pulled in from 40% of their life on.
GameObject& Cloud(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "CurrencyParticleCloud", parent);
  top.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  top.SetSizeDelta({0, 0});
  auto& system = top.Object().AddComponent<UiParticleSystem>(
      platform::render::ParticleSettings{.emissionRate = 60,
                                         .lifetime = 1.8f,
                                         .startSpeed = 220,
                                         .startSize = 44,
                                         .maxParticles = CurrencyParticleCloud::maxParticles,
                                         .loop = false,
                                         .duration = 0.5f,
                                         .emitInXYPlane = true});
  // The rows of the pieces' sheet: trophies, then the currencies by row.
  for (const char* name :
       {"Trophy", "currency_Premium", "currency_Keys", "currency_PlayerXP", "currency_Coins"}) {
    system.rowSprites.push_back(ui::MakeSprite(name, {64, 64}, kSheet));
  }
  top.Object().AddComponent<ParticleDrag>().drag = 2.5f;
  ui::RectTransform& pull = ui::CreateUiObject(top.Object(), "Attractor");
  pull.SetSizeDelta({0, 0});
  auto& attractor = pull.Object().AddComponent<ParticleAttractor>();
  attractor.affectedParticles = &system;
  attractor.activationTreshold = 0.4f;
  attractor.easeInTime = 0.5f;
  attractor.deleteDistance = 18;
  auto& cloud = top.Object().AddComponent<CurrencyParticleCloud>();
  cloud.particleSystem = &system;
  cloud.particleAttractor = &attractor;
  return top.Object();
}

// Over the whole screen, above the dialogs; its clouds are made on demand.
GameObject& FlyIn(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ParticleCurrencyAnimator", parent);
  top.Stretch();
  auto& animator = top.Object().AddComponent<ParticleCurrencyAnimator>();
  animator.uiParticleSystemTemplate = Cloud;
  animator.audioSource = &top.Object().AddComponent<SoundSource>();
  return top.Object();
}

}  // namespace

void LayOutCurrencyDisplay(CurrencyDisplay& display) {
  GameObject& top = display.Object();
  ui::RectTransform& icon = ui::CreateUiObject(top, "Icon");
  icon.SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.SetPivot({0, 0.5f});
  icon.SetSizeDelta({56, 56});
  ui::Image& image = Picture(icon.Object(), "currency_Coins", {64, 64}, false);
  ui::RectTransform& amount = ui::CreateUiObject(top, "Amount");
  amount.SetAnchors({0, 0}, {1, 1});
  amount.SetOffsetMin({64, 0});
  amount.SetOffsetMax({0, 0});
  ui::Label& text = Text(amount.Object(), 28);
  text.SetAlignment(ui::TextAnchor::MiddleLeft);
  display.currencyImage = &image;
  display.amountText = &text;
}

void RegisterBarTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(UpgradeBar::kUpgradableOverlayPath, UpgradableOverlay);
  registry.Register(kUpgradeBarPath, Bar);
  registry.Register(kCurrencyDisplayPath, Display);
  registry.Register(kCurrencyAnimatorPath, AmountLabel);
  registry.Register(kCurrencyParticleCloudPath, Cloud);
  registry.Register(kParticleCurrencyAnimatorPath, FlyIn);
}

}  // namespace trelk::templates
