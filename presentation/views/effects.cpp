/*
 * Borrows, plays, times and pools the battle's visual effects, and drives the parts that sit on
 * them. The spawning methods differ in path, placement and callbacks but meet in CreateEffect,
 * which takes an object from the pool, tints it, lets the caller prepare it, switches it on and
 * hands a Timer to a free task. That task moves the effect while it runs; Finish then switches it
 * off, pools it and calls back. Since objects are reused, LineFromToEffect clears itself when
 * disabled, while IceBlockView and EffectBloom start afresh when enabled.
 */
#include "presentation/views/effects.h"

#include <cmath>
#include <utility>

#include "devtools/flags/flags.h"
#include "foundation/common/logger.h"
#include "gameconfig/constants.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/world/renderers.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "presentation/views/overlays.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/sound_effects.h"

namespace {

using platform::engine::GameObject;
using platform::engine::Task;
using platform::engine::WeakRef;
using platform::world::Transform;
using platform::world::Vec3;

// What a running effect needs after CreateEffect has returned. It holds no reference to the
// service itself, only shared cells that stay valid once the service is gone.
struct Timer {
  WeakRef<GameObject> object;
  std::string path;
  WeakRef<Transform> follow;
  bool following = false;
  VFXService::ObjectCallback perFrame;
  VFXService::EndCallback ended;
  platform::world::Quaternion rotation;
  // A shared cell holding the repository pointer, not the repository: the service's destructor
  // nulls the cell, and each timer sees that through its own share.
  std::shared_ptr<VFXRepository*> pool;
  std::shared_ptr<int64_t> live;
};

// Runs once per frame of the effect. A target that has gone only stops the movement: the effect
// stays at its last position, and the per-frame callback still runs.
void Follow(const Timer& t) {
  GameObject* o = t.object.Get();
  if (!o) return;
  if (t.following) {
    if (Transform* target = t.follow.Get()) Transform::Of(*o).SetPosition(target->Position());
  }
  if (t.perFrame) t.perFrame(*o);
}

// Ends the effect exactly once per Timer. The object part is skipped when the object is gone, but
// the count and the end callback are handled either way.
void Finish(Timer& t) {
  if (GameObject* o = t.object.Get(); o && !o->IsDestroyed()) {
    o->SetActive(false);
    // Undoes turns made while the effect ran, so the next borrower gets the rotation recorded just
    // before this one was switched on.
    Transform::Of(*o).SetLocalRotation(t.rotation);
    if (VFXRepository* repository = *t.pool) repository->pool.Return(t.path, WeakRef<GameObject>(o));
  }
  --*t.live;
  if (t.ended) {
    // The callback runs last, with the object already pooled and the count lowered, so an effect
    // it spawns at the same path may reuse this very object.
    auto ended = std::move(t.ended);
    ended();
  }
}

// A free task: it outlives the effect's object, its target and the battle.
Task<> RunTimer(Timer t, int32_t durationMs, platform::engine::Engine* engine) {
  // The Timer is taken by value so that it lives in the coroutine's frame; a reference would
  // dangle once CreateEffect returns. Time is added before each wait: with 0.5 s frames, 1200 ms
  // gives 0.5, 1.0 and 1.5, so the effect is finished after the third wait. Switching a timed
  // effect off early does not shorten this.
  if (durationMs > 0) {
    const double seconds = durationMs / 1000.0;
    for (double elapsed = 0; elapsed < seconds;) {
      elapsed += engine->GetTime().FrameTime();
      Follow(t);
      co_await platform::engine::NextFrame();
    }
  } else {
    // Without a positive duration the effect lasts until its object is destroyed or switched off,
    // which is how a LineFromToEffect that loses an end also ends its timer.
    for (;;) {
      GameObject* o = t.object.Get();
      if (!o || o->IsDestroyed() || !o->ActiveSelf()) break;
      Follow(t);
      co_await platform::engine::NextFrame();
    }
  }
  Finish(t);
}

// Effects start on the z = 0 plane whatever the depth of the given position.
Vec3 Flat(const Vec3& p) { return {p.x, p.y, 0}; }

}  // namespace

VFXService::VFXService(TemplatePool& pool, VFXRepository& repository, platform::engine::Engine& eng,
                       const FlagsService* flags, AudioService* audio,
                       PlayerSettingsSource player)
    : templatePool(pool),
      vfxRepository(repository),
      engine(eng),
      flagsService(flags),
      audioService(audio),
      localPlayer(std::move(player)),
      poolLife_(std::make_shared<VFXRepository*>(&repository)),
      live_(std::make_shared<int64_t>(0)) {}

