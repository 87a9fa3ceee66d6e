// Heroes rolling, spinning and assassinating again and again in a battle over
// the real tick loop: straight, late, in synctest and replayed, the state is
// the same at every tick.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/protobuf/message.h"
#include "simulation/testing/determinism_harness.h"
#include "spells/roll_spell.h"
#include "spells/spin_and_assassin_spells.h"
#include "spells/tests/spell_harness_support.h"

namespace trelk::spells {
namespace {

namespace st = simulation::testing;
using namespace gameconfig::spells;
using gameconfig::GameConfig;
using testing::AddSpell;
using testing::AddStats;

using Kind = testing::SpellKind;

// Two heroes of each kind, one per team.
const std::vector<Kind>& Kinds() {
  // Built once and returned by reference, so the script, the number of players and the final check
  // all work from the same list and order.
  static const std::vector<Kind> kinds = {
      {"roll",
       [](GameConfig& c, const std::string& id) {
         RollAndBounceSpellTemplate t;
         t.bounceIntervalTicks = 3;
         t.defencePercentage = 50;
         t.beginAnimationTicks = 2;
         t.heroReplaceAsset = "Ball";
         t.maxBounces = 2;
         t.blickingBeforeEndDurationMS = 100;
         t.noCollisionTicksAfter = 6;
         AddSpell(c, id, t, 20);
         RollAndBounceSpellStats s;
         s.speedBoost = 50;
         s.damageOnCollision = 30;
         AddStats(c, id, s);
       }},
      {"spin",
       [](GameConfig& c, const std::string& id) {
         SpinAttackSpellTemplate t;
         t.attackIntervalTicks = 3;
         t.affectAreaWidth = 4000;
         t.affectAreaHeight = 4000;
         AddSpell(c, id, t, 10);
         SpinAttackSpellStats s;
         s.damage = 8;
         AddStats(c, id, s);
       }},
      {"assassin",
       [](GameConfig& c, const std::string& id) {
         AssassinSpellTemplate t;
         // The id has to name a projectile that the battle's config holds, because an assassin
         // whose projectile is unknown hits nothing.
         t.projectileId = "arrow";
         t.affectAreaWidth = 8000;
         t.affectAreaHeight = 8000;
         AddSpell(c, id, t, 4);
         AssassinSpellStats s;
         s.damage = 6;
         AddStats(c, id, s);
       }},
  };
  return kinds;
}

constexpr int32_t kTicks = 600;

// The whole script follows from the seed, so building it again with the same seed gives the same
// players, casts and turns.
st::BattleScript BoxBattle(uint32_t seed) {
  st::ScriptBuilder b;
  b.Seed(seed).Map(st::OpenMap("box", 3)).Ticks(kTicks);
  b.Configure([](GameConfig& c) { testing::AddCasters(c, Kinds()); });
  // Players 1..3 on team 1 and 4..6 on team 2, each kind on both sides.
  for (int32_t team = 1; team <= 2; ++team) {
    // Players are numbered in the order added: the first kind belongs to players 1 and 4, the
    // second to 2 and 5, the third to 3 and 6.
    for (size_t i = 0; i < Kinds().size(); ++i) {
      b.Player(st::Participant("p" + std::to_string(team) + std::to_string(i), team,
                               {testing::CasterOf(Kinds()[i]), "knight"}));
    }
  }
  std::vector<int32_t> players;
  for (int32_t p = 1; p <= 2 * static_cast<int32_t>(Kinds().size()); ++p) {
    players.push_back(p);
    // The first casts are staggered by two ticks per player, at tick 6 for player 1 and 16 for
    // player 6. With a cast every 30 ticks each player gets 20, player 1's last at 576.
    for (int32_t tick = 4 + 2 * p; tick < kTicks; tick += 30) b.CastSpell(tick, p);
  }
  // The turns are drawn from a multiple of the seed, so the heroes' paths differ between the two
  // seeds.
  b.RandomTurns(seed * 17, 3, 8, players);
  return b.Build();
}

class BoxSpellsHarnessTest : public testing::HarnessTest {};

TEST_F(BoxSpellsHarnessTest, RollSpinAndAssassinGiveTheSameBattleHoweverItIsRun) {
  for (uint32_t seed : {3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    st::DeterminismHarness h(BoxBattle(seed));
    const auto runs = h.RunEveryWay({seed, 12, 5}, 7);
    // Checked first, since runs that broke off early could agree without having covered the
    // battle.
    ASSERT_EQ(runs.straight.finalTick, kTicks);
    testing::ExpectTheSameEveryWay(runs);

    // Every kind was cast for real, and the rolls and spins acted.
    std::set<std::string> cast;
    bool rolled = false;
    bool spun = false;
    for (const auto& [tick, bytes] : runs.straight.states) {
      // A new object for each tick, because reading merges into what is there and would add this
      // tick's spells to those of the last.
      model::BattleOngoingTO state;
      protobuf::MessageReader::MergeFrom(state, bytes);
      for (const auto& spell : state.activeSpells) {
        // Empty entries and records without a template id cannot be counted towards a kind.
        if (!spell || !spell->templateId) continue;
        cast.insert(*spell->templateId);
        if (const auto* r = spell.As<model::spells::RollAndBounceSpellTO>()) {
          // The flag tells a roll that has taken effect from one that is merely listed.
          rolled = rolled || r->areSpellEffectsApplied;
        }
        if (const auto* s = spell.As<model::spells::SpinAttackSpellTO>()) {
          // The tick is 0 in a new record, so a later value means that the spin has set its next
          // attack.
          spun = spun || s->nextAttackTick > 0;
        }
      }
    }
    // Without these checks a battle in which no spell was ever cast would pass as well, since runs
    // with nothing in them are equal too.
    testing::ExpectEveryKindActive(Kinds(), cast);
    EXPECT_TRUE(rolled);
    EXPECT_TRUE(spun);
  }
}

}  // namespace
}  // namespace trelk::spells
