#pragma once

// Builds one battle's scene before it starts: the map background and the
// camera's bounds, warm caches of the effects, items, hero models and shots
// the battle will need, and the views of every chain, tower, base, obstacle
// and tile the battle state holds.

#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/world/camera.h"
#include "ui/dialogs/template_pool.h"

class BattleView;
class BattleViewService;
class HeroViewService;
class ViewCreatingService;
class GlobalContext;
class BattleRepositoryFactory;
class VFXService;
class ISpriteLoader;
namespace trelk::simulation {
class BattleModel;
}
namespace trelk::gameconfig {
class GameConfig;
class HeroTemplate;
namespace spells {
class SpellTemplate;
}
}  // namespace trelk::gameconfig
namespace platform::resources {
class IResources;
}

class BattleWorldInitializer {
 public:
  BattleWorldInitializer(GlobalContext* globalContext, TemplatePool& battleTemplatePool,
                         BattleViewService& battleViewService, ViewCreatingService& viewCreatingService,
                         BattleRepositoryFactory& battleRepositoryFactory, VFXService* vfxService,
                         const platform::resources::IResources* resources, ISpriteLoader* spriteLoader);

  // The map's area in whole tiles, centred on the origin.
  static platform::world::Vec3 CameraBoundsSize(int64_t mapWidth, int64_t mapHeight) {
    return {static_cast<float>(mapWidth / 1000), static_cast<float>(mapHeight / 1000), 0};
  }

  // The build: a task stepped once a frame until it ends.
  platform::engine::Task<> InitBattleWorldView(trelk::simulation::BattleModel& model, BattleView& view,
                                               platform::engine::GameObject& worldObject,
                                               platform::world::Camera* mainCamera);
  platform::engine::Task<> AddBackground(trelk::simulation::BattleModel& model, BattleView& view,
                                         platform::engine::GameObject& worldObject, platform::world::Camera* camera);
  platform::engine::Task<> CacheFrequentUseBattleVFXs();
  platform::engine::Task<> CacheFrequentUseItems();
  void CacheHeroAndProjectileTemplates(trelk::simulation::BattleModel& model);
  void CacheProjectile(const trelk::gameconfig::GameConfig& config, const trelk::gameconfig::HeroTemplate& hero,
                       const trelk::gameconfig::spells::SpellTemplate* spell);
  void CacheSpellVFX(const std::optional<std::string>& effectName);
  void AddTrelks(trelk::simulation::BattleModel& model, BattleView& view, platform::world::Camera* mainCamera);
  void AddTowers(trelk::simulation::BattleModel& model, BattleView& view);
  void AddPlayerBases(trelk::simulation::BattleModel& model, BattleView& view);
  void AddObstacles(trelk::simulation::BattleModel& model, BattleView& view);
  void AddTiles(trelk::simulation::BattleModel& model, BattleView& view);

  BattleViewService& battleViewService;
  HeroViewService& heroViewService;
  TemplatePool& battleTemplatePool;
  ViewCreatingService& viewCreatingService;
  BattleRepositoryFactory& battleRepositoryFactory;
  VFXService* vfxService;
  GlobalContext* globalContext;
  const platform::resources::IResources* resources;
  ISpriteLoader* spriteLoader;

 private:
  platform::engine::Task<> LoadEach(const char* const* paths, size_t count);
};
