/*
 * Sets up battles in which four chains are led by the bot of one game mode. Each case pairs a map
 * maker with a bot maker, and neither runs until a script is built. ModeBotScript then calls both
 * once, adds four players and, at set-up, turns their chains into NPC chains whose behaviour state
 * is created from the bot's template. Two of the players send random turns as well, so the bots'
 * choices and player input meet in the same battle.
 */
#include "modes/testing/mode_bot_battles.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/hero.h"
#include "model/trelk.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::modes::testing {

namespace {

namespace bt = gameconfig::behaviours;
namespace st = simulation::testing;
using common::LongPosition;

using BotMaker = std::function<std::shared_ptr<gameconfig::BehaviourTemplate>()>;

// Starts from the shared settings of Tuned and applies `tweak` afterwards, so a tweak can both
// fill in a mode's own fields and override a shared value. Each call of the maker yields a new
// template.
template <class T, class Tweak>
BotMaker Bot(Tweak tweak) {
  return [tweak] {
    auto t = std::make_shared<T>(Tuned<T>());
    tweak(*t);
    return t;
  };
}

// The tweak for a bot that keeps the values of Tuned as they are.
const auto kNothing = [](auto&) {};

// Two spawn points a side on every map.
gameconfig::MapTemplate Open() {
  return st::OpenMap("mode", 2);
}
gameconfig::MapTemplate Walled() {
  gameconfig::MapTemplate map = st::WalledMap("mode");
  const gameconfig::MapTemplate four = Open();
  const std::string spawns(
      gameconfig::EditorPointTypeName(gameconfig::EditorPointType::PlayerSpawn));
  // The spawn points and the player count are taken over from the open map together, since the
  // count has to fit the points that are there for the four players.
  map.elements.Set(spawns, *four.elements.Find(spawns));
  map.playerCount = four.playerCount;
  return map;
}
// The open map with layers of dynamic tiles, used for the Survive bot, whose settings include a
// check for incoming poison.
gameconfig::MapTemplate Poisoned() {
  gameconfig::MapTemplate m = Open();
  m.dynamicTileActivationTickGap = 100;
  m.dynamicTileLayers = 3;
  m.dynamicTileTickness = 1000;
  return m;
}

}  // namespace

const std::vector<ModeBotCase>& ModeBotCases() {
  // Built on the first call and kept; what it stores are makers, so changing a map or template
  // obtained from a case leaves the case itself as it was.
  static const std::vector<ModeBotCase> cases = {
      {"KillLives", Open, Bot<bt::KillLivesBehaviourTemplate>([](auto& t) {
         t.percentageScoreForTrelkWithOneLive = 50;
       })},
      {"AurexHunt", Open, Bot<bt::AurexHuntBehaviourTemplate>([](auto& t) {
         t.essenceSpawnPoint = LongPosition(0, 0);
         t.minEssenceBeforeStopCollectingOtherItems = 0;
         t.distanceAroundEssenceSpawnToLook = 4000;
         t.distanceToSearchWhenDefending = 4000;
         t.distanceToHideAroundEssenceSpawn = 4000;
         t.requiredEssence = 10;
         t.numberOfTicksConsideredNearEnd = 100;
         t.essenceRequiredByTeamToBeConsideredNearEndGame = 10;
       })},
      {"Survive", Poisoned, Bot<bt::SurviveBehaviourTemplate>([](auto& t) {
         t.ticksToCheckForIncomingPoison = 10;
         t.percentageScoreForOwnTrelk = 100;
       })},
      {"Towers", Walled, Bot<bt::TowersBehaviourTemplate>([](auto& t) {
         t.numTicksConsideredNearEndOfBattle = 200;
         t.minHealthForBaseToBeConsideredVunerable = 50;
         t.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
         t.distanceForTrelksToBeConsideredAttacking = 4000;
         t.distanceToBaseToAwardExtraScore = 3000;
         t.extraScoreForCloseToBase = 10;
         t.minPercentageAttackBaseWhenOwnBaseNotVulnerable = 20;
         t.distanceToSearchWhenDefending = 3000;
         t.xDistanceAroundTowerToDefend = 3000;
         t.yDistanceAroundTowerToDefend = 3000;
         t.ownBaseAttackDirectRatio = 1;
         t.enemyBaseAttackDirectRatio = 2;
       })},
      {"Zombies", Walled, Bot<bt::ZombiesBehaviourTemplate>([](auto& t) {
         t.minHealthForBaseToBeConsideredVunerable = 50;
         t.distanceToCheckAroundBasesForPotentialAttackingEnemies = 4000;
         t.distanceToSearchWhenDefending = 3000;
         t.xDistanceAroundTowerToDefend = 3000;
         t.yDistanceAroundTowerToDefend = 3000;
         t.minPercentageAttackBase = 30;
         t.distanceToSearchForEnemyTrelks = 6000;
         t.distanceToSearchForHidingPoint = 6000;
         t.probabilityShouldHideOverItemCollecting = 50;
         t.numTicksConsideredNearEndOfBattle = 100;
       })},
      {"ZombiesNPC", Walled, Bot<bt::ZombiesNPCBehaviourTemplate>([](auto& t) {
         t.distanceEnemyConsideredClose = 5000;
         t.distanceBaseConsideredClose = 3000;
       })},
      {"Deathmatch", Open, Bot<bt::DeathmatchBehaviourTemplate>(kNothing)},
  };
  return cases;
}

// Four bot chains, two a side; players 1 and 2 also send turns of their own now
// and then (a person taking over), so late arrivals roll the bots back.
st::BattleScript ModeBotScript(const ModeBotCase& mode, int32_t ticks) {
  // One template serves all four chains and is kept alive by the set-up callback that shares it;
  // CreateBehaviourTO is called once per chain, so each is given its own state.
  std::shared_ptr<gameconfig::BehaviourTemplate> bot = mode.bot();
  gameconfig::MapTemplate map = mode.map();
  // The limit lies at least 100 ticks beyond the scripted run, so a run of 500 ticks has a battle
  // of 600 or more and does not stop on time.
  map.battleDurationInTicks = std::max(map.battleDurationInTicks, ticks + 100);
  st::ScriptBuilder b;
  b.Seed(4242).Map(std::move(map)).Ticks(ticks);
  b.Player(st::Participant("a", 1, {"bunny"}))
      .Player(st::Participant("b", 1, {"archer"}))
      .Player(st::Participant("c", 2, {"knight"}))
      .Player(st::Participant("d", 2, {"healer"}));
  b.SetUp([bot](model::BattleTO& battle) {
    for (model::TrelkTO& t : battle.progress->trelks) {
      if (!t.hero) continue;
      // These chains were added for players; they are marked as NPC chains and set moving because
      // a behaviour is to lead them.
      t.isNpcTrelk = true;
      t.isStopped = false;
      t.npcAttributes.emplace();
      std::unique_ptr<protobuf::IPolyMessage> built = bot->CreateBehaviourTO();
      // Ownership passes from the general message pointer to a BehaviourTO pointer, which takes a
      // cast between the two. The template must therefore create a BehaviourTO. The emplace starts
      // a new behaviour state, so nothing of an earlier one remains.
      t.hero->behaviourState.emplace().behaviour.reset(
          std::unique_ptr<model::BehaviourTO>(dynamic_cast<model::BehaviourTO*>(built.release())));
    }
  });
  // One player from each side, as the first two participants are on side 1 and the last two on
  // side 2.
  b.RandomTurns(9, 15, 40, {1, 3});
  return b.Build();
}

}  // namespace trelk::modes::testing
