// A battle of the fixture configuration with the client's types registered
// before its factory is built (so the item rules are installed), chains
// whose leading heroes stand in the heroes' collision index, and the tick's
// scheduled-action and pickup steps.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gameconfig/game_config.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/tile_templates.h"
#include "items/item_kinds.h"
#include "items/periodic_effects.h"
#include "items/tile_kinds.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/item_creation.h"
#include "simulation/scheduled_actions.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/view_events.h"
#include "wiring/client_types.h"

namespace trelk::items::testing {

using common::LongPosition;

// The queued events of one type, in queue order.
template <class E>
std::vector<const E*> EventsOf(const simulation::ActionEventQueue& q) {
  std::vector<const E*> out;
  for (size_t i = 0; i < q.Count(); ++i) {
    if (const E* e = q.As<E>(i)) out.push_back(e);
  }
  return out;
}

struct Registered {
  Registered() { wiring::RegisterClientTypes(); }
};

// Answers every twister draw with `next`; recorded draws are still logged.
class ScriptedRandom final : public simulation::RandomNumberGenerator {
 public:
  ScriptedRandom();
  ~ScriptedRandom() override;
  int32_t GetInRange(int32_t, int32_t) override;
  int32_t next = 0;
};

// A healing item template of the given share, touchable within `radius`.
gameconfig::items::HealingItem Healing(int32_t percentage, int32_t radius = 300);

// Out of line: the fixture's members are built and destroyed in one unit,
// not in every test file.
struct ItemsFixture : Registered, simulation::testing::RulesFixture {
  ItemsFixture();
  ~ItemsFixture();

  gameconfig::GameConfig& Config() { return *factory.battleConfigHandler->config; }

  template <class T>
  T& AddItemTemplate(std::string id, T t) {
    t.id = id;
    Config().items.Set(id, protobuf::Poly<gameconfig::ItemTemplate>(std::move(t)));
    return *Config().items.Find(id)->As<T>();
  }
  template <class T>
  T& AddTileTemplate(std::string id, T t) {
    t.id = id;
    Config().tiles.Set(id, protobuf::Poly<gameconfig::TileTemplate>(std::move(t)));
    return *Config().tiles.Find(id)->As<T>();
  }

  // A chain of the player with a leading hero of the given health at `at`.
  model::TrelkTO& Chain(int32_t player, LongPosition at, int32_t hp = 1000, int32_t maxHp = 1000);
  // Enters every chain's leading hero into the heroes' index (after the
  // chains are made: the list may move them).
  void IndexHeroes();

  model::items::ItemTO* Place(const std::string& templateId, LongPosition at);

  // The pickup step for one chain: its leader's box against the items.
  void Touch(model::TrelkTO& chain);

  // The scheduled actions of tick `tick`.
  void RunTick(int32_t tick);

  ScriptedRandom& ScriptRandom();
  std::unique_ptr<simulation::RandomNumberGenerator> replacedRandom;
};

}  // namespace trelk::items::testing
