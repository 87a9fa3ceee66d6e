#pragma once

// The gacha section of the shop page: one tile per gacha sold, its price or
// its video offer with the countdown to the next free opening; a tap hands
// the gacha to the home screen's gacha purchaser.

#include "platform/engine/scene.h"

class GlobalContext;
class GachaPurchaser;

class GachaShop : public platform::engine::Component {
 public:
  virtual void InitDependencies(GlobalContext& globalContext);
  void Init(GachaPurchaser* purchaser);
  void RefreshGachas();
  void UpdateNotifications();
  bool HasNotifications() const;

  GachaPurchaser* gachaPurchaser = nullptr;
  GlobalContext* globalContext = nullptr;
};
