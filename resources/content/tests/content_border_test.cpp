// The edge of every built-in map holds: a chain driven straight at it stops
// inside the battle area, where the camera can still show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/editor_points.h"
#include "model/battle_state.h"
#include "resources/content/content.h"
#include "simulation/battle_events.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
namespace ev = model::events;

// Every map has walls on all four sides of its battle area, just outside it.
TEST(ContentBorder, EveryMapIsWalledOnAllFourSides) {
  const gameconfig::GameConfig content = BuildGameConfig();
  ASSERT_FALSE(content.maps.empty());
  const std::string key(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Obstacle));
  for (const auto& [id, map] : content.maps) {
    SCOPED_TRACE(id);
    const int64_t halfW = map.width / 2, halfH = map.height / 2;
    bool west = false, east = false, south = false, north = false;
    const gameconfig::EditorPointList* walls = map.elements.Find(key);
    ASSERT_NE(walls, nullptr);
    for (const gameconfig::EditorPoint& p : walls->editorPoints) {
      const auto* d = p.data.As<gameconfig::ObstacleEditorPointData>();
      if (d == nullptr || !d->bounds || !p.position) continue;
      // The box a wall's point stands for.
      const int64_t x0 = p.position->x - 500, y0 = p.position->y - 500;
      const int64_t x1 = x0 + d->bounds->x, y1 = y0 + d->bounds->y;
      const bool spansY = y0 <= -halfH && y1 >= halfH;
      const bool spansX = x0 <= -halfW && x1 >= halfW;
      west = west || (spansY && x1 == -halfW);
      east = east || (spansY && x0 == halfW);
      south = south || (spansX && y1 == -halfH);
      north = north || (spansX && y0 == halfH);
    }
    EXPECT_TRUE(west && east && south && north)
        << "west " << west << " east " << east << " south " << south << " north " << north;
  }
}

struct Walk {
  model::Direction way;
  // Turned to after four seconds: the walk east first climbs clear of
  // the centre's walls.
  std::optional<model::Direction> then;
  const char* name;
  friend void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }
};

class ContentBorderWalk : public ::testing::TestWithParam<Walk> {};

// The person's chain on the lives level, turned toward one edge and left to
// walk for half a minute: at no tick does a living hero of it stand outside
// the battle area.
TEST_P(ContentBorderWalk, AChainWalkingAtTheEdgeStopsInsideTheBattleArea) {
  const gameconfig::GameConfig content = BuildGameConfig();
  const gameconfig::MapTemplate& map = *content.maps.Find("meadow");
  const std::vector<std::string> deck = {content.root->newPlayerConfig->choosableHeroes.front()};
  st::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level("meadow").Seed(7).Ticks(30 * 60).KeepStates(false).KeepRecordings(false);
  b.Player(simulation::CreationService::CreateBattleParticipantTO("person", 1, deck, {""}, {1}, {1},
                                                                  content));
  int32_t mapped = 0;
  {
    st::DeterminismHarness probe(b.Build());
    for (const model::BattlePlayerInitTO& p : probe.Battle().initSettings->players)
      if (p.id == "person") mapped = p.mappedPlayerId;
  }
  auto turn = [&b, mapped](int32_t tick, model::Direction way) {
    b.LiveCommand(tick, mapped, [way](const model::BattleOngoingTO&) {
      ev::ChangeDirectionEvent e;
      e.direction = way;
      return simulation::BattleEventPtr(std::move(e));
    });
  };
  turn(30, GetParam().way);
  if (GetParam().then) turn(240, *GetParam().then);
  int64_t farthest = 0;
  int32_t outsideAt = -1;
  b.BetweenTicks([&, mapped] {
    return [&, mapped](st::BattleRig& rig) {
      model::BattleOngoingTO& progress = *rig.model->battle.progress;
      const model::TrelkTO* person = progress.GetUniquePlayerTrelkByPlayerId(mapped);
      if (person == nullptr || person->IsDead() || !person->trelkPosition) return;
      const common::LongPosition& at = *person->trelkPosition;
      farthest = std::max({farthest, int64_t{std::llabs(at.x) - map.width / 2},
                           int64_t{std::llabs(at.y) - map.height / 2}});
      if (outsideAt < 0 && (std::llabs(at.x) > map.width / 2 || std::llabs(at.y) > map.height / 2))
        outsideAt = progress.tickNum;
    };
  });
  st::DeterminismHarness h(b.Build());
  h.Straight();
  EXPECT_EQ(outsideAt, -1) << "out by " << farthest << " past the edge";
  // It did reach the edge: within two tiles of it.
  EXPECT_GT(farthest, -2000);
}

INSTANTIATE_TEST_SUITE_P(FourWays, ContentBorderWalk,
                         ::testing::Values(Walk{model::Direction::N, model::Direction::E, "East"},
                                           Walk{model::Direction::W, std::nullopt, "West"},
                                           Walk{model::Direction::N, std::nullopt, "North"},
                                           Walk{model::Direction::S, std::nullopt, "South"}),
                         [](const auto& walk) { return std::string(walk.param.name); });

}  // namespace
}  // namespace trelk::content
