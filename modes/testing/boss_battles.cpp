// The boss battles of harness_battles.h.
#include "modes/testing/harness_battles.h"

#include <algorithm>
#include <memory>

#include "ai/behaviour_nodes.h"
#include "modes/bosses/boss_nodes.h"
#include "modes/testing/mode_fixture.h"
#include "simulation/npc_service.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::modes::testing {

namespace {

namespace bt = gameconfig::behaviours;
namespace st = simulation::testing;
using model::BattleOngoingTO;
using model::TrelkTO;
using Brain = protobuf::Poly<gameconfig::BehaviourTemplate>;

// One spawn unit, used for the minion wave of all four bosses and also for the chain that
// BossScript turns into the boss itself.
std::vector<gameconfig::NPCSpawnUnit> Goblins() {
  gameconfig::NPCSpawnUnit unit;
  unit.npcHeroLevelTemplateId = "goblin-1";
  return {unit};
}

// The result points into `progress`, so it holds only while that list of chains is left unchanged.
// A boss chain without a hero or a behaviour state is passed over, which lets BossStage
// dereference both without further checks.
const TrelkTO* BossOf(const BattleOngoingTO& progress) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.isBossTrelk && t.hero && t.hero->behaviourState) return &t;
  }
  return nullptr;
}

}  // namespace

const std::vector<BossCase>& BossCases() {
  // Built on the first call and kept. Each brain is a maker function, so a caller gets a new
  // template and cannot change the one another battle uses.
  static const std::vector<BossCase> cases = {
      {"Archer",
       [] {
         bt::BossArcherBehaviourTemplate t;
         t.seekPlayerStageTicks = 20;
         t.stationaryShootStageTicks = 30;
         t.shootIntervalTicks = 10;
         t.spawnPreparationTicks = 25;
         t.spawnMinionUnits = Goblins();
         t.spawnMinionBehaviour = "npc";
         t.chanceToStopOnSpell = 50;
         t.minSpellStopDuration = 3;
         t.maxSpellStopDuration = 9;
         return Brain(t);
       },
       {0, 1, 2}},
      {"Lightning",
       [] {
         bt::BossTavikBehaviourTemplate t;
         t.seekPlayerStageTicks = 20;
         t.lightningStageTicks = 15;
         t.spawnPreparationTicks = 15;
         t.spawnMinionUnits = Goblins();
         t.spawnMinionBehaviour = "npc";
         return Brain(t);
       },
       {0, 1}},
      {"NinjaCat",
       [] {
         bt::BossNinjaCatBehaviourTemplate t;
         t.noActionStageTicks = 12;
         t.speedBoostStageTicks = 10;
         t.mirrorStageTicks = 18;
         t.shootStageTicks = 10;
         t.spawnPreparationTicks = 6;
         t.spawnMinionUnits = Goblins();
         t.spawnMinionBehaviour = "npc";
         t.speedBoost = 300;
         t.mirrorIntervalTicks = 6;
         t.mirrorBehaviourTemplateId = "npc";
         t.mirrorBossLevelTemplateId = "goblin-1";
         t.cooldownReduce = 10;
         t.chanceToStopOnSpell = 70;
         t.minSpellStopDuration = 2;
         t.maxSpellStopDuration = 6;
         return Brain(t);
       },
       {0, 1, 2, 3}},
      {"SpellCaster",
       [] {
         bt::BossSamsaBehaviourTemplate t;
         t.spellPreparationTicks = 59;
         t.spellCastingTimes = 3;
         t.spellCastingInterval = 10;
         t.spawnPreparationTicks = 20;
         t.spellTemplate = "goblin-spell";
         t.spellLevel = 2;
         t.spawnMinionUnits = Goblins();
         t.spawnMinionBehaviour = "npc";
         t.chanceToStopOnSpell = 60;
         t.minSpellStopDuration = 5;
         t.maxSpellStopDuration = 40;
         t.chanceToStopOnAttack = 30;
         t.minAttackStopDuration = 5;
         t.maxAttackStopDuration = 20;
         return Brain(t);
       },
       {0, 1, 2}},
  };
  return cases;
}

st::BattleScript BossScript(const BossCase& boss, int32_t ticks) {
  gameconfig::MapTemplate map = ModeMap();
  // Keeps the time limit at least 100 ticks past the scripted run, so the battle does not time out
  // first: 600 ticks give a limit of 700 or more.
  map.battleDurationInTicks = std::max(map.battleDurationInTicks, ticks + 100);
  // The set-up callback receives just the battle, so it needs a config of its own, with the same
  // extra kinds as the script's config.
  auto config = st::FixtureConfig();
  AddTutorialKinds(*config);
  st::ScriptBuilder b;
  b.Seed(77).Map(map).Ticks(ticks).Configure(AddTutorialKinds);
  b.Player(st::Participant("a", 1, {"bunny"})).Player(st::Participant("b", 2, {"knight"}));
  // Everything is captured by value because the callback outlives this function's map. The map
  // must have a boss spawn point, as the result is dereferenced here.
  b.SetUp([config, brain = boss.brain(), point = *map.GetBossSpawnPoint()](model::BattleTO& battle) {
    // The boss joins through the NPC rules, as a level's boss point makes it.
    simulation::NoLocalisation localisation;
    BattleRepositoryFactory factory(localisation, 8);
    factory.battleConfigHandler->SetConfig(config);
    // Events raised while the chain is placed end up in this local queue and are dropped with it.
    simulation::ActionEventQueue ignored;
    TrelkTO& chain = factory.npcService->AddNpcTrelkToProgress(*battle.progress, point, Goblins(),
                                                               "npc", ignored);
    chain.isBossTrelk = true;
    chain.hero->isBossHero = true;
    // Replaces the "npc" behaviour the chain was created with. The template is cloned for each
    // set-up, so battles set up from one script do not build on the same template object.
    chain.hero->behaviourState->behaviour = ai::BuildBehaviour(Brain(brain->ClonePoly()));
  });
  b.RandomTurns(31, 10, 25, {1, 2});
  return b.Build();
}

// The ninja cat and the spell caster keep their progress in their own state types, so the shared
// behaviourStage is read for the other two bosses.
int32_t BossStage(const BattleOngoingTO& progress) {
  const TrelkTO* boss = BossOf(progress);
  if (boss == nullptr) return -1;
  const model::BehaviourStateTO& state = *boss->hero->behaviourState;
  const model::BehaviourTO* node = state.behaviour.get();
  if (const auto* cat = dynamic_cast<const model::BossNinjaCatBehaviourTO*>(node)) {
    return cat->bossStage;
  }
  if (const auto* caster = dynamic_cast<const model::BossSamsaBehaviourTO*>(node)) {
    // The wave outranks the counter: with spellingCounter at 3 and the minions out the stage is 2,
    // not 1.
    return caster->hasSpawnedMinions ? 2 : caster->spellingCounter > 0 ? 1 : 0;
  }
  return state.behaviourStage;
}

}  // namespace trelk::modes::testing
