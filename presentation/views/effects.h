#pragma once

// The battle's visual effects. Every effect is an object borrowed from a
// per-battle pool keyed by its template path, tinted for its owner's relation
// to the watched player, placed (or kept on a target) and timed; when its
// time is up it is switched off and goes back to the pool. Timers run as
// free per-frame tasks, not on any scene object: they hold the effect and its
// target weakly and the pool through a life token, so an effect whose object,
// target or battle went away mid-flight still ends cleanly and still runs its
// end callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/types.h"
#include "platform/ui/graphics.h"
#include "platform/world/math.h"
#include "platform/world/transform.h"
#include "presentation/views/object_pool.h"
#include "presentation/views/view_relation.h"
#include "ui/media/sound_effects.h"

class TemplatePool;
class FlagsService;
class AudioService;
class BattleView;
class DamageView;
class AnimatedCustomSpritesView;
namespace platform::world {
class SpriteRenderer;
class LineRenderer;
class ParticleRenderer;
}  // namespace platform::world
namespace platform::animation {
class Animator;
}
namespace trelk::game::model {
class PlayerSettingsTO;
}

// The battle's idle effect objects by template path.
class VFXRepository {
 public:
  GenericObjectPool<std::string, platform::engine::WeakRef<platform::engine::GameObject>> pool{20};
};

class VFXService {
 public:
  using GameObject = platform::engine::GameObject;
  using Transform = platform::world::Transform;
  using Vec3 = platform::world::Vec3;
  // Makes a new effect object when the pool has none.
  using Maker = std::function<GameObject*(const std::string& path, const Vec3& position, GameObject* parent,
                                          int32_t durationMs)>;
  using ObjectCallback = std::function<void(GameObject&)>;
  using EndCallback = std::function<void()>;

  static constexpr const char* VFX_PATH = "Particles/";
  static constexpr const char* BATTLE_PARTICLE_VFX_PATH = "BattleParticles/";
  static constexpr const char* kDamageViewPath = "World/DamageView";
  static constexpr int32_t kDamageNumberMs = 1200;
  // Kept until something else switches the object off.
  static constexpr int32_t kUntilDeactivated = -1;

  // `timing` runs the timers: the engine's free task host. The settings say
  // whether the local player hears sounds; flags and audio may be absent.
  VFXService(TemplatePool& templatePool, VFXRepository& vfxRepository, platform::engine::Engine& engine,
             const FlagsService* flagsService, AudioService* audioService,
             PlayerSettingsSource localPlayer);
  ~VFXService();
  VFXService(const VFXService&) = delete;
  VFXService& operator=(const VFXService&) = delete;

  // The effect at `path`, or null (and a log line) when there is no such
  // template. A positive duration is used as is, -1 keeps it until its object
  // is switched off, anything else takes the effect's own length; a sound
  // longer than that lengthens it. The callbacks may be empty.
  GameObject* CreateEffect(const std::string& path, const Vec3& position, Transform* follow, GameObject* parent,
                           int32_t durationMs, const Maker& maker, const ObjectCallback& onCreated,
                           EndCallback onEnded, ObjectCallback perFrame, ViewPlayerRelation relation);
  // Starts on the target, relation None, no per-frame callback.
  GameObject* CreateEffect(const std::string& path, Transform& follow, GameObject* parent, int32_t durationMs,
                           const Maker& maker, const ObjectCallback& onCreated, EndCallback onEnded);

  void SpawnExplosionEffect(const std::string& name, const Vec3& position, BattleView& battleView, float radius,
                            ViewPlayerRelation relation, int32_t shakeMs);
  GameObject* SpawnBattleParticleEffect(const std::string& name, const Vec3& position, BattleView& battleView,
                                        const ObjectCallback& onCreated, int32_t durationMs);
  void SpawnHeroRemovedEffect(const Vec3& position, BattleView& battleView, ViewPlayerRelation relation);
  void SpawnTowerHitEffect(const Vec3& position, BattleView& battleView, EndCallback onEnded);
  void SpawnTowerDestroyedEffect(const Vec3& position, BattleView& battleView, ViewPlayerRelation relation,
                                 EndCallback onEnded);
  void SpawnHeroHealEffect(Transform& target, BattleView& battleView);
  void SpawnDeploy(Transform& target, BattleView& battleView);
  void CollideItem(Transform& target, const std::string& name, BattleView& battleView);
  void SpawnEssenceSpawnedEffect(const Vec3& position, BattleView& battleView);
  GameObject* SpawnDestructibleObstacleExplosionEffect(const Vec3& position, BattleView& battleView);
  // A floating number over the target for 1200 ms; nothing while the
  // developer switch hides damage.
  DamageView* SpawnDamageNumber(Transform& target, BattleView& battleView, int32_t damage, EndCallback onEnded,
                                std::function<void(DamageView&)> perFrame);
  DamageView* SpawnHealNumber(Transform& target, BattleView& battleView, int32_t heal, EndCallback onEnded,
                              std::function<void(DamageView&)> perFrame);
  GameObject* SpawnHeroAttackEffect(Transform& target, BattleView& battleView, const std::string& name, bool follow,
                                    ObjectCallback perFrame);

