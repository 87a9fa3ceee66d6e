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
#include "simulation/testing/battle_fixture.h"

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
  void ActivateItem(model::BattleProcessContext&) override;
};

class DropItem : public protobuf::PolyMessage<DropItem, gameconfig::ItemTemplate> {
 public:
  PB_FIELDS()
  std::unique_ptr<protobuf::IPolyMessage> CreateItemTO(model::CreateItemContext&) const override;
};

class RecordingPlanner final : public simulation::PathfindingService {
 public:
  ~RecordingPlanner() override;
  void RequestPath(std::vector<LongPosition>& pathPoints, model::BattleProcessContext&,
                   const LongPosition& from, const LongPosition& to, int64_t, bool) override;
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
  ~RecordingReActor() override;
  void Start(model::BattleProcessContext&) override;
  void ChangeDirection(model::TrelkTO& trelk, Direction d) override;
  void UseSpell(int32_t player, std::optional<std::string> spell, int32_t heroId, int32_t tick,
                std::optional<LongPosition> aim) override;
  void UseTrelkSpell(int32_t player, std::optional<std::string> spell, int32_t trelkId,
                     int32_t tick) override;
  void BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) override;
  void End(model::BattleProcessContext&) override;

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
  explicit LeafFixture(gameconfig::MapTemplate map = simulation::testing::OpenMap());
  ~LeafFixture();
  LeafFixture(const LeafFixture&) = delete;
  LeafFixture& operator=(const LeafFixture&) = delete;

  model::TrelkTO& Chain(int32_t player, LongPosition at, Direction facing = Direction::E);
  model::TrelkTO& First() { return rules.progress.trelks.front(); }

  // A context for the first chain over the current progress.
  model::BehaviourContext& Context();
  BehaviourReturnCode Run(model::BehaviourTO& node);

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

// The leaf fixture over the given map, with its NPC service at hand.
struct NpcFixture : LeafFixture {
  explicit NpcFixture(gameconfig::MapTemplate m) : LeafFixture(std::move(m)) {}
  simulation::NPCService& Npcs();
};

// The open map with a playable area of w x h.
gameconfig::MapTemplate MapOfArea(int64_t w, int64_t h);

}  // namespace trelk::ai::testing

PB_EXTERN_POLY(trelk::ai::testing::DropItem);
PB_EXTERN_POLY(trelk::ai::testing::DropItemTO);
