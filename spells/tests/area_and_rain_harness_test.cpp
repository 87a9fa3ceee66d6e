// Five players, each leading with a hero whose spell is one of the area,
// rain and bomb kinds, cast again and again in a battle over the real tick
// loop: straight, late, in synctest and replayed, the state is the same at
// every tick.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "items/item_kinds.h"
#include "model/trelk.h"
#include "simulation/testing/determinism_harness.h"
#include "spells/area_spells.h"
#include "spells/rain_and_bomb_spells.h"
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
      {"rain",
       [](GameConfig& c, const std::string& id) {
         gameconfig::ProjectileTemplate marker;
         marker.id = "projectileTarget";
         c.projectiles.Set("projectileTarget", marker);
         gameconfig::ProjectileTemplate missile;
         missile.id = "missile";
         missile.damageRadius = 800;
         missile.projectileType = gameconfig::ProjectileType::AREA;
         missile.canDestroyObstacle = true;
         c.projectiles.Set("missile", missile);
         MissileRainSpellTemplate t;
         t.projectileId = "missile";
         t.numberOfMissiles = 4;
         t.attackIntervalTicks = 1;
         t.affectAreaWidth = 2000;
         t.affectAreaHeight = 1000;
         t.manualAimExtraRange = 3000;
         t.showProjectileAfterTicks = 2;
         AddSpell(c, id, t);
         MissileRainSpellStats s;
         s.damage = 4;
         AddStats(c, id, s);
       }},
      {"bombs",
       [](GameConfig& c, const std::string& id) {
         gameconfig::items::BombermanBombItemTemplate bomb;
         bomb.id = "bomb";
         bomb.explodeDelayTicks = 8;
         bomb.explosionLength = 3000;
         bomb.explosionWidth = 1000;
         bomb.canDestroyObstacles = true;
         c.items.Set("bomb", bomb);
         BombermanSpellTemplate t;
         t.bombItemTemplateId = "bomb";
         t.attackIntervalTicks = 2;
         t.manualAimExtraRange = 4000;
         AddSpell(c, id, t);
         BombermanSpellStats s;
         s.bombsAmount = 3;
         s.damage = 5;
         AddStats(c, id, s);
       }},
      {"lightning",
       [](GameConfig& c, const std::string& id) {
         LightningSpellTemplate t;
         t.attackIntervalTicks = 2;
         t.affectAreaWidth = 40000;  // the teams start 16 tiles apart
         t.affectAreaHeight = 30000;
         t.spellAreaViewAsset = "ring";
         AddSpell(c, id, t);
         LightningSpellStats s;
         s.damage = 4;
         s.secondaryDamage = 2;
         AddStats(c, id, s);
       }},
      {"slow",
       [](GameConfig& c, const std::string& id) {
         AreaSlowDownSpellTemplate t;
         t.dotIntervalTicks = 3;
         t.affectAreaWidth = 40000;
         t.affectAreaHeight = 40000;
         t.spellAreaViewAsset = "mud";
         AddSpell(c, id, t);
         AreaSlowDownSpellStats s;
         s.slowdownPercentage = 33;
         AddStats(c, id, s);
       }},
      {"poison",
       [](GameConfig& c, const std::string& id) {
         gameconfig::ProjectileTemplate cloud;
         cloud.id = "cloud";
         cloud.speed = 200;
         cloud.travelDistance = 6000;
         cloud.collisionWidth = 400;
         cloud.collisionHeight = 400;
         cloud.projectileType = gameconfig::ProjectileType::EFFECT;
         c.projectiles.Set("cloud", cloud);
         PoisonCloudSpellTemplate t;
         t.projectileTemplateId = "cloud";
         t.projectileAngleGap = 15;
         t.numberOfProjectiles = 3;
         t.poisonDurationTicks = 20;
         t.dotIntervalTicks = 4;
         t.affectAreaWidth = 6000;
         AddSpell(c, id, t);
         PoisonCloudSpellStats s;
         s.dotDamageAmount = 2;
         AddStats(c, id, s);
       }},
  };
  return kinds;
}

constexpr int32_t kTicks = 600;

// The map's six slots hold the five casters and one filler, mapped in an
// order of the battle's own; every slot casts.
st::BattleScript SpellBattle(uint32_t seed) {
  return testing::KindsBattle(seed, "area-spells", Kinds(), kTicks, 6);
}

class AreaAndRainHarnessTest : public testing::HarnessTest {};

TEST_F(AreaAndRainHarnessTest, EveryKindGivesTheSameBattleHoweverItIsRun) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    st::DeterminismHarness h(SpellBattle(seed));
    const auto runs = h.RunEveryWay({seed, 12, 5}, 7);
    ASSERT_EQ(runs.straight.finalTick, kTicks);
    testing::ExpectTheSameEveryWay(runs);

    // Every kind was cast for real and left its mark: its records were
    // active, and markers, bombs, penalties and poisons were in the state.
    std::set<std::string> cast;
    bool markers = false, bombs = false, slowed = false, poisons = false, struck = false;
    testing::ForEachState(runs, [&](int32_t tick, const model::BattleOngoingTO& state) {
      testing::CollectActive(state, cast);
      for (const model::ProjectileTO& p : state.projectiles) {
        markers |= p.templateId == "projectileTarget";
      }
      for (const auto& [id, item] : state.items) {
        bombs |= item.As<model::items::BombermanBombItemTO>() != nullptr;
      }
      for (const model::TrelkTO& t : state.trelks) {
        const auto* speed = t.appliedEffects.Find(model::effects::EffectType::SpeedEffect);
        for (size_t i = 0; speed && i < speed->effect.size(); ++i) {
          slowed |= speed->effect[i].uniqueId.value_or("").rfind("AreaSlowDownSpell-", 0) == 0;
        }
      }
      poisons |= !state.periodicEffects.empty();
      for (const auto& spell : state.activeSpells) {
        const auto* bolt = spell.As<model::spells::LightningSpellTO>();
        struck |= bolt && bolt->primaryTargetHeroId != 0 && bolt->nextActiveTick > tick;
      }
    });
    testing::ExpectEveryKindActive(Kinds(), cast);
    EXPECT_TRUE(markers && bombs && slowed && poisons) << markers << bombs << slowed << poisons;
    EXPECT_TRUE(struck) << "the lightning never struck";
  }
}

}  // namespace
}  // namespace trelk::spells
