/*
 * Runs the health bar, the cool-down bar and the rising damage numbers, and builds their objects
 * from flat quads and text. Owners push values in: health and readiness go to sliders, alpha goes
 * to the renderers collected in Awake, and pops, blinks and rises continue as tasks or tweens over
 * later frames. The builders create a root switched off, attach and wire its parts, and switch it
 * on last, so the components start with their references set. Those references are weak, and a
 * missing part is skipped while the rest goes on working.
 */
#include "presentation/views/overlays.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/mesh.h"
#include "platform/world/transform.h"
#include "presentation/views/animators.h"
#include "ui/animation/animation_system.h"
#include "ui/animation/key_animation_clip.h"

namespace {

namespace world = platform::world;
namespace render = platform::render;
using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Task;
using platform::engine::WeakRef;

render::Color ToRender(platform::ui::Color c) { return {c.r, c.g, c.b, c.a}; }

double FrameSeconds(const platform::engine::Component& c) { return c.GetEngine().GetTime().FrameTime(); }

// The bars' sprites: sprite renderers and the flat quads of mesh renderers.
std::vector<WeakRef<world::WorldRenderer>> CollectSprites(const GameObject& root) {
  std::vector<WeakRef<world::WorldRenderer>> out;
  // Text renderers are not asked for here; HealthBar handles the alpha of its number on its own.
  for (world::SpriteRenderer* r : root.GetComponentsInChildren<world::SpriteRenderer>(true)) out.emplace_back(r);
  for (world::MeshRenderer* r : root.GetComponentsInChildren<world::MeshRenderer>(true)) out.emplace_back(r);
  return out;
}

}  // namespace

// ---- HealthBar -------------------------------------------------------------

void HealthBar::Awake() {
  spriteRenderers = CollectSprites(Object());
  for (const auto& ref : spriteRenderers) {
    if (world::WorldRenderer* r = ref.Get()) world_colors::SetAlphaOf(*r, 0);
  }
  // The number hides with the sprites until an owner gives the bar an alpha.
  ShowNumber(false);
  if (SpriteSlider* s = slider.Get()) {
    s->setMinValue(0);
    s->setMaxValue(static_cast<float>(totalHealth));
    s->SetValue(static_cast<float>(currentHealth), false);
  }
}

void HealthBar::ApplyChanges(int32_t current, int32_t total) {
  currentHealth = current;
  totalHealth = total;
  if (SpriteSlider* s = slider.Get()) {
    // The maximum goes in before the value: if health grows from 100 of 100 to 150 of 200, the 150
    // must not be set against the old limit of 100.
    s->setMaxValue(static_cast<float>(total));
    s->setValue(static_cast<float>(current));
  }
  if (world::TextRenderer* number = healthValue.Get()) number->SetText(std::to_string(current));
}

void HealthBar::SetHeroRelation(ViewPlayerRelation relation) {
  world::WorldRenderer* r = relationColouredSprite.Get();
  if (r == nullptr) return;
  platform::ui::Color c = ViewCreatingHelper::GetHealtBarRelationColor(relation);
  // The relation colour brings its own alpha. The bar's current one replaces it, so a change of
  // relation cannot make a hidden fill visible.
  c.a = currentAlpha;
  world_colors::SetColorOf(*r, ToRender(c));
}

void HealthBar::PlayAnimation() {
  // A pop in progress is not restarted, so a burst of calls does not hold the bar at its largest
  // size.
  if (!Object().ActiveInHierarchy() || isPlayingAnimation) return;
  pop_ = StartTask(Pop());
}

Task<> HealthBar::Pop() {
  isPlayingAnimation = true;
  double t = 0;
  while (t < kPopSeconds && Object().ActiveInHierarchy()) {
    t += FrameSeconds(*this);
    // Twice the size at once, back toward 1 over the pop (about 1.5 after
    // one frame, about 1.08 at its end).
    const double k = std::lerp(2.0, 1.0, (std::sin(t / kPopSeconds) + 1) / 2);
    const auto s = static_cast<float>(k);
    world::Transform::Of(Object()).SetLocalScale({s, s, s});
    co_await platform::engine::NextFrame();
  }
  // The curve ends near 1.08 rather than 1, so the exact scale has to be restored here. This also
  // runs when the object was switched off and the loop left early.
  EndPop();
}

