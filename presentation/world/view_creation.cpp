/*
 * Turns the battle's plain data for towers, obstacles, items, tiles and heroes into scene objects
 * with view components. A creator finds the content template, loads a scene template from a pool,
 * instantiates it, then places and primes the view; a missing piece ends in null, so callers must
 * check. Hero views also pass through a repository that keeps idle ones by template and skin and
 * resets each before lending it. The hero service then files them in a trelk's chain under the
 * hero's id. A hero's or tower's relation is judged from the player being watched, not from the
 * local one.
 */
#include "presentation/world/view_creation.h"

#include "battleclient/session/battle_simulator.h"
#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "platform/world/transform.h"
#include "presentation/views/item_views.h"
#include "presentation/views/projectile_view.h"
#include "presentation/views/tile_views.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/tower_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/template_paths.h"
#include "simulation/battle_model.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"
#include "simulation/repository_factory.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Teams = protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>;
using Heroes = trelk::simulation::BattleHeroService;

// Borrowed from the handler and possibly null, so the creators test it before they look anything
// up.
const trelk::gameconfig::GameConfig* ConfigOf(trelk::simulation::BattleConfigHandler& handler) {
  return handler.config.get();
}

}  // namespace

// The factory's config handler is dereferenced here, so it must be set before this service is
// made. The config inside it may be missing; the creators then return null.
ViewCreatingService::ViewCreatingService(TemplatePool& pool, TemplatePool& heroPool, BattleRepositoryFactory& factory,
                                         BattleTimeMultiplier& multiplier, VFXService* vfx)
    : battleRepositoryFactory(factory),
      templatePool(pool),
      heroTemplatePool(heroPool),
      battleTimeMultiplier(multiplier),
      battleConfigHandler(*factory.battleConfigHandler),
      vfxService(vfx) {}

// Works between any two players and may answer None, unlike GetHeroRelation below.
ViewPlayerRelation ViewCreatingService::GetViewPlayerRelation(const Teams& teams, int32_t a, int32_t b) {
  return RelationBetween(teams, a, b);
}

// Judges a player from the side of the one being watched. It never answers None: whoever is
// neither that player nor a teammate counts as an enemy. The id is compared first, since a player
// is also on its own team.
ViewPlayerRelation ViewCreatingService::GetHeroRelation(const Teams& teams, const BattleView& view, int32_t id) {
  if (id == view.spectatingMappedPlayerId) return ViewPlayerRelation::Myself;
  if (trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(teams, view.spectatingMappedPlayerId, id)) {
    return ViewPlayerRelation::SameTeam;
  }
  return ViewPlayerRelation::Enemy;
}

// Builds two objects, the tower's view and the model as its child, and connects them in Init.
// Returns null if the content template, either scene template or either component is missing. The
// tower's position must be set.
Tower3DView* ViewCreatingService::CreateTowerView(const Teams& teams, BattleView& view,
                                                  const trelk::model::HeroTO& tower, GameObject& parent,
                                                  PlayerSettingsSource settings,
                                                  AudioService* audioService) {
  const auto* config = ConfigOf(battleConfigHandler);
  const trelk::gameconfig::HeroTemplate* templ =
      config && tower.templateId ? battleConfigHandler.HeroById(*tower.templateId) : nullptr;
  if (!templ) return nullptr;
  // Both look-ups come before anything is instantiated, so the early returns leave nothing in the
  // scene.
  TemplateRef viewTemplate = templatePool.LoadTemplate(kTower3DViewPath);
  if (!viewTemplate) return nullptr;
  GameObject& object = viewTemplate->Instantiate(&parent);
  object.SetName(object.Name() + std::to_string(tower.heroId));
  Transform::Of(object).SetPosition(view_math::ToWorld(*tower.position));
  auto* towerView = object.GetComponent<Tower3DView>();
  if (!towerView) {
    object.Destroy();
    return nullptr;
  }
  // Init relies on a view that already has its services, so they are handed over first. The
  // settings source is moved and must not be used after this line.
  towerView->InitDependencies(&view, vfxService, std::move(settings), audioService);
  // A template without a model name asks for the bare folder path. If nothing loads, the branch
  // below takes the tower away again.
  TemplateRef modelTemplate = templatePool.LoadTemplate("World/Towers/" + templ->model.value_or(""));
  GameObject* model = modelTemplate ? &modelTemplate->Instantiate(&object) : nullptr;
  TowerModel* towerModel = model ? model->GetComponent<TowerModel>() : nullptr;
  if (!towerModel) {
    // A model that is no tower model shows nothing.
    if (model) model->Destroy();
    towerView->Destroy();
    return nullptr;
  }
  const float s = templ->scaleFactor;
  // Scales the model and not the tower's object, so whatever else hangs under the view keeps its
  // size.
  Transform::Of(*model).SetLocalScale({s, s, s});
  // The last argument tells the view whether this tower can attack at all: a power of 0 gives
  // false.
  towerView->Init(GetHeroRelation(teams, view, tower.mappedPlayerId), *templ, tower, *towerModel,
                  Heroes::GetHeroAttackPower(&tower) > 0);
  return towerView;
}

