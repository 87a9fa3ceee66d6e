#pragma once

// The spell visuals that hang on a hero view: the aim area a player steers
// while aiming a spell or the auto attack, and the pulsing marker the
// tutorial puts on what the player must reach.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/spell_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/geometry.h"
#include "platform/world/math.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "ui/animation/interpolation.h"

class TemplatePool;
class ObjectColorChanger;

// Where a spell will act, drawn on the ground around its hero. Without a
// target it turns with the hero's facing; with one it follows the aimed
// point smoothly. Sizes are whole world units (tiles).
class SpellCastAreaView : public platform::engine::Component {
 public:
  static constexpr const char* kTemplateFolder = "World/Spells/";

  // Prepares the area for a spell: its look "World/Spells/" + the spell's
  // cast-area view from the pool, sized to the cast area (the affect area
  // where a cast side is below 1). Without a spell the area hides.
  void Init(TemplatePool* templatePool,
            const trelk::gameconfig::spells::SpellTemplate* spellTemplate);
  // Map units, 1000 per tile, cut to whole tiles.
  void SetSize(int32_t width, int32_t height);
  void Show();
  void Hide();
  void ClearTarget();
  // The first colour given is kept for SetSpellSuccessDisplay.
  void SetColor(const std::string& hex);
  // Degrees counter-clockwise from north, about the view axis.
  void SetHeroRotation(float angle);
  // Aims at a world point, pulled into the spell's reach.
  void SetTarget(const platform::world::Vec3& worldPosition);
  // Aims along a direction: `amount` (0 to 1) of the manual reach, or the
  // area's own size for a spell without one.
  void SetTarget(platform::ui::Vector2 direction, float amount);
  // Whether the spell will fire: the area shows its own colour, or hides
  // behind its changers' alternate colour.
  void SetSpellSuccessDisplay(bool willFire);

  // The aimed point as last given (after the pull into reach).
  platform::world::Vec3 GetTargetWorldPosition() const;
  // From the view towards the smoothed aimed point; length 1.
  platform::ui::Vector2 GetAimDirection() const;

  bool isVisible() const { return Object().ActiveSelf(); }
  int32_t largestSize() const { return width > height ? width : height; }
  bool HasTarget() const { return hasTarget; }
  bool IsAiming() const { return aimDirectionRoutine.IsRunning(); }
  platform::world::Transform* AreaTransform() const { return spellCastAreaTransform.Get(); }
  const std::optional<std::string>& SpellTemplateId() const { return spellTemplateId; }
  const std::optional<std::string>& RadarColor() const { return radarColor; }

  int32_t width = 5;
  int32_t height = 5;
  // The area's local place on the hero view while it turns with the hero.
  platform::ui::Vector2 offset;
  // Set on the template.
  platform::engine::WeakRef<platform::world::Transform> aimDistanceIndicator;
  std::vector<platform::engine::WeakRef<ObjectColorChanger>> spriteColorChangers;

 private:
  platform::engine::Task<> AimDirection_Routine();
  platform::world::Vec3 ClampToReach(platform::world::Vec3 p) const;
  platform::world::Vec3 ViewPosition() const;
  float FrameSeconds() const;
  void ApplySize();

  SmoothedVector2 aimTargetPosition{0.1f, platform::ui::Vector2{0, 1}};
  std::optional<std::string> radarColor;
  platform::engine::TaskHandle aimDirectionRoutine;
  platform::world::Quaternion heroRotation;
  bool hasTarget = false;
  platform::engine::WeakRef<platform::world::Transform> spellCastAreaTransform;
  // The area look's first sprite renderer, else its first mesh renderer.
  platform::engine::WeakRef<platform::world::WorldRenderer> spellCastAreaSpriteRender;
  // What the area keeps of its spell.
  std::optional<std::string> spellTemplateId;
  int32_t manualAimExtraRange = 0;
};

// Pulses the tutorial's target marker: `target` grows by `scaleTargetAdd`
// and back, for ever. The animation runs under `animationName`, so markers
// that share the name share one running animation.
class BattleTutorialTargetScaleAnimation final : public platform::engine::Component {
 public:
  void PlayAnimation();
  bool IsPlaying() const;

  platform::engine::WeakRef<platform::world::Transform> target;
  bool shouldPlayOnEnabled = true;
  float durationSecs = 0.5f;
  float scaleTargetAdd = 0.1f;
  std::string animationName = "tutorial_battle_target_scale_animation";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::tween::EngineTweensRef tweens_;
};