void HealthBar::Reset() {
  // A stopped task does not reach the EndPop at its end. Without the call below,
  // isPlayingAnimation would stay true and PlayAnimation would refuse from then on.
  pop_.Stop();
  EndPop();
}

void HealthBar::EndPop() {
  if (Object().ActiveInHierarchy()) world::Transform::Of(Object()).SetLocalScale({1, 1, 1});
  // Cleared for an inactive object too, so that a pop can start once it is active again.
  isPlayingAnimation = false;
}

void HealthBar::SetAlpha(float a) {
  currentAlpha = a;
  for (const auto& ref : spriteRenderers) {
    if (world::WorldRenderer* r = ref.Get()) world_colors::SetAlphaOf(*r, a);
  }
  // At alpha 0 the number's object is switched off, and its text colour keeps the alpha it had.
  ShowNumber(a > 0);
  if (world::TextRenderer* number = healthValue.Get(); number != nullptr && a > 0) world_colors::SetAlphaOf(*number, a);
}

void HealthBar::ShowNumber(bool show) {
  world::TextRenderer* number = healthValue.Get();
  // A number on the bar's own object would take the whole bar with it.
  if (number == nullptr || &number->Object() == &Object()) return;
  number->Object().SetActive(show);
}

// ---- AttackCooldownBar -----------------------------------------------------

void AttackCooldownBar::Awake() {
  spriteRenderers = CollectSprites(Object());
  // Sliders beyond kMaxSegments are switched off below, and the slices are shared out among the
  // remaining ones.
  const size_t n = std::min(static_cast<size_t>(kMaxSegments), sliders.size());
  for (size_t i = 0; i < sliders.size(); ++i) {
    SpriteSlider* s = sliders[i].Get();
    if (s == nullptr) continue;
    if (i >= n) {
      s->Object().SetActive(false);
      continue;
    }
    // Each slider covers its own slice of 0..1, which is why SetSliders can give all of them the
    // same value. With three sliders the second spans 1/3 to 2/3, so a value of 0.5 fills the
    // first, half of the second and none of the third.
    s->setMinValue(static_cast<float>(i) / static_cast<float>(n));
    s->setMaxValue(static_cast<float>(i + 1) / static_cast<float>(n));
    s->SetValue(1, false);
  }
}

namespace {

// The reloading part, 0..1 of a whole reload; nothing without a reload length.
double ReloadFraction(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks) {
  // Also keeps the division below away from zero.
  if (coolDownTicks <= 0) return 0;
  // Converted to double before subtracting, so distant tick values cannot overflow an int.
  const double left = static_cast<double>(coolDownEndTick) - currentTick;
  // For a reload of 40 ticks ending at tick 100, tick 70 leaves 30, and (40 - 30) / 40 gives 0.25.
  // The clamp covers an end tick further away than one whole reload, or one already past.
  return std::clamp((coolDownTicks - left) / coolDownTicks, 0.0, 1.0);
}

}  // namespace

float AttackCooldownBar::HeroReadiness(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                                       int32_t availableBullets) {
  // The bullet arriving this tick already counts.
  const double bullets = static_cast<double>(availableBullets) + (currentTick == coolDownEndTick ? 1 : 0);
  double v = bullets / kMaxSegments;
  // A running reload adds at most one segment. Taking kMaxSegments as 3, one bullet and half a
  // reload give 1/3 + 1/6 = 0.5. At the end tick this part drops out and the extra bullet above
  // takes its place, so the bar does not jump.
  if (currentTick < coolDownEndTick) v += ReloadFraction(currentTick, coolDownEndTick, coolDownTicks) / kMaxSegments;
  return static_cast<float>(v);
}

