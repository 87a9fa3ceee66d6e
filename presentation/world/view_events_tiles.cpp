// The tiles and obstacles.
#include "platform/world/transform.h"
#include "presentation/world/view_event_support.h"

namespace sim = trelk::simulation;

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using Context = ViewEventContext;
using view_events::HeroView;

// ---------------------------------------------------------------- obstacles

void OnShakeObstacle(const sim::ShakeObstacleEvent& e, Context& c) {
  c.services->battleViewService->ShakeObstacleView(*c.battleView, e.obstacleId);
}
void OnDestroyObstacle(const sim::DestroyObstacleEvent& e, Context& c) {
  c.services->battleViewService->HideObstacleView(*c.battleView, e.obstacleId);
}
void OnRespawnObstacle(const sim::RespawnObstacleEvent& e, Context& c) {
  c.services->battleViewService->ShowObstacleView(*c.battleView, e.obstacleId);
}

}  // namespace

void AddTileViewEvents(ViewEventHandlers& h) {
  AddViewEventHandler<sim::ShakeObstacleEvent, OnShakeObstacle>(h);
  AddViewEventHandler<sim::DestroyObstacleEvent, OnDestroyObstacle>(h);
  AddViewEventHandler<sim::RespawnObstacleEvent, OnRespawnObstacle>(h);
}
