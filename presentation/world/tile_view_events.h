#pragma once

// The tile and obstacle events the presentation makes itself (the
// simulation's carry plain data and are played by the view service's table).

#include <cstdint>
#include <utility>

#include "model/projectiles.h"
#include "presentation/world/view_service.h"

// Forgets the tile's view; its scene object stays.
struct RemoveTileEvent final : ViewEvent {
  explicit RemoveTileEvent(int32_t tileId_) : tileId(tileId_) {}
  void DoView(ViewEventContext& context) override;
  int32_t tileId;
};

// Shows the obstacle again (its view re-activated, or made) and places it.
struct AddDestructibleObstacleEvent final : ViewEvent {
  explicit AddDestructibleObstacleEvent(trelk::model::ObstacleTO obstacleTO_) : obstacleTO(std::move(obstacleTO_)) {}
  void DoView(ViewEventContext& context) override;
  trelk::model::ObstacleTO obstacleTO;
};