float AttackCooldownBar::TowerReadiness(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks) {
  // Tested first, so a tower past its cool-down reads full even when the length is 0, for which
  // ReloadFraction would return 0.
  if (currentTick >= coolDownEndTick) return 1;
  return static_cast<float>(ReloadFraction(currentTick, coolDownEndTick, coolDownTicks));
}

void AttackCooldownBar::SetSliders(float v) {
  for (const auto& ref : sliders) {
    if (SpriteSlider* s = ref.Get()) s->setValue(v);
  }
}

void AttackCooldownBar::ApplyChanges(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                                     int32_t availableBullets) {
  SetSliders(HeroReadiness(currentTick, coolDownEndTick, coolDownTicks, availableBullets));
  // Same count as in HeroReadiness, in 64 bits so that the added one cannot overflow.
  const int64_t bullets = static_cast<int64_t>(availableBullets) + (currentTick == coolDownEndTick ? 1 : 0);
  // While there is no bullet, the shake and the refusal colour are left running. The first bullet
  // stops the one and resets the other.
  if (bullets < 1) return;
  if (SimpleTransformAnimation* a = barAnimator.Get()) a->Stop();
  for (const auto& ref : emptyColorChangers) {
    if (ObjectColorChanger* c = ref.Get()) c->ResetColor();
  }
}

void AttackCooldownBar::ApplyChanges(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks) {
  // This overload has no bullet count and leaves the shake and the segment colours as they are.
  SetSliders(TowerReadiness(currentTick, coolDownEndTick, coolDownTicks));
}

void AttackCooldownBar::ShowUnableToAttack() {
  // A shake already playing is left to finish, so repeated attempts do not keep throwing it back
  // to its start. The alternate colour below stays until the bullet overload of ApplyChanges finds
  // a bullet.
  if (SimpleTransformAnimation* a = barAnimator.Get(); a != nullptr && !a->IsPlaying()) a->Play();
  for (const auto& ref : emptyColorChangers) {
    if (ObjectColorChanger* c = ref.Get()) c->UseAlternateColor();
  }
}

void AttackCooldownBar::SetAlpha(float a) {
  currentAlpha = a;
  for (const auto& ref : spriteRenderers) {
    world::WorldRenderer* r = ref.Get();
    if (r == nullptr) continue;
    world_colors::SetAlphaOf(*r, a);
    // Visibility is governed by alpha here, so a renderer that was disabled is enabled again, even
    // for an alpha of 0.
    r->SetEnabled(true);
  }
}

void AttackCooldownBar::PlayBlinkAnimation() {
  ObjectColorChanger* changer = barColorChanger.Get();
  if (changer == nullptr) return;
  // Has to come before the original colour is stored; a colour caught halfway through an earlier
  // blink could otherwise be taken for the original.
  StopBlinkAnimation();
  if (!changer->originalColorStored) changer->StoreOriginalColor();
  using platform::tween::Vec4;
  using Color = platform::ui::Color;
  WeakRef<ObjectColorChanger> ref = changer;
  // Copied now, so a later change of alternateColor does not affect a blink that is already
  // running.
  const Color alt = changer->alternateColor;
  blink_ = tweens_.For(GetEngine())
               .To(
                   [ref] {
                     const ObjectColorChanger* c = ref.Get();
                     const Color now = c != nullptr ? c->GetCurrentColor() : Color::White();
                     return Vec4{now.r, now.g, now.b, now.a};
                   },
                   [ref](const Vec4& v) {
                     if (ObjectColorChanger* c = ref.Get()) c->ChangeColor({v.x, v.y, v.z, v.w});
                   },
                   Vec4{alt.r, alt.g, alt.b, alt.a}, kBlinkSeconds)
               .SetEase(platform::tween::Ease::Linear)
               .SetLoops(-1, platform::tween::LoopType::Yoyo)
               .SetId(animationId)
               .SetLink(changer->LifeToken())
               .OnKill([ref] {
                 // The kill can land between the two colours, so the stored one is put back.
                 if (ObjectColorChanger* c = ref.Get()) c->ResetColor();
               });
}

