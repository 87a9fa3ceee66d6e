#pragma once

// The views of the special tiles and of the obstacles.

#include "platform/engine/scene.h"

class TileView : public platform::engine::Component {};

class ObstacleView : public platform::engine::Component {
 public:
  virtual void HideObstacle() { Object().SetActive(false); }
  virtual void ShowCompleteObstacle() { Object().SetActive(true); }
  virtual void ShakeObstacle() {}
};