// Needs a known template and a loadable scene object. The result is also null when the
// instantiated object has no ObstacleView component.
ObstacleView* ViewCreatingService::CreateObstacleView(const trelk::model::ObstacleTO& obstacle, GameObject& parent) {
  const auto* config = ConfigOf(battleConfigHandler);
  const trelk::gameconfig::ObstacleTemplate* templ =
      config && obstacle.templateId ? config->GetObstacleTemplate(*obstacle.templateId) : nullptr;
  if (!templ) {
    common::MWLogger::Warn("cannot find obstacle template " + obstacle.templateId.value_or(""));
    return nullptr;
  }
  TemplateRef t = templatePool.LoadTemplate(OBSTACLES_PATH + templ->viewName.value_or(""));
  if (!t) return nullptr;
  GameObject& object = t->Instantiate(&parent);
  // Named by id, so obstacle 7 becomes "Obstacle7" whatever its template is called.
  object.SetName("Obstacle" + std::to_string(obstacle.id));
  Transform::Of(object).SetPosition(view_math::ToWorld(*obstacle.position));
  return object.GetComponent<ObstacleView>();
}

ItemView* ViewCreatingService::CreateItemView(trelk::simulation::BattleModel& model,
                                              const trelk::model::items::ItemTO& item, GameObject& parent,
                                              int32_t spectatingMappedPlayerId) {
  const auto* config = ConfigOf(battleConfigHandler);
  const auto* templ = config && item.templateId ? config->GetItemTemplate(*item.templateId) : nullptr;
  // The position is checked here, ahead of instantiation, because both placing and sorting
  // dereference it later.
  if (!templ || templ->itemViewAsset.value_or("").empty() || !item.position.get()) return nullptr;
  TemplateRef t = templatePool.LoadTemplate(ITEM_PATH + *templ->itemViewAsset);
  if (!t) return nullptr;
  GameObject& object = t->Instantiate(&parent);
  object.SetName(item.templateId.value_or("") + "-" + std::to_string(item.id));
  // An object without the component could never be driven or removed through a view, so it is
  // destroyed at once.
  auto* itemView = object.GetComponent<ItemView>();
  if (!itemView) {
    object.Destroy();
    return nullptr;
  }
  Transform::Of(object).SetPosition(view_math::ToWorld(*item.position));
  itemView->Init(this, model, item, *templ, spectatingMappedPlayerId);
  // Sorts by the raw y of the battle position, not by the world position set above.
  itemView->Sort(GetSortIndex(static_cast<float>(item.position->y)));
  return itemView;
}

// Same path as for items, except that a tile without a bound is accepted and that the view gets
// its services in a separate step before Init.
TileView* ViewCreatingService::CreateTileView(BattleView& view, const trelk::model::tiles::TileTO& tile,
                                              GameObject& parent, trelk::simulation::BattleModel& model) {
  const auto* config = ConfigOf(battleConfigHandler);
  const auto* templ = config && tile.templateId ? config->GetTileTemplate(*tile.templateId) : nullptr;
  if (!templ || templ->tileViewAsset.value_or("").empty()) return nullptr;
  TemplateRef t = templatePool.LoadTemplate("World/Tiles/" + *templ->tileViewAsset);
  if (!t) return nullptr;
  GameObject& object = t->Instantiate(&parent);
  object.SetName(tile.templateId.value_or("") + "-" + std::to_string(tile.id));
  // Bounds are in thousandths of a unit: x 2500 becomes 2.5. The position is local, so it counts
  // from the parent. Without a bound the object stays where its template puts it.
  if (tile.bound) {
    Transform::Of(object).SetLocalPosition(
        {static_cast<float>(tile.bound->x / 1000.0), static_cast<float>(tile.bound->y / 1000.0), 0});
  }
  TileView* tileView = object.GetComponent<TileView>();
  if (!tileView) {
    object.Destroy();
    return nullptr;
  }
  // Has to precede Init, which starts the view on its tile and may already need these services.
  tileView->InitDependencies(&battleTimeMultiplier, &battleConfigHandler, &templatePool, this, &model);
  tileView->Init(view, tile);
  return tileView;
}

