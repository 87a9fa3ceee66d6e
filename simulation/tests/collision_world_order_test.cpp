// The worlds a tick sees visit their items in the order a rebuild from the
// state gives (as a rollback or a rejoin builds them), whatever was added to
// them since they were built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/tests/tick_loop_suite.h"

namespace trelk::simulation {
namespace {

using namespace testing;

// The ids of the whole world, in visiting order.
std::vector<std::string> VisitOrder(NGCollisionRepository& world) {
  std::vector<std::string> ids;
  for (common::NGQuadTreeItem* item :
       world.FindCollisions(model::BoundingBoxTO(LongPosition(0, 0), int64_t{100000}))) {
    ids.push_back(item->GetNGItemId());
  }
  return ids;
}

struct OrderCase {
  const char* name;
  // Items made between ticks (at tower1's place and size), by id; a negative
  // id ends the item of that id.
  std::vector<int32_t> steps;
};

TEST_F(TickLoopTest, TheNonMovableWorldVisitsAsItsRebuildFromTheStateDoes) {
  const OrderCase cases[] = {
      // Live, the item would follow the tower it was added after.
      {"an item beside a tower", {50}},
      // 60 takes the slot 52 freed: it comes before 51 in the items map.
      {"an item in a freed slot", {50, 52, 51, -52, 60}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptBuilder b;
    b.Level("walled-1")
        .Player(Participant("a", 1, {"knight"}))
        .Player(Participant("b", 2, {"archer"}));
    b.Configure([](gameconfig::GameConfig& config) {
      gameconfig::UnknownItemTemplate coin;
      coin.id = "coin";
      coin.collisionRadius = config.HeroById("tower")->boundingRadius;
      config.items.Set("coin", protobuf::Poly<gameconfig::ItemTemplate>(coin));
    });
    DeterminismHarness h(b.Build());
    BattleRig rig(h.Config(), h.Battle(), "a");
    const model::HeroTO* tower = nullptr;
    for (const model::HeroTO& t : rig.model->battle.progress->towers)
      tower = t.position ? &t : tower;
    ASSERT_NE(tower, nullptr);
    const LongPosition at = *tower->position;
    const int64_t radius = h.Config()->HeroById("tower")->boundingRadius;
    rig.Tick();
    rig.ApplyBetweenTicks([&](model::BattleProcessContext& context) {
      for (int32_t step : c.steps) {
        const std::string ngId = ItemNGCollidable::GetNGItemIdByItemId(step < 0 ? -step : step);
        if (step < 0) {
          context.nonMovableCollisionRepository->DestroyItem(ngId);
          context.GetProgress().items.Remove(-step);
          continue;
        }
        model::items::UnknownItemTO item;
        item.id = step;
        item.templateId = "coin";
        item.position = at;
        item.ngItemId = ngId;
        context.GetProgress().items.Set(step, protobuf::Poly<model::items::ItemTO>(item));
        context.nonMovableCollisionRepository->Add<ItemNGCollidable>(step, "coin", at, radius);
      }
    });
    rig.Tick();
    BattleModel& m = *rig.model;
    const auto rebuilt = BattleInitializerHelper::CreateNonMovableCollisionRepository(
        *m.mapTemplate, *m.battleConfigHandler, *m.battle.progress, m.quadTreeDefaultCapacity);
    EXPECT_EQ(VisitOrder(*m.nonMovableCollisionRepository), VisitOrder(*rebuilt));
  }
}

// A destructible obstacle that stands again goes back to its place among
// the others, as a rebuild puts it.
TEST_F(TickLoopTest, TheAttackBlockingWorldVisitsAsItsRebuildFromTheStateDoes) {
  ScriptBuilder b;
  b.Level("walled-1")
      .Player(Participant("a", 1, {"knight"}))
      .Player(Participant("b", 2, {"archer"}));
  // Both obstacles on one spot, so one node holds them.
  b.SetUp([](model::BattleTO& battle) {
    for (model::ObstacleTO& o : battle.progress->destructableObstacles)
      o.position = LongPosition(0, 0);
  });
  DeterminismHarness h(b.Build());
  BattleRig rig(h.Config(), h.Battle(), "a");
  BattleModel& m = *rig.model;
  ASSERT_GE(m.battle.progress->destructableObstacles.size(), 2u);
  const int32_t first = m.battle.progress->destructableObstacles.front().id;
  rig.Tick();
  rig.ApplyBetweenTicks([&](model::BattleProcessContext& context) {
    context.LookupObstacleById(first)->isDestroyed = true;
    context.attackBlockingCollisionRepository->DestroyItem(
        DestructibleObstacleNGCollidable::GetNGItemIdByObstacleId(first));
  });
  rig.Tick();
  rig.ApplyBetweenTicks([&](model::BattleProcessContext& context) {
    context.LookupObstacleById(first)->isDestroyed = false;
    context.attackBlockingCollisionRepository->Add<DestructibleObstacleNGCollidable>(
        first, LongPosition(0, 0), DestructibleObstacleNGCollidable::kRadius);
  });
  rig.Tick();
  const auto rebuilt = BattleInitializerHelper::CreateAttackBlockingCollisionRepository(
      *m.mapTemplate, *m.battleConfigHandler, *m.battle.progress, m.quadTreeDefaultCapacity);
  EXPECT_EQ(VisitOrder(*m.attackBlockingCollisionRepository), VisitOrder(*rebuilt));
}

}  // namespace
}  // namespace trelk::simulation
