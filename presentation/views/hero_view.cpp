/*
 * Shows one hero on the battle map: its model, shadow, arrow, bars, sounds, spell effects and
 * floating numbers. SetHeroModel gathers the model's materials, Init wires up the rig, and Reset
 * then fits the view to one hero of a battle; the update methods move and turn it from simulation
 * values. The look of the mesh is held in a few fields (tint, flat-tint flag, alpha, greyscale)
 * and copied from there into the materials, so it carries over to a new model. Parts are held by
 * weak references and tested before use, so a view lacking some of them still works. Tweens are
 * stopped by string ids that contain the hero id, which makes the order of steps in Reset matter.
 */
#include "presentation/views/hero_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/tween/ease.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/skinned_renderer.h"
#include "player/records/player_records.h"
#include "presentation/views/animators.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/views/overlays.h"
#include "presentation/views/shown_name.h"
#include "presentation/views/view_math.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "battleclient/session/battle_simulator.h"
#include "ui/animation/transform_animation.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_x.h"
#include "ui/widgets/world_meshes.h"

namespace {

using platform::engine::GameObject;
using platform::render::Color;
using platform::world::Transform;
using platform::world::Vec3;
namespace tw = platform::tween;
using Heroes = trelk::simulation::BattleHeroService;

Color Hex(const char* text) { return ToRenderColor(ColorX::FromHex(text)); }

void SetRendererAlpha(platform::world::WorldRenderer* r, float a) { world_colors::SetAlphaOf(*r, a); }

void SetRendererColor(platform::world::WorldRenderer* r, Color c) { world_colors::SetColorOf(*r, c); }

// Does nothing for a dead reference or an object already in the wanted state, so it can be called
// every frame without switching the object again.
void SetActive(const platform::engine::WeakRef<GameObject>& o, bool on) {
  if (GameObject* g = o.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}

// The direction arrow runs round the feet on the ground, flattened as the
// ring under the figure is, so that it lies beside, below or behind the
// figure and never across it.
constexpr float kArrowOrbitX = 0.82f;
// Smaller than the x radius, which flattens the orbit into an ellipse.
constexpr float kArrowOrbitY = 0.36f;

// Moves the turned arrow's holder so that its arrow, which stands out along
// the holder's up axis, lands on the orbit.
void KeepOnOrbit(GameObject& holder) {
  auto& t = Transform::Of(holder);
  float reach = 0;
  // The farthest child along the holder's y axis gives the distance by which the arrow stands out
  // from the holder.
  for (size_t i = 0; i < holder.ChildCount(); ++i) {
    if (const auto* child = holder.Child(i)->GetComponent<Transform>()) reach = std::max(reach, child->LocalPosition().y);
  }
  const Vec3 up = platform::world::Rotate(t.LocalRotation(), {0, 1, 0});
  // The arrow ends up at this position plus up * reach, so reach is taken off first. With a reach
  // of 0.5 and the arrow pointing straight up, an unscaled holder goes to y = 0.36 - 0.5 = -0.14
  // and the arrow lands at 0.36.
  t.SetLocalPosition({up.x * (kArrowOrbitX - reach), up.y * (kArrowOrbitY - reach), 0});
}

// Returns the renderer's material, giving it a new one if it has none, so that the look can be
// written to it later. A renderer of another kind, or null, yields null and the caller must leave
// it out.
std::shared_ptr<platform::render::Material> OwnMaterialOf(platform::world::WorldRenderer* r) {
  if (auto* m = dynamic_cast<platform::world::MeshRenderer*>(r)) {
    if (!m->GetMaterial()) m->SetMaterial(std::make_shared<platform::render::Material>());
    return m->GetMaterial();
  }
  if (auto* s = dynamic_cast<platform::world::SkinnedMeshRenderer*>(r)) {
    if (!s->GetMaterial()) s->SetMaterial(std::make_shared<platform::render::Material>());
    return s->GetMaterial();
  }
  if (auto* s = dynamic_cast<platform::world::SpriteRenderer*>(r)) {
    if (!s->GetMaterial()) s->SetMaterial(std::make_shared<platform::render::Material>());
    return s->GetMaterial();
  }
  return nullptr;
}

tw::TweenManager& Tweens(platform::engine::Engine& engine) { return tw::EngineTweens::Of(engine).Tweens(); }

}  // namespace

// ---------------------------------------------------------------- set-up

void Hero3DView::InitDependencies(TemplatePool* pool, BattleRepositoryFactory* factory,
                                  BattleTimeMultiplier* multiplier, ViewCreatingService* creating,
                                  BattleView* view, VFXService* vfx, AudioService* audio,
                                  PlayerSettingsSource settings) {
  // The services are kept as plain pointers and are not deleted by the code here, so they must
  // outlive the view. The settings source is a callable that is asked anew whenever a sound is
  // played.
  templatePool = pool;
  battleRepositoryFactory = factory;
  battleTimeMultiplier = multiplier;
  viewCreationService = creating;
  battleView = view;
  vfxService = vfx;
  audioService = audio;
  playerSettings = std::move(settings);
}

// Takes over a new model and rebuilds both lists from it, inactive children included. The former
// model is not destroyed here; that is the work of DestroyHeroModel. Init has to follow, because
// the rig, shadow and particles are picked up there.
void Hero3DView::SetHeroModel(GameObject& model, const std::string& templateId) {
  heroModel = &model;
  heroModelTemplateId = templateId;
  heroMeshRenderers.clear();
  materials_.clear();
  for (auto* r : model.GetComponentsInChildren<platform::world::SkinnedMeshRenderer>(true)) {
    heroMeshRenderers.emplace_back(r);
  }
  for (auto* r : model.GetComponentsInChildren<platform::world::MeshRenderer>(true)) heroMeshRenderers.emplace_back(r);
  for (auto& r : heroMeshRenderers) {
    if (auto m = OwnMaterialOf(r.Get())) materials_.push_back(std::move(m));
  }
  // The new materials know nothing of the present tint, alpha or greyscale, so the whole stored
  // look is written to them at once.
  ForEachMaterial([this](platform::render::Material& m) { ApplyDrawnLook(m); });
}

void Hero3DView::DestroyHeroModel() {
  // The lists refer to parts of the model, so they are emptied together with it and later tint or
  // alpha calls find nothing to write to.
  heroMeshRenderers.clear();
  materials_.clear();
  particleColorChangers.clear();
  if (GameObject* m = heroModel.Get()) {
    // Gone at once from the view's tree; destroyed at the end of the frame.
    m->SetParent(nullptr);
    m->SetActive(false);
    m->Destroy();
  }
  heroModel = {};
}

// Prepares the view around the model given to SetHeroModel, which must have been called before:
// without a model the particle, rig and shadow steps are skipped.
void Hero3DView::Init(ViewPlayerRelation relation) {
  if (auto* name = playerName.Get()) {
    name->SetSortingLayer(100);
    name->MutableStyle().color = ToRenderColor(ViewCreatingHelper::GetPlayerColorWithoutSelf(relation));
    name->Object().SetActive(false);
  }
  initedPlayerName = false;
  if (GameObject* model = heroModel.Get()) {
    for (auto* p : model->GetComponentsInChildren<platform::world::ParticleRenderer>(true)) {
      // Each particle renderer gets a changer of its own, through which Show and Hide fade the
      // particles; they do not pass through materials_.
      auto& changer = p->Object().AddComponent<MeshColorChanger>();
      changer.Add(p);
      particleColorChangers.emplace_back(&changer);
    }
  }
  if (auto* a = animator.Get()) a->SetLogWarnings(false);
  if (auto* area = spellCastAreaView.Get()) area->Hide();
  if (auto* area = autoSpellCastAreaView.Get()) area->Hide();
  if (GameObject* model = heroModel.Get()) {
    if (auto* rig = model->GetComponent<HeroRig>()) {
      heroWeaponRig = rig->weapon;
      if (GameObject* shadow = rig->shadow.Get()) {
        // The copy made by an earlier Init goes first, otherwise the view would gather one more
        // shadow with each call.
        if (GameObject* old = heroShadow.Get()) old->Destroy();
        // A copy of the rig's shadow on the view itself, so it does not turn with the model.
        GameObject& copy = GetEngine().CreateObject("Shadow", &Object());
        copy.AddComponent<Transform>();
        if (auto* sprite = shadow->GetComponent<platform::world::SpriteRenderer>()) {
          auto& s = copy.AddComponent<platform::world::SpriteRenderer>(sprite->Sheet(), sprite->SpriteName());
          s.SetSize(sprite->Size());
          s.SetColor(sprite->Color());
          s.SetSortingOrder(sprite->SortingOrder());
        }
        heroShadow = &copy;
        // The rig's own shadow is switched off, since the copy now stands in for it and both would
        // be drawn.
        shadow->SetActive(false);
      }
      if (rig->animationOverrides) {
        if (auto* a = animator.Get()) a->SetController(rig->animationOverrides);
      }
      // A model that did not swap in its replacement as it was made does so now.
      if (auto* swapper = model->GetComponent<SkinnedMeshSwapper>()) swapper->UseReplacementMesh();
    }
  }
  RemoveAllSpellViews();
  StopBlinking();
  StopCoolDownAnimation();
  StopFadeIn();
  // Leaves the flat-tint mode but keeps tint_ as it is, because the second argument is false.
  ToggleOnlyTintMesh(false, false);
  // A hero that is frozen when its model is replaced stays frozen, so the tint is written again.
  if (isFrozen) FreezeTint();
  ResyncHeroRelation(relation);
  // Seen from above in 2D the figures are drawn upright already: the model's
  // holder is not tilted towards the camera.
  if (GameObject* angle = heroAngle.Get()) Transform::Of(*angle).SetLocalEulerAngles({0, 0, 0});
}

// Fits the view to a hero, also when it showed another one before. Running animations are stopped
// and the states of the former hero cleared before the new values are shown.
void Hero3DView::Reset(trelk::simulation::BattleModel& model, BattleView& view, const trelk::model::HeroTO& hero,
                       const common::LongPosition& position, const LocalisationRepository* texts) {
  // Must be set before UpdateLocalPlayerView, which compares the hero's player with the spectated
  // player of this view.
  battleView = &view;
  SetActive(dashEffect, false);
  // Has to run before heroId changes: the tween's id is built from heroId, so afterwards the
  // former hero's fade could no longer be found.
  StopFadeIn();
  RemoveTutorialTarget();
  ToggleOnlyTintMesh(false, false);
  WriteTint(materialDefaultTint);
  UpdateLocalPlayerView(hero.mappedPlayerId);
  heroId = hero.heroId;
  heroModelTemplateId = hero.templateId.value_or("");
  // Set directly and not through UpdatePosition, so the figure does not glide over from where the
  // view stood before.
  Transform::Of(Object()).SetPosition(view_math::ToWorld(position));
  StopHeroDizzy();
  isFrozen = false;
  isHealing = false;
  currentHealing = 0;
  isDamaging = false;
  currentDamage = 0;
  // Takes the shake lengths from the hero's template and from the first of its spells. A hero or
  // spell that the config does not hold leaves the present lengths in place.
  if (model.battleConfigHandler && model.battleConfigHandler->config) {
    const auto& config = *model.battleConfigHandler->config;
    if (const auto* templ = config.HeroById(heroModelTemplateId)) {
      attackShakeDurationMS = templ->attackShakeDurationMS;
      if (!templ->spellsTemplateId.empty()) {
        if (const auto* spell = config.GetSpellTemplate(templ->spellsTemplateId.front())) {
          castSpellShakeDurationMS = spell->castSpellShakeDurationMS;
          inSpellShakeDurationMS = spell->inSpellShakeDurationMS;
        }
      }
    }
  }
  spellInProgress = false;
  // Kills by the old blinkAnimationId, so it must come before the id is rebuilt for the new hero
  // below.
  StopBlinking();
  StopCoolDownAnimation();
  blinkAnimationId = std::string(kBlinkAnimationPrefix) + std::to_string(heroId);
  if (auto* bar = attackCoolDownBar.Get()) bar->Init(CooldownBlinkId());
  Object().SetName("hero-" + std::to_string(heroId) + "-" + heroModelTemplateId);
  if (auto* name = playerName.Get()) {
    const trelk::model::BattlePlayerInitTO* player =
        model.battle.initSettings ? model.battle.initSettings->GetPlayer(hero.mappedPlayerId) : nullptr;
    name->SetText(player ? ShownPlayerName(*player, texts) : std::string());
    name->Object().SetActive(false);
  }
  initedPlayerName = false;
  const auto* progress = model.battle.progress.get();
  if (progress) {
    // The spectated player's own hero is tested first, since a team test alone would not tell it
    // from a teammate's. Whoever is neither counts as an enemy.
    ResyncHeroRelation(hero.mappedPlayerId == view.spectatingMappedPlayerId
                           ? ViewPlayerRelation::Myself
                           : trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(
                                 progress->teams, view.spectatingMappedPlayerId, hero.mappedPlayerId)
                                 ? ViewPlayerRelation::SameTeam
                                 : ViewPlayerRelation::Enemy);
  }
  UpdateHealth(hero.hp, Heroes::GetHeroMaxHealth(&hero));
  RemoveAllSpellViews();
  // Brings back whatever an earlier Hide switched off and sets every alpha to 1. It comes before
  // the cast areas and the cooldown bar are hidden.
  Show(true);
  HideShield();
  if (auto* area = spellCastAreaView.Get()) area->Hide();
  if (auto* area = autoSpellCastAreaView.Get()) area->Hide();
  // Only a mirror of the spectated player's own hero gets the mirror tint; other players' mirrors
  // look like normal heroes. The flag is kept because UnFreezeTint needs it to find the right tint
  // again.
  if (hero.isMirror) {
    isLocalPlayerMirrorView = isLocalPlayerHeroView;
    if (isLocalPlayerMirrorView) {
      MirrorTint();
    } else {
      NormalTint();
    }
  } else {
    isLocalPlayerMirrorView = false;
    NormalTint();
  }
  // Stays hidden until UpdateAttackCoolDown switches it on, which happens for the spectated
  // player's hero alone.
  if (auto* bar = attackCoolDownBar.Get()) bar->Object().SetActive(false);
}

void Hero3DView::InitSpellCastArea(const trelk::gameconfig::spells::SpellTemplate& spell) {
  if (auto* area = spellCastAreaView.Get()) {
    area->Init(templatePool, &spell);
    area->Hide();
  }
}

void Hero3DView::InitAutoSpellCastArea(const trelk::gameconfig::spells::SpellTemplate& spell, int32_t range) {
  if (auto* area = autoSpellCastAreaView.Get()) {
    area->Init(templatePool, &spell);
    area->Hide();
    // The first size is half the range, cut down to a whole number: a range of 7 gives 3 and 7.
    area->SetSize(static_cast<int32_t>(range * 0.5), range);
  }
}

// ---------------------------------------------------------------- per frame

void Hero3DView::UpdateLocalPlayerView(int32_t id) {
  mappedPlayerId = id;
  // Without a battle view no hero counts as the spectated player's.
  isLocalPlayerHeroView = battleView && id == battleView->spectatingMappedPlayerId;
  // A spell already under way shakes the camera for the new player too. mappedPlayerId has to be
  // stored by now, because ShakeCamera passes it on.
  if (spellInProgress) ShakeCamera(inSpellShakeDurationMS);
}

void Hero3DView::UpdateName(trelk::simulation::BattleModel&) {
  // Works once after each Init or Reset. Later calls return here, so a name that Hide has switched
  // off is not switched on again from this method.
  if (initedPlayerName) return;
  initedPlayerName = true;
  if (auto* name = playerName.Get()) name->Object().SetActive(true);
}

void Hero3DView::UpdateHeroTop() {
  // Show switches the arrow on for every hero; this takes it away again from all but the spectated
  // player's.
  SetActive(directionArrow, isLocalPlayerHeroView);
  if (auto* bar = healthBar.Get(); bar && !bar->Object().ActiveSelf()) bar->Object().SetActive(true);
}

void Hero3DView::UpdatePosition(trelk::model::HeroMoveMode moveMode, const common::LongPosition& position) {
  auto& t = Transform::Of(Object());
  const Vec3 target = view_math::ToWorld(position);
  if (moveMode == trelk::model::HeroMoveMode::Instant) {
    t.SetPosition(target);
    return;
  }
  const float multiplier = battleTimeMultiplier ? static_cast<float>(battleTimeMultiplier->GetTimeMultiplier()) : 1.0f;
  // Each call covers a fifth of the remaining way, more when the battle runs faster, and a
  // multiplier below 1 counts as 1. From 0 towards 10 the first two calls at normal speed reach 2
  // and 3.6; a multiplier of 3 covers 0.6 of the way, and from 5 on the figure jumps to the
  // target.
  const float fraction = std::min(1.0f, std::max(multiplier, 1.0f) * 0.2f);
  t.SetPosition(view_math::Lerp(t.Position(), target, fraction));
}

void Hero3DView::UpdateRotation(trelk::gameconfig::Direction direction) {
  // While the counter runs, the figure keeps its old facing and each call takes one off. With a
  // counter of 2, two calls hold the facing and the third takes the new one. The arrow, dash
  // effect and cast areas below use the new direction without waiting.
  if (noDirectionChangeInTicks < 1) {
    currentDirection = direction;
  } else {
    --noDirectionChangeInTicks;
  }
  const float dt = static_cast<float>(GetEngine().GetTime().FrameTime());
  const float bearing = view_math::Bearing(currentDirection);
  // A negative bearing means there is no facing to turn to, so the figure keeps the side it looks
  // to.
  if (bearing >= 0) {
    smoothedRotation.SetRawValue(bearing);
    smoothedRotation.UpdateSmoothing(dt);
    if (GameObject* model = heroModel.Get()) {
      // Seen from above the figure stays upright; it looks to the side it walks.
      auto& t = Transform::Of(*model);
      const float yaw = smoothedRotation.SmoothedValue();
      const Vec3 scale = t.LocalScale();
      // The size is taken without its sign, because the sign only tells which way the figure is
      // mirrored.
      const float sx = std::fabs(scale.x);
      const float side = std::sin(yaw * static_cast<float>(M_PI) / 180.0f);
      // A yaw of 90 gives a sine of 1 and a positive scale, 270 gives -1 and a mirrored one. Near
      // 0 and 180 the sine is almost zero and the present side is kept, so a figure walking
      // straight up or down does not flicker between the two.
      const float want = side < -0.01f ? -sx : side > 0.01f ? sx : (scale.x < 0 ? -sx : sx);
      if (want != scale.x) t.SetLocalScale({want, scale.y, scale.z});
    }
  }
  // The arrow and the dash effect turn in the map plane towards the facing.
  const float angle = view_math::CounterClockwiseAngle(direction);
  const auto aim = platform::world::Quaternion::Euler({0, 0, angle});
  // The share of the turn made in this frame: 0.2 for a frame of 0.02 s. It is capped at 1, so a
  // frame longer than 0.1 s does not turn past the aim.
  const float k = std::min(1.0f, dt * 10);
  for (const auto* part : {&directionArrow, &dashEffect}) {
    GameObject* o = part->Get();
    // A hidden dash effect is not turned, while the arrow is turned even when hidden and so points
    // the right way once it appears.
    if (!o || (part == &dashEffect && !o->ActiveSelf())) continue;
    auto& t = Transform::Of(*o);
    t.SetLocalRotation(view_math::Slerp(t.LocalRotation(), aim, k));
    // The orbit position follows from the rotation just set, so it must be worked out after it.
    if (part == &directionArrow) KeepOnOrbit(*o);
  }
  for (const auto* area : {&spellCastAreaView, &autoSpellCastAreaView}) {
    if (SpellCastAreaView* a = area->Get(); a && a->isVisible()) {
      Transform::Of(a->Object()).SetLocalPosition({a->offset.x, a->offset.y, 0});
      a->SetHeroRotation(angle);
    }
  }
}

void Hero3DView::SetSpeedMultiplier(int32_t boost) {
  // Any boost from 1 up plays at 1.5, any negative one at 0.7 and zero at normal speed; the size
  // of the boost makes no difference.
  if (auto* a = animator.Get()) a->SetFloat("speed", boost >= 1 ? 1.5f : boost < 0 ? 0.7f : 1.0f);
}

void Hero3DView::UpdateAttackCoolDown(int32_t tick, int32_t end, int32_t ticks, int32_t bullets) {
  if (!isLocalPlayerHeroView) return;
  AttackCooldownBar* bar = attackCoolDownBar.Get();
  if (!bar) return;
  if (!bar->Object().ActiveSelf()) bar->Object().SetActive(true);
  bar->ApplyChanges(tick, end, ticks, bullets);
}

void Hero3DView::SetMoving(bool moving) {
  if (auto* a = animator.Get()) a->SetBool("moving", moving);
}

// ---------------------------------------------------------------- animation

void Hero3DView::SetDizzy(bool dizzy) {
  if (auto* a = animator.Get()) a->SetTrigger(dizzy ? "dizzy" : "undizzy");
}

void Hero3DView::Attack() {
  if (auto* a = animator.Get()) a->SetTrigger("attack");
  ShakeCamera(attackShakeDurationMS);
}

void Hero3DView::CastSpell() {
  // Stays set until EndSpell or Reset. Meanwhile UpdateLocalPlayerView starts the in-spell shake
  // when it is called.
  spellInProgress = true;
  if (auto* a = animator.Get()) {
    a->SetTrigger("spell");
    a->SetBool("spell-in-progress", true);
  }
  ShakeCamera(castSpellShakeDurationMS);
}

void Hero3DView::EndSpell() {
  spellInProgress = false;
  if (auto* a = animator.Get()) {
    a->SetTrigger("end-spell");
    a->SetBool("spell-in-progress", false);
  }
}

void Hero3DView::ShakeCamera(int32_t ms) {
  // A length of zero or less means that this attack or spell has no shake.
  if (ms <= 0 || !battleView) return;
  // The player's id goes along so that the follower can leave the camera still for heroes that are
  // not being watched.
  if (FollowTarget* follow = battleView->GetFollowTarget()) follow->ShakeCameraOnlyIfIsSpectatingPlayer(ms, mappedPlayerId);
}

void Hero3DView::ShowOrHideDashEffect(bool show) { SetActive(dashEffect, show); }

void BaseHero3DView::PlaySound(const std::string& clipName) {
  SoundSource* source = audioSource.Get();
  if (!source || clipName.empty() || !audioService) return;
  // The settings are fetched for each sound, so a change made during the battle counts from the
  // next one. Without a source, null is passed on.
  audioService->PlaySoundEffect(clipName, *source, playerSettings ? playerSettings() : nullptr, true);
}

void BaseHero3DView::PlaySoundWithDelay(const std::string& clipName, float seconds) {
  StartTask(DelayedSound(clipName, seconds));
}

// The name is taken by value because the task goes on after the caller has returned, when a
// reference might no longer be valid.
platform::engine::Task<> BaseHero3DView::DelayedSound(std::string clipName, double seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  PlaySound(clipName);
}

// ---------------------------------------------------------------- bars

void Hero3DView::UpdateHealth(int32_t health, int32_t total) {
  HealthBar* bar = healthBar.Get();
  if (!bar || bar->currentHealth == health) return;
  // Read before ApplyChanges, which brings the bar to the new health and so may change the answer.
  const bool wasDamaged = bar->IsDamaged();
  bar->ApplyChanges(health, total);
  // Animates a hit, and also the healing step that fills a damaged bar: going from 80 to 100 of
  // 100 still plays. Filling a bar that was not damaged stays quiet.
  if (health < total || wasDamaged) bar->PlayAnimation();
}

void Hero3DView::ShowUnableToAttack() {
  if (auto* bar = attackCoolDownBar.Get()) bar->ShowUnableToAttack();
}

void Hero3DView::PlayCoolDownAnimation() {
  if (auto* bar = attackCoolDownBar.Get()) bar->PlayBlinkAnimation();
}

void Hero3DView::StopCoolDownAnimation() {
  if (auto* bar = attackCoolDownBar.Get()) bar->StopBlinkAnimation();
}

// ---------------------------------------------------------------- attached objects

bool Hero3DView::HasSpellView(const std::string& spellId) const { return spellViews.count(spellId) != 0; }

void Hero3DView::AddSpellView(GameObject& object, const std::string& spellId, float width, float height,
                              bool fadeOut) {
  // One view per spell id. The view takes charge of the object either way, and a duplicate is
  // destroyed here, so the caller must not go on using it.
  if (HasSpellView(spellId)) {
    object.Destroy();
    return;
  }
  GameObject* parent = spellViewParent.Get();
  object.SetParent(parent ? parent : &Object());
  auto& t = Transform::Of(object);
  // Centred on the parent, but the object's own depth is kept.
  t.SetLocalPosition({0, 0, t.LocalPosition().z});
  // The depth scale follows the larger side: 2 by 3 gives 2, 3, 3.
  t.SetLocalScale({width, height, std::max(width, height)});
  spellViews[spellId] = &object;
  if (auto* sound = object.GetComponent<SoundEffectController>(); sound && audioService) {
    sound->Init(*audioService, playerSettings);
    sound->PlaySound(false);
  }
  if (fadeOut) {
    if (auto* changer = object.GetComponent<MeshColorChanger>()) {
      // The tween holds a weak reference, as the object can be destroyed before the fade is over.
      platform::engine::WeakRef<MeshColorChanger> ref = changer;
      Tweens(GetEngine())
          .To([ref] { return ref ? ref.Get()->Alpha() : 0.0f; },
              [ref](float a) {
                if (auto* c = ref.Get()) c->SetAlpha(a);
              },
              0.0f, 0.3)
          .SetLink(object.LifeToken());
    }
    // The same 0.3 s as the fade, so the object is removed just when it has become invisible.
    StartTask(RemoveAfter(spellId, 0.3));
  }
}

// Holds its own copy of the id for the time of the wait. If the view was removed in the meantime,
// RemoveSpellView finds no entry and does nothing.
platform::engine::Task<> Hero3DView::RemoveAfter(std::string spellId, double seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  RemoveSpellView(spellId);
}

void Hero3DView::RemoveSpellView(const std::string& spellId) {
  const auto it = spellViews.find(spellId);
  if (it == spellViews.end()) return;
  if (GameObject* o = it->second.Get()) {
    // An object with a sound is faded out over half a second before it is destroyed, so that the
    // sound does not break off; one without is destroyed at once.
    if (auto* source = o->GetComponent<SoundSource>()) {
      platform::engine::WeakRef<SoundSource> ref = source;
      Tweens(GetEngine())
          .To([ref] { return ref ? ref.Get()->Volume() : 0.0f; },
              [ref](float v) {
                if (auto* s = ref.Get()) s->SetVolume(v);
              },
              0.0f, 0.5)
          .SetLink(o->LifeToken())
          .OnComplete([ref = platform::engine::WeakRef<GameObject>(o)] {
            if (auto* g = ref.Get()) g->Destroy();
          });
    } else {
      o->Destroy();
    }
  }
  // The entry goes at once even if the object still fades, so the same spell id can be added again
  // during that half second.
  spellViews.erase(it);
}

void Hero3DView::RemoveAllSpellViews() {
  spellViews.clear();
  if (GameObject* parent = spellViewParent.Get()) {
    // Destroys every child of the parent, including views that RemoveSpellView has already dropped
    // from the map and is still fading. Going by index relies on Destroy not shortening the child
    // list during the loop.
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->Destroy();
  }
}

SpellCastAreaView* Hero3DView::GetSpellCastAreaView(bool autoAttack) const {
  return autoAttack ? autoSpellCastAreaView.Get() : spellCastAreaView.Get();
}

// Null as long as no model with a rig that has a weapon has been through Init, so callers have to
// test it.
Transform* Hero3DView::GetWeapon() const {
  GameObject* w = heroWeaponRig.Get();
  return w ? &Transform::Of(*w) : nullptr;
}

// The view takes over the object and destroys it when another one is added or the target is
// removed. At most one is held at a time.
void Hero3DView::AddTutorialTarget(GameObject& object) {
  RemoveTutorialTarget();
  tutorialTarget = &object;
  if (auto* arrow = object.GetComponentInChildren<ArrowAnimation>(true)) {
    // The hero id makes the animation's name differ from that of an arrow on another hero. It must
    // be added before PlayAnimation.
    arrow->animationName += std::to_string(heroId);
    arrow->PlayAnimation();
  }
  object.SetParent(&Object());
}

void Hero3DView::RemoveTutorialTarget() {
  if (GameObject* t = tutorialTarget.Get()) t->Destroy();
  tutorialTarget = {};
}

// ---------------------------------------------------------------- looks

void Hero3DView::ForEachMaterial(const std::function<void(platform::render::Material&)>& fn) {
  for (const auto& m : materials_) fn(*m);
}

// Writes the complete stored look into one material. Each value comes from a field, so calling it
// again changes nothing and a new material catches up in one call.
void Hero3DView::ApplyDrawnLook(platform::render::Material& m) const {
  m.SetColor("_Tint", tint_);
  m.SetFloat("_UseOnlyTint", onlyTint_ ? 1.0f : 0.0f);
  m.SetFloat("_Alpha", alphaMesh);
  m.SetFloat("_Greyscale", greyscale_);
  // The drawing multiplies "_Color" in: a flat-tint flash shows as the tint
  // lifted towards white.
  Color drawn = tint_;
  // Moves each channel half-way to white: a red of (1, 0, 0) is drawn as (1, 0.5, 0.5).
  if (onlyTint_) drawn = {0.5f + tint_.r * 0.5f, 0.5f + tint_.g * 0.5f, 0.5f + tint_.b * 0.5f, 1};
  // Transparency goes through "_Alpha" alone, so the alpha of a tint has no effect on "_Color".
  drawn.a = 1;
  m.SetColor("_Color", drawn);
}

void Hero3DView::WriteTint(Color c) {
  tint_ = c;
  ForEachMaterial([this](platform::render::Material& m) { ApplyDrawnLook(m); });
}

// Changes the body only. Bars, name, arrow and ring keep their alpha, which is what
// PlayBlinkAnimation needs; SetAlpha changes them all.
void Hero3DView::SetAlphaMesh(float a) {
  alphaMesh = a;
  ForEachMaterial([a](platform::render::Material& m) { m.SetFloat("_Alpha", a); });
}

void Hero3DView::SetPartAlpha(float a) {
  if (auto* t = lootAmount.Get()) SetRendererAlpha(t, a);
  if (auto* t = playerName.Get()) SetRendererAlpha(t, a);
  if (GameObject* arrow = directionArrow.Get()) {
    for (auto* r : arrow->GetComponentsInChildren<platform::world::WorldRenderer>(true)) SetRendererAlpha(r, a);
  }
  if (auto* ring = relationIndicator.Get()) SetRendererAlpha(ring, a);
}

void Hero3DView::SetAlpha(float a) {
  SetAlphaMesh(a);
  if (auto* bar = healthBar.Get()) bar->SetAlpha(a);
  if (auto* bar = attackCoolDownBar.Get()) bar->SetAlpha(a);
  SetPartAlpha(a);
}

void Hero3DView::Show(bool withAlpha) {
  if (withAlpha) {
    SetAlpha(1);
  } else if (auto* bar = healthBar.Get()) {
    // Hide takes the health bar away by alpha, so it has to be brought back here even when the
    // other alphas are left alone.
    bar->SetAlpha(1);
  }
  for (auto& r : heroMeshRenderers) {
    if (auto* renderer = r.Get()) renderer->SetEnabled(true);
  }
  for (auto& c : particleColorChangers) {
    if (auto* changer = c.Get()) changer->ResetColor();
  }
  SetActive(heroShadow, true);
  SetActive(spellViewParent, true);
  SetActive(directionArrow, true);
  if (auto* ring = relationIndicator.Get()) ring->Object().SetActive(true);
  if (auto* name = playerName.Get()) name->Object().SetActive(true);
  // Zero asks for the last amount again: with 5 stored and the display hidden, ShowLootAmount(0)
  // switches it on and leaves the 5 in place.
  if (currentLootAmount > 0) ShowLootAmount(0);
}

// Undoes a Hide of the same kind. After a semi-transparent one nothing was switched off, so the
// alphas and particle colours are enough. Shield and dizziness are passed in because a full Hide
// ends both without remembering them.
void Hero3DView::Show(bool semiTransparent, bool hasShield, bool isDizzy) {
  if (semiTransparent) {
    SetAlpha(1);
    for (auto& c : particleColorChangers) {
      if (auto* changer = c.Get()) changer->ResetColor();
    }
  } else {
    Show(false);
  }
  if (hasShield) ShowShield();
  if (isDizzy) ShowHeroDizzy();
}

void Hero3DView::Hide(bool semiTransparent) {
  // Must come before the alphas are written, as a fade still running would go on overwriting them.
  StopFadeIn();
  // Everything stays switched on and is only made faint, so bars, name and ring remain faintly
  // visible with the figure.
  if (semiTransparent) {
    SetAlpha(ALPHA_INVISIBLE);
    for (auto& c : particleColorChangers) {
      if (auto* changer = c.Get()) changer->SetAlpha(ALPHA_INVISIBLE);
    }
    return;
  }
  for (auto& r : heroMeshRenderers) {
    if (auto* renderer = r.Get()) renderer->SetEnabled(false);
  }
  for (auto& c : particleColorChangers) {
    if (auto* changer = c.Get()) changer->SetAlpha(0);
  }
  SetActive(heroShadow, false);
  SetActive(spellViewParent, false);
  HideHealthBar();
  HideLootAmount();
  HideShield();
  StopHeroDizzy();
  if (auto* name = playerName.Get()) name->Object().SetActive(false);
  SetActive(directionArrow, false);
  if (auto* ring = relationIndicator.Get()) ring->Object().SetActive(false);
  SetActive(dashEffect, false);
}

void Hero3DView::HideHealthBar() {
  // Done by alpha because UpdateHeroTop switches an inactive bar on again.
  if (auto* bar = healthBar.Get()) bar->SetAlpha(0);
}

void Hero3DView::NormalTint() { WriteTint(Hex(normalTintColor)); }
void Hero3DView::MirrorTint() { WriteTint(Hex(mirrorColor)); }

void Hero3DView::FreezeTint() {
  // Remembered so that Init can put the freeze tint on a new model.
  isFrozen = true;
  WriteTint(Hex(freezeColor));
}

void Hero3DView::UnFreezeTint() {
  isFrozen = false;
  if (isLocalPlayerMirrorView) {
    MirrorTint();
  } else {
    NormalTint();
  }
}

// Switches the flat tint used for flashes. Without setTintColor the tint stays, so the flash is
// the hero's own tint lifted towards white. With it, switching on stores damageBlinkingTint and
// switching off stores materialDefaultTint.
void Hero3DView::ToggleOnlyTintMesh(bool toggle, bool setTintColor) {
  onlyTint_ = toggle;
  if (setTintColor) tint_ = toggle ? damageBlinkingTint : materialDefaultTint;
  ForEachMaterial([this](platform::render::Material& m) { ApplyDrawnLook(m); });
}

void Hero3DView::MakeAvailable() {
  // Kept in the field as well as written, so that a model set later has the same greyscale.
  greyscale_ = 0;
  ForEachMaterial([](platform::render::Material& m) { m.SetFloat("_Greyscale", 0); });
}

void Hero3DView::MakeUnavailable() {
  greyscale_ = 1;
  ForEachMaterial([](platform::render::Material& m) { m.SetFloat("_Greyscale", 1); });
}

// The outline is not among the stored values that ApplyDrawnLook writes, so it has to be set again
// after the model is replaced.
void Hero3DView::SetHeroOutlineColor(Color color, float width) {
  ForEachMaterial([&](platform::render::Material& m) {
    m.SetColor("_OutlineColor", color);
    m.SetFloat("_Outline", width);
  });
}

void Hero3DView::ShowWhiteBlinking() {
  // A flash asked for while another one runs is dropped and not queued.
  if (!readyToBlinking) return;
  StartTask(Blink(false));
}

void Hero3DView::ShowDamageBlinking(bool powerful) {
  if (!readyToBlinking) return;
  if (isLocalPlayerHeroView && powerful) {
    if (auto* anim = damageAnimation.Get()) {
      // Stopped first, so that a second strong hit starts the animation from its beginning.
      anim->Stop();
      anim->Play();
    }
  }
  StartTask(Blink(true));
}

platform::engine::Task<> Hero3DView::Blink(bool setTintColor) {
  readyToBlinking = false;
  ToggleOnlyTintMesh(true, setTintColor);
  co_await platform::engine::WaitSeconds(0.1);
  if (Object().ActiveInHierarchy()) ToggleOnlyTintMesh(false, setTintColor);
  // Set even if the hero has become inactive during the wait, otherwise no later flash would be
  // let through.
  readyToBlinking = true;
}

// Ends the alpha blinking of PlayBlinkAnimation. The short flash of Blink is a task of its own and
// runs on.
void Hero3DView::StopBlinking() {
  if (!blinkAnimationId.empty()) Tweens(GetEngine()).Kill(blinkAnimationId);
}

// Lets the body's alpha swing between its present value and 0.3 in five legs of equal length: 1000
// ms makes five of 0.2 s. The fifth leg ends at 0.3, so the remembered alpha has to be put back at
// the end, and likewise when the tween is killed.
void Hero3DView::PlayBlinkAnimation(int32_t ms) {
  const float remembered = alphaMesh;
  platform::engine::WeakRef<Hero3DView> self = this;
  auto restore = [self, remembered] {
    if (auto* me = self.Get()) me->SetAlphaMesh(remembered);
  };
  Tweens(GetEngine())
      .To([self] { return self ? self.Get()->alphaMesh : 0.0f; },
          [self](float a) {
            if (auto* me = self.Get()) me->SetAlphaMesh(a);
          },
          0.3f, ms / 5.0 / 1000.0)
      .SetEase(static_cast<int32_t>(tw::Ease::OutCubic))
      .SetLoops(5, tw::LoopType::Yoyo)
      .SetId(blinkAnimationId)
      .SetLink(LifeToken())
      .OnComplete(restore)
      .OnKill(restore);
}

std::string Hero3DView::FadeInId() const { return fadeInAnimationId + std::to_string(heroId); }

void Hero3DView::PlayFadeInAnimation(int32_t ms) {
  // An earlier fade is ended before the alpha is read, so that its restore step can put the full
  // value back and no half-faded one is remembered.
  StopFadeIn();
  // Read before SetAlpha(0), or the end of the fade would restore 0. The tween itself runs to 1
  // and restore then sets the remembered value, which may be lower.
  const float remembered = alphaMesh;
  platform::engine::WeakRef<Hero3DView> self = this;
  auto restore = [self, remembered] {
    if (auto* me = self.Get()) me->SetAlpha(remembered);
  };
  SetAlpha(0);
  Tweens(GetEngine())
      .To([] { return 0.0f; },
          [self](float a) {
            if (auto* me = self.Get()) me->SetAlpha(a);
          },
          1.0f, ms / 1000.0)
      .SetEase(static_cast<int32_t>(tw::Ease::Linear))
      .SetId(FadeInId())
      .SetLink(LifeToken())
      .OnComplete(restore)
      .OnKill(restore);
}

void Hero3DView::StopFadeIn() { Tweens(GetEngine()).Kill(FadeInId()); }

void Hero3DView::ShowDamageIfAny() {
  // Damage gathers in currentDamage, and one number is shown at a time. While it is up, further
  // damage waits there.
  if (currentDamage < 1 || isDamaging || !vfxService || !battleView) return;
  isDamaging = true;
  const int32_t amount = currentDamage;
  // Emptied before the spawn, so the amount handed over is not counted a second time by the
  // callback that adds later damage.
  currentDamage = 0;
  platform::engine::WeakRef<Hero3DView> self = this;
  // A number never spawned (switched off, no template) never ends either.
  DamageView* spawned = vfxService->SpawnDamageNumber(
      Transform::Of(Object()), *battleView, amount,
      [self] {
        if (auto* me = self.Get()) me->isDamaging = false;
      },
      [self](DamageView& number) {
        Hero3DView* me = self.Get();
        if (me && me->currentDamage >= 1) {
          // Damage that came in meanwhile joins the number on show: 30 shown and 20 waiting become
          // 50, and the 20 are taken off the waiting amount.
          number.numberToShow += me->currentDamage;
          me->currentDamage = 0;
        }
      });
  if (spawned == nullptr) isDamaging = false;
}

// Works as ShowDamageIfAny does, with a waiting amount and flag of its own, so healing and damage
// numbers can be up together.
void Hero3DView::ShowHealIfAny() {
  if (currentHealing < 1 || isHealing || !vfxService || !battleView) return;
  isHealing = true;
  const int32_t amount = currentHealing;
  currentHealing = 0;
  platform::engine::WeakRef<Hero3DView> self = this;
  DamageView* spawned = vfxService->SpawnHealNumber(
      Transform::Of(Object()), *battleView, amount,
      [self] {
        if (auto* me = self.Get()) me->isHealing = false;
      },
      [self](DamageView& number) {
        Hero3DView* me = self.Get();
        if (me && me->currentHealing >= 1) {
          number.numberToShow += me->currentHealing;
          me->currentHealing = 0;
        }
      });
  if (spawned == nullptr) isHealing = false;
  // Played for each batch of healing, even if no number was spawned.
  vfxService->SpawnHeroHealEffect(Transform::Of(Object()), *battleView);
}

void Hero3DView::TriggerShield(bool on) { SetActive(shieldVFX, on); }

void Hero3DView::ShowHeroDizzy() {
  if (auto* d = dizzyRotator.Get()) {
    d->Object().SetActive(true);
    d->StartRotation();
  }
}

void Hero3DView::StopHeroDizzy() {
  if (auto* d = dizzyRotator.Get()) {
    d->Object().SetActive(false);
    d->StopRotation();
  }
}

void BaseHero3DView::UpdateHeroStatus(const trelk::model::HeroTO& hero, trelk::simulation::BattleModel& model) {
  const auto* progress = model.battle.progress.get();
  // An id of zero or less means not poisoned. An id whose effect is no longer in the battle's
  // progress also ends in hiding the poison.
  if (hero.poisonedEffectId > 0 && progress) {
    if (const auto* effect = progress->periodicEffects.Find(hero.poisonedEffectId); effect && effect->get()) {
      ShowPosionEffect((*effect)->remainingTicks, (*effect)->vfxAsset.value_or(""), model);
      return;
    }
  }
  HidePoisonEffect();
}

void BaseHero3DView::ShowPosionEffect(int32_t remainingTicks, const std::string& effectName,
                                  trelk::simulation::BattleModel& model) {
  // An effect that still exists is only switched on again; the remaining ticks and the name count
  // just for a new one.
  if (GameObject* effect = poisonEffect.Get()) {
    if (!effect->ActiveSelf()) effect->SetActive(true);
    return;
  }
  if (!vfxService || !battleView) return;
  // Turns ticks into the effect's lifetime, with 50 ms a tick if the model gives no constants: 40
  // ticks make 2000 ms.
  const int32_t interval = model.tickConstants ? model.tickConstants->tickIntervalMs : 50;
  platform::engine::WeakRef<BaseHero3DView> self = this;
  Transform& at = Transform::Of(Object());
  GameObject* made = vfxService->CreateEffect(
      VFXService::VFX_PATH + effectName, at.Position(), &at, &battleView->vfxParent, remainingTicks * interval, {}, {},
      [self] {
        // Lets go of the effect when the service reports its end, so that the next poisoning
        // creates a new one.
        if (auto* me = self.Get()) me->poisonEffect = {};
      },
      {}, ViewPlayerRelation::None);
  poisonEffect = made;
}

void BaseHero3DView::HidePoisonEffect() {
  // Switched off but not destroyed, so that ShowPosionEffect can use it again.
  if (GameObject* effect = poisonEffect.Get(); effect && effect->ActiveSelf()) effect->SetActive(false);
}

void Hero3DView::ShowLootAmount(int32_t amount) {
  GameObject* root = lootRoot.Get();
  if (!root) return;
  if (!root->ActiveSelf() && amount != currentLootAmount) root->SetActive(true);
  // An amount below 1 never replaces the stored one; it only brings a hidden display back if there
  // is loot to show.
  if (amount < 1) {
    if (!root->ActiveSelf() && currentLootAmount > 0) root->SetActive(true);
    return;
  }
  currentLootAmount = amount;
  if (auto* text = lootAmount.Get()) text->SetText(std::to_string(amount));
}

void Hero3DView::HideLootAmount() {
  // currentLootAmount is kept, which lets Show bring the display back.
  if (GameObject* root = lootRoot.Get(); root && root->ActiveSelf()) root->SetActive(false);
}

void Hero3DView::ResyncHeroRelation(ViewPlayerRelation relation) {
  relation_ = relation;
  if (auto* bar = healthBar.Get()) bar->SetHeroRelation(relation);
  const Color c = ToRenderColor(ViewCreatingHelper::GetPlayerColorWithoutSelf(relation));
  if (auto* name = playerName.Get()) {
    // The name keeps its own alpha, so a change of relation does not make a faded name fully
    // visible. The ring is set to full alpha.
    const float a = name->Style().color.a;
    name->MutableStyle().color = {c.r, c.g, c.b, a};
  }
  if (auto* ring = relationIndicator.Get()) SetRendererColor(ring, {c.r, c.g, c.b, 1});
  if (GameObject* dash = dashEffect.Get()) {
    // The search includes inactive children, so the dash effect gets its tint even while it is
    // hidden.
    if (auto* tint = dash->GetComponentInChildren<TintVFXView>(true)) tint->UpdateTint(relation);
  }
}

void Hero3DView::UpdateCollisionWarningState(bool on) {
  if (!isLocalPlayerHeroView) return;
  // Switching the warning off writes a fixed colour, not the relation colour that
  // ResyncHeroRelation gave the ring.
  const Color c = Hex(on ? "#f2f210" : "#00edff");
  if (auto* ring = relationIndicator.Get()) SetRendererColor(ring, c);
  if (GameObject* arrow = directionArrow.Get()) {
    for (auto* r : arrow->GetComponentsInChildren<platform::world::WorldRenderer>(true)) SetRendererColor(r, c);
  }
}
