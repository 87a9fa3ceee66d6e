#pragma once

// Small components of the battle templates: team colours for UI graphics,
// a colour changer over world renderers and their materials, a sorting-layer
// setter, and the animators that pulse, turn or bob their objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/tween/engine_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "ui/animation/interpolation.h"
#include "ui/widgets/color_changers.h"

namespace trelk::model {
class BattlePlayerInitTO;
}  // namespace trelk::model
namespace trelk::simulation {
class BattleModel;
class BattleInitSettingsHelper;
}  // namespace trelk::simulation

// Named sorting layers of the world renderers; layers draw lowest first.
struct SortingLayers {
  static constexpr int kDefault = 0;
  // Overlays, names and cast areas: over the map and the models.
  static constexpr int kUI = 100;
  // "Default" and "UI"; any other name is the default layer.
  static int FromName(std::string_view layerName);
};

// The colour and material of any world renderer kind (sprite, mesh, skinned
// mesh, particles, text); renderers of other kinds have neither.
namespace world_colors {
platform::render::Material* MaterialOf(platform::world::WorldRenderer& renderer);
const platform::render::Material* MaterialOf(const platform::world::WorldRenderer& renderer);
// The renderer's own colour; white for a kind without one.
platform::render::Color ColorOf(const platform::world::WorldRenderer& renderer);
// False for a kind without a colour.
bool SetColorOf(platform::world::WorldRenderer& renderer, platform::render::Color c);
// Keeps red, green and blue.
void SetAlphaOf(platform::world::WorldRenderer& renderer, float a);
}  // namespace world_colors

// The engine's tweens when something made them already; never makes them,
// so it is safe while the engine closes.
platform::tween::TweenManager* ExistingEngineTweens(platform::engine::Engine& engine);

enum class AutoTeamColorMode : int32_t { None = 0, Ally = 1, Enemy = 2 };

// Colours UI graphics and texts by team: its own side blue, the others red.
class TeamColorSetter : public platform::engine::Component {
 public:
  using Color = platform::ui::Color;
  static constexpr const char* kAllyColor = "29ABE2FF";
  static constexpr const char* kEnemyColor = "C1272DFF";

  void InitDependencies(trelk::simulation::BattleModel* model,
                        trelk::simulation::BattleInitSettingsHelper* helper);

  void SetColors(bool ally);
  // From `playerColor` when set, else the battle's rule for the player's
  // mapped id against the local player; nothing without either.
  void SetColors(const trelk::model::BattlePlayerInitTO& player);
  void SetColors(Color color);

  trelk::simulation::BattleInitSettingsHelper* battleInitSettingsHelper = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  std::vector<platform::engine::WeakRef<platform::ui::Graphic>> teamColoredElements;
  std::vector<platform::engine::WeakRef<platform::ui::Label>> teamColoredText;
  AutoTeamColorMode automaticColor = AutoTeamColorMode::None;
  // Overrides the battle's rule, for screens that colour players themselves.
  std::function<Color(const trelk::model::BattlePlayerInitTO&)> playerColor;

 protected:
  void Awake() override;
};

// Recolours the materials of a set of world renderers: "_TintColor" when a
// material has it, else "_Color"; a material with neither is left alone. A
// renderer without a material is coloured through its own colour.
class MeshColorChanger : public ObjectColorChanger {
 public:
  // Appends; the first renderer's colour becomes the one ResetColor returns to.
  void Add(platform::world::WorldRenderer* renderer);
  // Replaces the renderers; the stored colour stays.
  void SetTargets(const std::vector<platform::world::WorldRenderer*>& renderers);

  // The first live renderer's; white without one.
  Color GetCurrentColor() const override;
  void ApplyColor(Color c) override;
  void SetAlpha(float a) override;

  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> meshRenderers;
};

// Puts the mesh renderer on its object into a sorting layer and order.
class MeshSortingOrder : public platform::engine::Component {
 public:
  // Nothing without a mesh renderer on the object.
  void UpdateSortingOrder();

  std::string layerName = "Default";
  int32_t order = 0;
  platform::engine::WeakRef<platform::world::MeshRenderer> rend;

 protected:
  void Awake() override { UpdateSortingOrder(); }
};

// Pulses its object's scale between a minimum and a maximum in steps.
class SpriteScalator : public platform::engine::Component {
 public:
  SpriteScalator() { SetStopTasksOnDisable(true); }

  // Replaces a running pulse.
  void StartScaling();
  void StopScaling();

  float scaleInterval = 0.05f;
  float scaleIncrement = 0.05f;
  float scaleMaximum = 1.2f;
  float scaleMinimum = 1.0f;
  platform::engine::TaskHandle scaling;
  bool scalingUp = true;

 protected:
  void OnEnable() override { StartScaling(); }

 private:
  platform::engine::Task<> Scale();
};

// Turns its object about its own forward axis in steps.
class SpriteRotator : public platform::engine::Component {
 public:
  SpriteRotator() { SetStopTasksOnDisable(true); }

  void StartRotate();
  void StopRotate();

  float rotatingInterval = 0.1f;
  int32_t rotateAngle = 30;
  platform::engine::TaskHandle rotating;

 protected:
  void OnEnable() override { StartRotate(); }
  void OnDisable() override { StopRotate(); }

 private:
  platform::engine::Task<> Rotate();
};

// The dizzy mark: appears half a second after it starts, then spins about
// the world's depth axis every 0.01 s.
class CollideDizzyRotator : public platform::engine::Component {
 public:
  CollideDizzyRotator() { SetStopTasksOnDisable(true); }

  // Replaces a running spin; starts only while the mark's renderer is
  // enabled on an active object.
  void StartRotation();
  // A mark stopped while still hidden is shown again, so the next start finds
  // it visible.
  void StopRotation();

  platform::engine::TaskHandle rotating;
  platform::engine::WeakRef<platform::world::WorldRenderer> meshRenderer;
  bool startOnEnable = false;
  int32_t turnAnglePerTick = 15;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::engine::Task<> Spin(platform::engine::WeakRef<platform::world::WorldRenderer> mark);
};

// Turns its object at a constant speed, from a random start angle.
class RotatorConstant : public platform::engine::Component {
 public:
  // Turns by a random 0..360 degrees about the depth axis: after the current
  // rotation in the object's space, in place of it in world space.
  void RandomizeRotation();

  platform::engine::WeakRef<platform::world::Transform> thisTransform;
  platform::world::Vec3 axis{0, 0, 1};
  float degreesPerSecond = 90;
  bool randomizeOnEnable = true;
  platform::world::Space relativeTo = platform::world::Space::Self;
  SmoothedFloat smoothedRotation{0};

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// Bobs an arrow up and back without end; one animation per arrow however
// often it is played, and a stopped arrow goes back to where it rested.
class ArrowAnimation : public platform::engine::Component {
 public:
  // Replaces a running animation of this arrow and any under `animationName`.
  void PlayAnimation();
  // Ends the animations under `animationName` and this arrow's own.
  void StopAnimation();
  bool IsPlaying() const { return tween_.IsActive(); }

  platform::engine::WeakRef<platform::world::Transform> arrow;
  bool shouldPlayOnEnabled = true;
  float durationSecs = 0.5f;
  float YTarget = 20;
  std::string animationName = "tutorial_arrow_animation";

 protected:
  void OnEnable() override {
    if (shouldPlayOnEnabled) PlayAnimation();
  }
  void OnDisable() override { StopAnimation(); }
  void OnDestroy() override { StopAnimation(); }

 private:
  platform::tween::Tween tween_;
  platform::tween::EngineTweensRef tweens_;
};