// Timers may still be running here. With the cell nulled, Finish no longer touches the repository,
// which therefore has to live at least as long as the service.
VFXService::~VFXService() { *poolLife_ = nullptr; }

GameObject* VFXService::MakeEffect(const std::string& path, const Vec3& position, GameObject* parent,
                                   int32_t durationMs) {
  TemplateRef t = templatePool.LoadTemplate(path);
  if (!t) {
    common::MWLogger::Log("missing effect template ", path);
    // Being a set, it keeps one entry per path however often the effect is asked for.
    missingTemplates_.insert(path);
    return nullptr;
  }
  GameObject& o = t->Instantiate(parent);
  Transform& at = Transform::Of(o);
  at.SetPosition(position);
  at.SetRotation({});
  // The new object stays off until CreateEffect has tinted it and run onCreated, so OnEnable of
  // its parts sees the finished setup, including the duration stored below.
  o.SetActive(false);
  // Stores the duration as requested, which may be 0 or -1, not the length CreateEffect works out
  // later.
  if (auto* duration = o.GetComponent<DurationSpecific>()) duration->durationMS = durationMs;
  if (auto* particles = o.GetComponent<platform::world::ParticleRenderer>()) {
    particles->System().Stop(true);
    particles->System().Play();
  }
  return &o;
}

// Shared path of the spawning methods. On a null return no timer was started, so neither onEnded
// nor perFrame will be called. The parent matters only when a new object has to be made.
GameObject* VFXService::CreateEffect(const std::string& path, const Vec3& position, Transform* follow,
                                     GameObject* parent, int32_t durationMs, const Maker& maker,
                                     const ObjectCallback& onCreated, EndCallback onEnded, ObjectCallback perFrame,
                                     ViewPlayerRelation relation) {
  GameObject* o = nullptr;
  // Idle objects of a path may have gone with their scene.
  while (!o) {
    // Tells the two causes of a null apart. If the lambda ran, making the object failed and
    // another turn would fail too, so the loop gives up; if it did not, the pool held a dead
    // object and the next turn tries again.
    bool made = false;
    WeakRef<GameObject> ref = vfxRepository.pool.Borrow(path, [&] {
      made = true;
      return WeakRef<GameObject>(maker ? maker(path, position, parent, durationMs)
                                       : MakeEffect(path, position, parent, durationMs));
    });
    o = ref.Get();
    if (o && o->IsDestroyed()) o = nullptr;
    if (!o && made) return nullptr;
  }
  // None leaves the look as it is. Tinting comes before activation, so the effect does not appear
  // in another side's colours first.
  if (relation != ViewPlayerRelation::None) {
    for (TintVFXView* tint : o->GetComponentsInChildren<TintVFXView>(true)) tint->UpdateTint(relation);
  }
  if (onCreated) onCreated(*o);
  Transform& at = Transform::Of(*o);
  // Read after onCreated, so a rotation set there counts as the one Finish restores.
  const platform::world::Quaternion rotation = at.LocalRotation();
  o->SetActive(true);
  at.SetPosition(Flat(position));

  int32_t duration = durationMs;
  // A request of 0 takes the particle system's length, in seconds, times 1000: 0.8 s becomes 800
  // ms. An effect without particles gets the configured default.
  if (duration != kUntilDeactivated && duration <= 0) {
    auto* particles = o->GetComponentInChildren<platform::world::ParticleRenderer>(true);
    duration = particles ? static_cast<int32_t>(particles->System().GetSettings().duration * 1000)
                         : trelk::gameconfig::GameConfigConstants::DefaultEffectDurationMS;
  }
  // Played only once the object is active. A sound of 1.8 s on an 800 ms effect raises the
  // duration to 1800 ms, so the object is not switched off in mid-sound. Without an audio service
  // the sound is skipped and the duration stands.
  if (auto* sound = o->GetComponent<SoundEffectController>(); sound && audioService) {
    sound->Init(*audioService, localPlayer);
    const auto soundMs = static_cast<int32_t>(sound->PlaySound(true) * 1000);
    if (soundMs > duration) duration = soundMs;
  }

  Timer timer;
  timer.object = o;
  timer.path = path;
  timer.follow = follow;
  timer.following = follow != nullptr;
  timer.perFrame = std::move(perFrame);
  timer.ended = std::move(onEnded);
  timer.rotation = rotation;
  timer.pool = poolLife_;
  timer.live = live_;
  // Counted before the task starts, so the decrement in Finish can never come first.
  ++*live_;
  engine.FreeTasks().StartTask(RunTimer(std::move(timer), duration, &engine));
  return o;
}