// Hero models come from a pool of their own, apart from the other templates. An empty skin id
// means the hero's plain model.
TemplateRef ViewCreatingService::LoadHeroModel(const trelk::gameconfig::HeroTemplate& hero, const std::string& skinId) {
  return heroTemplatePool.LoadTemplate(skinId.empty() ? TemplatePathHelper::GetHeroTemplatePath(hero)
                                                      : TemplatePathHelper::GetHeroTemplatePathWithSkin(hero, skinId));
}

// Makes a hero's figure without any view around it. Returns null for an unknown hero, or when
// neither the skin's model nor the plain one loads.
GameObject* ViewCreatingService::CreateHero3DObject(const std::string& templateId, const std::string& skinId) {
  const auto* config = ConfigOf(battleConfigHandler);
  const trelk::gameconfig::HeroTemplate* hero = config ? battleConfigHandler.HeroById(templateId) : nullptr;
  if (!hero) return nullptr;
  TemplateRef model = LoadHeroModel(*hero, skinId);
  // A skin without a model of its own falls back on the hero's look.
  if (!model && !skinId.empty()) model = LoadHeroModel(*hero, "");
  if (!model) return nullptr;
  // A scale of 0 or below counts as 1; otherwise the figure would vanish or be mirrored.
  const float scale = hero->scaleFactor > 0 ? hero->scaleFactor : 1.0f;
  // Created without a parent, so the caller has to attach it, as AddHero3DObjectToHero3DView does,
  // or destroy it.
  GameObject& object = model->Instantiate(nullptr);
  object.SetName(templateId);
  Transform::Of(object).SetLocalScale({scale, scale, scale});
  return &object;
}

// Takes a ready path, so there is no content look-up and no fallback to another model. The scale
// is applied as given, even if it is 0.
GameObject* ViewCreatingService::CreateHero3DObject(const std::string& path, float scaleFactor) {
  TemplateRef model = heroTemplatePool.LoadTemplate(path);
  if (!model) return nullptr;
  GameObject& object = model->Instantiate(nullptr);
  object.SetName(path);
  Transform::Of(object).SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  return &object;
}

// Gives a hero view its figure, replacing the one it had, and then starts the view with its
// relation. Used both for a new view and for one whose template no longer matches.
void ViewCreatingService::AddHero3DObjectToHero3DView(const Teams& teams, BattleView& view, Hero3DView& heroView,
                                                      GameObject& model, int32_t mappedPlayerId,
                                                      const std::string& templateId) {
  // The old figure goes first, so the view never holds two models.
  heroView.DestroyHeroModel();
  // Searches inactive objects too, so an animator on a hidden part of the model is still found.
  heroView.animator = model.GetComponentInChildren<platform::animation::Animator>(true);
  heroView.SetHeroModel(model, templateId);
  GameObject* angle = heroView.heroAngle.Get();
  // A view without an angle object carries the model directly, and then the figure is still shown.
  model.SetParent(angle ? angle : &heroView.Object());
  // Done after the parenting, so that the zero is measured from the new parent and the figure
  // stands right on its hero.
  Transform::Of(model).SetLocalPosition({0, 0, 0});
  heroView.Init(GetHeroRelation(teams, view, mappedPlayerId));
}

// ---------------------------------------------------------------- hero views

HeroViewRepository::HeroViewRepository(ViewCreatingService& creating, VFXService* vfx, AudioService* audio,
                                       PlayerSettingsSource settings)
    : viewCreatingService(creating), vfxService(vfx), audioService(audio), localPlayer(std::move(settings)) {}

HeroViewRepository::~HeroViewRepository() = default;

// A hero "h" without a skin gives "h-", and with skin "s" it gives "h-s". A missing skin and an
// empty one share a key, which fits, as both load the plain model.
std::string HeroViewRepository::GetHeroViewKey(const trelk::model::HeroTO& hero) {
  return hero.templateId.value_or("") + "-" + hero.skinId.value_or("");
}

