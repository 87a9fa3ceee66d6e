/*
 * Short inline lookups that spare the handlers from walking through the event context, the
 * services and the factory themselves.
 */
#pragma once

// What the view events' handlers share: the lookups every family makes.

#include <cstdint>

#include "gameconfig/game_config.h"
#include "presentation/world/view_service.h"
#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"

namespace view_events {

// The context's services, battle model and battle view must be set. The result may be null, so
// callers check it.
inline Hero3DView* HeroView(ViewEventContext& c, int32_t heroId) {
  return c.services->battleViewService->GetHero3DViewById(*c.battleModel, *c.battleView, heroId);
}

inline Tower3DView* TowerView(ViewEventContext& c, int32_t id) {
  return c.services->battleViewService->GetTowerViewById(*c.battleView, id);
}

// Borrowed from the handler, which keeps ownership.
inline const trelk::gameconfig::GameConfig* Config(ViewEventContext& c) {
  return c.battleRepositoryFactory->battleConfigHandler->config.get();
}

inline IBattleViewHud* Hud(ViewEventContext& c) { return c.services->battleUIService; }

}  // namespace view_events
