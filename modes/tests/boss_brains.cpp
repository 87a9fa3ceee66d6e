/*
 * Supplies boss templates whose timers are short enough for a test to step through the stages in a
 * plain loop, and sets up the fixture that runs them. The fixture replaces the battle's spell
 * caster with a recording one, and each cast adds its tick to castTicks. Tests compare exact
 * ticks, so changing a timer here moves the numbers they expect.
 */
#include "modes/tests/boss_brains.h"

#include <memory>

#include "wiring/client_types.h"

namespace trelk::modes::testing {

namespace bt = gameconfig::behaviours;
using model::TrelkTO;

namespace {

std::vector<gameconfig::NPCSpawnUnit> Goblins() {
  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId = "goblin-1";
  return {unit};
}

}  // namespace

bt::BossSamsaBehaviourTemplate SpellCaster() {
  bt::BossSamsaBehaviourTemplate t;
  t.spellPreparationTicks = 99;  // the first tick is 1: the wait ends at 100
  t.spellCastingTimes = 3;
  t.spellCastingInterval = 10;
  t.spawnPreparationTicks = 20;
  t.spellTemplate = "goblin-spell";
  t.spellLevel = 4;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.chanceToStopOnSpell = 60;
  t.minSpellStopDuration = 5;
  t.maxSpellStopDuration = 40;
  t.chanceToStopOnAttack = 30;
  t.minAttackStopDuration = 5;
  t.maxAttackStopDuration = 20;
  return t;
}

bt::BossArcherBehaviourTemplate Archer() {
  bt::BossArcherBehaviourTemplate t;
  t.seekPlayerStageTicks = 5;
  // Shooting starts at tick 7 and 30 ticks take it to 37, so a test that ends at tick 30 still
  // finds the archer in this stage.
  t.stationaryShootStageTicks = 30;
  t.shootIntervalTicks = 10;
  t.spawnPreparationTicks = 25;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.chanceToStopOnSpell = 50;
  t.minSpellStopDuration = 3;
  t.maxSpellStopDuration = 9;
  return t;
}

bt::BossNinjaCatBehaviourTemplate NinjaCat() {
  bt::BossNinjaCatBehaviourTemplate t;
  // One round of stages takes 6 + 4 + 9 + 5 = 24 ticks, so a cat that starts at tick 1 begins
  // again at 25.
  t.noActionStageTicks = 6;
  t.speedBoostStageTicks = 4;
  t.mirrorStageTicks = 9;
  t.shootStageTicks = 5;
  t.spawnPreparationTicks = 3;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  t.speedBoost = 300;
  t.mirrorIntervalTicks = 4;
  t.mirrorBehaviourTemplateId = "npc";
  t.mirrorBossLevelTemplateId = "goblin-1";
  t.cooldownReduce = 10;
  t.chanceToStopOnSpell = 70;
  t.minSpellStopDuration = 2;
  t.maxSpellStopDuration = 6;
  return t;
}

bt::BossTavikBehaviourTemplate Lightning() {
  bt::BossTavikBehaviourTemplate t;
  t.seekPlayerStageTicks = 7;
  t.lightningStageTicks = 3;
  t.spawnPreparationTicks = 15;
  t.spawnMinionUnits = Goblins();
  t.spawnMinionBehaviour = "npc";
  return t;
}

size_t Minions(const ModeBattle& b) {
  size_t n = 0;
  // A chain counts while it is listed, with or without a hero; an NPC chain of another player does
  // not.
  for (const TrelkTO& t : b.progress.trelks) n += t.mappedPlayerId == 8 && !t.isBossTrelk ? 1 : 0;
  return n;
}

BossesTest::BossesTest() {
  wiring::RegisterClientTypes();
  b.factory.spellCaster = std::make_unique<simulation::testing::RecordingSpellCaster>();
  // The factory owns the caster; this pointer is good only while the factory keeps that object.
  caster = static_cast<simulation::testing::RecordingSpellCaster*>(b.factory.spellCaster.get());
  caster->onCast = [this](model::BattleProcessContext& c) { castTicks.push_back(c.progress->tickNum); };
}

BossesTest::~BossesTest() = default;

}  // namespace trelk::modes::testing
