// Six players, each leading with a hero whose spell is the team heal, the
// vampire, the team shield, the speed boost, the mirror or the dash, cast
// again and again in a battle over the real tick loop: straight, late, in
// synctest and replayed, the state is the same at every tick.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/leaves.h"
#include "gameconfig/behaviour_templates.h"
#include "simulation/testing/determinism_harness.h"
#include "spells/heal_and_drain_spells.h"
#include "spells/mirror_and_dash_spells.h"
#include "spells/shield_and_rate_spells.h"
#include "spells/tests/spell_harness_support.h"

namespace trelk::spells {
namespace {

namespace st = simulation::testing;
using namespace gameconfig::spells;
using gameconfig::GameConfig;
using testing::AddSpell;
using testing::AddStats;

using Kind = testing::SpellKind;

// Each entry pairs a name with a function that writes that spell's template, and where needed its
// stats, into the config under the id it is given. The table is built on the first call and lives
// until the program ends, so the returned reference stays valid. Its names are also what the final
// check compares with the spells seen active, and its size goes into the battle script.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"heal",
       [](GameConfig& c, const std::string& id) {
         HealTeamSpellTemplate t;
         t.dotIntervalTicks = 2;
         t.affectAreaWidth = 6000;
         t.affectAreaHeight = 4000;
         AddSpell(c, id, t);
         HealTeamSpellStats s;
         s.healHealthPoint = 40;
         AddStats(c, id, s);
       }},
      {"vampire",
       [](GameConfig& c, const std::string& id) {
         VampireSpellTemplate t;
         t.dotIntervalTicks = 2;
         t.affectAreaWidth = 8000;
         AddSpell(c, id, t);
         VampireSpellStats s;
         s.dotDamageAmount = 15;
         s.healPercentage = 50;
         AddStats(c, id, s);
       }},
      {"shield",
       [](GameConfig& c, const std::string& id) { AddSpell(c, id, ShieldTeamSpellTemplate()); }},
      {"boost",
       [](GameConfig& c, const std::string& id) {
         AddSpell(c, id, SpeedBoostSpellTemplate());
         SpeedBoostSpellStats s;
         s.reducedAutoAttackCooldownPercentage = 40;
         AddStats(c, id, s);
       }},
      {"mirror",
       [](GameConfig& c, const std::string& id) {
         MirrorSpellTemplate t;
         t.npcBehaviourTemplateId = "mirror-walk";
         AddSpell(c, id, t);
         gameconfig::PredefinedBehaviourTemplate walk;
         // The same string has to appear in npcBehaviourTemplateId, here and as the key in
         // definedBehaviours, because the spell refers to its behaviour by id alone.
         walk.behaviourId = "mirror-walk";
         gameconfig::behaviours::WalkRandomly leaf;
         leaf.intervalToChangeDiraction = 7;
         walk.behaviourTemplate = leaf;
         c.definedBehaviours.Set("mirror-walk", walk);
         // This edits the entry already in the config, so it has to come after AddSpell: Find
         // looks the spell up by the id registered there.
         c.spells.Find(id)->As<MirrorSpellTemplate>()->durationTicks = 20;
         MirrorSpellStats s;
         s.heroLevel = 2;
         AddStats(c, id, s);
       }},
      {"dash",
       [](GameConfig& c, const std::string& id) {
         DashSpellTemplate t;
         t.boostedSpeed = 300;
         AddSpell(c, id, t);
       }},
  };
  return kinds;
}

// Serves both as the length asked of the battle and as the final tick the straight run must reach.
constexpr int32_t kTicks = 600;

// The last argument follows the size of the table, now six, so a new kind changes it without an
// edit here.
st::BattleScript SpellBattle(uint32_t seed) {
  return testing::KindsBattle(seed, "team-spells", Kinds(), kTicks,
                              static_cast<int32_t>(Kinds().size()));
}

class TeamSpellsHarnessTest : public testing::HarnessTest {};

TEST_F(TeamSpellsHarnessTest, EveryKindGivesTheSameBattleHoweverItIsRun) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    st::DeterminismHarness h(SpellBattle(seed));
    const auto runs = h.RunEveryWay({seed, 12, 5}, 7);
    // A fatal check: if the battle ends at another tick, the test returns here, and neither the
    // comparisons nor the remaining seeds run.
    ASSERT_EQ(runs.straight.finalTick, kTicks);
    testing::ExpectTheSameEveryWay(runs);

    // Every kind was cast for real: its records were active in some tick.
    std::set<std::string> cast;
    // Both flags and the set gather over every state visited, since a spell may be active in some
    // ticks and gone by the last one.
    bool mirrored = false;
    bool drained = false;
    testing::ForEachState(runs, [&](int32_t, const model::BattleOngoingTO& state) {
      testing::CollectActive(state, cast);
      // A mirror chain counts only while it has a hero.
      for (const auto& chain : state.trelks) mirrored = mirrored || (chain.isMirror && chain.hero);
      drained = drained || !state.periodicEffects.empty();
    });
    EXPECT_TRUE(mirrored) << "no mirror copy ever fought";
    EXPECT_TRUE(drained) << "no drain ever ran";
    testing::ExpectEveryKindActive(Kinds(), cast);
  }
}

}  // namespace
}  // namespace trelk::spells
