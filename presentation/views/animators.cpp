/*
 * Colours, sorts, scales, turns and bobs scene objects. Colour calls find the concrete renderer
 * kind by casting, and MeshColorChanger writes to a material where there is one and to the
 * renderer's own colour otherwise. The stepping animators are endless coroutines behind a
 * TaskHandle, and each start stops the old handle first, so two loops do not add up on one
 * transform. RotatorConstant instead works each frame in Update, and ArrowAnimation hands its
 * motion to the engine's tween manager. Targets sit in weak references that are read again at each
 * use, because they can be destroyed between two steps.
 */
#include "presentation/views/animators.h"

#include <type_traits>

#include "model/players.h"
#include "platform/engine/engine.h"
#include "platform/world/skinned_renderer.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"
#include "ui/animation/ui_random.h"
#include "ui/widgets/color_x.h"

namespace {

namespace world = platform::world;
namespace render = platform::render;
using platform::engine::Task;
using platform::engine::WeakRef;

platform::ui::Color FromRender(render::Color c) { return {c.r, c.g, c.b, c.a}; }
render::Color ToRender(platform::ui::Color c) { return {c.r, c.g, c.b, c.a}; }

double FrameSeconds(const platform::engine::Component& c) { return c.GetEngine().GetTime().FrameTime(); }

// K with the constness of R.
template <class R, class K>
using Like = std::conditional_t<std::is_const_v<R>, const K, K>;

// Calls f with the renderer as its concrete kind; false for another kind.
template <class R, class F>
bool Visit(R& renderer, F&& f) {
  // Like carries the constness of R into the cast, so one body serves both MaterialOf overloads.
  // The callable is compiled for all four kinds and must fit each. Text is not tried here, which
  // is why ColorOf and SetColorOf test for it first.
  if (auto* s = dynamic_cast<Like<R, world::SpriteRenderer>*>(&renderer)) {
    f(*s);
  } else if (auto* m = dynamic_cast<Like<R, world::MeshRenderer>*>(&renderer)) {
    f(*m);
  } else if (auto* k = dynamic_cast<Like<R, world::SkinnedMeshRenderer>*>(&renderer)) {
    f(*k);
  } else if (auto* p = dynamic_cast<Like<R, world::ParticleRenderer>*>(&renderer)) {
    f(*p);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// ---- SortingLayers ---------------------------------------------------------

int SortingLayers::FromName(std::string_view layerName) {
  // The match is exact and case sensitive: "ui" gives kDefault.
  return layerName == "UI" ? kUI : kDefault;
}

// ---- world_colors ----------------------------------------------------------

namespace world_colors {

// Null means either a kind that Visit does not handle or a renderer without a material; callers
// treat both alike and fall back to the renderer's colour. The pointer is borrowed, so use it at
// once and do not store it.
render::Material* MaterialOf(world::WorldRenderer& renderer) {
  render::Material* out = nullptr;
  Visit(renderer, [&](auto& r) { out = r.GetMaterial().get(); });
  return out;
}

const render::Material* MaterialOf(const world::WorldRenderer& renderer) {
  const render::Material* out = nullptr;
  Visit(renderer, [&](const auto& r) { out = r.GetMaterial().get(); });
  return out;
}

render::Color ColorOf(const world::WorldRenderer& renderer) {
  if (const auto* text = dynamic_cast<const world::TextRenderer*>(&renderer)) return text->Style().color;
  render::Color out;
  Visit(renderer, [&](const auto& r) { out = r.Color(); });
  return out;
}

bool SetColorOf(world::WorldRenderer& renderer, render::Color c) {
  if (auto* text = dynamic_cast<world::TextRenderer*>(&renderer)) {
    text->MutableStyle().color = c;
    return true;
  }
  return Visit(renderer, [&](auto& r) { r.SetColor(c); });
}

// Reads the whole colour and writes it back with a new alpha. For a kind without a colour
// SetColorOf returns false and nothing changes.
void SetAlphaOf(world::WorldRenderer& renderer, float a) {
  render::Color c = ColorOf(renderer);
  c.a = a;
  SetColorOf(renderer, c);
}

}  // namespace world_colors

platform::tween::TweenManager* ExistingEngineTweens(platform::engine::Engine& engine) {
  using platform::tween::EngineTweens;
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    const platform::engine::GameObject* root = engine.Root(i);
    // A root that is already destroyed may still be listed, so it is skipped. One that has the
    // name but not the component does not end the search.
    if (root == nullptr || root->Name() != EngineTweens::kObjectName || root->IsDestroyed()) continue;
    if (auto* host = root->GetComponent<EngineTweens>()) return &host->Tweens();
  }
  return nullptr;
}

// ---- TeamColorSetter -------------------------------------------------------

void TeamColorSetter::InitDependencies(trelk::simulation::BattleModel* model,
                                       trelk::simulation::BattleInitSettingsHelper* helper) {
  battleModel = model;
  battleInitSettingsHelper = helper;
}

void TeamColorSetter::Awake() {
  switch (automaticColor) {
    case AutoTeamColorMode::Enemy: SetColors(false); break;
    case AutoTeamColorMode::Ally: SetColors(true); break;
    default: break;
  }
}

void TeamColorSetter::SetColors(bool ally) { SetColors(ColorX::FromHex(ally ? kAllyColor : kEnemyColor)); }

void TeamColorSetter::SetColors(const trelk::model::BattlePlayerInitTO& player) {
  // The callback is tried first and returns early, so a screen that sets it needs no battle model.
  if (playerColor) {
    SetColors(playerColor(player));
    return;
  }
  const trelk::simulation::BattleModel* model = battleModel;
  // Both objects are dereferenced below; if either is missing the present colours stay.
  if (model == nullptr || model->battle.initSettings.get() == nullptr ||
      model->battle.progress.get() == nullptr) {
    return;
  }
  SetColors(ColorX::FromHex(trelk::simulation::BattleInitSettingsHelper::GetPlayerColor(
      *model->battle.initSettings, *model->battle.progress, model->localMappedPlayerId,
      player.mappedPlayerId)));
}

void TeamColorSetter::SetColors(Color color) {
  for (const auto& ref : teamColoredElements) {
    if (auto* g = ref.Get()) g->SetColor(color);
  }
  for (const auto& ref : teamColoredText) {
    if (auto* l = ref.Get()) l->SetColor(color);
  }
}

// ---- MeshColorChanger ------------------------------------------------------

void MeshColorChanger::Add(world::WorldRenderer* renderer) {
  if (renderer == nullptr) return;
  bool first = true;
  // True when no earlier renderer is alive, so a renderer added after all the others were
  // destroyed also sets the stored colour. It has to be worked out before the append, or the new
  // entry would count as an earlier one.
  for (const auto& ref : meshRenderers) first = first && ref.Get() == nullptr;
  meshRenderers.emplace_back(renderer);
  if (first) StoreOriginalColor();
}

void MeshColorChanger::SetTargets(const std::vector<world::WorldRenderer*>& renderers) {
  meshRenderers.clear();
  for (world::WorldRenderer* r : renderers) {
    if (r != nullptr) meshRenderers.emplace_back(r);
  }
}

// Prefers the material just as ApplyColor does, so the colour read is the one a write would
// replace. Later renderers are not consulted, even if their colours differ.
MeshColorChanger::Color MeshColorChanger::GetCurrentColor() const {
  for (const auto& ref : meshRenderers) {
    const world::WorldRenderer* r = ref.Get();
    if (r == nullptr) continue;
    if (const render::Material* m = world_colors::MaterialOf(*r)) return GetColorFromMaterial(*m);
    return FromRender(world_colors::ColorOf(*r));
  }
  return Color::White();
}

void MeshColorChanger::ApplyColor(Color c) {
  for (const auto& ref : meshRenderers) {
    world::WorldRenderer* r = ref.Get();
    if (r == nullptr) continue;
    if (render::Material* m = world_colors::MaterialOf(*r)) {
      // The write goes into the material itself, so whatever shares that material changes too.
      ApplyColorToMaterial(m, c);
    } else {
      world_colors::SetColorOf(*r, ToRender(c));
    }
  }
}

// Each target keeps its own red, green and blue, whereas ApplyColor makes them all the same.
void MeshColorChanger::SetAlpha(float a) {
  for (const auto& ref : meshRenderers) {
    world::WorldRenderer* r = ref.Get();
    if (r == nullptr) continue;
    if (render::Material* m = world_colors::MaterialOf(*r)) {
      Color c = GetColorFromMaterial(*m);
      c.a = a;
      ApplyColorToMaterial(m, c);
    } else {
      world_colors::SetAlphaOf(*r, a);
    }
  }
}

// ---- MeshSortingOrder ------------------------------------------------------

void MeshSortingOrder::UpdateSortingOrder() {
  // Looked up anew on each call. A later change to layerName or order shows after the next call.
  rend = Object().GetComponent<world::MeshRenderer>();
  world::MeshRenderer* r = rend.Get();
  if (r == nullptr) return;
  r->SetSortingLayer(SortingLayers::FromName(layerName));
  r->SetSortingOrder(order);
}

// ---- SpriteScalator --------------------------------------------------------

void SpriteScalator::StartScaling() {
  // Without the stop the old loop would run on beside the new one and double the steps. Scale and
  // direction are not reset, so the pulse goes on from where it was.
  scaling.Stop();
  scaling = StartTask(Scale());
}

void SpriteScalator::StopScaling() { scaling.Stop(); }

Task<> SpriteScalator::Scale() {
  for (;;) {
    const float inc = scalingUp ? scaleIncrement : -scaleIncrement;
    world::Transform& t = world::Transform::Of(Object());
    const world::Vec3 s = t.LocalScale();
    // The depth scale is kept: a flattened depth would hide a sprite lying
    // on the ground and everything below the object.
    t.SetLocalScale({s.x + inc, s.y + inc, s.z});
    // The limit is tested after the step is applied, so the scale can pass it by less than one
    // step: from 1.18 a step of 0.05 sets 1.23, and with a maximum of 1.2 the direction turns
    // there. Only x is tested; y moves by the same amount.
    const float x = s.x + inc;
    if (scalingUp && x >= scaleMaximum) {
      scalingUp = false;
    } else if (!scalingUp && x <= scaleMinimum) {
      scalingUp = true;
    }
    co_await platform::engine::WaitSeconds(scaleInterval);
  }
}

// ---- SpriteRotator ---------------------------------------------------------

void SpriteRotator::StartRotate() {
  rotating.Stop();
  rotating = StartTask(Rotate());
}

void SpriteRotator::StopRotate() { rotating.Stop(); }

Task<> SpriteRotator::Rotate() {
  for (;;) {
    // The first turn comes at once, before any wait. The defaults of 30 degrees per 0.1 s make
    // about 300 degrees a second.
    world::Transform::Of(Object()).Rotate({0, 0, static_cast<float>(rotateAngle)}, world::Space::Self);
    co_await platform::engine::WaitSeconds(rotatingInterval);
  }
}

// ---- CollideDizzyRotator ---------------------------------------------------

void CollideDizzyRotator::OnEnable() {
  if (startOnEnable) StartRotation();
}

void CollideDizzyRotator::OnDisable() { StopRotation(); }

void CollideDizzyRotator::StartRotation() {
  // Must come before the check below: stopping a spin whose mark is still hidden enables the mark
  // again, and without that a restart would find it disabled and give up.
  StopRotation();
  world::WorldRenderer* mark = meshRenderer.Get();
  if (mark == nullptr || !mark->IsActiveAndEnabled()) return;
  rotating = StartTask(Spin(mark));
}

void CollideDizzyRotator::StopRotation() { rotating.Stop(); }

namespace {

// Shows the mark again when the spin ends while it is hidden.
struct ShowOnEnd {
  WeakRef<world::WorldRenderer> mark;
  bool hidden = false;
  // Runs when the coroutine's frame is destroyed, so it also covers a stop during the wait, when
  // no later statement of Spin is reached.
  ~ShowOnEnd() {
    if (world::WorldRenderer* r = mark.Get(); r != nullptr && hidden) r->SetEnabled(true);
  }
};

}  // namespace

// The weak reference is taken by value so that it lives in the coroutine's frame across the waits,
// during which the mark may be destroyed.
Task<> CollideDizzyRotator::Spin(WeakRef<world::WorldRenderer> mark) {
  ShowOnEnd guard{mark};
  if (world::WorldRenderer* r = mark.Get()) {
    r->SetEnabled(false);
    guard.hidden = true;
  }
  co_await platform::engine::WaitSeconds(0.5);
  if (world::WorldRenderer* r = mark.Get()) r->SetEnabled(true);
  // From here the guard does nothing, so stopping the spin later does not show a mark that other
  // code has hidden since.
  guard.hidden = false;
  for (;;) {
    world::Transform::Of(Object()).Rotate({0, 0, static_cast<float>(turnAnglePerTick)}, world::Space::World);
    co_await platform::engine::WaitSeconds(0.01);
  }
}

// ---- RotatorConstant -------------------------------------------------------

void RotatorConstant::Awake() { thisTransform = &world::Transform::Of(Object()); }

void RotatorConstant::OnEnable() {
  // Drops the step left from before, so a re-enabled object does not carry on with its old speed.
  smoothedRotation.UpdateWithoutSmoothing(0);
  if (randomizeOnEnable) RandomizeRotation();
}

void RotatorConstant::RandomizeRotation() {
  world::Transform* t = thisTransform.Get();
  if (t == nullptr) return;
  const float r = UiRandom::Value() * 360.0f;
  const world::Quaternion turn = world::Quaternion::Euler({0, 0, -r});
  if (relativeTo == world::Space::Self) {
    // Multiplying on the right applies the turn in the object's own axes, on top of its present
    // rotation. The world branch overwrites the rotation, so any tilt about x or y is lost.
    t->SetLocalRotation(t->LocalRotation() * turn);
  } else {
    t->SetRotation(turn);
  }
}

void RotatorConstant::Update() {
  world::Transform* t = thisTransform.Get();
  if (t == nullptr) return;
  const float dt = static_cast<float>(FrameSeconds(*this));
  // The smoothed value is this frame's step in degrees, not a running angle: 90 degrees a second
  // over 0.02 s gives 1.8. That is why Rotate below uses it without another factor of dt.
  smoothedRotation.UpdateValue(degreesPerSecond * dt);
  smoothedRotation.UpdateSmoothing(dt);
  t->Rotate(axis * smoothedRotation.SmoothedValue(), relativeTo);
}

// ---- ArrowAnimation --------------------------------------------------------

namespace {

void StopArrow(platform::tween::TweenManager* tweens, const std::string& id, platform::tween::Tween& own) {
  // Ending by id also reaches tweens that other arrows started under the same name. The arrow's
  // own handle covers a tween whose id no longer matches because animationName was changed.
  if (tweens != nullptr) tweens->Kill(id, true);
  if (own.IsActive()) own.Kill(true);
}

}  // namespace

// Never makes the engine's tweens: it also runs while the engine closes.
void ArrowAnimation::StopAnimation() {
  platform::tween::TweenManager* tweens = tweens_.Known();
  StopArrow(tweens != nullptr ? tweens : ExistingEngineTweens(GetEngine()), animationName, tween_);
}

void ArrowAnimation::PlayAnimation() {
  // Stopping comes before the position is read, because the old tween's OnKill puts the arrow back
  // at rest. Read in mid-bob, 12 units up, the new rest would be 12 too high and replays would
  // make the arrow climb.
  StopArrow(&tweens_.For(GetEngine()), animationName, tween_);
  world::Transform* target = arrow.Get();
  if (target == nullptr) return;
  const world::Vec3 rest = target->LocalPosition();
  WeakRef<world::Transform> ref = target;
  tween_ = tweens_.For(GetEngine())
               .LocalMove(*target, rest + world::Vec3{0, YTarget, 0}, durationSecs)
               .SetEase(platform::tween::Ease::Linear)
               .SetLoops(-1, platform::tween::LoopType::Yoyo)
               .SetId(animationName)
               .OnKill([ref, rest] {
                 if (world::Transform* t = ref.Get()) t->SetLocalPosition(rest);
               });
}