GameObject* VFXService::CreateEffect(const std::string& path, Transform& follow, GameObject* parent,
                                     int32_t durationMs, const Maker& maker, const ObjectCallback& onCreated,
                                     EndCallback onEnded) {
  return CreateEffect(path, follow.Position(), &follow, parent, durationMs, maker, onCreated, std::move(onEnded), {},
                      ViewPlayerRelation::None);
}

// The effect is already active and timed when it is scaled. A missing effect, or one without a
// TintVFXView on its root object, ends here with no scaling and no shake.
void VFXService::SpawnExplosionEffect(const std::string& name, const Vec3& position, BattleView& battleView,
                                      float radius, ViewPlayerRelation relation, int32_t shakeMs) {
  if (name.empty()) return;
  GameObject* o = CreateEffect(VFX_PATH + name, position, nullptr, &battleView.vfxParent, 0, {}, {}, {}, {}, relation);
  TintVFXView* tint = o ? o->GetComponent<TintVFXView>() : nullptr;
  if (!tint) return;
  if (radius > 0) {
    // The sprite is sized by diameter: a radius of 3 makes it 6 by 6 world units.
    tint->UpdateScale(2 * radius, 2 * radius);
  } else {
    // A pooled object may still carry the scale of an earlier explosion, so it has to be reset
    // explicitly.
    tint->ResetScale();
  }
  if (FollowTarget* camera = battleView.GetFollowTarget()) camera->ShakeCameraOnlyIfIsSpectatingPlayer(shakeMs, relation);
}

GameObject* VFXService::SpawnBattleParticleEffect(const std::string& name, const Vec3& position,
                                                  BattleView& battleView, const ObjectCallback& onCreated,
                                                  int32_t durationMs) {
  if (name.empty()) return nullptr;
  return CreateEffect(VFX_PATH + name, position, nullptr, &battleView.vfxParent, durationMs, {}, onCreated, {}, {},
                      ViewPlayerRelation::None);
}

void VFXService::SpawnHeroRemovedEffect(const Vec3& position, BattleView& battleView, ViewPlayerRelation relation) {
  CreateEffect(std::string(BATTLE_PARTICLE_VFX_PATH) + "Character-Death", position, nullptr, &battleView.vfxParent, 0,
               {}, {}, {}, {}, relation);
}

void VFXService::SpawnTowerHitEffect(const Vec3& position, BattleView& battleView, EndCallback onEnded) {
  CreateEffect(std::string(VFX_PATH) + "tower-hit-effect", position, nullptr, &battleView.vfxParent, 0, {}, {},
               std::move(onEnded), {}, ViewPlayerRelation::None);
}

void VFXService::SpawnTowerDestroyedEffect(const Vec3& position, BattleView& battleView, ViewPlayerRelation relation,
                                           EndCallback onEnded) {
  CreateEffect(std::string(BATTLE_PARTICLE_VFX_PATH) + "tower-destroyed-effect", position, nullptr,
               &battleView.vfxParent, 0, {}, {}, std::move(onEnded), {}, relation);
}

void VFXService::SpawnHeroHealEffect(Transform& target, BattleView& battleView) {
  CreateEffect(std::string(VFX_PATH) + "HeroHealEffect", target, &battleView.vfxParent, 0, {}, {}, {});
}

void VFXService::SpawnDeploy(Transform& target, BattleView& battleView) {
  CreateEffect(std::string(VFX_PATH) + "DeployEffect", target, &battleView.vfxParent, 0, {}, {}, {});
}

void VFXService::CollideItem(Transform& target, const std::string& name, BattleView& battleView) {
  CreateEffect(VFX_PATH + name, target, &battleView.vfxParent, 0, {}, {}, {});
}

void VFXService::SpawnEssenceSpawnedEffect(const Vec3& position, BattleView& battleView) {
  CreateEffect(std::string(VFX_PATH) + "EssenceSpawned", position, nullptr, &battleView.vfxParent, 0, {}, {}, {}, {},
               ViewPlayerRelation::None);
}

// The returned object is already active and timed; it is null when the template is missing.
GameObject* VFXService::SpawnDestructibleObstacleExplosionEffect(const Vec3& position, BattleView& battleView) {
  return CreateEffect(std::string(BATTLE_PARTICLE_VFX_PATH) + "WallExplosion", position, nullptr,
                      &battleView.vfxParent, 0, {}, {}, {}, {}, ViewPlayerRelation::None);
}