void AttackCooldownBar::StopBlinkAnimation() {
  // Never makes the engine's tweens: this also runs while the engine closes.
  platform::tween::TweenManager* tweens = tweens_.Known();
  if (tweens == nullptr) tweens = ExistingEngineTweens(GetEngine());
  if (tweens != nullptr && !animationId.empty()) tweens->Kill(animationId, true);
  // Catches a blink that the id did not reach, for instance because animationId is empty or was
  // changed after the start.
  if (blink_.IsActive()) blink_.Kill(true);
}

// ---- DamageView ------------------------------------------------------------

void DamageView::Init(int32_t number, int32_t durationMs, bool isDamage) {
  numberToShow = number;
  if (world::TextRenderer* label = text.Get()) {
    label->SetText(std::to_string(number));
    // Must be set before the task starts: Rise takes this colour as its starting point, and the
    // full alpha undoes the fade of an earlier use.
    label->MutableStyle().color = isDamage ? render::Color{1, 0, 0, 1} : render::Color{0, 1, 0, 1};
  }
  Object().SetActive(true);
  // Two rises at once would both move and recolour the same label.
  rise_.Stop();
  rise_ = StartTask(Rise(durationMs / 1000.0));
}

Task<> DamageView::Rise(double seconds) {
  const world::TextRenderer* first = text.Get();
  const render::Color start = first != nullptr ? first->Style().color : render::Color{};
  world::Transform& place = world::Transform::Of(Object());
  world::Vec3 lastOffset;
  world::Vec3 lastWritten;
  bool wrote = false;
  double t = 0;
  // A duration of zero or less skips the loop, so the division by seconds below is never reached
  // with it.
  while (t < seconds) {
    world::TextRenderer* label = text.Get();
    if (label == nullptr) break;
    t += FrameSeconds(*this);
    // The last step can overshoot 1 when a frame is long; the clamp on the alpha below absorbs
    // that.
    const double p = t / seconds;
    label->SetText(std::to_string(numberToShow));
    // The owner puts the number back on its target every frame; when nobody
    // did, it rises from where it stood instead of climbing frame by frame.
    world::Vec3 base = place.LocalPosition();
    // Say 6.1 was written as base 5 plus offset 1.1. If 6.1 is still there, the 1.1 comes off and
    // a new offset of 1.2 gives 6.2. If the owner has moved it to 5.5, that is taken as the new
    // base. Exact comparison works because the loop compares with its own last value.
    if (wrote && base == lastWritten) base = base - lastOffset;
    // Starts about one unit above the base and climbs to two.
    world::Vec3 offset{0, static_cast<float>(1 + p), 0};
    if (const world::Transform* parent = place.ParentTransform()) {
      // Up is meant in world space. Turning the offset into the parent's space keeps the number
      // rising straight when the parent is rotated, and treating it as a vector leaves out the
      // parent's position.
      offset = parent->WorldToLocal().MultiplyVector(offset);
    }
    lastWritten = base + offset;
    lastOffset = offset;
    wrote = true;
    place.SetLocalPosition(lastWritten);
    render::Color c = start;
    // Stays fully opaque until about 87 percent of the time, then fades quickly: p = 0.9 gives
    // 0.75 and p = 1 gives 0.
    c.a = static_cast<float>(std::clamp(7.5 * (1 - p), 0.0, 1.0));
    label->MutableStyle().color = c;
    co_await platform::engine::NextFrame();
  }
}

// ---- Builders --------------------------------------------------------------

