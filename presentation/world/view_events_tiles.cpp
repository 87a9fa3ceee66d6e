// The special tiles and the obstacles: made, broken, shaken, switched and
// brought back. An event whose tile or obstacle has no view does nothing,
// except a tile coming back, which then gets one.
#include "items/tile_kinds.h"
#include "modes/mode_events.h"
#include "platform/world/transform.h"
#include "presentation/views/effects.h"
#include "presentation/views/tile_views.h"
#include "presentation/views/view_math.h"
#include "presentation/world/tile_view_events.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Context = ViewEventContext;

// Null means either that the tile has no entry or that the entry's weak reference has lost its
// view. Callers treat both alike.
TileView* TileViewOf(Context& c, int32_t tileId) {
  const auto it = c.battleView->tileViews.find(tileId);
  return it == c.battleView->tileViews.end() ? nullptr : it->second.Get();
}

// The model's lookup, else the state's list: an obstacle added during the
// last tick is not in the lookup yet.
trelk::model::ObstacleTO* FindObstacle(sim::BattleModel& model, int32_t obstacleId) {
  if (trelk::model::ObstacleTO* found = model.obstacleLookup.Find(obstacleId)) return found;
  return model.battle.progress ? model.battle.progress->GetObstacle(obstacleId) : nullptr;
}

// ---------------------------------------------------------------- tiles

void OnNewTile(const sim::NewTileEvent& e, Context& c) {
  if (e.tile) c.services->battleViewService->CreateTileView(*e.tile, *c.battleView, *c.battleModel);
}

// The view is only switched to its destroyed look. Its entry stays in tileViews, where
// OnRespawnTile finds it and shows it whole again.
void OnDestroyTile(const sim::DestroyTileEvent& e, Context& c) {
  if (TileView* view = TileViewOf(c, e.tileId)) view->ShowDestroyed();
}

void OnRespawnTile(const sim::RespawnTileEvent& e, Context& c) {
  if (!e.tile) return;
  if (TileView* view = TileViewOf(c, e.tile->id)) {
    view->ShowComplete();
  } else {
    // Reached when the tile never had a view, when its view is gone, or when RemoveTileEvent has
    // erased its entry.
    c.services->battleViewService->CreateTileView(*e.tile, *c.battleView, *c.battleModel);
  }
}

void OnShakeTile(const sim::ShakeTileEvent& e, Context& c) {
  if (TileView* view = TileViewOf(c, e.tileId)) view->Shake();
}

// Shared by the simulation's and the modes' update events. Only lightning tiles react: the cast
// gives null for other kinds of view and for a missing one.
void UpdateTile(const protobuf::Poly<trelk::model::tiles::TileTO>& tile, Context& c) {
  if (!tile) return;
  if (auto* lightning = dynamic_cast<LightningTileView*>(TileViewOf(c, tile->id))) lightning->UpdateTile(*tile);
}
void OnUpdateTile(const sim::UpdateTileEvent& e, Context& c) { UpdateTile(e.tile, c); }
void OnModeUpdateTile(const trelk::modes::UpdateTileEvent& e, Context& c) { UpdateTile(e.tile, c); }

void OnInvisibleTileAlpha(const sim::ChangeInvisibleTileAlphaEvent& e, Context& c) {
  // The alpha applies to InvisibleTileView only; the cast filters out other tiles.
  if (auto* grass = dynamic_cast<InvisibleTileView*>(TileViewOf(c, e.tileId))) grass->SetAlpha(e.alpha);
}

// ---------------------------------------------------------------- obstacles

void OnRemoveDestructibleObstacle(const trelk::modes::RemoveDestructibleObstacleEvent& e, Context& c) {
  c.services->battleViewService->RemoveObstacleView(*c.battleView, e.obstacle.id);
}

void OnDestroyObstacle(const sim::DestroyObstacleEvent& e, Context& c) {
  // The model and the view are looked up separately, as either may be missing: the view gives the
  // debris its color, the model gives the explosion its place.
  const trelk::model::ObstacleTO* obstacle = FindObstacle(*c.battleModel, e.obstacleId);
  // Stays at the default color when the obstacle has no view.
  platform::render::Color debris;
  if (ObstacleView* view = c.services->battleViewService->GetObstacleView(e.obstacleId, *c.battleView)) {
    // The color is read while the obstacle is still shown, before it is hidden.
    debris = view->GetDestroyedPieceColor();
    view->HideObstacle();
  }
  // By now the view is already hidden, so a missing position or effect service costs only the
  // explosion.
  if (!obstacle || !obstacle->position || !c.services->vfxService) return;
  GameObject* effect = c.services->vfxService->SpawnDestructibleObstacleExplosionEffect(
      view_math::ToWorld(*obstacle->position), *c.battleView);
  if (!effect) return;
  // The tint reaches the effect only if it has a WallExplosion among its children; otherwise it
  // keeps its own colors.
  if (auto* wall = effect->GetComponentInChildren<WallExplosion>(true)) wall->TintColor(debris);
}

// Shows again the view that OnDestroyObstacle hid, so unlike a respawned tile it needs only the
// obstacle's id.
void OnRespawnObstacle(const sim::RespawnObstacleEvent& e, Context& c) {
  c.services->battleViewService->ShowObstacleView(*c.battleView, e.obstacleId);
}

void OnShakeObstacle(const sim::ShakeObstacleEvent& e, Context& c) {
  c.services->battleViewService->ShakeObstacleView(*c.battleView, e.obstacleId);
}

}  // namespace

// This drops the map's weak reference and does not itself hide or destroy the view. Later events
// for the tile find nothing, and a respawn makes a new view.
void RemoveTileEvent::DoView(ViewEventContext& context) { context.battleView->tileViews.erase(tileId); }

void AddDestructibleObstacleEvent::DoView(ViewEventContext& context) {
  context.services->battleViewService->CreateAndAddObstacleView(*context.battleView, obstacleTO);
}

// The two UpdateTileEvent types share a name but come from different namespaces, so each needs its
// own handler here.
void AddTileViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::NewTileEvent, OnNewTile>(h);
  AddViewEventHandler<sim::DestroyTileEvent, OnDestroyTile>(h);
  AddViewEventHandler<sim::RespawnTileEvent, OnRespawnTile>(h);
  AddViewEventHandler<sim::ShakeTileEvent, OnShakeTile>(h);
  AddViewEventHandler<sim::UpdateTileEvent, OnUpdateTile>(h);
  AddViewEventHandler<trelk::modes::UpdateTileEvent, OnModeUpdateTile>(h);
  AddViewEventHandler<sim::ChangeInvisibleTileAlphaEvent, OnInvisibleTileAlpha>(h);
  AddViewEventHandler<trelk::modes::RemoveDestructibleObstacleEvent, OnRemoveDestructibleObstacle>(h);
  AddViewEventHandler<sim::DestroyObstacleEvent, OnDestroyObstacle>(h);
  AddViewEventHandler<sim::RespawnObstacleEvent, OnRespawnObstacle>(h);
  AddViewEventHandler<sim::ShakeObstacleEvent, OnShakeObstacle>(h);
}
