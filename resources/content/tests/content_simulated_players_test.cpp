// A built-in level whose spawn points outnumber its participants: battle
// creation fills each free point with a simulated player of the fixed deck,
// and the battle plays on with them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "model/battle_state.h"
#include "resources/content/content.h"
#include "simulation/creation.h"
#include "simulation/init_helpers.h"
#include "simulation/testing/determinism_harness.h"
#include "wiring/client_types.h"

namespace trelk::content {
namespace {

namespace st = simulation::testing;
using simulation::BattleCreationService;

// Creates the battle through the harness, reads the players from its init settings, then plays it
// straight and compares the chains' positions at the start with those in the last recorded state.
TEST(ContentSimulatedPlayers, FreeSpawnPointsGetSimulatedPlayersOfTheFixedDeck) {
  wiring::RegisterClientTypes();
  const gameconfig::GameConfig content = BuildGameConfig();
  // One deck length for each: a simulated deck is as long as the people's.
  for (const std::vector<std::string>& deck :
       {std::vector<std::string>{"ranger"},
        std::vector<std::string>{"ranger", "sniper", "brawler"}}) {
    SCOPED_TRACE(std::to_string(deck.size()) + " heroes a deck");
    st::ScriptBuilder b;
    // Puts the built-in content in place of the builder's config, so the level and the person's
    // heroes come from the same content.
    b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
    b.Level("meadow").Seed(4).Ticks(200);
    // The three lists beside the deck need one entry per hero, so they are sized from it: a deck
    // of three gets three empty strings and two lists of three ones.
    b.Player(simulation::CreationService::CreateBattleParticipantTO(
        "person", 1, deck, std::vector<std::string>(deck.size(), ""),
        std::vector<int32_t>(deck.size(), 1), std::vector<int32_t>(deck.size(), 1), content));
    b.RandomTurns(6, 10, 20, {});
    st::DeterminismHarness h(b.Build());

    const model::BattleInitTO& init = *h.Battle().initSettings;
    // One person and three simulated players make four.
    ASSERT_EQ(init.players.size(), 4u);
    const std::set<std::string> fixed = {
        BattleCreationService::kSimulatedLeaders[0], BattleCreationService::kSimulatedLeaders[1],
        BattleCreationService::kSimulatedHealer, BattleCreationService::kSimulatedThird};
    for (const model::BattlePlayerInitTO& p : init.players) {
      if (p.id == "person") continue;
      EXPECT_TRUE(p.isBot) << p.id.value_or("?");
      // An assert, not an expect: the reads of slots 1 and 2 below would run past the end of a
      // shorter deck.
      ASSERT_EQ(p.initDeckHeros.size(), deck.size()) << p.id.value_or("?");
      for (const model::BattlePlayerInitHeroTO& hero : p.initDeckHeros) {
        EXPECT_TRUE(fixed.contains(hero.heroTemplateId.value_or(""))) << protobuf::ToText(hero);
      }
      // A deck of one has no slots 1 and 2, so there only membership in the fixed set is checked.
      if (deck.size() == 3) {
        EXPECT_EQ(p.initDeckHeros[1].heroTemplateId, BattleCreationService::kSimulatedHealer);
        EXPECT_EQ(p.initDeckHeros[2].heroTemplateId, BattleCreationService::kSimulatedThird);
      }
    }
    // Their chains play: each moves off its spawn point.
    const st::RunRecord straight = h.Straight();
    model::BattleOngoingTO last;
    // The record keeps states as bytes; the last entry is parsed into an empty message.
    protobuf::MessageReader::MergeFrom(last, straight.states.rbegin()->second);
    const model::BattleOngoingTO& first = *h.Battle().progress;
    int32_t moved = 0;
    for (size_t i = 0; i < first.trelks.size() && i < last.trelks.size(); ++i) {
      const model::TrelkTO& a = first.trelks[i];
      const model::TrelkTO& z = last.trelks[i];
      // Chains are paired by index, so a pair counts only if both sides have the same player and a
      // position.
      if (a.mappedPlayerId == z.mappedPlayerId && a.trelkPosition && z.trelkPosition &&
          !(*a.trelkPosition == *z.trelkPosition)) {
        ++moved;
      }
    }
    EXPECT_GE(moved, 3);
  }
}

}  // namespace
}  // namespace trelk::content
