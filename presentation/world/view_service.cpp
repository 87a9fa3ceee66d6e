/*
 * Keeps the views of a battle in step with its simulation model. Tick copies the current state
 * into the views that exist and then plays the model's queued action events, whose handlers call
 * back into this class to add, change or remove views. ResyncInLightweight instead compares the
 * view maps with the model by id, keeps what still fits, creates what is missing and drops the
 * rest. The maps hold references whose object may be gone, so an entry can exist and still yield
 * null. Hero views are kept per trelk and go back to a repository when they leave, while towers,
 * items and tiles are destroyed.
 */
#include "presentation/world/view_service.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "gameconfig/game_config.h"
#include "platform/safe_path.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/item_views.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/tile_views.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/tower_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/weapon_view_service.h"
#include "simulation/battle_model.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Heroes = trelk::simulation::BattleHeroService;
using Model = trelk::simulation::BattleModel;

// Null means either an unknown id or an entry whose object is gone. Callers treat both as missing,
// so a create method simply writes over a dead entry.
template <class V>
V* Lookup(const ViewMap<V>& map, int32_t id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.Get();
}

// The entry is erased even when its object has already gone, so no dead reference stays behind. An
// unknown id does nothing.
template <class V>
void DestroyView(ViewMap<V>& map, int32_t id) {
  const auto it = map.find(id);
  if (it == map.end()) return;
  if (V* v = it->second.Get()) v->Object().Destroy();
  map.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- service

BattleViewService::BattleViewService(BattleContext& context, HeroViewService& heroes, VFXService* vfx,
                                     AudioService* audio, PlayerSettingsSource settings)
    : battleContext(context),
      battleRepositoryFactory(*context.battleRepositoryFactory),
      heroViewService(heroes),
      viewCreatingService(heroes.viewCreatingService),
      heroViewRepository(heroes.heroViewRepository),
      vfxService(vfx),
      audioService(audio),
      localPlayer(std::move(settings)) {}

// Events come last because one of them may end the battle; nothing in this method touches the
// model or the view after that.
void BattleViewService::Tick(Model& model, BattleView& view, BattleSession* session) {
  // The chain is dereferenced untested, so trelk3DViews must not hold a null one.
  // ResyncTrelk3DView keeps to this by storing a newly made chain for each trelk.
  for (auto& [trelkId, chain] : view.trelk3DViews) Tick3DHeroes(model, *chain, trelkId);
  if (const auto* progress = model.battle.progress.get()) {
    // Bases and towers are separate lists in the model but share one view map, keyed by hero id,
    // so one method serves both.
    TickTowers(progress->bases, model, view);
    TickTowers(progress->towers, model, view);
  }
  for (auto it = view.projectileViews.begin(); it != view.projectileViews.end(); ++it) {
    if (ProjectileView* p = it->second.Get()) TickProjectiles(model, view, *p, it->first);
  }
  PlayEvents(model, view, session);
}

void BattleViewService::PlayEvents(Model& model, BattleView& view, BattleSession* session) {
  ViewEventContext context;
  context.battleModel = &model;
  context.battleView = &view;
  context.battleSession = session;
  context.battleRepositoryFactory = &battleRepositoryFactory;
  context.services = actionEventServiceRepository;
  // Read once, before the first event; this loop does not refresh it between events.
  context.followTarget = view.GetFollowTarget();
  while (auto event = model.actionEvents.Dequeue()) {
    Play(*event, context);
    // An event may end the battle and with it the session's model.
    if (battleContext.battleModel != &model) return;
  }
  // Reached only while this model is still the current one. The test above compares addresses and
  // reads nothing from the model, and its early return also keeps this call away from a model that
  // has been replaced.
  model.actionEvents.Clear();
}

void BattleViewService::Tick3DHeroes(Model& model, Trelk3DView& chain, int32_t trelkId) {
  trelk::model::TrelkTO* trelk = FindTrelk(model, trelkId);
  // The views of a dead trelk keep their last state. KillHero takes them away, or the next resync
  // does once the hero is no longer alive.
  if (!trelk || trelk->IsDead()) return;
  const int32_t tick = model.GetCurrentTickNum();
  const bool collectLoot = model.mapLevelTemplate && model.mapLevelTemplate->IsCollectLootMap();
  for (auto& [heroId, ref] : chain.hero3DView) {
    Hero3DView* heroView = ref.Get();
    if (!heroView) continue;
    trelk::model::HeroTO* hero = FindHero(model, heroView->HeroId());
    if (!hero) continue;
    // A hidden view still follows its hero's position, so it stands in the right place when it is
    // shown again. All other updates wait until it is active.
    if (!heroView->Object().ActiveSelf()) {
      heroView->UpdatePosition(hero->moveMode, *hero->position);
      continue;
    }
    heroView->UpdateLocalPlayerView(hero->mappedPlayerId);
    heroView->UpdateHeroTop();
    heroView->UpdateName(model);
    heroView->UpdatePosition(hero->moveMode, *hero->position);
    heroView->UpdateRotation(hero->direction);
    heroView->UpdateHeroStatus(*hero, model);
    heroView->SetSpeedMultiplier(trelk->speedBoostReadonlyCache);
    heroView->UpdateAttackCoolDown(tick, hero->actionAvailabeTick, Heroes::GetHeroAttackCooldownTicks(*hero),
                                   hero->numAvailableBullets);
    heroView->ShowDamageIfAny();
    heroView->ShowHealIfAny();
    // The stop flag alone does not halt the view: with isStopped true and speed 3 it still moves,
    // with speed 0 it stands. This runs on every tick for an active view and so overrides what
    // FreezeHero or ToggleIdleAllHeroes set before.
    heroView->SetMoving(!(trelk->isStopped && trelk->speed < 1));
    if (collectLoot) {
      // The label shows from one piece of loot upwards and is hidden at zero. On maps that are not
      // for collecting loot it is not touched at all.
      if (trelk->lootCollected >= 1) {
        heroView->ShowLootAmount(trelk->lootCollected);
      } else {
        heroView->HideLootAmount();
      }
    }
  }
}

void BattleViewService::TickTowers(const std::vector<trelk::model::HeroTO>& towers, Model& model, BattleView& view) {
  const int32_t tick = model.GetCurrentTickNum();
  for (const trelk::model::HeroTO& tower : towers) {
    Tower3DView* towerView = Lookup(view.towerViews, tower.heroId);
    if (!towerView) continue;
    towerView->UpdateAttackCoolDown(tick, tower.actionAvailabeTick, Heroes::GetHeroAttackCooldownTicks(tower),
                                    tower.numAvailableBullets);
    // Towers get their health written on every tick. Tick3DHeroes makes no such call; it shows
    // damage and healing instead, and ResyncHeroes3D writes a reused hero view's health.
    towerView->UpdateHealth(tower.hp, Heroes::GetHeroMaxHealth(&tower));
    towerView->UpdateHeroStatus(tower, model);
  }
}

void BattleViewService::TickProjectiles(Model& model, BattleView& view, ProjectileView& projectileView,
                                        int32_t projectileId) {
  trelk::model::ProjectileTO* projectile = model.GetProjectileById(projectileId);
  // A view whose projectile has left the model is passed over, not removed; ResyncProjectileView
  // drops such entries.
  if (!projectile || projectileView.IsDestroyed()) return;
  // Worked out anew on each tick from the spectated player's side, so a change of spectated player
  // reaches projectiles without a call from OnSpectatingPlayerChanged.
  const ViewPlayerRelation relation = ViewCreatingService::GetViewPlayerRelation(
      model.battle.progress->teams, projectile->mappedPlayerId, view.spectatingMappedPlayerId);
  const auto position = view_math::ToWorld(*projectile->position);
  if (projectileView.hasShown) {
    projectileView.Tick(position, relation);
  } else {
    projectileView.CheckActivateState(position, relation);
  }
}

// ---------------------------------------------------------------- resynchronisation

void BattleViewService::ResyncInLightweight(Model& model, BattleView& view) {
  // The Resync methods below use the progress without testing it, so this check guards them all.
  if (!model.battle.progress) return;
  ResyncTrelk3DView(model, view, model.battle.progress->tickNum);
  ResyncProjectileView(model, view);
  ResyncTowers(model, view);
  ResyncItems(model, view);
  ResyncTiles(model, view);
  ResyncCastedSpells(model);
  ResyncDestoyedObstacles(model, view);
}

void BattleViewService::ResyncTrelk3DView(Model& model, BattleView& view, int32_t tick) {
  // The old map is moved aside so that each chain is either matched to a trelk of the model or
  // left over. The clear is needed because a moved-from map is only guaranteed to be valid, not
  // empty.
  auto old = std::move(view.trelk3DViews);
  view.trelk3DViews.clear();
  // Gives back to the repository the hero views still listed in a chain, then empties the chain so
  // that none of them is given back twice.
  auto poolAll = [this](Trelk3DView& chain) {
    for (auto& [id, ref] : chain.hero3DView) heroViewRepository.RemoveHeroView(ref.Get());
    chain.hero3DView.clear();
  };
  for (trelk::model::TrelkTO& trelk : model.battle.progress->trelks) {
    const auto it = old.find(trelk.trelkId);
    std::unique_ptr<Trelk3DView> fresh;
    if (it != old.end()) {
      // Must run before poolAll: it takes a reused hero view out of the old chain, so poolAll
      // gives back only what was not reused. In the other order the view about to be shown would
      // go to the repository.
      fresh = ResyncHeroes3D(model, it->second.get(), trelk, tick, view);
      poolAll(*it->second);
      // Leaves in old just the chains whose trelk is no longer in the model; the last loop gives
      // their views back.
      old.erase(it);
    } else {
      // A trelk seen for the first time gets an empty chain, in which no hero is found, so its
      // view is created.
      Trelk3DView empty;
      fresh = ResyncHeroes3D(model, &empty, trelk, tick, view);
    }
    view.trelk3DViews[trelk.trelkId] = std::move(fresh);
  }
  for (auto& [id, chain] : old) poolAll(*chain);
}

std::unique_ptr<Trelk3DView> BattleViewService::ResyncHeroes3D(Model& model, Trelk3DView* oldChain,
                                                               trelk::model::TrelkTO& trelk, int32_t tick,
                                                               BattleView& view) {
  auto chain = std::make_unique<Trelk3DView>();
  // The new chain replaces the old one entirely, so state that must survive a resync has to be
  // copied here by hand.
  if (oldChain) chain->turnIndicatorPosition = oldChain->turnIndicatorPosition;
  trelk::model::HeroTO* hero = trelk.hero.get();
  // Without a living hero the new chain stays empty. A view the old chain still has is then given
  // back by the caller.
  if (hero && hero->IsAlive(tick)) {
    Hero3DView* heroView = oldChain ? oldChain->Find(hero->heroId) : nullptr;
    if (heroView) {
      heroView->Object().SetParent(&view.viewRoot);
      heroView->UpdateHealth(hero->hp, Heroes::GetHeroMaxHealth(hero));
      // AddSpellViewToHeroView ignores a spell whose view is already on the hero, so the old view
      // has to go before the spell can be shown afresh.
      if (hero->spellTemplateId) heroView->RemoveSpellView(*hero->spellTemplateId);
      // An invisible hero shows the effect only on the local player's own view. For a dizzy,
      // invisible hero that is not local, the inner test is true and its negation false, so the
      // effect is stopped.
      if (trelk.isDizzy && !(hero->IsInvisible() && !heroView->IsLocalPlayerView())) {
        heroView->ShowHeroDizzy();
      } else {
        heroView->StopHeroDizzy();
      }
      // The view leaves the old chain only if the new one took it. If adding fails it stays there,
      // and the caller's poolAll gives it back. The old chain cannot be null here, since the view
      // was found in it.
      if (heroViewService.AddHero3DViewToTrelk(*chain, *heroView)) oldChain->hero3DView.erase(hero->heroId);
    } else {
      heroViewService.CreateAndAddHero3DView(model, *chain, *hero, view, true);
    }
    // Looked up in the new chain so that a reused and a newly created view take the same path; if
    // neither was added, the rest is skipped.
    if (Hero3DView* shown = chain->Find(hero->heroId)) {
      ResyncSpellCastAreaView(model, *hero, view);
      // The shield follows the same rule as the dizzy effect: on an invisible hero it appears only
      // for the local player.
      if (hero->HasShield(model.GetCurrentTickNum()) && !(hero->IsInvisible() && !shown->IsLocalPlayerView())) {
        shown->ShowShield();
      } else {
        shown->HideShield();
      }
    }
  }
  // Runs for each trelk, with or without a living hero. ResyncItems comes later and builds its
  // views with the spectated player set here.
  view.UpdateSpectatingMappedPlayerId(model.localMappedPlayerId);
  return chain;
}

void BattleViewService::ResyncSpellCastAreaView(Model& model, const trelk::model::HeroTO& hero, BattleView& view) {
  const auto* config = battleRepositoryFactory.battleConfigHandler->config.get();
  if (!config) return;
  for (const auto& spell : model.battle.progress->activeSpells) {
    if (!spell.get() || spell->spellCasterHeroId != hero.heroId) continue;
    const auto* templ = config->GetSpellTemplate(spell->templateId);
    // Both sides must be above zero: a spell of width 3 and height 0 has no area to show.
    if (templ && templ->affectAreaWidth > 0 && templ->affectAreaHeight > 0) {
      // A call for an area that is already visible returns at once, so several active spells of
      // one hero do no harm.
      ShowSpellCastAreaView(view, hero.belongsTOTrelkId, hero.heroId, 0, true);
    }
  }
}

// The first loop creates views for projectiles that have none, the second drops entries whose
// projectile is gone. Existing views are not updated here; the next tick moves them.
void BattleViewService::ResyncProjectileView(Model& model, BattleView& view) {
  std::set<int32_t> live;
  for (const trelk::model::ProjectileTO& p : model.battle.progress->projectiles) {
    live.insert(p.projectileId);
    if (!Lookup(view.projectileViews, p.projectileId)) CreateProjectileView(view, p, false, false);
  }
  for (auto it = view.projectileViews.begin(); it != view.projectileViews.end();) {
    if (live.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (ProjectileView* p = it->second.Get()) p->Object().SetActive(false);
    // erase returns the next entry, which is why the loop header has no increment and the branch
    // that keeps an entry advances by itself. The loops for items, tiles and obstacles work the
    // same way.
    it = view.projectileViews.erase(it);
  }
}

void BattleViewService::ResyncTowers(Model& model, BattleView& view) {
  ViewMap<Tower3DView> old = std::move(view.towerViews);
  view.towerViews.clear();
  std::set<int32_t> collected;
  const auto& progress = *model.battle.progress;
  for (const auto* list : {&progress.towers, &progress.bases}) {
    for (const trelk::model::HeroTO& tower : *list) {
      collected.insert(tower.heroId);
      if (Tower3DView* kept = Lookup(old, tower.heroId)) {
        // A kept view is not set up again; the next TickTowers brings its cooldown, health and
        // status up to date.
        view.towerViews[tower.heroId] = kept;
      } else {
        AddTowerView(progress.teams, view, tower);
      }
    }
  }
  if (collected.size() < old.size()) {
    for (auto& [id, ref] : old) {
      if (collected.count(id) != 0) continue;
      if (Tower3DView* t = ref.Get()) t->Object().Destroy();
    }
  }
}

void BattleViewService::ResyncItems(Model& model, BattleView& view) {
  std::set<int32_t> stayed;
  for (const auto& [id, item] : model.battle.progress->items) {
    if (!item.get()) continue;
    // An invisible item loses its view and is left out of stayed. Once it is visible again, a
    // later resync finds no view and creates one.
    if (item->isInvisible) {
      DestroyView(view.itemsViews, item->id);
      continue;
    }
    stayed.insert(item->id);
    if (ItemView* kept = Lookup(view.itemsViews, item->id)) {
      const auto* config = battleRepositoryFactory.battleConfigHandler->config.get();
      const auto* templ = config && item->templateId ? config->GetItemTemplate(*item->templateId) : nullptr;
      // A kept view is set up again from the item's current state and template. Without a
      // configuration or a matching template it stays as it was, but it is not removed.
      if (templ) kept->Init(&viewCreatingService, model, *item, *templ, view.spectatingMappedPlayerId);
    } else {
      CreateItemView(*item, view, model);
    }
  }
  for (auto it = view.itemsViews.begin(); it != view.itemsViews.end();) {
    if (stayed.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (ItemView* v = it->second.Get()) v->Object().Destroy();
    it = view.itemsViews.erase(it);
  }
}

void BattleViewService::ResyncTiles(Model& model, BattleView& view) {
  std::set<int32_t> active;
  for (const auto& tile : model.battle.progress->activeTiles) {
    if (!tile.get()) continue;
    active.insert(tile->id);
    // A tile already on show takes over the model's state in place. A dead entry counts as missing
    // and is written over by CreateTileView.
    if (TileView* existing = Lookup(view.tileViews, tile->id)) {
      existing->Resync(view, *tile);
    } else {
      CreateTileView(*tile, view, model);
    }
  }
  for (auto it = view.tileViews.begin(); it != view.tileViews.end();) {
    if (active.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (TileView* v = it->second.Get()) v->Object().Destroy();
    it = view.tileViews.erase(it);
  }
}

void BattleViewService::ResyncCastedSpells(Model& model) {
  for (const auto& spell : model.battle.progress->activeSpells) {
    // The spell is given the event queue, not the view, so whatever it queues becomes visible at
    // the next PlayEvents.
    if (spell.get()) spell->ResyncSpellView(battleRepositoryFactory, model.actionEvents);
  }
}

void BattleViewService::ResyncDestoyedObstacles(Model& model, BattleView& view) {
  std::set<int32_t> listed;
  for (const trelk::model::ObstacleTO& obstacle : model.battle.progress->destructableObstacles) {
    listed.insert(obstacle.id);
    // A destroyed obstacle gets a view too. With obstacle 7 destroyed and no view present, one is
    // created and then hidden, so a later resync can show it complete again if the model restores
    // it.
    if (!Lookup(view.obstacleViews, obstacle.id)) CreateAndAddObstacleView(view, obstacle);
    if (obstacle.isDestroyed) {
      HideObstacleView(view, obstacle.id);
    } else {
      ShowObstacleView(view, obstacle.id);
    }
  }
  for (auto it = view.obstacleViews.begin(); it != view.obstacleViews.end();) {
    if (listed.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (ObstacleView* v = it->second.Get()) v->Object().SetActive(false);
    it = view.obstacleViews.erase(it);
  }
}

// ---------------------------------------------------------------- lookups

trelk::model::HeroTO* BattleViewService::FindHero(Model& model, int32_t heroId) {
  // The model's own lookup is tried first; the scan is the fallback and also covers bases and
  // towers, which are heroes in the model. The pointer leads into the model's data, so do not keep
  // it beyond changes to those lists.
  if (trelk::model::HeroTO* hero = model.LookupHeroForViewById(heroId)) return hero;
  if (!model.battle.progress) return nullptr;
  auto& progress = *model.battle.progress;
  for (trelk::model::TrelkTO& trelk : progress.trelks) {
    if (trelk.hero && trelk.hero->heroId == heroId) return trelk.hero.get();
  }
  for (auto* list : {&progress.bases, &progress.towers}) {
    for (trelk::model::HeroTO& tower : *list) {
      if (tower.heroId == heroId) return &tower;
    }
  }
  return nullptr;
}

trelk::model::TrelkTO* BattleViewService::FindTrelk(Model& model, int32_t trelkId) {
  if (trelk::model::TrelkTO* trelk = model.LookupTrelkForViewById(trelkId)) return trelk;
  return model.battle.progress ? model.battle.progress->GetTrelk(trelkId) : nullptr;
}

// For callers that do not know the trelk. The hero must still be found in the model: once it is
// gone, its view can only be reached through the overload that takes a trelk id.
Hero3DView* BattleViewService::GetHero3DViewById(Model& model, BattleView& view, int32_t heroId) {
  trelk::model::HeroTO* hero = FindHero(model, heroId);
  if (!hero) return nullptr;
  return GetHero3DViewById(view, hero->belongsTOTrelkId, heroId);
}

Hero3DView* BattleViewService::GetHero3DViewById(BattleView& view, int32_t trelkId, int32_t heroId) {
  Trelk3DView* chain = view.FindTrelk3DView(trelkId);
  return chain ? chain->Find(heroId) : nullptr;
}

// Bases are found here as well, since their views share the map with the towers.
Tower3DView* BattleViewService::GetTowerViewById(BattleView& view, int32_t heroId) {
  return Lookup(view.towerViews, heroId);
}

ObstacleView* BattleViewService::GetObstacleView(int32_t obstacleId, BattleView& view) {
  return Lookup(view.obstacleViews, obstacleId);
}

ItemView* BattleViewService::GetItemView(int32_t itemId, BattleView& view) { return Lookup(view.itemsViews, itemId); }

// ---------------------------------------------------------------- creating and removing

void BattleViewService::AddTowerView(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams,
                                     BattleView& view, const trelk::model::HeroTO& tower) {
  // Writes over any entry with the same id without destroying its view, so call it only for a
  // tower that has none, as ResyncTowers does.
  view.towerViews[tower.heroId] =
      viewCreatingService.CreateTowerView(teams, view, tower, view.viewRoot, localPlayer, audioService);
}

void BattleViewService::RemoveTowerView(BattleView& view, int32_t towerId) { DestroyView(view.towerViews, towerId); }

void BattleViewService::CreateProjectileView(BattleView& view, const trelk::model::ProjectileTO& projectile,
                                             bool forceSquareScaling, bool flip) {
  const auto* config = battleRepositoryFactory.battleConfigHandler->config.get();
  // weaponViewService is not among the constructor's arguments; until it is set, no projectile
  // gets a view. A projectile without a template id or a position is skipped as well.
  if (!weaponViewService || !config || !projectile.templateId || !projectile.position) return;
  const auto* templ = config->ProjectileById(*projectile.templateId);
  if (!templ) return;
  // The view and the projectile's id are passed along and nothing comes back, so this method
  // cannot tell whether a view was made. A missing direction is replaced by a default
  // LongPosition.
  weaponViewService->ShootProjectile(view, projectile.projectileId, *projectile.position,
                                     projectile.direction ? *projectile.direction : common::LongPosition{}, *templ,
                                     forceSquareScaling, flip);
}

void BattleViewService::CreateItemView(const trelk::model::items::ItemTO& item, BattleView& view, Model& model) {
  // A second call for the same item is ignored, so it can never leave two views for one id. A
  // failed creation stores no entry.
  if (Lookup(view.itemsViews, item.id)) return;
  if (ItemView* made = viewCreatingService.CreateItemView(model, item, view.viewRoot, view.spectatingMappedPlayerId)) {
    view.itemsViews[item.id] = made;
  }
}

void BattleViewService::RemoveItemView(int32_t itemId, int32_t collectorMappedPlayerId, BattleView& view) {
  const auto it = view.itemsViews.find(itemId);
  if (it == view.itemsViews.end()) return;
  // The pointer is taken before the erase, because erasing makes the iterator invalid.
  ItemView* itemView = it->second.Get();
  view.itemsViews.erase(it);
  if (!itemView) return;
  // Gone at the end of the frame: the flash starts where it lay.
  itemView->Object().Destroy();
  const auto* templ = itemView->itemTemplate;
  // A missing template, a missing name and an empty name all lead to the default effect. The
  // sound's clip name below is chosen by the same rule.
  const std::string effect = templ && templ->eatItemVFX && !templ->eatItemVFX->empty() ? *templ->eatItemVFX
                                                                                        : kDefaultCollectItemEffect;
  if (vfxService) vfxService->CollideItem(Transform::Of(itemView->Object()), effect, view);
  // The flash is for everyone, the sound only for the spectated player's own pick-up: with
  // collector 4 and spectated player 2 the item disappears without a sound.
  if (collectorMappedPlayerId != view.spectatingMappedPlayerId || !audioService) return;
  SoundSource* source = view.GetAudioSource();
  if (!source) return;
  const std::string clip = templ && templ->audioClipName && !templ->audioClipName->empty() ? *templ->audioClipName
                                                                                           : kDefaultCollectItemSound;
  // The settings source may be an empty function; the service then receives null in place of
  // settings.
  audioService->PlaySoundEffect(clip, *source, localPlayer ? localPlayer() : nullptr, true);
}

void BattleViewService::CreateTileView(const trelk::model::tiles::TileTO& tile, BattleView& view, Model& model) {
  if (Lookup(view.tileViews, tile.id)) return;
  view.tileViews[tile.id] = viewCreatingService.CreateTileView(view, tile, view.viewRoot, model);
}

void BattleViewService::CreateAndAddObstacleView(BattleView& view, const trelk::model::ObstacleTO& obstacle) {
  // A view that is already there is switched on again instead of doubled. Both paths end in Init,
  // so a reused view also takes over the obstacle's current data.
  ObstacleView* obstacleView = Lookup(view.obstacleViews, obstacle.id);
  if (obstacleView) {
    obstacleView->Object().SetActive(true);
  } else {
    obstacleView = viewCreatingService.CreateObstacleView(obstacle, view.viewRoot);
    view.obstacleViews[obstacle.id] = obstacleView;
  }
  if (obstacleView) obstacleView->Init(obstacle);
}

void BattleViewService::HideObstacleView(BattleView& view, int32_t id) {
  // Hiding leaves the view in the map, so ShowObstacleView can bring it back. RemoveObstacleView
  // destroys it and erases the entry.
  if (ObstacleView* v = Lookup(view.obstacleViews, id)) v->HideObstacle();
}

void BattleViewService::ShowObstacleView(BattleView& view, int32_t id) {
  if (ObstacleView* v = Lookup(view.obstacleViews, id)) v->ShowCompleteObstacle();
}

void BattleViewService::ShakeObstacleView(BattleView& view, int32_t id) {
  if (ObstacleView* v = Lookup(view.obstacleViews, id)) v->ShakeObstacle();
}

void BattleViewService::RemoveObstacleView(BattleView& view, int32_t id) { DestroyView(view.obstacleViews, id); }

// ---------------------------------------------------------------- hero views

void BattleViewService::KillHero(Model& model, BattleView& view, int32_t heroId, int32_t fromTrelkId,
                                 bool needDeathVFX) {
  // The trelk comes from the caller, so this works even when the hero has already left the model.
  // The callback captures by reference and must therefore run before the removal returns; it must
  // not be stored.
  RemoveHero3DViewFromTrelkView(view, heroId, fromTrelkId, [&](Hero3DView& heroView) {
    const ViewPlayerRelation relation =
        ViewCreatingService::GetHeroRelation(model.battle.progress->teams, view, heroView.GetMappedPlayerId());
    heroView.HidePoisonEffect();
    if (needDeathVFX && vfxService) {
      // Only x and y are taken from the hero; the effect is placed at depth 0. Without
      // needDeathVFX the poison effect is still cleared, but nothing is spawned.
      const auto at = Transform::Of(heroView.Object()).Position();
      vfxService->SpawnHeroRemovedEffect({at.x, at.y, 0}, view, relation);
    }
  });
}

void BattleViewService::RemoveHero3DViewFromTrelkView(BattleView& view, int32_t heroId, int32_t fromTrelkId,
                                                      const std::function<void(Hero3DView&)>& onRemove) {
  Trelk3DView* chain = view.FindTrelk3DView(fromTrelkId);
  if (!chain) return;
  Hero3DView* heroView = chain->Find(heroId);
  if (!heroView) return;
  // The view goes back to the repository, and the erase then drops the chain's reference, so later
  // ticks do not update a view that is no longer this trelk's. An unknown trelk or hero ends
  // earlier, without running onRemove.
  heroViewRepository.RemoveHeroView(heroView, onRemove);
  chain->hero3DView.erase(heroId);
}

void BattleViewService::FreezeHero(BattleView&, Hero3DView* heroView, int32_t) {
  if (!heroView) return;
  heroView->FreezeTint();
  // Tick3DHeroes sets this state again on each tick, so the hero stands still for longer only if
  // its trelk is stopped with a speed below 1.
  heroView->SetMoving(false);
}

void BattleViewService::UnfreezeHero(BattleView&, Hero3DView* heroView, bool resumeMoving) {
  if (!heroView) return;
  heroView->UnFreezeTint();
  // With resumeMoving false only the tint goes, and the moving state is left as it is.
  if (resumeMoving) heroView->SetMoving(true);
}

void BattleViewService::DizzyHero(BattleView&, Hero3DView* heroView) {
  if (!heroView) return;
  heroView->ShowHeroDizzy();
  // The effect and the dizzy state are set separately and have to change together; UnDizzyHero
  // undoes both.
  heroView->SetDizzy(true);
}

void BattleViewService::UnDizzyHero(BattleView&, Hero3DView* heroView) {
  if (!heroView) return;
  heroView->StopHeroDizzy();
  heroView->SetDizzy(false);
}

void BattleViewService::ToggleIdleAllHeroes(BattleView& view, bool flag) {
  for (auto& [trelkId, chain] : view.trelk3DViews) {
    for (auto& [heroId, ref] : chain->hero3DView) {
      // The flag is the moving state: true sets all heroes moving and false makes them idle, which
      // is the reverse of what the method's name suggests.
      if (Hero3DView* v = ref.Get()) v->SetMoving(flag);
    }
  }
}

void BattleViewService::DeleteSpellViewFromHeroView(Model& model, BattleView& view, int32_t heroId,
                                                    const std::string& spellTemplateId) {
  if (Hero3DView* v = GetHero3DViewById(model, view, heroId)) v->RemoveSpellView(spellTemplateId);
}

void BattleViewService::AddSpellViewToHeroView(Model& model, BattleView& view, ViewPlayerRelation relation,
                                               int32_t heroId, const std::string& spellTemplateId,
                                               const std::string& effectName, float width, float height,
                                               trelk::gameconfig::Direction direction, bool fadeOut) {
  Hero3DView* heroView = GetHero3DViewById(model, view, heroId);
  // A hero carries at most one view per spell template, so a repeated event does not stack
  // effects.
  if (!heroView || heroView->HasSpellView(spellTemplateId)) return;
  // The effect's name comes with the configuration.
  const std::string path = std::string("Particles/") + effectName;
  // The empty name needs its own test, because the joined path would still contain the folder.
  // Both tests come before the template is loaded, so a refused name creates nothing.
  if (effectName.empty() || !platform::IsPlainRelativeName(path)) return;
  TemplateRef t = viewCreatingService.templatePool.LoadTemplate(path);
  if (!t) return;
  GameObject& effect = t->Instantiate(nullptr);
  Transform::Of(effect).SetLocalEulerAngles({0, 0, view_math::CounterClockwiseAngle(direction)});
  // An effect with its own tint component colours itself; otherwise each mesh renderer below it is
  // painted. With relation None both conditions fail and the effect keeps the colours of its
  // template.
  if (auto* tint = effect.GetComponent<TintVFXView>(); tint && relation != ViewPlayerRelation::None) {
    tint->UpdateTint(relation);
  } else if (relation != ViewPlayerRelation::None) {
    const auto colour = ToRenderColor(ViewCreatingHelper::GetPlayerColorWithoutSelf(relation));
    for (auto* r : effect.GetComponentsInChildren<platform::world::MeshRenderer>(true)) {
      // A renderer without a material gets a new one first, since the colour is set on the
      // material.
      if (!r->GetMaterial()) r->SetMaterial(std::make_shared<platform::render::Material>());
      r->GetMaterial()->SetColor("_Color", colour);
    }
  }
  heroView->AddSpellView(effect, spellTemplateId, width, height, fadeOut);
}

// The view must already hold the new spectated player, because the relations are worked out from
// it. Only hero views are changed here, and NPC trelks keep the relation they had.
void BattleViewService::OnSpectatingPlayerChanged(Model& model, BattleView& view) {
  const auto& teams = model.battle.progress->teams;
  for (trelk::model::TrelkTO& trelk : model.battle.progress->trelks) {
    if (trelk.isNpcTrelk) continue;
    Trelk3DView* chain = view.FindTrelk3DView(trelk.trelkId);
    if (!chain) continue;
    const ViewPlayerRelation relation =
        ViewCreatingService::GetViewPlayerRelation(teams, trelk.mappedPlayerId, view.spectatingMappedPlayerId);
    for (auto& [id, ref] : chain->hero3DView) {
      if (Hero3DView* v = ref.Get()) v->ResyncHeroRelation(relation);
    }
  }
}

void BattleViewService::ShowSpellCastAreaView(BattleView& view, int32_t trelkId, int32_t heroId, int32_t spellIndex,
                                              bool autoAttack) {
  Hero3DView* heroView = GetHero3DViewById(view, trelkId, heroId);
  SpellCastAreaView* area = heroView ? heroView->GetSpellCastAreaView(autoAttack) : nullptr;
  // An area that is already visible keeps its colour, even if the call names another spell index.
  if (!area || area->isVisible()) return;
  // Three entries, all of one colour; an index past them takes the first.
  static const char* const kColors[] = {kSpellAreaColor, kSpellAreaColor, kSpellAreaColor};
  area->SetColor(kColors[spellIndex >= 0 && spellIndex < 3 ? spellIndex : 0]);
  area->Show();
}

void BattleViewService::HideSpellCastAreaView(BattleView& view, int32_t trelkId, int32_t heroId, bool isAutoAttack) {
  Hero3DView* heroView = GetHero3DViewById(view, trelkId, heroId);
  // The flag selects which area is meant, so it must be the same one that was used to show it.
  if (SpellCastAreaView* area = heroView ? heroView->GetSpellCastAreaView(isAutoAttack) : nullptr) area->Hide();
}

// ---------------------------------------------------------------- tutorial targets

namespace {

// Null when the template cannot be loaded. With a null parent the marker is created unattached, as
// the hero path needs, where the hero view itself takes it in.
GameObject* NewTutorialTarget(TemplatePool& pool, GameObject* parent) {
  TemplateRef t = pool.LoadTemplate(BattleViewService::kTutorialTargetPath);
  return t ? &t->Instantiate(parent) : nullptr;
}

}  // namespace

void BattleViewService::AddTutorialTargetToHero(Model& model, BattleView& view, int32_t heroId) {
  Hero3DView* heroView = GetHero3DViewById(model, view, heroId);
  if (!heroView) return;
  if (GameObject* marker = NewTutorialTarget(viewCreatingService.templatePool, nullptr)) {
    heroView->AddTutorialTarget(*marker);
  }
}

void BattleViewService::RemoveTutorialTargetFromHero(Model& model, BattleView& view, int32_t heroId) {
  if (Hero3DView* heroView = GetHero3DViewById(model, view, heroId)) heroView->RemoveTutorialTarget();
}

void BattleViewService::AddTutorialTargetToItem(BattleView& view, int32_t itemId) {
  // The result can be ignored: the marker is created as a child of the item's object and goes when
  // that is destroyed. Obstacles work the same way.
  if (ItemView* item = GetItemView(itemId, view)) NewTutorialTarget(viewCreatingService.templatePool, &item->Object());
}

void BattleViewService::AddTutorialTargetToObstacle(BattleView& view, int32_t obstacleId) {
  if (ObstacleView* obstacle = GetObstacleView(obstacleId, view)) {
    NewTutorialTarget(viewCreatingService.templatePool, &obstacle->Object());
  }
}

// ---------------------------------------------------------------- timer

BattleViewService::TimerText BattleViewService::TimerTextAt(const Model& model, int32_t targetTick, int32_t tick,
                                                            bool timeInSecs, bool showTicks) const {
  // Without tick constants the interval is 0, so the remaining time comes out as 0 whatever the
  // target.
  const int32_t interval = model.tickConstants ? model.tickConstants->tickIntervalMs : 0;
  // The subtraction is done in 64 bits, so two far-apart ticks cannot overflow.
  const double ms = static_cast<double>(targetTick - static_cast<int64_t>(tick)) * interval;
  // Rounded up, so a started second still counts: target 130, tick 100 and 50 ms per tick leave
  // 1500 ms, shown as 2 seconds. A target already passed gives a negative value, which the next
  // line raises to 0.
  int64_t secs = static_cast<int64_t>(std::ceil(static_cast<float>(ms / 1000.0)));
  if (secs < 0) secs = 0;
  TimerText out;
  if (timeInSecs) {
    out.text = std::to_string(secs);
    return out;
  }
  const int64_t minutes = secs / 60;
  const int64_t seconds = secs % 60;
  char buffer[64];
  if (showTicks) {
    // Seconds are padded to two digits: 65 seconds at tick 1200 read "1:05 - 1200", and without
    // ticks "1:05".
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld - %d", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), tick);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
  }
  out.text = buffer;
  // Red from 30 seconds down to zero: 0:30 is red, 0:31 is not, and 1:10 is not because a minute
  // is left. The plain seconds form returns before this and is not marked here.
  out.red = minutes <= 0 && seconds <= 30;
  return out;
}

// The callables are taken by value because the coroutine lives on across frames, when the caller's
// own objects may be gone. The model is a bare pointer and must outlive the routine.
platform::engine::Task<> BattleViewService::Timer_Routine(Model* model, int32_t targetTick, bool timeInSecs,
                                                          std::function<void(const TimerText&)> show,
                                                          std::function<void()> callback,
                                                          std::function<void()> onLastSeconds, bool showTicks) {
  bool warned = false;
  for (;;) {
    // Tested again on each frame, since the progress can disappear between two of them. The
    // routine then ends without calling callback, so callback means the target was reached.
    if (!model || !model->battle.progress) co_return;
    const int32_t tick = model->battle.progress->tickNum;
    const TimerText text = TimerTextAt(*model, targetTick, tick, timeInSecs, showTicks);
    if (show) show(text);
    // The warning is given once, on the first red frame. A timer that starts with 20 seconds left
    // gives it at once; one in plain seconds never does.
    if (text.red && !timeInSecs && !warned) {
      warned = true;
      if (onLastSeconds) onLastSeconds();
    }
    // Tested after the text is shown, so the final 0:00 is seen before the callback. If the target
    // has already passed at the start, the text is shown once and the callback follows without
    // waiting a frame.
    if (tick >= targetTick) break;
    co_await platform::engine::NextFrame();
  }
  if (callback) callback();
}
