/*
 * Builds a battle's scene in one coroutine: the background and the fixed lists of effects and
 * items are awaited one after another, then everything else runs straight through without
 * suspending. The caching half walks the players' decks in the battle's settings, turns each hero
 * and spell into template paths and asks the battle's pool to load them. The view half walks the
 * battle's progress state and hands each entry to the view services. The battle model is the
 * source for both halves, and the background has to be in place before the views are added only
 * because InitBattleWorldView awaits it first.
 */
#include "presentation/world/world_initializer.h"

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "gameconfig/loading/map_view_loader.h"
#include "platform/world/transform.h"
#include "presentation/views/item_views.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/tile_views.h"
#include "presentation/views/camera.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/map_view.h"
#include "presentation/world/template_paths.h"
#include "presentation/world/view_creation.h"
#include "presentation/world/view_service.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"
#include "spells/projectile_spells.h"
#include "spells/rain_and_bomb_spells.h"
#include "spells/spin_and_assassin_spells.h"
#include "spells/swing_and_shot_spells.h"
#include "ui/media/audio_clips.h"
#include "ui/media/sprite_pools.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
namespace spells = trelk::gameconfig::spells;

// Paths loaded for each battle whatever its decks hold; what depends on the decks goes through
// CacheHeroAndProjectileTemplates instead.
constexpr const char* kFrequentVFXs[] = {"Particles/DefaultCollectItemEffect", "Particles/collect-crystals",
                                         "Particles/collect-mysteryBox", "Particles/collect-coins",
                                         "Particles/HeroHealEffect"};
constexpr const char* kFrequentItems[] = {"World/Items/HealingPotionItemView", "World/Items/MisteryBoxItemView",
                                          "World/Items/ShieldItemView", "World/Items/SpellCooldownReduceItemView"};

// Picks the projectile by the spell's runtime type. No spell at all means the hero's own
// projectile; a spell of a type not listed here gives none, even when the hero has one. A new
// spell class that shoots needs its own line, or its projectile is not loaded ahead.
std::optional<std::string> ProjectileIdOf(const trelk::gameconfig::HeroTemplate& hero,
                                          const spells::SpellTemplate* spell) {
  if (!spell) return hero.projectileTemplateId;
  if (auto* s = dynamic_cast<const spells::MultiProjectilesSpellTemplate*>(spell)) return s->projectileTemplateId;
  if (auto* s = dynamic_cast<const spells::MeleeSwingProjectilesSpellTemplate*>(spell)) {
    return s->projectileTemplateId;
  }
  if (auto* s = dynamic_cast<const spells::AssassinSpellTemplate*>(spell)) return s->projectileId;
  if (auto* s = dynamic_cast<const spells::DizzyShotSpellTemplate*>(spell)) return s->projectileId;
  if (auto* s = dynamic_cast<const spells::GatlingShotSpellTemplate*>(spell)) return s->projectileId;
  if (auto* s = dynamic_cast<const spells::MissileRainSpellTemplate*>(spell)) return s->projectileId;
  return std::nullopt;
}

}  // namespace

// Everything is held by reference or raw pointer and nothing is owned, so the services must
// outlive this object and each build it has started. The hero view service is taken from the
// battle view service rather than passed in.
BattleWorldInitializer::BattleWorldInitializer(GlobalContext* global, TemplatePool& pool, BattleViewService& service,
                                               ViewCreatingService& creating, BattleRepositoryFactory& factory,
                                               VFXService* vfx, const platform::resources::IResources* res,
                                               ISpriteLoader* sprites)
    : battleViewService(service),
      heroViewService(service.heroViewService),
      battleTemplatePool(pool),
      viewCreatingService(creating),
      battleRepositoryFactory(factory),
      vfxService(vfx),
      globalContext(global),
      resources(res),
      spriteLoader(sprites) {}