DamageView* VFXService::SpawnNumber(Transform& target, BattleView& battleView, int32_t amount, bool isDamage,
                                    EndCallback onEnded, std::function<void(DamageView&)> perFrame) {
  // The switch hides heal numbers as well as damage. The caller gets null and onEnded is not
  // called.
  if (flagsService && flagsService->GetFlag(FlagsService::Flag::HideDamage)) return nullptr;
  ObjectCallback update;
  if (perFrame) {
    // The timer knows only the object, so the number view is looked up on each frame and the
    // callback is skipped if there is none.
    update = [perFrame = std::move(perFrame)](GameObject& o) {
      if (DamageView* number = o.GetComponentInChildren<DamageView>(true)) perFrame(*number);
    };
  }
  GameObject* o = CreateEffect(kDamageViewPath, target.Position(), &target, &battleView.vfxParent, kDamageNumberMs, {},
                               {}, std::move(onEnded), std::move(update), ViewPlayerRelation::None);
  DamageView* number = o ? o->GetComponentInChildren<DamageView>(true) : nullptr;
  if (number) number->Init(amount, kDamageNumberMs, isDamage);
  return number;
}

DamageView* VFXService::SpawnDamageNumber(Transform& target, BattleView& battleView, int32_t damage,
                                          EndCallback onEnded, std::function<void(DamageView&)> perFrame) {
  return SpawnNumber(target, battleView, damage, true, std::move(onEnded), std::move(perFrame));
}

DamageView* VFXService::SpawnHealNumber(Transform& target, BattleView& battleView, int32_t heal, EndCallback onEnded,
                                        std::function<void(DamageView&)> perFrame) {
  return SpawnNumber(target, battleView, heal, false, std::move(onEnded), std::move(perFrame));
}

// Without following, the effect stays where the target stood at the start and perFrame is dropped.
GameObject* VFXService::SpawnHeroAttackEffect(Transform& target, BattleView& battleView, const std::string& name,
                                              bool follow, ObjectCallback perFrame) {
  return CreateEffect(VFX_PATH + name, target.Position(), follow ? &target : nullptr, &battleView.vfxParent, 0, {}, {},
                      {}, follow ? std::move(perFrame) : ObjectCallback{}, ViewPlayerRelation::None);
}

// ---------------------------------------------------------------- effect parts

void TintVFXView::Awake() {
  // Stores the scale that makes the sprite one unit wide and high: a sprite 4 units wide gives
  // 0.25. A zero size falls back to 1 to avoid dividing by zero.
  if (spriteRenderer) {
    const auto size = spriteRenderer->Size();
    unitScaleWidth = size.x != 0 ? 1 / size.x : 1;
    unitScaleHeight = size.y != 0 ? 1 / size.y : 1;
  }
  // Applies whatever relation is stored by now, so a tint set before Awake is kept.
  ApplyTint();
}

void TintVFXView::UpdateTint(ViewPlayerRelation relation) {
  // Skips repeats, which would otherwise restart a running frame animation.
  if (relation == currentViewRelation) return;
  currentViewRelation = relation;
  ApplyTint();
}

void ShowSideLook(bool enemy, AnimatedCustomSpritesView* frames,
                  const std::vector<platform::ui::SpriteRef>& enemySprites,
                  const std::vector<platform::ui::SpriteRef>& allySprites, GameObject* psEnemy, GameObject* psAlly) {
  if (frames) frames->SetSprites(enemy ? enemySprites : allySprites);
  // The side's particles first, so there is never a frame without any.
  GameObject* on = enemy ? psEnemy : psAlly;
  GameObject* off = enemy ? psAlly : psEnemy;
  if (on && !on->ActiveSelf()) on->SetActive(true);
  if (off && off->ActiveSelf()) off->SetActive(false);
  // Only a running animation is restarted; a stopped one just holds the new frames.
  if (frames && frames->IsRunning()) {
    frames->StopAnimation();
    frames->StartAnimation();
  }
}

void TintVFXView::ApplyTint() {
  ShowSideLook(currentViewRelation == ViewPlayerRelation::Enemy, spritesView, enemySprites, allySprites, psEnemy.Get(),
               psAlly.Get());
}

// Relies on the scales Awake measured; before that they are 1 and the width would act as a plain
// factor. With 0.25 stored, a width of 6 gives a scale of 1.5. Depth follows the width.
void TintVFXView::UpdateScale(float width, float height) {
  if (!spriteRenderer) return;
  Transform::Of(spriteRenderer->Object())
      .SetLocalScale({unitScaleWidth * width, unitScaleHeight * height, unitScaleWidth * width});
}

void TintVFXView::ResetScale() {
  if (spriteRenderer) Transform::Of(spriteRenderer->Object()).SetLocalScale({1, 1, 1});
}

