// The predefined behaviours: the bot of each mode (the tree a bot player's
// chain follows, named by the maps), the NPC trees (named by the levels), the
// boss brains and the simulated player.
#include <memory>

#include "ai/behaviour_conditions.h"
#include "ai/behaviour_nodes.h"
#include "ai/leaves.h"
#include "modes/bosses/boss_nodes.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

namespace bt = gameconfig::behaviours;
using Tree = protobuf::Poly<gameconfig::BehaviourTemplate>;

// The id goes in twice, inside the template and as the key of the collection, so that a lookup and
// the template found by it agree.
void Add(gameconfig::GameConfig& c, std::string id, Tree tree) {
  gameconfig::PredefinedBehaviourTemplate p;
  p.behaviourId = id;
  p.behaviourTemplate = std::move(tree);
  c.definedBehaviours.Add(id, std::move(p));
}

// Wraps one concrete node in the polymorphic holder the trees are made of. The node is taken by
// value: a named one such as `enemy` is copied and stays usable, a temporary is moved.
template <class T>
Tree P(T t) {
  return Tree(std::move(t));
}

// The children keep the order of the list. A braced list at the call copies its trees into the
// vector, so Tree has to stay copyable.
Tree Always(std::vector<Tree> children) {
  bt::SequencialAlwaysBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

// The list runs from the most wanted child to the fallback: callers put roaming or moving away
// last.
Tree FirstOf(std::vector<Tree> children) {
  bt::SelectionBehaviour s;
  s.behaviour = std::move(children);
  return P(std::move(s));
}

// The settings every mode bot shares: how often it pauses, how far it keeps
// from enemies, when it casts and how often it errs.
template <class T>
T ModeBot() {
  // Each `requires` probes a single field and stands for its whole block. A type without the
  // probed field skips the block silently, so renaming that field drops all the settings below it;
  // a type that has it must have the block's other fields too, or the template does not compile.
  T t;
  if constexpr (requires { t.chanceToStopOnSpell; }) {
    t.chanceToStopOnSpell = 25;
    // Stops last 6 to 18 ticks, which at 16 ms a tick is 96 to 288 ms.
    t.minSpellStopDuration = 6;
    t.maxSpellStopDuration = 18;
    t.chanceToStopOnAttack = 20;
    t.minAttackStopDuration = 6;
    t.maxAttackStopDuration = 18;
    t.distanceToCastSpellAgainstEnemy = 5000;
    t.healthPercentageToCastHealSpell = 40;
    t.chanceToCastSpellIncorrectly = 10;
    t.ticksBetweenPotentialSpellMisfires = 45;
    t.enRouteItemsDistance = 2000;
    // These are keys of the item collection that AddItemKinds fills; a renamed item has to be
    // renamed here as well.
    t.itemsToCollectEnRoute = {"heartfruit", "shield", "hourglass", "battlecoin"};
    t.itemsToCollectWhenRunning = {"heartfruit", "shield"};
    t.percentageChanceToChooseWrongStage = 15;
    t.distanceAroundTrelksToConsiderForTeamScores = 5000;
    t.distanceToSearchWhenHiding = 4000;
  }
  if constexpr (requires { t.dashSpellTemplateId; }) {
    // A burst of speed towards a far point of the path.
    t.dashSpellTemplateId = "sprint";
    t.minDistanceToDash = 6000;
  }
  if constexpr (requires { t.percentageScoreForHidingTrelk; }) {
    t.percentageScoreForHidingTrelk = 50;
    t.minDelayBetweenHeroActionTicks = 4;
  }
  if constexpr (requires { t.initialStageLengthTicks; }) {
    // 2 * 62 = 124 ticks, 1984 ms: kTicksPerSecond is 1000 / 16 rounded down, so lengths given in
    // seconds come out slightly short.
    t.initialStageLengthTicks = 2 * kTicksPerSecond;
    t.distanceFromEdgeConsideredBlocking = 1500;
    t.distanceEnemyTrelksConsideredBlocking = 4000;
    t.runFromEnemiesDistance = 4000;
  }
  // From here on nothing is probed: a type passed to ModeBot must have these five fields.
  t.minTicksBetweenChangePath = 20;
  t.minDistanceToPathEnd = 1000;
  t.gapToEnemyMelee = 800;
  t.gapToEnemyRange = 3000;
  t.minTicksBetweenStageChanges = 45;
  return t;
}

// Each bot starts from the shared settings and then gets the fields of its own mode. The ids are
// plain text that other content refers to, so changing one means changing its users.
void AddModeBots(gameconfig::GameConfig& c) {
  auto lives = ModeBot<bt::KillLivesBehaviourTemplate>();
  lives.percentageScoreForTrelkWithOneLive = 50;
  Add(c, "botlives", P(lives));

  auto essence = ModeBot<bt::AurexHuntBehaviourTemplate>();
  essence.essenceSpawnPoint = common::LongPosition(0, 0);  // the quarry's well
  essence.minEssenceBeforeStopCollectingOtherItems = 2;
  essence.distanceAroundEssenceSpawnToLook = 4000;
  essence.distanceToSearchWhenDefending = 4000;
  essence.distanceToHideAroundEssenceSpawn = 5000;
  // The essence thresholds below hang together: 3 makes opponents worth attacking, 6 is a lot, 9
  // is near the end and 12 is the goal. Change the goal and the others need to move with it.
  essence.requiredEssence = 12;
  essence.numberOfTicksConsideredNearEnd = 20 * kTicksPerSecond;
  essence.essenceRequiredByTeamToBeConsideredNearEndGame = 9;
  essence.amountOfEssenceForOpponentsToBeWorthAttacking = 3;
  essence.lotsOfEssenceAmount = 6;
  essence.essenceGapToBeConsideredWinning = 4;
  essence.percentageTrelkConsiderWeakerInEndGame = 80;
  essence.percentageScoreForTrelkWithEnoughEssenceToStopCountdown = 150;
  essence.negativeScorePerEssenceOwned = 5;
  Add(c, "botessence", P(essence));

  auto survive = ModeBot<bt::SurviveBehaviourTemplate>();
  survive.ticksToCheckForIncomingPoison = 10;
  survive.percentageScoreForOwnTrelk = 100;
  Add(c, "botsurvive", P(survive));

  auto towers = ModeBot<bt::TowersBehaviourTemplate>();
  towers.numTicksConsideredNearEndOfBattle = 20 * kTicksPerSecond;
  towers.minHealthForBaseToBeConsideredVunerable = 50;
  towers.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
  towers.distanceForTrelksToBeConsideredAttacking = 4000;
  towers.distanceToBaseToAwardExtraScore = 3000;
  towers.extraScoreForCloseToBase = 10;
  towers.minPercentageAttackBaseWhenOwnBaseNotVulnerable = 20;
  towers.distanceToSearchWhenDefending = 3000;
  towers.xDistanceAroundTowerToDefend = 3000;
  towers.yDistanceAroundTowerToDefend = 3000;
  towers.ownBaseAttackDirectRatio = 1;
  towers.enemyBaseAttackDirectRatio = 2;
  Add(c, "bottowers", P(towers));

  auto zombies = ModeBot<bt::ZombiesBehaviourTemplate>();
  zombies.minHealthForBaseToBeConsideredVunerable = 50;
  zombies.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
  zombies.distanceToSearchWhenDefending = 3000;
  zombies.xDistanceAroundTowerToDefend = 3000;
  zombies.yDistanceAroundTowerToDefend = 3000;
  zombies.minPercentageAttackBase = 30;
  zombies.distanceToSearchForEnemyTrelks = 6000;
  zombies.distanceToSearchForHidingPoint = 6000;
  zombies.probabilityShouldHideOverItemCollecting = 50;
  zombies.numTicksConsideredNearEndOfBattle = 20 * kTicksPerSecond;
  Add(c, "botzombies", P(zombies));

  // The zombies themselves: NPC chains that go for the defenders and their base.
  auto horde = ModeBot<bt::ZombiesNPCBehaviourTemplate>();
  // The horde is built by ModeBot too, so it also gets the shared blocks whose probed fields its
  // type has.
  horde.distanceEnemyConsideredClose = 5000;
  horde.distanceBaseConsideredClose = 3000;
  Add(c, "npczombie", P(horde));

  // Deathmatch adds nothing of its own and runs on the shared settings alone.
  Add(c, "botdeathmatch", P(ModeBot<bt::DeathmatchBehaviourTemplate>()));
}

void AddNpcTrees(gameconfig::GameConfig& c) {
  // Goes for the nearest enemy in reach, else roams; attacks what it meets.
  bt::FindPathToEnemyActionTemplate enemy;
  enemy.distanceToEnemy = 5000;
  // The choice of a path is one child and the action its sibling, not a third option of the
  // choice; as an option it would compete with the paths instead of accompanying them.
  Add(c, "npchunter",
      Always({FirstOf({P(enemy), P(bt::FindRandomPathActionTemplate())}),
              P(bt::MobaNpcActionTemplate())}));
  // Pushes for the enemy towers, else roams.
  Add(c, "npcpatrol",
      FirstOf({P(bt::AttackEnemyTowerActionTemplate()), P(bt::FindRandomPathActionTemplate())}));
  // Keeps away from enemies and wanders.
  bt::AvoidEnemyActionTemplate avoid;
  avoid.distanceToEnemy = 2500;
  bt::WalkRandomly walk;
  // 60 ticks are 960 ms, just under a second.
  walk.intervalToChangeDiraction = 60;
  bt::MoveAwayActionTemplate away;
  away.distance = 3000;
  // Walking and the stationary action are grouped as a single option, between avoiding an enemy
  // and moving away.
  Add(c, "npcwanderer",
      FirstOf({P(avoid), Always({P(walk), P(bt::StationaryActionTemplate())}), P(away)}));
  // The tutorial's training dummy.
  Add(c, "npcstationary", P(bt::StationaryActionTemplate()));
  // A player's chain played by the client when a beginner meets a bot.
  Add(c, "simplayer", Always({P(bt::PlayerSimulatorActionTemplate())}));
}

// Takes the id of a level, not of an NPC: "grub-1", not "grub".
gameconfig::NPCSpawnUnit Minion(const char* levelId) {
  gameconfig::NPCSpawnUnit u;
  u.npcHeroLevelTemplateId = levelId;
  return u;
}

// Unlike ModeBot this probes for nothing, so a boss type must have every field set here or it does
// not compile.
template <class T>
T Boss() {
  T t;
  t.spawnPreparationTicks = kTicksPerSecond;
  t.spawnMinionUnits = {Minion("grub-1"), Minion("grub-1")};
  // Names the tree that AddNpcTrees adds under this id; the two spellings have to match.
  t.spawnMinionBehaviour = "npchunter";
  t.chanceToStopOnSpell = 20;
  t.minSpellStopDuration = 10;
  t.maxSpellStopDuration = 30;
  t.chanceToStopOnAttack = 10;
  t.minAttackStopDuration = 10;
  t.maxAttackStopDuration = 20;
  return t;
}

// Puts a stage condition in front of a subtree. The number has to be one that the boss's own node
// uses for its stages, since the two are tied by value alone.
Tree WhileStage(int32_t stage, Tree action) {
  bt::BehaviourStageConditionTemplate condition;
  condition.stage = stage;
  bt::ConditionalActionTemplate t;
  t.conditionTemplate = protobuf::Poly<gameconfig::BehaviourConditionTemplate>(condition);
  t.behaviourTemplate = std::move(action);
  return P(std::move(t));
}

// A boss node steers its boss only where its stage asks (and a stop it
// sets lasts only for its tick): the rest of the tree hunts the nearest player.
Tree Hunter() {
  // The distance is 1500, against the 5000 of "npchunter". Each call builds a new tree, so no two
  // brains share one.
  bt::FindPathToEnemyActionTemplate hunt;
  hunt.distanceToEnemy = 1500;
  return P(hunt);
}

// In each brain the boss's own node is the first child and the movement follows it. The ids are
// "boss" plus the NPC's id: "bossmossjaw" for "mossjaw".
void AddBossBrains(gameconfig::GameConfig& c) {
  auto mossjaw = Boss<bt::BossSamsaBehaviourTemplate>();
  mossjaw.spellPreparationTicks = kTicksPerSecond;
  mossjaw.spellTemplate = "hailstorm";
  // Three casts have two intervals between them: 2 * 124 = 248 ticks, about four seconds from
  // first to last.
  mossjaw.spellCastingTimes = 3;
  mossjaw.spellCastingInterval = 2 * kTicksPerSecond;
  mossjaw.spellLevel = 2;
  Add(c, "bossmossjaw", Always({P(mossjaw), Hunter()}));

  auto shadepaw = Boss<bt::BossNinjaCatBehaviourTemplate>();
  // The four stage lengths add up to 15 * 62 = 930 ticks, just under 15 seconds.
  shadepaw.noActionStageTicks = 2 * kTicksPerSecond;
  shadepaw.speedBoostStageTicks = 4 * kTicksPerSecond;
  shadepaw.mirrorStageTicks = 5 * kTicksPerSecond;
  shadepaw.shootStageTicks = 4 * kTicksPerSecond;
  shadepaw.speedBoost = 40;
  // 124 ticks fit twice into the 310 of the mirror stage; a third interval would end at 372, after
  // it.
  shadepaw.mirrorIntervalTicks = 2 * kTicksPerSecond;
  shadepaw.mirrorBehaviourTemplateId = "npchunter";
  // The mirrors use the level-1 template of the boss's own NPC.
  shadepaw.mirrorBossLevelTemplateId = "shadepaw-1";
  shadepaw.cooldownReduce = 30;
  Add(c, "bossshadepaw", Always({P(shadepaw), Hunter()}));

  auto thornbow = Boss<bt::BossArcherBehaviourTemplate>();
  thornbow.seekPlayerStageTicks = 5 * kTicksPerSecond;
  thornbow.stationaryShootStageTicks = 4 * kTicksPerSecond;
  // The shooting stage has 4 * 62 = 248 ticks, so four whole intervals of 50 fit, with 48 ticks
  // left over.
  thornbow.shootIntervalTicks = 50;
  // It seeks in its free stage, walks home, and stands there to shoot.
  constexpr int32_t kSeekPlayer = 0;
  constexpr int32_t kStationaryShoot = 2;
  // Here the hunt is tied to its stage, unlike in the other brains: left free, it would also pull
  // the boss away while it should stand and shoot. Stage 1, the walk home, gets no child because
  // the boss's node leads that itself.
  Add(c, "bossthornbow",
      Always({P(thornbow), WhileStage(kSeekPlayer, Hunter()),
              WhileStage(kStationaryShoot, P(bt::StationaryActionTemplate()))}));

  auto stormhorn = Boss<bt::BossTavikBehaviourTemplate>();
  // The stages last 372 and 248 ticks, so the boss seeks half as long again as it uses lightning.
  stormhorn.seekPlayerStageTicks = 6 * kTicksPerSecond;
  stormhorn.lightningStageTicks = 4 * kTicksPerSecond;
  Add(c, "bossstormhorn", Always({P(stormhorn), Hunter()}));
}

}  // namespace

// The trees refer to one another by id text only, as the bosses do to "npchunter"; nothing is
// resolved while they are added.
void AddBehaviours(gameconfig::GameConfig& c) {
  AddModeBots(c);
  AddNpcTrees(c);
  AddBossBrains(c);
}

}  // namespace trelk::content
