/*
 * Battle views are built in layers here. ViewCreatingService makes scene objects from templates
 * and keeps no list of what it made. HeroViewRepository builds on it and holds idle hero views in
 * a pool under a string key. HeroViewService in turn puts hero views into a chain's Trelk3DView,
 * using the repository and the same creating service. The classes keep references to one another,
 * so they have to be destroyed in the reverse order: HeroViewService first, ViewCreatingService
 * last. TurnIndicationService stands apart and has no state of its own.
 */
#pragma once

// Making the battle's views from templates and lending hero views from a
// pool: towers, obstacles, items, tiles and hero models; the relation of any
// player to the watched one; and where a chain's next turn will be.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battleclient/session/trelk_world_service.h"
#include "gameconfig/hero_templates.h"
#include "model/battle_state.h"
#include "platform/engine/scene.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/object_pool.h"
#include "presentation/views/view_relation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/sound_effects.h"

class BattleRepositoryFactory;
class BattleTimeMultiplier;
class VFXService;
class AudioService;
class Hero3DView;
class Tower3DView;
namespace trelk::simulation {
class BattleModel;
class BattleConfigHandler;
}
namespace trelk::game::model {
class PlayerSettingsTO;
}

class ViewCreatingService {
 public:
  static constexpr const char* OBSTACLES_PATH = "World/Obstacles/";
  static constexpr const char* ITEM_PATH = "World/Items/";
  static constexpr const char* kHero3DViewPath = "World/Hero3DView";
  static constexpr const char* kTower3DViewPath = "World/Tower3DView";

  // The pools, the factory and the time multiplier are kept by reference, so they must outlive
  // this service. The effects service comes as a pointer.
  ViewCreatingService(TemplatePool& templatePool, TemplatePool& heroTemplatePool,
                      BattleRepositoryFactory& battleRepositoryFactory, BattleTimeMultiplier& battleTimeMultiplier,
                      VFXService* vfxService);

  static ViewPlayerRelation GetViewPlayerRelation(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams,
                                                  int32_t mappedPlayerId1, int32_t mappedPlayerId2);
  // Takes the battle view in place of a second player id. The tower destruction handler uses it to
  // choose the effect's relation.
  static ViewPlayerRelation GetHeroRelation(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams,
                                            const BattleView& battleView, int32_t heroMappedPlayerId);

  Tower3DView* CreateTowerView(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams,
                               BattleView& battleView, const trelk::model::HeroTO& tower,
                               platform::engine::GameObject& parent,
                               PlayerSettingsSource settings, AudioService* audioService);
  ObstacleView* CreateObstacleView(const trelk::model::ObstacleTO& obstacle, platform::engine::GameObject& parent);
  ItemView* CreateItemView(trelk::simulation::BattleModel& model, const trelk::model::items::ItemTO& item,
                           platform::engine::GameObject& parent, int32_t spectatingMappedPlayerId);
  TileView* CreateTileView(BattleView& battleView, const trelk::model::tiles::TileTO& tile,
                           platform::engine::GameObject& parent, trelk::simulation::BattleModel& model);

  // The hero template and the skin id together choose the model.
  TemplateRef LoadHeroModel(const trelk::gameconfig::HeroTemplate& hero, const std::string& skinId);
  // Null when the template or its model is missing.
  platform::engine::GameObject* CreateHero3DObject(const std::string& heroTemplateId, const std::string& skinId);
  // The second argument picks the overload: a string means a hero template id with a skin, a float
  // means a model path with its scale. The model swap event uses this one and checks the result
  // for null.
  platform::engine::GameObject* CreateHero3DObject(const std::string& path, float scaleFactor);
  // Takes the model by reference, so a caller must rule out a null result of CreateHero3DObject
  // first.
  void AddHero3DObjectToHero3DView(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams,
                                   BattleView& battleView, Hero3DView& heroView, platform::engine::GameObject& model,
                                   int32_t mappedPlayerId, const std::string& heroTemplateId);
  // The cast drops the fraction towards zero: y = -250 gives 2, y = 250 gives -2, and everything
  // between -100 and 100, both ends excluded, gives 0. A lower y therefore never gets a smaller
  // index.
  static int32_t GetSortIndex(float y) { return static_cast<int32_t>(y / -100.0f); }

  BattleRepositoryFactory& battleRepositoryFactory;
  TemplatePool& templatePool;
  TemplatePool& heroTemplatePool;
  BattleTimeMultiplier& battleTimeMultiplier;
  trelk::simulation::BattleConfigHandler& battleConfigHandler;
  VFXService* vfxService;
};

class HeroViewRepository {
 public:
  HeroViewRepository(ViewCreatingService& viewCreatingService, VFXService* vfxService, AudioService* audioService,
                     PlayerSettingsSource localPlayerSettings);
  ~HeroViewRepository();

  static std::string GetHeroViewKey(const trelk::model::HeroTO& hero);
  // Null when neither the view template nor the hero's model exists.
  Hero3DView* CreateHeroView(trelk::simulation::BattleModel& model, BattleView& battleView,
                             const trelk::model::HeroTO& hero, const common::LongPosition& position);
  // The callback is optional. The default is an empty std::function, which throws when called, so
  // it has to be tested before use.
  void RemoveHeroView(Hero3DView* heroView, const std::function<void(Hero3DView&)>& onRemoving = {});

  // Views lent out once and not yet returned are not counted.
  size_t IdleCount(const std::string& key) const { return pool.IdleCount(key); }

  ViewCreatingService& viewCreatingService;
  VFXService* vfxService;
  AudioService* audioService;
  PlayerSettingsSource localPlayer;
  // The pool holds weak references, so it does not keep a view alive. An entry whose view was
  // destroyed with its scene reads as null and must be checked when taken out.
  GenericObjectPool<std::string, platform::engine::WeakRef<Hero3DView>> pool{20};

 private:
  Hero3DView* NewHeroView(trelk::simulation::BattleModel& model, BattleView& battleView,
                          const trelk::model::HeroTO& hero);
};

class HeroViewService {
 public:
  // The creating service is taken from the repository, so both work with the same templates and
  // pools.
  explicit HeroViewService(HeroViewRepository& repository)
      : viewCreatingService(repository.viewCreatingService), heroViewRepository(repository) {}

  // The shorter form has no position argument; the longer one lets the caller place the hero
  // elsewhere, as the new hero event does when it carries a creation position.
  Hero3DView* CreateAndAddHero3DView(trelk::simulation::BattleModel& model, Trelk3DView& chain,
                                     const trelk::model::HeroTO& hero, BattleView& view, bool isActiveHero);
  Hero3DView* CreateAndAddHero3DView(trelk::simulation::BattleModel& model, Trelk3DView& chain,
                                     const trelk::model::HeroTO& hero, const common::LongPosition& position,
                                     BattleView& view, bool isActiveHero);
  bool AddHero3DViewToTrelk(Trelk3DView& chain, Hero3DView& heroView);
  void PlayBlinkingAnimation(Trelk3DView& chain, int32_t heroId, int32_t durationMs);
  void UpdateCollisionWarningState(Trelk3DView& chain, bool state);

  ViewCreatingService& viewCreatingService;
  HeroViewRepository& heroViewRepository;
};

// Where the local chain will turn: its hero's place once the turn is due.
class TurnIndicationService final : public ITurnIndicationService {
 public:
  void AddTurnIndicator(IBattleView* view, trelk::model::TrelkTO* trelk, int32_t ticksPerBatch,
                        int32_t currentTick) override;
};
