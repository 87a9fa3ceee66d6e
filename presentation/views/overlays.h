#pragma once

// What is drawn over heroes and towers: the health bar, the attack
// cool-down bar and the floating damage or heal number, and builders that
// make each in the built-in flat look.
//
// The bars read their parts when they are created (Awake): set the fields
// before the object first becomes active, as the builders below and the
// templates do.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/math.h"
#include "platform/world/renderers.h"
#include "presentation/views/view_relation.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"

// Health fill coloured by relation, an optional number, and a short pop when
// the health changes. Invisible until its owner gives it an alpha.
class HealthBar : public platform::engine::Component {
 public:
  // Seconds of the pop.
  static constexpr double kPopSeconds = 0.25;

  // The fill animates to the new value; the number shows `current`.
  void ApplyChanges(int32_t current, int32_t total);
  void SetHeroRelation(ViewPlayerRelation relation);
  // Ignored while a pop plays or while the bar is not active in the scene.
  void PlayAnimation();
  // Every sprite keeps its colour at alpha `a`; at 0 the number's object is
  // switched off, otherwise on at alpha `a`.
  void SetAlpha(float a);
  void ApplyCurrentAlpha() { SetAlpha(currentAlpha); }
  bool IsDamaged() const { return currentHealth < totalHealth; }
  bool IsHealthDifferent(int32_t health) const { return health != currentHealth; }
  // Ends a pop: scale 1 (while active in the scene), nothing playing.
  void Reset();

  platform::engine::WeakRef<SpriteSlider> slider;
  // Sprite or flat quad.
  platform::engine::WeakRef<platform::world::WorldRenderer> relationColouredSprite;
  platform::engine::WeakRef<platform::world::TextRenderer> healthValue;
  // Every sprite and flat quad under the bar, collected when it is created.
  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> spriteRenderers;
  int32_t currentHealth = 0;
  int32_t totalHealth = 0;
  float currentAlpha = 1;
  bool isPlayingAnimation = false;

 protected:
  void Awake() override;
  void OnEnable() override { Reset(); }

 private:
  platform::engine::Task<> Pop();
  void EndPop();
  void ShowNumber(bool show);

  platform::engine::TaskHandle pop_;
};

// Attack readiness: a hero's bullets in three segments (the next one filling
// with the reload), or a tower's reload; a blink, and a look for a refused
// attack.
class AttackCooldownBar : public platform::engine::Component {
 public:
  static constexpr int32_t kMaxSegments = 3;
  static constexpr double kBlinkSeconds = 0.5;

  // The id the blink runs under.
  void Init(std::string id) { animationId = std::move(id); }
  // Heroes: ticks now, end of the reload, reload length, bullets in hand.
  void ApplyChanges(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                    int32_t availableBullets);
  // Towers: the reload alone.
  void ApplyChanges(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks);
  void ShowUnableToAttack();
  // Every sprite keeps its colour at alpha `a` and is switched on.
  void SetAlpha(float a);
  void ApplyCurrentAlpha() { SetAlpha(currentAlpha); }
  // Without a colour changer there is no blink. A blink running under the
  // id is replaced.
  void PlayBlinkAnimation();
  // The changer goes back to its starting colour.
  void StopBlinkAnimation();

  // The fill fraction of readiness the sliders are given.
  static float HeroReadiness(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                             int32_t availableBullets);
  static float TowerReadiness(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks);

  std::vector<platform::engine::WeakRef<SpriteSlider>> sliders;
  platform::engine::WeakRef<ObjectColorChanger> barColorChanger;
  platform::engine::WeakRef<SimpleTransformAnimation> barAnimator;
  std::vector<platform::engine::WeakRef<ObjectColorChanger>> emptyColorChangers;
  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> spriteRenderers;
  float currentAlpha = 1;
  std::string animationId;

 protected:
  void Awake() override;
  void OnDestroy() override { StopBlinkAnimation(); }

 private:
  void SetSliders(float v);

  platform::tween::Tween blink_;
  platform::tween::EngineTweensRef tweens_;
};

// The floating damage (red) or heal (green) number; pooled, Init re-primes it.
class DamageView : public platform::engine::Component {
 public:
  // Shows the number and lets it rise and fade over `durationMs`.
  void Init(int32_t number, int32_t durationMs, bool isDamage);

  platform::engine::WeakRef<platform::world::TextRenderer> text;
  // Shown each frame while the number lives; the hero view adds later hits.
  int32_t numberToShow = 0;

 private:
  platform::engine::Task<> Rise(double seconds);

  platform::engine::TaskHandle rise_;
};

// Builders of the flat look, in world units over a hero about 1.3 high. Each
// makes its object below `parent` (a root when null) with every part set
// before the object's components are created; pass an inactive parent to
// build a template.
namespace overlay_layout {
inline constexpr float kBarWidth = 1.0f;
inline constexpr float kBarHeight = 0.14f;
inline constexpr float kCooldownHeight = 0.07f;
inline constexpr platform::world::Vec3 kHealthBarPosition{0, 1.55f, 0};
inline constexpr platform::world::Vec3 kCooldownBarPosition{0, 1.40f, 0};
}  // namespace overlay_layout

// "HealthBar": a dark back, the relation-coloured fill moved by a
// SpriteSlider, and with `withNumber` the health number above the bar.
HealthBar& BuildHealthBar(platform::engine::Engine& engine, platform::engine::GameObject* parent,
                          bool withNumber,
                          platform::world::Vec3 localPosition = overlay_layout::kHealthBarPosition);
inline HealthBar& BuildHealthBar(platform::engine::Engine& engine, platform::engine::GameObject& parent,
                                 bool withNumber,
                                 platform::world::Vec3 localPosition = overlay_layout::kHealthBarPosition) {
  return BuildHealthBar(engine, &parent, withNumber, localPosition);
}

// "AttackCooldownBar": three segments with their own sliders; the fills
// blink towards white, the empty backs turn red and the bar shakes (clip
// "unableToAttack") when an attack is refused.
AttackCooldownBar& BuildAttackCooldownBar(
    platform::engine::Engine& engine, platform::engine::GameObject* parent,
    platform::world::Vec3 localPosition = overlay_layout::kCooldownBarPosition);
inline AttackCooldownBar& BuildAttackCooldownBar(
    platform::engine::Engine& engine, platform::engine::GameObject& parent,
    platform::world::Vec3 localPosition = overlay_layout::kCooldownBarPosition) {
  return BuildAttackCooldownBar(engine, &parent, localPosition);
}

// "DamageView": a bold number at the object's position, empty until Init.
DamageView& BuildDamageView(platform::engine::Engine& engine, platform::engine::GameObject* parent);
inline DamageView& BuildDamageView(platform::engine::Engine& engine, platform::engine::GameObject& parent) {
  return BuildDamageView(engine, &parent);
}