// The arguments are references and pointers kept across suspensions: model, view, world object and
// camera must stay alive until the task ends, not just until the call returns.
platform::engine::Task<> BattleWorldInitializer::InitBattleWorldView(trelk::simulation::BattleModel& model,
                                                                     BattleView& view, GameObject& worldObject,
                                                                     platform::world::Camera* mainCamera) {
  co_await AddBackground(model, view, worldObject, mainCamera);
  co_await CacheFrequentUseBattleVFXs();
  co_await CacheFrequentUseItems();
  // The shared pools are emptied before the hero and projectile templates are loaded below. Done
  // afterwards, it would throw away whatever that step had put in them.
  if (globalContext) {
    if (globalContext->templatePool) globalContext->templatePool->Clear();
    if (globalContext->heroTemplatePool) globalContext->heroTemplatePool->Clear();
    globalContext->PrepareSpritesheetsForBattleOnly();
    if (globalContext->audioClipPool && model.mapTemplate && model.mapTemplate->audio) {
      globalContext->audioClipPool->GetAudioClip(*model.mapTemplate->audio, true);
    }
  }
  // No step from here on suspends, so the views of the whole battle state are added within one
  // step of the task and no other frame work sees them half built.
  CacheHeroAndProjectileTemplates(model);
  AddTrelks(model, view, mainCamera);
  AddTowers(model, view);
  AddPlayerBases(model, view);
  AddObstacles(model, view);
  AddTiles(model, view);
}

// Ends early without a map, without a scene path or when the template does not load. In each of
// these cases the camera bounds at the end are not added either.
platform::engine::Task<> BattleWorldInitializer::AddBackground(trelk::simulation::BattleModel& model, BattleView& view,
                                                               GameObject& worldObject,
                                                               platform::world::Camera* camera) {
  const trelk::gameconfig::MapTemplate* map = model.mapTemplate;
  if (!map) co_return;
  const std::optional<std::string> path = map->GetSceneTemplateResource();
  if (!path) co_return;
  TemplateRef background = co_await battleTemplatePool.LoadAsyncTemplate(*path);
  if (!background) co_return;
  GameObject& instance = background->Instantiate(&view.backgroundParent);
  // Map-specific sprites are an extra: when the loader, the data or the MapView is missing, the
  // instance simply keeps the look of its template.
  if (resources && spriteLoader && map->id) {
    const trelk::gameconfig::MapViewLoader loader(*resources);
    if (auto data = loader.TryLoad(*map->id)) {
      if (MapView* mapView = instance.GetComponentInChildren<MapView>(true)) {
        MapViewService(*spriteLoader).LoadBackgroundSpritesFromData(*data, *mapView);
      }
    }
  }
  // The size drops any part of a tile by integer division: a map of 24500 by 32000 gives 24 by 32,
  // which around the origin reaches from -12 to 12 and from -16 to 16.
  auto& bounds = worldObject.AddComponent<CameraBounds>();
  bounds.bounds.center = {0, 0, 0};
  bounds.bounds.size = CameraBoundsSize(map->width, map->height);
  bounds.boundCamera = camera;
}

// Awaits each load before starting the next. The reference is dropped at the end of each pass, so
// the loads matter for what the pool keeps, not for a result. The array is read between
// suspensions and must outlive the task, as the constant lists above do.
platform::engine::Task<> BattleWorldInitializer::LoadEach(const char* const* paths, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    TemplateRef t = co_await battleTemplatePool.LoadAsyncTemplate(paths[i]);
    (void)t;
  }
}

platform::engine::Task<> BattleWorldInitializer::CacheFrequentUseBattleVFXs() {
  // The count comes from the array itself, so a path added to the list is loaded with no change
  // here.
  co_await LoadEach(kFrequentVFXs, std::size(kFrequentVFXs));
}

platform::engine::Task<> BattleWorldInitializer::CacheFrequentUseItems() {
  co_await LoadEach(kFrequentItems, std::size(kFrequentItems));
}

// Reads the decks from the initial settings, so heroes not yet on the field are covered too.
// Without a config or settings it caches nothing; a deck entry whose hero is unknown is skipped
// together with its spell.
void BattleWorldInitializer::CacheHeroAndProjectileTemplates(trelk::simulation::BattleModel& model) {
  const auto& handler = *battleRepositoryFactory.battleConfigHandler;
  const trelk::gameconfig::GameConfig* config = handler.config.get();
  if (!config || !model.battle.initSettings) return;
  for (const auto& player : model.battle.initSettings->players) {
    for (const auto& deckHero : player.initDeckHeros) {
      if (!deckHero.heroTemplateId) continue;
      const trelk::gameconfig::HeroTemplate* hero = handler.HeroById(*deckHero.heroTemplateId);
      if (!hero) continue;
      viewCreatingService.LoadHeroModel(*hero, deckHero.skinId.value_or(""));
      // When the lookup finds no auto-attack spell, the null goes through to ProjectileIdOf, which
      // then answers with the hero's own projectile.
      CacheProjectile(*config, *hero, config->GetSpellTemplate(hero->autoAttackSpellId));
      if (deckHero.spellTemplateId) {
        // This null check matters: passed on, an unknown spell would be taken for "no spell" and
        // load the hero's own projectile.
        if (const auto* spell = config->GetSpellTemplate(*deckHero.spellTemplateId)) {
          CacheProjectile(*config, *hero, spell);
          CacheSpellVFX(spell->spellVFX);
        }
      }
    }
  }
}