// Does the work needed once per view: object, services, figure and cast areas. What belongs to one
// particular hero, such as its id or health, is left to Reset in CreateHeroView.
Hero3DView* HeroViewRepository::NewHeroView(trelk::simulation::BattleModel& model, BattleView& view,
                                            const trelk::model::HeroTO& hero) {
  TemplateRef t = viewCreatingService.templatePool.LoadTemplate(ViewCreatingService::kHero3DViewPath);
  if (!t) return nullptr;
  GameObject& object = t->Instantiate(&view.viewRoot);
  auto* heroView = object.GetComponent<Hero3DView>();
  if (!heroView) {
    object.Destroy();
    return nullptr;
  }
  // Must come before the figure is attached, because attaching it already calls Init.
  heroView->InitDependencies(&viewCreatingService.templatePool, &viewCreatingService.battleRepositoryFactory,
                             &viewCreatingService.battleTimeMultiplier, &viewCreatingService, &view, vfxService,
                             audioService, localPlayer);
  const std::string templateId = hero.templateId.value_or("");
  if (GameObject* heroModel = viewCreatingService.CreateHero3DObject(templateId, hero.skinId.value_or(""))) {
    viewCreatingService.AddHero3DObjectToHero3DView(model.battle.progress->teams, view, *heroView, *heroModel,
                                                    hero.mappedPlayerId, templateId);
  } else {
    // Attaching a figure calls Init itself, so this branch makes the same call for a view without
    // one. Either way Init runs once here.
    heroView->Init(ViewCreatingService::GetHeroRelation(model.battle.progress->teams, view, hero.mappedPlayerId));
  }
  const auto& config = viewCreatingService.battleConfigHandler;
  if (hero.spellTemplateId && config.config) {
    // A spell that the content does not know is skipped, and the hero still gets its view.
    if (const auto* spell = config.config->GetSpellTemplate(*hero.spellTemplateId)) heroView->InitSpellCastArea(*spell);
  }
  if (config.config) {
    // The automatic attack's area comes from the hero's content template, while the spell above
    // comes from the battle's hero data.
    if (const auto* templ = config.HeroById(templateId)) {
      if (const auto* spell = config.config->GetSpellTemplate(templ->autoAttackSpellId)) {
        heroView->InitAutoSpellCastArea(*spell, static_cast<int32_t>(templ->attackRange));
      }
    }
  }
  return heroView;
}

// Lends an idle view of the same template and skin or makes a new one, then primes it in the same
// way. Null means that no view could be built.
Hero3DView* HeroViewRepository::CreateHeroView(trelk::simulation::BattleModel& model, BattleView& view,
                                               const trelk::model::HeroTO& hero,
                                               const common::LongPosition& position) {
  const std::string key = GetHeroViewKey(hero);
  Hero3DView* heroView = nullptr;
  // Idle views whose objects went with an earlier scene are skipped.
  while (!heroView && pool.IdleCount(key) > 0) {
    // Each Borrow takes one entry out, so the loop ends even if all of them are dead. The count is
    // checked first, so the empty reference from the factory is only there to satisfy the
    // signature.
    heroView = pool.Borrow(key, [] { return platform::engine::WeakRef<Hero3DView>(); }).Get();
  }
  if (!heroView) heroView = NewHeroView(model, view, hero);
  if (!heroView) return nullptr;
  // A lent view was switched off by RemoveHeroView and has to be switched on again.
  heroView->Object().SetActive(true);
  // Kept on the view so that RemoveHeroView can file it under the right key without the hero's
  // data.
  heroView->heroKey = key;
  const std::string templateId = hero.templateId.value_or("");
  // Compares the template only; a change of skin is already covered by the key. A view that was
  // made without a figure gets a second try here, and is used without one if that fails too.
  if (templateId != heroView->heroModelTemplateId) {
    if (GameObject* heroModel = viewCreatingService.CreateHero3DObject(templateId, hero.skinId.value_or(""))) {
      viewCreatingService.AddHero3DObjectToHero3DView(model.battle.progress->teams, view, *heroView, *heroModel,
                                                      hero.mappedPlayerId, templateId);
    }
  }
  // Runs for new and lent views alike. This is what clears the former hero's id, health and name
  // from a reused view.
  heroView->Reset(model, view, hero, position, viewCreatingService.battleRepositoryFactory.localisationRepository);
  return heroView;
}