namespace {

constexpr render::Color kBarBack{0.05f, 0.06f, 0.12f, 1};
constexpr render::Color kBarEmpty{0.20f, 0.22f, 0.30f, 1};
constexpr render::Color kBulletFill{1.0f, 0.76f, 0.18f, 1};
constexpr render::Color kBlinkColor{1, 1, 1, 1};
constexpr render::Color kRefusedColor{0.86f, 0.16f, 0.22f, 1};
constexpr render::Color kShade{0.78f, 0.78f, 0.78f, 1};
// The health bar takes this margin off its inside, while the cool-down bar adds it around the
// outside.
constexpr float kOutline = 0.02f;

platform::ui::Color ToUi(render::Color c) { return {c.r, c.g, c.b, c.a}; }

// A rectangle in local units, shaded from `bottom` to `top`.
std::shared_ptr<const render::Mesh> Quad(float x0, float y0, float x1, float y1, render::Color bottom = {},
                                         render::Color top = {}) {
  auto m = std::make_shared<render::Mesh>();
  // Corners run counter-clockwise from the lower left. The colours and both triangles below depend
  // on this order: the first two corners are the bottom edge, so the shading runs vertically.
  m->positions = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  m->colors = {bottom, bottom, top, top};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

GameObject& Part(Engine& engine, GameObject* parent, std::string name, world::Vec3 position) {
  GameObject& o = engine.CreateObject(std::move(name), parent);
  o.AddComponent<world::Transform>(position);
  return o;
}

// A flat quad facing the screen, drawn over the map and the models.
world::MeshRenderer& Flat(GameObject& o, std::shared_ptr<const render::Mesh> mesh, render::Color color, int order) {
  auto& r = o.AddComponent<world::MeshRenderer>();
  r.SetMesh(std::move(mesh));
  r.SetColor(color);
  r.SetFacing(world::Facing::Billboard);
  r.SetSortingLayer(SortingLayers::kUI);
  // The quads of a bar lie in one plane, so the order decides what covers what: 0 for the back, 1
  // for the empty track, 2 for the fill, and 3 for the health number.
  r.SetSortingOrder(order);
  return r;
}

// Made switched off, so that the components are created with their parts
// set; switched on again by the caller.
GameObject& Top(Engine& engine, GameObject* parent, const char* name, world::Vec3 position) {
  GameObject& o = Part(engine, parent, name, position);
  o.SetActive(false);
  return o;
}

std::shared_ptr<const KeyAnimationClip> RefusedShake() {
  auto clip = std::make_shared<KeyAnimationClip>();
  clip->name = "unableToAttack";
  clip->wrapMode = static_cast<int32_t>(WrapMode::Once);
  const int32_t linear = static_cast<int32_t>(platform::tween::Ease::Linear);
  // The swings shrink from 0.06 to 0.03 and the last key returns to 0, so the bar ends where it
  // stood.
  clip->positionAnimation.keys = {{0.00f, {0, 0, 0}, linear},     {0.05f, {0.06f, 0, 0}, linear},
                                  {0.10f, {-0.06f, 0, 0}, linear}, {0.15f, {0.04f, 0, 0}, linear},
                                  {0.20f, {-0.03f, 0, 0}, linear}, {0.25f, {0, 0, 0}, linear}};
  return clip;
}

}  // namespace

HealthBar& BuildHealthBar(Engine& engine, GameObject* parent, bool withNumber, world::Vec3 localPosition) {
  using namespace overlay_layout;
  GameObject& root = Top(engine, parent, "HealthBar", localPosition);
  const float w = kBarWidth / 2, h = kBarHeight / 2;
  Flat(Part(engine, &root, "Back", {}), Quad(-w, -h, w, h), kBarBack, 0);
  const float iw = w - kOutline, ih = h - kOutline;
  Flat(Part(engine, &root, "Empty", {}), Quad(-iw, -ih, iw, ih), kBarEmpty, 1);
  // The fill's origin sits on the inner left edge and its quad extends to the right from x = 0, so
  // narrowing it by its x scale empties the bar from the right.
  GameObject& fill = Part(engine, &root, "Fill", {-iw, 0, 0});
  world::MeshRenderer& colored =
      Flat(fill, Quad(0, -ih, 2 * iw, ih, kShade), ToRender(ViewCreatingHelper::GetHealtBarRelationColor(ViewPlayerRelation::None)), 2);

  auto& slider = root.AddComponent<SpriteSlider>();
  slider.sliderFill = &fill;
  auto& bar = root.AddComponent<HealthBar>();
  bar.slider = &slider;
  bar.relationColouredSprite = &colored;
  if (withNumber) {
    // An object of its own, so that ShowNumber can switch the number off without taking the bar
    // with it.
    GameObject& number = Part(engine, &root, "HealthValue", {0, h + 0.1f, 0});
    auto& label = number.AddComponent<world::TextRenderer>();
    label.MutableStyle().size = 13;
    label.MutableStyle().bold = true;
    label.MutableStyle().color = {1, 1, 1, 1};
    label.SetBoxSize({90, 20});
    label.SetSortingLayer(SortingLayers::kUI);
    label.SetSortingOrder(3);
    bar.healthValue = &label;
  }
  root.SetActive(true);
  return bar;
}

AttackCooldownBar& BuildAttackCooldownBar(Engine& engine, GameObject* parent, world::Vec3 localPosition) {
  using namespace overlay_layout;
  GameObject& root = Top(engine, parent, "AttackCooldownBar", localPosition);
  // The shake moves this child, which leaves the root's position to whoever places the bar.
  GameObject& shaken = Part(engine, &root, "Bar", {});
  const float w = kBarWidth / 2, h = kCooldownHeight / 2;
  Flat(Part(engine, &shaken, "Back", {}), Quad(-w - kOutline, -h - kOutline, w + kOutline, h + kOutline), kBarBack, 0);

  auto& bar = root.AddComponent<AttackCooldownBar>();
  // One changer holds the fills of all segments, so they blink together, whereas each empty quad
  // gets its own changer for the refusal colour.
  auto& blink = shaken.AddComponent<MeshColorChanger>();
  blink.alternateColor = ToUi(kBlinkColor);
  constexpr float kGap = 0.03f;
  // The gaps lie between segments, one fewer than there are segments. With a width of 1 and three
  // segments, (1 - 0.06) / 3 leaves about 0.313 for each.
  const float segment = (kBarWidth - (AttackCooldownBar::kMaxSegments - 1) * kGap) / AttackCooldownBar::kMaxSegments;
  for (int32_t i = 0; i < AttackCooldownBar::kMaxSegments; ++i) {
    const float x0 = -w + static_cast<float>(i) * (segment + kGap);
    GameObject& seg = Part(engine, &shaken, "Segment" + std::to_string(i), {x0, 0, 0});
    world::MeshRenderer& empty = Flat(seg, Quad(0, -h, segment, h), kBarEmpty, 1);
    auto& refused = seg.AddComponent<MeshColorChanger>();
    refused.alternateColor = ToUi(kRefusedColor);
    refused.Add(&empty);
    GameObject& fill = Part(engine, &seg, "Fill", {});
    blink.Add(&Flat(fill, Quad(0, -h, segment, h, kShade), kBulletFill, 2));
    auto& slider = seg.AddComponent<SpriteSlider>();
    slider.sliderFill = &fill;
    bar.sliders.emplace_back(&slider);
    bar.emptyColorChangers.emplace_back(&refused);
  }
  bar.barColorChanger = &blink;

  auto& shake = root.AddComponent<SimpleTransformAnimation>();
  shake.targetTransform = &shaken;
  shake.animationClips = {RefusedShake()};
  // Must match the name given in RefusedShake, because ShowUnableToAttack calls Play without
  // naming a clip.
  shake.defaultClipName = "unableToAttack";
  bar.barAnimator = &shake;
  root.SetActive(true);
  return bar;
}

DamageView& BuildDamageView(Engine& engine, GameObject* parent) {
  GameObject& root = Top(engine, parent, "DamageView", {});
  auto& label = root.AddComponent<world::TextRenderer>();
  label.MutableStyle().size = 22;
  label.MutableStyle().bold = true;
  label.SetBoxSize({120, 36});
  label.SetSortingLayer(SortingLayers::kUI);
  // Above the highest order used in the bars, 3, so a damage number is drawn over them.
  label.SetSortingOrder(10);
  auto& view = root.AddComponent<DamageView>();
  view.text = &label;
  root.SetActive(true);
  return view;
}
