// A battle over the fixture's open map with the real chain rules, whose path
// planner records each request and answers the straight way there (or
// nothing, when told to refuse), and a reactor that records its commands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/behaviour_conditions.h"
#include "ai/leaves.h"
#include "ai/npc_tools.h"
#include "gameconfig/item_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/hero_service.h"
#include "simulation/loot_service.h"
#include "simulation/npc_service.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/trelk_service.h"
#include "wiring/client_types.h"

namespace trelk::ai::testing {

using common::LongPosition;
using model::BehaviourReturnCode;
using model::Direction;
namespace bt = gameconfig::behaviours;

// An item kind for drop tests: counts its activations.
class DropItemTO : public protobuf::PolyMessage<DropItemTO, model::items::ItemTO> {
 public:
  int32_t activations = 0;
  PB_FIELDS(PB_FIELD(100, activations))
  void ActivateItem(model::BattleProcessContext&) override { ++activations; }
};

class DropItem : public protobuf::PolyMessage<DropItem, gameconfig::ItemTemplate> {
 public:
  PB_FIELDS()
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext&) const override {
    auto item = std::make_unique<DropItemTO>();
    item->templateId = id;
    return item;
  }
};

class RecordingPlanner final : public simulation::PathfindingService {
 public:
  void RequestPath(std::vector<LongPosition>& pathPoints, model::BattleProcessContext&,
                   const LongPosition& from, const LongPosition& to, int64_t, bool) override {
    requests.push_back(to);
    pathPoints.clear();
    if (!refuse) pathPoints = {from, to};
  }
  std::vector<LongPosition> requests;
  bool refuse = false;
};

class RecordingReActor final : public model::ReActor {
 public:
  struct Spell {
    int32_t player;
    std::string spell;
    int32_t id;
    int32_t tick;
    std::optional<LongPosition> aim;
  };
  void Start(model::BattleProcessContext&) override { ++starts; }
  void ChangeDirection(model::TrelkTO& trelk, Direction d) override {
    turns.emplace_back(trelk.trelkId, d);
  }
  void UseSpell(int32_t player, std::optional<std::string> spell, int32_t heroId, int32_t tick,
                std::optional<LongPosition> aim) override {
    spells.push_back({player, spell.value_or(""), heroId, tick, aim});
  }
  void UseTrelkSpell(int32_t player, std::optional<std::string> spell, int32_t trelkId,
                     int32_t tick) override {
    trelkSpells.push_back({player, spell.value_or(""), trelkId, tick, std::nullopt});
  }
  void BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) override {
    powerUps.emplace_back(powerUpId, tick);
  }
  void End(model::BattleProcessContext&) override { ++ends; }

  std::vector<std::pair<int32_t, Direction>> turns;
  std::vector<Spell> spells;
  std::vector<Spell> trelkSpells;
  std::vector<std::pair<int32_t, int32_t>> powerUps;
  int32_t starts = 0;
  int32_t ends = 0;
};

// Players 1 (team 1) and 2 (team 2) with bunny decks; chains are added by the tests.
class LeafFixture {
 public:
  explicit LeafFixture(gameconfig::MapTemplate map = simulation::testing::OpenMap())
      : rules(std::move(map)) {
    wiring::RegisterClientTypes();
    auto& f = rules.factory;
    f.trelkService = std::make_unique<simulation::BattleTrelkService>(
        *f.battleConfigHandler, *f.battleInitSettingsHelper,
        static_cast<simulation::BattleHeroService&>(*f.heroService), *f.battleModelHelper,
        *f.directionService, planner);
    // The NPC service holds the chain rules it was built with.
    f.npcService = std::make_shared<simulation::NPCService>(
        *f.battleConfigHandler, static_cast<simulation::BattleTrelkService*>(f.trelkService.get()),
        f.randomNumberGenerator.get(), f.lootService.get());
    rules.AddPlayer(1, 1, {"bunny"});
    rules.AddPlayer(2, 2, {"bunny"});
  }

  model::TrelkTO& Chain(int32_t player, LongPosition at, Direction facing = Direction::E) {
    return rules.AddChain(player, at, facing);
  }
  model::TrelkTO& First() { return rules.progress.trelks.front(); }

  // A context for the first chain over the current progress.
  model::BehaviourContext& Context() {
    model::TrelkTO& self = First();
    context.emplace(rules.Context(), self, LongPosition(0, 0), *self.hero);
    return *context;
  }
  BehaviourReturnCode Run(model::BehaviourTO& node) { return node.Behave(Context(), reactor); }

  // A node as its template builds it.
  template <class Node, class Template>
  static Node Build(const Template& t) {
    std::unique_ptr<protobuf::IPolyMessage> made = t.CreateBehaviourTO();
    return *dynamic_cast<Node*>(made.get());
  }

  int32_t Draws() const { return rules.progress.pseudoRandomCalls; }

  RecordingPlanner planner;
  simulation::testing::RulesFixture rules;
  RecordingReActor reactor;
  std::optional<model::BehaviourContext> context;
};

}  // namespace trelk::ai::testing

PB_EXTERN_POLY(trelk::ai::testing::DropItem);
PB_EXTERN_POLY(trelk::ai::testing::DropItemTO);
