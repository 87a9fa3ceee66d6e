/*
 * Builds a table of closures, each of which turns a new battle into one that can cast a single
 * spell kind under the id "kind". Nothing is configured until the caller runs a closure, so the
 * same entry can set up a straight run and a rolled-back run alike. Beside the template, a closure
 * adds what its kind needs: a projectile, the hero's attack angle or level stats.
 */
#include "spells/tests/spell_rollback_kinds.h"

#include "gameconfig/hero_templates.h"
#include "spells/projectile_spells.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::spells::testing {

using namespace gameconfig::spells;

std::vector<RollbackKind> RollbackKinds() {
  // Takes the template by value and hands back the changed copy, so one lambda serves all six
  // template types. Six ticks outlast the five between two casts of the rollback run, so records
  // overlap.
  auto withArrow = [](auto spell) {
    spell.durationTicks = 6;
    return spell;
  };
  return {
      {"multi-projectiles",
       [=](SpellBattle& b) {
         MultiProjectilesSpellTemplate t = withArrow(MultiProjectilesSpellTemplate());
         t.projectileTemplateId = "arrow";
         t.numberOfProjectiles = 3;
         t.projectileAngleGap = 15;
         t.numberOfProjectileWaves = 3;
         t.waveIntervalInTicks = 1;
         t.rotateAnglePerWave = 10;
         b.AddSpell("kind", t);
       }},
      {"accurate projectiles",
       [=](SpellBattle& b) { b.AddSpell("kind", withArrow(AccurateProjectilesSpellTemplate())); }},
      {"destination projectiles",
       [=](SpellBattle& b) {
         // Speed and travel distance are 0 here in place of the helper's defaults, 100 and 5000.
         b.AddProjectile("projectileTarget", 0, 0);
         DestinationProjectilesSpellTemplate t = withArrow(DestinationProjectilesSpellTemplate());
         t.showProjectileAfterTicks = 2;
         t.affectAreaWidth = 2000;
         b.AddSpell("kind", t);
       }},
      {"melee swing",
       [=](SpellBattle& b) {
         // This changes the hero's template, not the spell. "bunny" is the hero of player 1, who
         // casts.
         b.Config().heroes.Find("bunny")->attackAngle = gameconfig::AttackAngle::SIDES;
         MeleeSwingProjectilesSpellTemplate t = withArrow(MeleeSwingProjectilesSpellTemplate());
         t.projectileTemplateId = "arrow";
         t.swingAngle = 90;
         t.projectileAngleGap = 30;
         b.AddSpell("kind", t);
       }},
      {"gatling shot",
       [=](SpellBattle& b) {
         GatlingShotSpellTemplate t = withArrow(GatlingShotSpellTemplate());
         t.projectileId = "arrow";
         // Sines and cosines pair up by index, so both lists need the same length.
         t.magicSinAngles = {0, 259, -259};
         t.magicCosAngles = {1000, 966, 966};
         t.attackIntervalTicks = 2;
         t.affectAreaWidth = 5000;
         b.AddSpell("kind", t);
         GatlingShotSpellStats s;
         s.damage = 3;
         b.AddStats("kind", 1, s);
       }},
      {"dizzy shot",
       [=](SpellBattle& b) {
         DizzyShotSpellTemplate t = withArrow(DizzyShotSpellTemplate());
         t.projectileId = "arrow";
         t.affectAreaWidth = 5000;
         b.AddSpell("kind", t);
         DizzyShotSpellStats s;
         s.damage = 3;
         s.ticksDizzy = 9;
         b.AddStats("kind", 1, s);
       }},
  };
}

}  // namespace trelk::spells::testing