// Ends a loan; null and destroyed views are ignored. Call it once per loan, since each call adds
// an entry to the pool. The chain that lists the view is not touched here.
void HeroViewRepository::RemoveHeroView(Hero3DView* heroView, const std::function<void(Hero3DView&)>& onRemoving) {
  if (!heroView || heroView->IsDestroyed()) return;
  // The callback runs while the view is still active and before anyone can borrow it again.
  if (onRemoving) onRemoving(*heroView);
  heroView->Object().SetActive(false);
  // The pool holds a weak reference, so it does not keep a view alive past its scene.
  // CreateHeroView skips the ones that have died.
  pool.Return(heroView->heroKey, platform::engine::WeakRef<Hero3DView>(heroView));
}

// Places the hero at its own position, which must be set.
Hero3DView* HeroViewService::CreateAndAddHero3DView(trelk::simulation::BattleModel& model, Trelk3DView& chain,
                                                    const trelk::model::HeroTO& hero, BattleView& view,
                                                    bool isActiveHero) {
  return CreateAndAddHero3DView(model, chain, hero, *hero.position, view, isActiveHero);
}

Hero3DView* HeroViewService::CreateAndAddHero3DView(trelk::simulation::BattleModel& model, Trelk3DView& chain,
                                                    const trelk::model::HeroTO& hero,
                                                    const common::LongPosition& position, BattleView& view,
                                                    bool isActiveHero) {
  // A hero already in the chain gives null, not its existing view, so null does not always mean
  // failure. Checking first also avoids borrowing a view for nothing.
  if (chain.Holds(hero.heroId)) return nullptr;
  Hero3DView* heroView = heroViewRepository.CreateHeroView(model, view, hero, position);
  if (!heroView) return nullptr;
  chain.hero3DView[heroView->HeroId()] = heroView;
  // Heroes that are not active are filed in the chain as well, but switched off, since
  // CreateHeroView has just switched them on. Invisibility is looked at only for the active one.
  if (!isActiveHero) {
    heroView->Object().SetActive(false);
  } else if (Heroes::IsHeroInvisible(&hero)) {
    // The local player still sees its own invisible hero at half alpha; to others it is hidden.
    heroView->Hide(hero.mappedPlayerId == model.localMappedPlayerId);
  }
  return heroView;
}

// Files a view that already exists. If the chain holds that id, the entry is kept and false comes
// back.
bool HeroViewService::AddHero3DViewToTrelk(Trelk3DView& chain, Hero3DView& heroView) {
  if (chain.Holds(heroView.HeroId())) return false;
  chain.hero3DView[heroView.HeroId()] = &heroView;
  return true;
}

void HeroViewService::PlayBlinkingAnimation(Trelk3DView& chain, int32_t heroId, int32_t durationMs) {
  // Does nothing if the chain has no view for this hero.
  if (Hero3DView* v = chain.Find(heroId)) v->PlayBlinkAnimation(durationMs);
}

void HeroViewService::UpdateCollisionWarningState(Trelk3DView& chain, bool state) {
  for (auto& [id, ref] : chain.hero3DView) {
    // Entries are weak, so a view that is gone reads as null and is passed over.
    if (Hero3DView* v = ref.Get()) v->UpdateCollisionWarningState(state);
  }
}

// Works out where the hero will be after one batch of ticks if it keeps its direction, and stores
// that point on the trelk's chain. No object is made here.
void TurnIndicationService::AddTurnIndicator(IBattleView* view, trelk::model::TrelkTO* trelk, int32_t ticksPerBatch,
                                             int32_t) {
  if (!trelk || !trelk->hero) return;
  const trelk::model::HeroTO& hero = *trelk->hero;
  const trelk::simulation::DirectionService directions;
  // Distance covered in the batch: 100 per tick over 5 ticks gives 500, half a unit. Widened to 64
  // bits before multiplying, so the product cannot overflow 32.
  const int64_t reach = static_cast<int64_t>(Heroes::GetHeroSpeed(hero, trelk->speed)) * ticksPerBatch;
  // The unit step is 1000 per axis: scaled to `reach` as a move is.
  const common::LongPosition at = directions.GetPositionInDirection(*hero.position, hero.direction, reach);
  // Gives null both for a null view and for another kind of IBattleView, and then nothing is
  // stored.
  auto* battleView = dynamic_cast<BattleView*>(view);
  if (!battleView) return;
  if (Trelk3DView* chain = battleView->FindTrelk3DView(trelk->trelkId)) {
    // Divides as double before narrowing to float: 2500 becomes 2.5 world units.
    chain->turnIndicatorPosition = {static_cast<float>(at.x / 1000.0), static_cast<float>(at.y / 1000.0)};
  }
}