  // Effects whose timer still runs.
  size_t LiveCount() const { return static_cast<size_t>(*live_); }
  // The paths asked for that have no template.
  const std::set<std::string>& MissingTemplates() const { return missingTemplates_; }

  TemplatePool& templatePool;
  VFXRepository& vfxRepository;
  platform::engine::Engine& engine;
  const FlagsService* flagsService;
  AudioService* audioService;
  // Read at each sound: a header may replace the settings part.
  PlayerSettingsSource localPlayer;

 private:
  GameObject* MakeEffect(const std::string& path, const Vec3& position, GameObject* parent, int32_t durationMs);
  DamageView* SpawnNumber(Transform& target, BattleView& battleView, int32_t amount, bool isDamage,
                          EndCallback onEnded, std::function<void(DamageView&)> perFrame);

  // Outlives the service in the timers: a timer ending after the battle
  // went pools nothing.
  std::shared_ptr<VFXRepository*> poolLife_;
  std::shared_ptr<int64_t> live_;
  std::set<std::string> missingTemplates_;
};

// Shows one side's look of an effect or a projectile: the enemy's frames and
// particles for an enemy, the ally's for every other relation; a running
// frame animation restarts on its new frames.
void ShowSideLook(bool enemy, AnimatedCustomSpritesView* frames,
                  const std::vector<platform::ui::SpriteRef>& enemySprites,
                  const std::vector<platform::ui::SpriteRef>& allySprites, platform::engine::GameObject* psEnemy,
                  platform::engine::GameObject* psAlly);

// Tints an effect for its owner's relation and sizes its sprite in world
// units.
class TintVFXView final : public platform::engine::Component {
 public:
  void UpdateTint(ViewPlayerRelation relation);
  // The sprite covers w by h world units.
  void UpdateScale(float width, float height);
  void ResetScale();

  // Set on the template.
  platform::world::SpriteRenderer* spriteRenderer = nullptr;
  std::vector<platform::ui::SpriteRef> enemySprites;
  std::vector<platform::ui::SpriteRef> allySprites;
  AnimatedCustomSpritesView* spritesView = nullptr;
  platform::engine::WeakRef<platform::engine::GameObject> psEnemy;
  platform::engine::WeakRef<platform::engine::GameObject> psAlly;

  ViewPlayerRelation currentViewRelation = static_cast<ViewPlayerRelation>(0);
  float unitScaleWidth = 1;
  float unitScaleHeight = 1;

 protected:
  void Awake() override;

 private:
  void ApplyTint();
};

// A line between two objects, kept on them every frame while both are
// active; it switches its own object off when either end goes.
class LineFromToEffect final : public platform::engine::Component {
 public:
  void Init(platform::world::Transform* from, platform::world::Transform* to);

  platform::world::LineRenderer* lineRenderer = nullptr;
  float zindex = -2;
  platform::engine::WeakRef<platform::world::Transform> fromObject;
  platform::engine::WeakRef<platform::world::Transform> toObject;
  bool isInited = false;
  platform::world::Vec3 points[2];

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static bool Live(platform::world::Transform* t);
  void Clear();
};

// The debris of a broken wall takes the wall's colour.
class WallExplosion final : public platform::engine::Component {
 public:
  void TintColor(platform::render::Color color);
  platform::world::SpriteRenderer* debrisSpriteRenderer = nullptr;
};

// The duration an effect was made for, readable by the effect's own parts.
class DurationSpecific final : public platform::engine::Component {
 public:
  int32_t durationMS = 0;
};

// The freeze effect: frozen until its last half second, then it thaws.
class IceBlockView final : public platform::engine::Component {
 public:
  platform::animation::Animator* animator = nullptr;

 protected:
  void OnEnable() override;

 private:
  platform::engine::Task<> Freeze(int32_t durationMs);
  platform::engine::TaskHandle freezeTask_;
};

// The built-in look of an effect: each time it is switched on its object
// grows from one scale to another and its sprites and meshes fade out over
// the given time, then hold.
class EffectBloom final : public platform::engine::Component {
 public:
  float fromScale = 0.4f;
  float toScale = 1;
  float seconds = 0.5f;
  // Alpha at the start and at the end.
  float fromAlpha = 1;
  float toAlpha = 0;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float t);
  double elapsed_ = 0;
  std::vector<platform::engine::WeakRef<platform::world::SpriteRenderer>> sprites_;
  std::vector<platform::engine::WeakRef<platform::world::ParticleRenderer>> particles_;
  std::vector<platform::render::Color> baseColors_;
  bool measured_ = false;
};