// Follows the id to its template and loads the view, then the explosion when one is named. An
// absent or unknown id ends it quietly.
void BattleWorldInitializer::CacheProjectile(const trelk::gameconfig::GameConfig& config,
                                             const trelk::gameconfig::HeroTemplate& hero,
                                             const spells::SpellTemplate* spell) {
  const std::optional<std::string> id = ProjectileIdOf(hero, spell);
  if (!id) return;
  const trelk::gameconfig::ProjectileTemplate* projectile = config.ProjectileById(*id);
  if (!projectile) return;
  battleTemplatePool.LoadTemplate(TemplatePathHelper::GetProjectileTemplatePath(projectile->viewName.value_or("")));
  if (projectile->explosionEffect && !projectile->explosionEffect->empty()) {
    battleTemplatePool.LoadTemplate(TemplatePathHelper::GetBattleParticleEffectPath(*projectile->explosionEffect));
  }
}

void BattleWorldInitializer::CacheSpellVFX(const std::optional<std::string>& effectName) {
  if (effectName && !effectName->empty()) {
    battleTemplatePool.LoadTemplate(TemplatePathHelper::GetBattleParticleEffectPath(*effectName));
  }
}

// One chain view per id, with the hero's view added when the chain has a hero. Only the local
// player's chain touches the camera.
void BattleWorldInitializer::AddTrelks(trelk::simulation::BattleModel& model, BattleView& view,
                                       platform::world::Camera* mainCamera) {
  for (trelk::model::TrelkTO& trelk : model.battle.progress->trelks) {
    Trelk3DView& chain = view.GetOrCreateTrelk3DView(trelk.trelkId);
    if (trelk.hero) heroViewService.CreateAndAddHero3DView(model, chain, *trelk.hero, view, true);
    if (trelk.mappedPlayerId == model.localMappedPlayerId && mainCamera) {
      GameObject& cameraObject = mainCamera->Object();
      // An existing follower is reused and pointed at this battle, so building again on the same
      // camera does not stack a second one.
      FollowTarget* follow = cameraObject.GetComponent<FollowTarget>();
      if (!follow) follow = &cameraObject.AddComponent<FollowTarget>();
      follow->InitDependencies(&view, &model);
      follow->Init(*mainCamera);
    }
    // The chain's box stays as the battle made it: the views never write the
    // battle state, or a client with a screen would differ from one without.
  }
}

void BattleWorldInitializer::AddTowers(trelk::simulation::BattleModel& model, BattleView& view) {
  for (const trelk::model::HeroTO& tower : model.battle.progress->towers) {
    battleViewService.AddTowerView(model.battle.progress->teams, view, tower);
  }
}

// Bases are heroes in the state just as towers are, and get their views by the same call.
void BattleWorldInitializer::AddPlayerBases(trelk::simulation::BattleModel& model, BattleView& view) {
  for (const trelk::model::HeroTO& base : model.battle.progress->bases) {
    battleViewService.AddTowerView(model.battle.progress->teams, view, base);
  }
}

void BattleWorldInitializer::AddObstacles(trelk::simulation::BattleModel& model, BattleView& view) {
  for (const trelk::model::ObstacleTO& obstacle : model.battle.progress->destructableObstacles) {
    battleViewService.CreateAndAddObstacleView(view, obstacle);
  }
}

void BattleWorldInitializer::AddTiles(trelk::simulation::BattleModel& model, BattleView& view) {
  for (const auto& tile : model.battle.progress->activeTiles) {
    // The list can hold empty entries, which must be skipped before the dereference.
    if (tile.get()) battleViewService.CreateTileView(*tile, view, model);
  }
}
