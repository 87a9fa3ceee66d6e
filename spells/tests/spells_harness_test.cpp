// Six players, each leading with a hero whose spell is one of the six kinds,
// cast again and again in a battle over the real tick loop: straight, late,
// in synctest and replayed, the state is the same at every tick.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "simulation/testing/determinism_harness.h"
#include "spells/projectile_spells.h"
#include "spells/swing_and_shot_spells.h"
#include "spells/tests/spell_harness_support.h"

namespace trelk::spells {
namespace {

namespace st = simulation::testing;
using namespace gameconfig::spells;
using gameconfig::GameConfig;
using testing::AddSpell;
using testing::AddStats;

// The kinds' templates as their own tests tune them, each on a hero of its own.
const std::vector<testing::SpellKind>& Kinds() {
  static const std::vector<testing::SpellKind> kinds = {
      {"multi",
       [](GameConfig& c, const std::string& id) {
         MultiProjectilesSpellTemplate t;
         t.projectileTemplateId = "arrow";
         t.numberOfProjectiles = 3;
         t.projectileAngleGap = 15;
         t.numberOfProjectileWaves = 3;
         t.waveIntervalInTicks = 1;
         t.rotateAnglePerWave = 10;
         AddSpell(c, id, t);
       }},
      {"accurate",
       [](GameConfig& c, const std::string& id) {
         AddSpell(c, id, AccurateProjectilesSpellTemplate());
       }},
      {"destination",
       [](GameConfig& c, const std::string& id) {
         gameconfig::ProjectileTemplate p;
         p.id = "projectileTarget";
         p.travelDistance = 5000;
         c.projectiles.Set("projectileTarget", p);
         DestinationProjectilesSpellTemplate t;
         t.showProjectileAfterTicks = 2;
         t.affectAreaWidth = 2000;
         AddSpell(c, id, t);
       }},
      {"swing",
       [](GameConfig& c, const std::string& id) {
         MeleeSwingProjectilesSpellTemplate t;
         t.projectileTemplateId = "arrow";
         t.swingAngle = 90;
         t.projectileAngleGap = 30;
         AddSpell(c, id, t);
       }},
      {"gatling",
       [](GameConfig& c, const std::string& id) {
         GatlingShotSpellTemplate t;
         t.projectileId = "arrow";
         t.magicSinAngles = {0, 259, -259};
         t.magicCosAngles = {1000, 966, 966};
         t.attackIntervalTicks = 2;
         t.affectAreaWidth = 5000;
         AddSpell(c, id, t);
         GatlingShotSpellStats s;
         s.damage = 3;
         AddStats(c, id, s);
       }},
      {"dizzy",
       [](GameConfig& c, const std::string& id) {
         DizzyShotSpellTemplate t;
         t.projectileId = "arrow";
         t.affectAreaWidth = 5000;
         AddSpell(c, id, t);
         DizzyShotSpellStats s;
         s.damage = 3;
         s.ticksDizzy = 9;
         AddStats(c, id, s);
       }},
  };
  return kinds;
}

constexpr int32_t kTicks = 600;

st::BattleScript SpellBattle(uint32_t seed) {
  return testing::KindsBattle(seed, "spells", Kinds(), kTicks,
                              static_cast<int32_t>(Kinds().size()));
}

class SpellsHarnessTest : public testing::HarnessTest {};

TEST_F(SpellsHarnessTest, EverySpellKindGivesTheSameBattleHoweverItIsRun) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    st::DeterminismHarness h(SpellBattle(seed));
    const auto runs = h.RunEveryWay({seed, 12, 5}, 7);
    ASSERT_EQ(runs.straight.finalTick, kTicks);
    testing::ExpectTheSameEveryWay(runs);

    // Every kind was cast for real: its records were active in some tick.
    std::set<std::string> cast;
    testing::ForEachState(runs, [&](int32_t, const model::BattleOngoingTO& state) {
      testing::CollectActive(state, cast);
    });
    testing::ExpectEveryKindActive(Kinds(), cast);
  }
}

}  // namespace
}  // namespace trelk::spells