void LineFromToEffect::Init(Transform* from, Transform* to) {
  fromObject = from;
  toObject = to;
  isInited = true;
}

// An end counts as gone also when one of its parents is switched off, not just when it is itself.
bool LineFromToEffect::Live(Transform* t) { return t && !t->IsDestroyed() && t->Object().ActiveInHierarchy(); }

// Covers an Init made before activation, for instance from onCreated. After a later Init, Update
// turns the line on instead.
void LineFromToEffect::OnEnable() {
  if (isInited && lineRenderer && Live(fromObject.Get()) && Live(toObject.Get())) lineRenderer->SetEnabled(true);
}

void LineFromToEffect::Clear() {
  isInited = false;
  if (lineRenderer) {
    lineRenderer->SetEnabled(false);
    lineRenderer->ClearPositions();
  }
  points[0] = points[1] = {};
}

// Forgets the ends, so a reused object draws nothing until Init is called again.
void LineFromToEffect::OnDisable() { Clear(); }

void LineFromToEffect::Update() {
  if (!isInited) return;
  Transform* from = fromObject.Get();
  Transform* to = toObject.Get();
  if (!Live(from) || !Live(to)) {
    // The line is cleared before the object goes off; Clear can run again through OnDisable
    // without harm, as it only resets state.
    Clear();
    Object().SetActive(false);
    return;
  }
  const Vec3 a = from->Position();
  const Vec3 b = to->Position();
  points[0] = {a.x, a.y, zindex};
  points[1] = {b.x, b.y, zindex};
  if (lineRenderer) {
    if (!lineRenderer->Enabled()) lineRenderer->SetEnabled(true);
    lineRenderer->SetPositions(points[0], points[1]);
  }
}

void WallExplosion::TintColor(platform::render::Color color) {
  if (debrisSpriteRenderer) debrisSpriteRenderer->SetColor(color);
}

void IceBlockView::OnEnable() {
  // Stops a thaw still pending from an earlier use, which would otherwise unfreeze the block too
  // early.
  freezeTask_.Stop();
  const auto* duration = Object().GetComponent<DurationSpecific>();
  freezeTask_ = StartTask(Freeze(duration ? duration->durationMS : 0));
}

Task<> IceBlockView::Freeze(int32_t durationMs) {
  if (animator) animator->SetBool("frozen", true);
  // Leaves the last 500 ms for thawing: an effect of 2000 ms stays frozen for 1.5 s.
  co_await platform::engine::WaitSeconds((durationMs - 500) / 1000.0);
  if (animator) animator->SetBool("frozen", false);
}

void EffectBloom::OnEnable() {
  elapsed_ = 0;
  // Has to come before the loop: on the first enable it is this call that fills particles_.
  Apply(0);
  for (auto& ref : particles_) {
    if (auto* p = ref.Get()) {
      p->System().Stop(true);
      p->System().Play();
    }
  }
}

void EffectBloom::Update() {
  if (elapsed_ >= seconds) return;
  elapsed_ += GetEngine().GetTime().FrameTime();
  // The cap makes the last step land exactly on the end values: 0.51 s elapsed of 0.5 would
  // otherwise overshoot to 1.02.
  Apply(seconds > 0 ? static_cast<float>(std::min(1.0, elapsed_ / seconds)) : 1.0f);
}

// Blends linearly from start to end: with the default values, t = 0.5 gives scale 0.7 and alpha
// 0.5.
void EffectBloom::Apply(float t) {
  const float scale = fromScale + (toScale - fromScale) * t;
  Transform::Of(Object()).SetLocalScale({scale, scale, scale});
  const float alpha = fromAlpha + (toAlpha - fromAlpha) * t;
  // Measured once, so a warm effect allocates nothing per frame.
  if (!measured_) {
    for (auto* s : Object().GetComponentsInChildren<platform::world::SpriteRenderer>(true)) {
      sprites_.emplace_back(s);
      baseColors_.push_back(s->Color());
    }
    for (auto* p : Object().GetComponentsInChildren<platform::world::ParticleRenderer>(true)) particles_.emplace_back(p);
    measured_ = true;
  }
  // The two lists share their indices, so a sprite that has gone is skipped, not removed. Alpha is
  // multiplied into the stored colour, not the current one, so fades do not add up over frames or
  // reuses.
  for (size_t i = 0; i < sprites_.size(); ++i) {
    if (auto* sprite = sprites_[i].Get()) {
      platform::render::Color c = baseColors_[i];
      c.a *= alpha;
      sprite->SetColor(c);
    }
  }
}
