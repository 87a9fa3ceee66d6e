// NPC deaths and mirrors, the NPC reactor and the player simulator.
#include <gtest/gtest.h>

#include "ai/tests/leaf_fixture.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/map_levels.h"
#include "simulation/npc_service.h"
#include "simulation/random_number_generator.h"

namespace trelk::ai::testing {
namespace {

using model::TrelkTO;
using simulation::NPCService;

// Each case builds its own map, kills one goblin and looks at which item lies in the battle
// afterwards. A list holds at most one item, of weight 1, so only one result is possible whatever
// is drawn: the gem if the special list has it, else the coin, else nothing.
TEST(NPCServiceTest, DeathsDropFromTheSpecialListElseTheGeneralOne) {
  struct Case {
    std::vector<std::string> special;
    std::vector<std::string> general;
    const char* dropped;
  };
  for (const Case& c : {Case{{"gem"}, {"coin"}, "gem"}, Case{{}, {"coin"}, "coin"},
                        Case{{}, {}, nullptr}}) {
    gameconfig::MapTemplate m = simulation::testing::OpenMap();
    auto weighted = [](const std::string& id) {
      gameconfig::WeightedItem w;
      w.weight = 1;
      w.id = id;
      return w;
    };
    gameconfig::DeathDrop drop;
    drop.npcHeroTemplateId = "goblin";
    for (const auto& id : c.special) drop.itemDrops.push_back(weighted(id));
    // The goblin entry is added even when its list is empty, so the last two cases cover a special
    // entry without items, not a missing entry. Both drop sources have to be in the map before the
    // fixture is built from it.
    m.specialNPCDrop.Add("goblin", drop);
    for (const auto& id : c.general) m.itemsDropWhenHeroKilled.push_back(weighted(id));
    NpcFixture f(m);
    // Both templates are registered in each case, so what drops depends on the map's lists alone.
    for (const char* id : {"gem", "coin"}) {
      DropItem t;
      t.id = id;
      t.collisionRadius = 100;
      f.rules.factory.battleConfigHandler->config->items.Add(
          id, protobuf::Poly<gameconfig::ItemTemplate>(t));
    }
    model::HeroTO dead;
    dead.templateId = "goblin";
    dead.position = LongPosition(700, 800);
    f.Npcs().OnNPCHeroKilled(f.rules.Context(), dead);
    if (c.dropped == nullptr) {
      EXPECT_TRUE(f.rules.progress.items.empty());
      continue;
    }
    ASSERT_EQ(f.rules.progress.items.size(), 1u);
    const auto& item = f.rules.progress.items.begin()->second;
    EXPECT_EQ(item->templateId, c.dropped);
    EXPECT_EQ(item->position, LongPosition(700, 800));
    EXPECT_EQ(item.As<DropItemTO>()->activations, 1);
    // Activated through the battle's item rules: it can be picked up at once,
    // as it can after a rollback rebuilt the collision world from the state.
    ASSERT_TRUE(item->ngItemId.has_value());
    EXPECT_NE(f.rules.Context().nonMovableCollisionRepository->Find(*item->ngItemId), nullptr);
  }
}

// The hero is left out of the mirror but must stay on the source, so both chains are checked. The
// coins are set to 7 so that a copied value can be told from a default one.
TEST(NPCServiceTest, MirrorCopiesTheChainWithoutItsHero) {
  NpcFixture f(simulation::testing::OpenMap());
  TrelkTO& source = f.Chain(1, LongPosition(100, 200));
  source.battleCoins = 7;
  const TrelkTO mirror = NPCService::CreateNpcTrelkMirrorSpell(42, source);
  EXPECT_FALSE(mirror.hero);
  EXPECT_TRUE(source.hero);
  EXPECT_EQ(mirror.trelkId, 42);
  EXPECT_TRUE(mirror.isNpcTrelk && mirror.isMirror);
  EXPECT_EQ(mirror.battleCoins, 7);
  EXPECT_EQ(mirror.turningPoints, source.turningPoints);
}

TEST(NPCReActorTest, TurnsAChainAtOnceAndIgnoresAChainWithoutHero) {
  NpcFixture f(simulation::testing::OpenMap());
  TrelkTO& t = f.Chain(1, LongPosition(0, 0));
  simulation::NPCReActor reactor(*f.rules.factory.trelkService);
  reactor.ChangeDirection(t, Direction::N);
  EXPECT_EQ(t.facing, Direction::N);
  // The copy already faces N from the turn above, so a turn to W would show if it were applied.
  TrelkTO headless = t;
  headless.hero.reset();
  reactor.ChangeDirection(headless, Direction::W);
  EXPECT_EQ(headless.facing, Direction::N);
}

TEST(PlayerSimulatorTest, BracketsEveryTickAndRunsOnlySimulatedPlayers) {
  NpcFixture f(simulation::testing::OpenMap());
  f.Chain(1, LongPosition(0, 0));
  f.Chain(2, LongPosition(4000, 0));
  simulation::PlayerSimulator simulator;
  // Neither player is simulated yet: the tick still gets its one start and one end, but the first
  // chain is given no behaviour state.
  simulator.SimulateTick(f.rules.Context(), f.reactor);
  EXPECT_EQ(f.reactor.starts, 1);
  EXPECT_EQ(f.reactor.ends, 1);
  EXPECT_FALSE(f.rules.progress.trelks[0].hero->behaviourState);

  // Player 2 is simulated and drives the simple player tree.
  f.rules.progress.playerProgress.Find(2)->isSimulated = true;
  // The state is filled in by hand and its next simulation tick is left at the default, so the
  // chain is due at tick 30. The interval of 6 then gives the 36 expected below.
  auto& state = f.rules.progress.trelks[1].hero->behaviourState.emplace();
  state.behaviour = LeafFixture::Build<model::PlayerSimulatorActionTO>(
      bt::PlayerSimulatorActionTemplate());
  state.simulationTicksBehaveInterval = 6;
  f.rules.progress.tickNum = 30;
  simulator.SimulateTick(f.rules.Context(), f.reactor);
  EXPECT_EQ(f.reactor.starts, 2);
  // The recorded turns are not cleared between the two ticks, so a single turn, made by player 2's
  // chain, also shows that the first tick turned nobody.
  ASSERT_EQ(f.reactor.turns.size(), 1u);
  EXPECT_EQ(f.reactor.turns[0].first, f.rules.progress.trelks[1].trelkId);
  EXPECT_EQ(f.rules.progress.trelks[1].hero->behaviourState->nextSimulationTick, 36);
}

}  // namespace
}  // namespace trelk::ai::testing
